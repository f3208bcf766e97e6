<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English language module. String-table texts live in the context
     "StringTable" with the string id in decimal as the source text; texts
     the code writes in Chinese through tr() live in the context of their
     class with the Chinese text as the source. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>40</source>
        <translation>A configuration file is missing!</translation>
    </message>
    <message>
        <source>132</source>
        <translation>The calibration data is too long and could not be saved!</translation>
    </message>
    <message>
        <source>162</source>
        <translation>Importing the calibration parameters failed: the chosen file holds no valid parameters!</translation>
    </message>
    <message>
        <source>200</source>
        <translation>Function not allowed now!</translation>
    </message>
</context>
</TS>
