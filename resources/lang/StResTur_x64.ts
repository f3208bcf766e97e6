<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish language module; laid out as StResEng_x64.ts. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>40</source>
        <translation>Bir yapılandırma dosyası eksik!</translation>
    </message>
    <message>
        <source>132</source>
        <translation>Kalibrasyon verileri çok uzun, kaydedilemedi!</translation>
    </message>
    <message>
        <source>162</source>
        <translation>Kalibrasyon parametreleri içe aktarılamadı: seçilen dosyada geçerli parametre yok!</translation>
    </message>
    <message>
        <source>200</source>
        <translation>İşlev şu anda kullanılamaz!</translation>
    </message>
</context>
</TS>
