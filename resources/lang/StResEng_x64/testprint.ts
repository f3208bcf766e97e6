<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>喷头倾斜检查</source>
        <translation>Head tilt check</translation>
    </message>
    <message>
        <source>喷头排列检查</source>
        <translation>Head arrangement check</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>62560</source>
        <translation>No test pattern for this head layout!</translation>
    </message>
    <message>
        <source>62561</source>
        <translation>The test pattern does not fit the heads of this layout: it draws at nozzle %2 of %1, which has nozzles 0 to %3. Check that HeadHoleNo (%4) in the model file matches the nozzles of the heads fitted; if it does, this pattern cannot print on these heads: choose another test.</translation>
    </message>
    <message>
        <source>62562</source>
        <translation>The test pattern does not fit the heads of this layout: %1 has print order %2 (HeadLevelList, HeadPrintInkOrder), which puts its nozzle %3 on band row %4, outside the band's rows 0 to %5. GroupNo %6 over %7 head levels gives a level %8 head groups, with print orders 0 to %9.</translation>
    </message>
    <message>
        <source>62563</source>
        <translation>The model file's %1 entry %2 is %3, outside the range 0 to %4 that the heads' rows allow (HeadHoleNo x GroupNo / 2): %5 is used instead. Set the feather lines in the print settings and save them.</translation>
    </message>
    <message>
        <source>62564</source>
        <translation>The horizontal test cannot be read on this head layout: it cannot print the brackets of %1 over their reference scale. No pass of the test prints the reference in the media rows that head prints on (the heads' levels and print orders and the test's feeds put them apart).</translation>
    </message>
    <message>
        <source>62565</source>
        <translation>The horizontal test cannot be read on this head layout: it would print the brackets of %1 and of %2 over one another on one reference scale.</translation>
    </message>
    <message>
        <source>62566</source>
        <translation>The horizontal test cannot be read on this head layout: it would print a reference scale (from column %1, pass %2) with no head's brackets over it; the head it names does not print there.</translation>
    </message>
    <message>
        <source>62567</source>
        <translation>head group %3 of channel %1 “%2” (head level %4)</translation>
    </message>
    <message>
        <source>62568</source>
        <translation>No test pattern for this head layout: the pattern needs %1 %2; this layout has %3.</translation>
    </message>
    <message>
        <source>62569</source>
        <translation>The test pattern cannot print with the chosen step settings (%1). Choose another PASS count or feather row, or check these values in the model file.</translation>
    </message>
    <message>
        <source>62575</source>
        <translation>This test pattern cannot be read on this head layout: the white heads print %1 media rows away from the colour heads (WhiteHeadVerPos %2), more than the pattern leaves between the heads' marks, so the marks of %3 would land on those of %4. Check that WhiteHeadVerPos in the model file matches where the white heads sit; if it does, this pattern cannot print on this layout: choose another test.</translation>
    </message>
</context>
</TS>
