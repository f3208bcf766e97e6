<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>喷头倾斜检查</source>
        <translation>Kafa eğim kontrolü</translation>
    </message>
    <message>
        <source>喷头排列检查</source>
        <translation>Kafa dizilim kontrolü</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>62560</source>
        <translation>Bu kafa dizilimi için test deseni yok!</translation>
    </message>
    <message>
        <source>62561</source>
        <translation>Test deseni bu dizilimin kafalarına sığmıyor: desen %1 üzerinde %2 numaralı memeye çiziyor, oysa bu kafanın memeleri 0 ile %3 arasında. Model dosyasındaki HeadHoleNo değerinin (%4) takılı kafaların meme sayısıyla uyuştuğunu denetleyin; uyuşuyorsa bu desen bu kafalarda basılamaz: başka bir test seçin.</translation>
    </message>
    <message>
        <source>62562</source>
        <translation>Test deseni bu dizilimin kafalarına sığmıyor: %1 için baskı sırası %2 (HeadLevelList, HeadPrintInkOrder); bu, %3 numaralı memeyi bant satırı %4 üzerine koyar ve bandın 0 ile %5 arasındaki satırlarının dışında kalır. %7 kafa seviyesine bölünen GroupNo %6, bir seviyeye %8 kafa grubu verir; baskı sıraları 0 ile %9 arasıdır.</translation>
    </message>
    <message>
        <source>62563</source>
        <translation>Model dosyasındaki %1 öğesi %2 değeri %3; kafa satırlarının izin verdiği 0 ile %4 aralığının dışında (HeadHoleNo x GroupNo / 2): bunun yerine %5 kullanılıyor. Tüy satırlarını baskı ayarlarında ayarlayıp kaydedin.</translation>
    </message>
    <message>
        <source>62564</source>
        <translation>Yatay test bu kafa diziliminde okunamaz: %1 için parantezler referans ölçeğinin üzerine basılamaz. Testin hiçbir geçişi referansı bu kafanın bastığı ortam satırlarına basmaz (kafaların seviyeleri, baskı sıraları ve testin beslemeleri onları ayırır).</translation>
    </message>
    <message>
        <source>62565</source>
        <translation>Yatay test bu kafa diziliminde okunamaz: %1 ve %2 parantezlerini tek bir referans ölçeği üzerinde üst üste basar.</translation>
    </message>
    <message>
        <source>62566</source>
        <translation>Yatay test bu kafa diziliminde okunamaz: üzerinde hiçbir kafanın parantezi olmayan bir referans ölçeği basar (%1. sütundan, %2. geçiş); adını verdiği kafa orada basmaz.</translation>
    </message>
    <message>
        <source>62567</source>
        <translation>%1 kanalının (“%2”) %3. kafa grubu (kafa seviyesi %4)</translation>
    </message>
    <message>
        <source>62568</source>
        <translation>Bu kafa dizilimi için test deseni yok: desen için %1 %2 olmalı; bu dizilimde %3.</translation>
    </message>
    <message>
        <source>62569</source>
        <translation>Test deseni seçilen adım ayarlarıyla basılamaz (%1). Başka bir PASS sayısı veya tüy satırı seçin ya da model dosyasındaki bu değerleri denetleyin.</translation>
    </message>
    <message>
        <source>62575</source>
        <translation>Bu test deseni bu kafa diziliminde okunamaz: beyaz kafalar renkli kafalardan %1 ortam satırı uzakta basar (WhiteHeadVerPos %2); bu, desenin kafaların işaretleri arasında bıraktığı boşluktan fazladır, bu yüzden şu kafanın işaretleri: %3, şu kafanın işaretlerinin üzerine düşer: %4. Model dosyasındaki WhiteHeadVerPos değerinin beyaz kafaların gerçek yeriyle uyuştuğunu denetleyin; uyuşuyorsa bu desen bu dizilimde basılamaz: başka bir test seçin.</translation>
    </message>
</context>
</TS>
