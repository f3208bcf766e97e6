<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62541</source>
        <translation>Error open file %1</translation>
    </message>
    <message>
        <source>62542</source>
        <translation>Glyph file too short: %1</translation>
    </message>
    <message>
        <source>62543</source>
        <translation>&quot;%1&quot;: TotalMaskNum=%2, but the file holds no preset: the built-in presets are used.</translation>
    </message>
    <message>
        <source>62544</source>
        <translation>&quot;%1&quot;: TotalMaskNum=%2, but the file holds presets 0 to %3 only; the other %4 are not read.</translation>
    </message>
    <message>
        <source>62545</source>
        <translation>&quot;%1&quot; is ignored: it has keys of preset %2 but none of preset %3. The built-in presets are used.</translation>
    </message>
    <message>
        <source>62546</source>
        <translation>&quot;%1&quot; is ignored: it holds %2 presets, more than the %3 the preset lists keep. The built-in presets are used.</translation>
    </message>
    <message>
        <source>62547</source>
        <translation>Task file &quot;%1&quot;: task %2 (&quot;%3&quot;) is not listed: %4.</translation>
    </message>
    <message>
        <source>62548</source>
        <translation>Group file &quot;%1&quot;: member %2 (&quot;%3&quot;) is not loaded: %4.</translation>
    </message>
    <message>
        <source>62549</source>
        <translation>vertical copies %1 are not from 1 to %2</translation>
    </message>
    <message>
        <source>62550</source>
        <translation>horizontal copies %1 are not from 1 to %2</translation>
    </message>
    <message>
        <source>62551</source>
        <translation>rows %1 are below 0</translation>
    </message>
    <message>
        <source>62552</source>
        <translation>width %1 dots is below 0</translation>
    </message>
    <message>
        <source>62553</source>
        <translation>member copies %1 are not from 1 to %2</translation>
    </message>
    <message>
        <source>62554</source>
        <translation>%1: &quot;%2&quot; is not taken; copies are whole numbers from 1 to %3. The task keeps %4.</translation>
    </message>
</context>
<context>
    <name>DriverJobReason</name>
    <message>
        <source>打印机型号的喷头排布无法打印此作业：
%1</source>
        <translation>The printer model&apos;s head layout cannot print this job:
%1</translation>
    </message>
    <message>
        <source>喷头%1（通道%2“%3”，第%4组）</source>
        <translation>Head %1 (channel %2 &quot;%3&quot;, group %4)</translation>
    </message>
    <message>
        <source>通道%1“%2”第%3组的喷头不在HeadArrayOrder中。</source>
        <translation>The head of channel %1 &quot;%2&quot; in group %3 is missing from HeadArrayOrder.</translation>
    </message>
    <message>
        <source>%1在%2中没有对应项。</source>
        <translation>%1 has no entry in %2.</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出旧板卡字的16位。</source>
        <translation>%1 drives data bit %2, beyond the 16 bits of the older board&apos;s words.</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出第63位。</source>
        <translation>%1 drives data bit %2, beyond bit 63.</translation>
    </message>
    <message>
        <source>%1使用第二块板卡的数据位%2，而第二块板卡只在32位字时接收打印数据（OutputBitWidth为%3）。</source>
        <translation>%1 drives data bit %2 of the second card, which receives print data only with 32-bit words (OutputBitWidth is %3).</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出板卡字的%3位。</source>
        <translation>%1 drives data bit %2, beyond the %3 bits of the board&apos;s words.</translation>
    </message>
    <message>
        <source>%1使用数据位%2（其第二半喷孔使用第%3位），超出板卡字的%4位。</source>
        <translation>%1 drives data bit %2 (and bit %3 for its second nozzle half), beyond the %4 bits of the board&apos;s words.</translation>
    </message>
    <message>
        <source>%2喷头的第%1号喷孔落在喷孔槽%3上，超出一个带位置的%4个喷孔槽（HeadHoleNo %5，PreBlankHoleNo %6）。</source>
        <translation>Nozzle %1 of the %2 heads falls on nozzle slot %3, outside the %4 slots of a band position (HeadHoleNo %5, PreBlankHoleNo %6).</translation>
    </message>
    <message>
        <source>%3喷头的第%1号与第%2号喷孔共用喷孔槽%4（PreBlankHoleNo %5）。</source>
        <translation>Nozzles %1 and %2 of the %3 heads share nozzle slot %4 (PreBlankHoleNo %5).</translation>
    </message>
    <message>
        <source>无法读取源文件。</source>
        <translation>The source file cannot be read.</translation>
    </message>
    <message>
        <source>无法访问输出文件夹“%1”。</source>
        <translation>The output folder &quot;%1&quot; cannot be reached.</translation>
    </message>
    <message>
        <source>无法创建文件“%1”。</source>
        <translation>The file &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。</source>
        <translation>The file &quot;%1&quot; cannot be written.</translation>
    </message>
    <message>
        <source>无法写入双面打印文件（系统错误%1）。</source>
        <translation>The double-sided files cannot be written (system error %1).</translation>
    </message>
    <message>
        <source>源文件没有行。</source>
        <translation>The source file has no rows.</translation>
    </message>
    <message>
        <source>源文件的颜色平面少于4个；标记要印在黑色平面上。</source>
        <translation>The source file has fewer than 4 planes; the marks go to the black plane.</translation>
    </message>
    <message>
        <source>源文件的文件头无法使用。</source>
        <translation>The source file&apos;s header is not usable.</translation>
    </message>
    <message>
        <source>源文件的每点位数不是1或2。</source>
        <translation>The source file&apos;s bits per dot are not 1 or 2.</translation>
    </message>
    <message>
        <source>校准块的数量为负数。</source>
        <translation>The number of calibration blocks is negative.</translation>
    </message>
    <message>
        <source>校准块的高度不足一行。</source>
        <translation>The calibration block is less than one row high.</translation>
    </message>
    <message>
        <source>双面打印文件将超出文件格式所能容纳的大小。</source>
        <translation>The double-sided files would exceed the sizes of the file format.</translation>
    </message>
</context>
</TS>
