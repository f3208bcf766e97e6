<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Values of the printer model lists (print modes, speeds, directions, strip and
     origin sides, ink types) as the windows show them. The model files keep the
     Chinese values; a value is translated whole, else word by word. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ModelListValue</name>
    <message>
        <source>生产</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>高精</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>超精</source>
        <translation>Ultra fine</translation>
    </message>
    <message>
        <source>高速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Bidirectional</translation>
    </message>
    <message>
        <source>单向</source>
        <translation>Unidirectional</translation>
    </message>
    <message>
        <source>左侧</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右侧</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>两侧</source>
        <translation>Both sides</translation>
    </message>
    <message>
        <source>原点位置</source>
        <translation>Origin position</translation>
    </message>
    <message>
        <source>介质位置</source>
        <translation>Media position</translation>
    </message>
    <message>
        <source>UV-LED软性墨水</source>
        <translation>UV-LED flexible ink</translation>
    </message>
    <message>
        <source>UV-LED硬性墨水</source>
        <translation>UV-LED rigid ink</translation>
    </message>
    <message>
        <source>UV-LED墨水</source>
        <translation>UV-LED ink</translation>
    </message>
</context>
</TS>
