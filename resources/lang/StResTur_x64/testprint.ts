<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>喷头倾斜检查</source>
        <translation>Kafa eğim kontrolü</translation>
    </message>
    <message>
        <source>喷头排列检查</source>
        <translation>Kafa dizilim kontrolü</translation>
    </message>
</context>
</TS>
