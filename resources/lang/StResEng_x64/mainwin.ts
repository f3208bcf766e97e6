<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the main window's command table, jog and language switch. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>步进测试</source>
        <translation>Step Test</translation>
    </message>
    <message>
        <source>垂直检查</source>
        <translation>Vertical Check</translation>
    </message>
    <message>
        <source>校准参数组</source>
        <translation>Calibration Sets</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print setup</translation>
    </message>
    <message>
        <source>任务列表</source>
        <translation>Task list</translation>
    </message>
    <message>
        <source>快捷栏</source>
        <translation>Shortcuts</translation>
    </message>
</context>
</TS>
