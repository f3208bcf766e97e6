<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Values of the printer model lists (print modes, speeds, directions, strip and
     origin sides, ink types) as the windows show them. The model files keep the
     Chinese values; a value is translated whole, else word by word. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>ModelListValue</name>
    <message>
        <source>生产</source>
        <translation>Üretim</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standart</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>İnce</translation>
    </message>
    <message>
        <source>高精</source>
        <translation>Yüksek kalite</translation>
    </message>
    <message>
        <source>超精</source>
        <translation>Çok ince</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>Hızlı</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Yavaş</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Çift yönlü</translation>
    </message>
    <message>
        <source>单向</source>
        <translation>Tek yönlü</translation>
    </message>
    <message>
        <source>左侧</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>右侧</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>两侧</source>
        <translation>İki taraf</translation>
    </message>
    <message>
        <source>原点位置</source>
        <translation>Orijin konumu</translation>
    </message>
    <message>
        <source>介质位置</source>
        <translation>Medya konumu</translation>
    </message>
    <message>
        <source>UV-LED软性墨水</source>
        <translation>UV-LED esnek mürekkep</translation>
    </message>
    <message>
        <source>UV-LED硬性墨水</source>
        <translation>UV-LED sert mürekkep</translation>
    </message>
    <message>
        <source>UV-LED墨水</source>
        <translation>UV-LED mürekkep</translation>
    </message>
</context>
</TS>
