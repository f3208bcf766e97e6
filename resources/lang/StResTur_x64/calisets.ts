<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the store's calibration sets: the refusals of a set name. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62410</source>
        <translation>Geçersiz kalibrasyon seti adı: ad en az 1 karakter olmalı, başında veya sonunda boşluk olmamalı ve &amp; [ ] = ; ya da denetim karakterleri içermemeli.</translation>
    </message>
    <message>
        <source>62411</source>
        <translation>Yalnızca büyük/küçük harf farkıyla aynı adı taşıyan bir kalibrasyon seti zaten var.</translation>
    </message>
</context>
</TS>
