<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the dialogs' field exchange: the refusal of what a field does not take, naming the field and what it takes. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62412</source>
        <translation>Lütfen %1 ile %2 arasında bir sayı girin.</translation>
    </message>
    <message>
        <source>62440</source>
        <translation>“%1”: lütfen %2 ile %3 arasında bir tam sayı girin.</translation>
    </message>
    <message>
        <source>62441</source>
        <translation>“%1”: lütfen %2 ile %3 arasında bir sayı girin.</translation>
    </message>
    <message>
        <source>62442</source>
        <translation>“%1”: lütfen bir tam sayı girin.</translation>
    </message>
    <message>
        <source>62443</source>
        <translation>“%1”: lütfen bir sayı girin.</translation>
    </message>
    <message>
        <source>62444</source>
        <translation>Lütfen %1 ile %2 arasında bir tam sayı girin.</translation>
    </message>
    <message>
        <source>62445</source>
        <translation>Lütfen bir tam sayı girin.</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>张紧长度</source>
        <translation>Gerdirme uzunluğu</translation>
    </message>
    <message>
        <source>张紧力设定</source>
        <translation>Gerdirme torku ayarı</translation>
    </message>
</context>
</TS>
