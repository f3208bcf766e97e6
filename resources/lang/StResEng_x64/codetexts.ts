<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts the program once chose in code between Chinese and English: the ink alarms, the mesh-cloth UV height questions, the carriage buttons' tooltips, the cut print's texts, the feather lines' refusal and the calibration copy question. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62520</source>
        <translation>Waste Liquid Tank is Full!</translation>
    </message>
    <message>
        <source>62521</source>
        <translation>Main ink pump overtime </translation>
    </message>
    <message>
        <source>62522</source>
        <translation>Secondary ink pump overtime </translation>
    </message>
    <message>
        <source>62523</source>
        <translation>Temperature Sensor Open Circuit </translation>
    </message>
    <message>
        <source>62524</source>
        <translation>Temperature Sensor Short Circuit</translation>
    </message>
    <message>
        <source>62525</source>
        <translation>This parameter is valid when printing mesh cloth for TVQ machine!</translation>
    </message>
    <message>
        <source>62526</source>
        <translation>This parameter is set by Vorn debugging personnel. Users are not allowed to set this parameter at will. Incorrect parameters may cause damage to UV lamps and nozzles！</translation>
    </message>
</context>
<context>
    <name>CPrintSetupPro</name>
    <message>
        <source>抬高</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>降低</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Auto detect height</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>剪切信息错误</source>
        <translation>Cut info is wrong</translation>
    </message>
    <message>
        <source>不支持白色打底及反向的多份剪切打印</source>
        <translation>White back and Reverse with muti cut copies is not support</translation>
    </message>
    <message>
        <source>未裁切
水平份数:%1
竖直份数:%2
</source>
        <translation>No Cut Info
HoriCopies:%1
VertiCopies:%2
</translation>
    </message>
    <message>
        <source>裁切尺寸(毫米)
宽度:%1
长度:%2
水平份数:%3
竖直份数:%4
打印总宽:%5
打印总长:%6</source>
        <translation>CutSize(mm)
Width:%1
Height:%2
HoriCopies:%3
VertiCopies:%4
TotalWidth:%5
TotalHeight:%6</translation>
    </message>
</context>
<context>
    <name>CDlgStepFeatherLineSetup</name>
    <message>
        <source>输入超出范围</source>
        <translation>Input beyond range</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>是否将 %1 的数据保存到 %2?</source>
        <translation>if use %1 data replace %2?</translation>
    </message>
</context>
</TS>
