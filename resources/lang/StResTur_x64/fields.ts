<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the dialogs' field exchange: the refusal of a number outside its field's range. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62412</source>
        <translation>Lütfen %1 ile %2 arasında bir sayı girin.</translation>
    </message>
</context>
</TS>
