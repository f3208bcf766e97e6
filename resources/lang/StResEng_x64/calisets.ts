<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the store's calibration sets: the refusals of a set name. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62410</source>
        <translation>Invalid calibration set name: it takes at least 1 character, no blank at either end and none of &amp; [ ] = ; or control characters.</translation>
    </message>
    <message>
        <source>62411</source>
        <translation>A calibration set of the same name in other letter case exists already.</translation>
    </message>
</context>
</TS>
