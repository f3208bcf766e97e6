<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>喷头倾斜检查</source>
        <translation>Head tilt check</translation>
    </message>
    <message>
        <source>喷头排列检查</source>
        <translation>Head arrangement check</translation>
    </message>
</context>
</TS>
