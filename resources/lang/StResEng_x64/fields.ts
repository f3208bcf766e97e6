<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the dialogs' field exchange: the refusal of a number outside its field's range. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62412</source>
        <translation>Please enter a number from %1 to %2.</translation>
    </message>
</context>
</TS>
