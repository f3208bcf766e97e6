<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the dialogs' field exchange: the refusal of what a field does not take, naming the field and what it takes. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62412</source>
        <translation>Please enter a number from %1 to %2.</translation>
    </message>
    <message>
        <source>62440</source>
        <translation>“%1”: please enter a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>62441</source>
        <translation>“%1”: please enter a number from %2 to %3.</translation>
    </message>
    <message>
        <source>62442</source>
        <translation>“%1”: please enter a whole number.</translation>
    </message>
    <message>
        <source>62443</source>
        <translation>“%1”: please enter a number.</translation>
    </message>
    <message>
        <source>62444</source>
        <translation>Please enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>62445</source>
        <translation>Please enter a whole number.</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>张紧长度</source>
        <translation>Tension length</translation>
    </message>
    <message>
        <source>张紧力设定</source>
        <translation>Tension torque setting</translation>
    </message>
</context>
</TS>
