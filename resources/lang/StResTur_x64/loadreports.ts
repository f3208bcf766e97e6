<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62541</source>
        <translation>Dosya açılamadı: %1</translation>
    </message>
    <message>
        <source>62542</source>
        <translation>Glif dosyası çok kısa: %1</translation>
    </message>
    <message>
        <source>62543</source>
        <translation>&quot;%1&quot;: TotalMaskNum=%2, ancak dosyada hiç ön ayar yok: yerleşik ön ayarlar kullanılıyor.</translation>
    </message>
    <message>
        <source>62544</source>
        <translation>&quot;%1&quot;: TotalMaskNum=%2, ancak dosyada yalnızca 0 ile %3 arasındaki ön ayarlar var; diğer %4 ön ayar okunmadı.</translation>
    </message>
    <message>
        <source>62545</source>
        <translation>&quot;%1&quot; yok sayıldı: %2 numaralı ön ayarın anahtarları var ama %3 numaralı ön ayar yok. Yerleşik ön ayarlar kullanılıyor.</translation>
    </message>
    <message>
        <source>62546</source>
        <translation>&quot;%1&quot; yok sayıldı: %2 ön ayar içeriyor; ön ayar listelerinin tutabildiği %3 ön ayardan fazla. Yerleşik ön ayarlar kullanılıyor.</translation>
    </message>
    <message>
        <source>62547</source>
        <translation>Görev dosyası &quot;%1&quot;: %2. görev (&quot;%3&quot;) listelenmedi: %4.</translation>
    </message>
    <message>
        <source>62548</source>
        <translation>Grup dosyası &quot;%1&quot;: %2. üye (&quot;%3&quot;) yüklenmedi: %4.</translation>
    </message>
    <message>
        <source>62549</source>
        <translation>dikey kopya sayısı %1, 1 ile %2 arasında değil</translation>
    </message>
    <message>
        <source>62550</source>
        <translation>yatay kopya sayısı %1, 1 ile %2 arasında değil</translation>
    </message>
    <message>
        <source>62551</source>
        <translation>satır sayısı %1, 0&apos;ın altında</translation>
    </message>
    <message>
        <source>62552</source>
        <translation>genişlik %1 nokta, 0&apos;ın altında</translation>
    </message>
    <message>
        <source>62553</source>
        <translation>üye kopya sayısı %1, 1 ile %2 arasında değil</translation>
    </message>
    <message>
        <source>62554</source>
        <translation>%1: &quot;%2&quot; kabul edilmedi; kopya sayısı 1 ile %3 arasında bir tam sayıdır. Görev %4 değerini koruyor.</translation>
    </message>
</context>
<context>
    <name>DriverJobReason</name>
    <message>
        <source>打印机型号的喷头排布无法打印此作业：
%1</source>
        <translation>Yazıcı modelinin kafa düzeni bu işi basamaz:
%1</translation>
    </message>
    <message>
        <source>喷头%1（通道%2“%3”，第%4组）</source>
        <translation>Kafa %1 (kanal %2 &quot;%3&quot;, grup %4)</translation>
    </message>
    <message>
        <source>通道%1“%2”第%3组的喷头不在HeadArrayOrder中。</source>
        <translation>Kanal %1 &quot;%2&quot;, grup %3 kafası HeadArrayOrder içinde yok.</translation>
    </message>
    <message>
        <source>%1在%2中没有对应项。</source>
        <translation>%1 için %2 içinde öğe yok.</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出旧板卡字的16位。</source>
        <translation>%1, %2 veri bitini kullanıyor; bu, eski kartın sözcüklerindeki 16 bitin ötesinde.</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出第63位。</source>
        <translation>%1, %2 veri bitini kullanıyor; bu, 63. bitin ötesinde.</translation>
    </message>
    <message>
        <source>%1使用第二块板卡的数据位%2，而第二块板卡只在32位字时接收打印数据（OutputBitWidth为%3）。</source>
        <translation>%1, ikinci kartın %2 veri bitini kullanıyor; ikinci kart baskı verisini yalnızca 32 bitlik sözcüklerle alır (OutputBitWidth %3).</translation>
    </message>
    <message>
        <source>%1使用数据位%2，超出板卡字的%3位。</source>
        <translation>%1, %2 veri bitini kullanıyor; bu, kartın sözcüklerindeki %3 bitin ötesinde.</translation>
    </message>
    <message>
        <source>%1使用数据位%2（其第二半喷孔使用第%3位），超出板卡字的%4位。</source>
        <translation>%1, %2 veri bitini (ve ikinci nozul yarısı için %3 bitini) kullanıyor; bu, kartın sözcüklerindeki %4 bitin ötesinde.</translation>
    </message>
    <message>
        <source>%2喷头的第%1号喷孔落在喷孔槽%3上，超出一个带位置的%4个喷孔槽（HeadHoleNo %5，PreBlankHoleNo %6）。</source>
        <translation>%2 kafalarının %1 numaralı nozulu %3 numaralı nozul yuvasına düşüyor; bu, bir bant konumunun %4 yuvasının dışında (HeadHoleNo %5, PreBlankHoleNo %6).</translation>
    </message>
    <message>
        <source>%3喷头的第%1号与第%2号喷孔共用喷孔槽%4（PreBlankHoleNo %5）。</source>
        <translation>%3 kafalarının %1 ve %2 numaralı nozulları %4 numaralı nozul yuvasını paylaşıyor (PreBlankHoleNo %5).</translation>
    </message>
    <message>
        <source>无法读取源文件。</source>
        <translation>Kaynak dosya okunamıyor.</translation>
    </message>
    <message>
        <source>无法访问输出文件夹“%1”。</source>
        <translation>Çıktı klasörüne (&quot;%1&quot;) erişilemiyor.</translation>
    </message>
    <message>
        <source>无法创建文件“%1”。</source>
        <translation>&quot;%1&quot; dosyası oluşturulamıyor.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。</source>
        <translation>&quot;%1&quot; dosyası yazılamıyor.</translation>
    </message>
    <message>
        <source>无法写入双面打印文件（系统错误%1）。</source>
        <translation>Çift taraflı baskı dosyaları yazılamıyor (sistem hatası %1).</translation>
    </message>
    <message>
        <source>源文件没有行。</source>
        <translation>Kaynak dosyada satır yok.</translation>
    </message>
    <message>
        <source>源文件的颜色平面少于4个；标记要印在黑色平面上。</source>
        <translation>Kaynak dosyada 4&apos;ten az renk düzlemi var; işaretler siyah düzleme basılır.</translation>
    </message>
    <message>
        <source>源文件的文件头无法使用。</source>
        <translation>Kaynak dosyanın başlığı kullanılamaz.</translation>
    </message>
    <message>
        <source>源文件的每点位数不是1或2。</source>
        <translation>Kaynak dosyanın nokta başına bit sayısı 1 veya 2 değil.</translation>
    </message>
    <message>
        <source>校准块的数量为负数。</source>
        <translation>Kalibrasyon bloğu sayısı negatif.</translation>
    </message>
    <message>
        <source>校准块的高度不足一行。</source>
        <translation>Kalibrasyon bloğu bir satırdan daha az yüksek.</translation>
    </message>
    <message>
        <source>双面打印文件将超出文件格式所能容纳的大小。</source>
        <translation>Çift taraflı baskı dosyaları dosya biçiminin boyut sınırlarını aşar.</translation>
    </message>
</context>
</TS>
