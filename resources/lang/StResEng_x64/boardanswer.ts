<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of a board that does not answer: the status bar's word on it, the close at the flash position. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62640</source>
        <translation>The board does not answer: the program's queries went unanswered. This notice goes once the board answers again.</translation>
    </message>
    <message>
        <source>62641</source>
        <translation>The board did not answer the return from the flash position: the state stays at “Flashing”, and the return is sent again once the board answers again.</translation>
    </message>
    <message>
        <source>62680</source>
        <translation>The board did not answer the flash: the state stays at “Flashing”, and the flash is sent again once the board answers again.</translation>
    </message>
    <message>
        <source>62681</source>
        <translation>The board did not answer the moisturizing: the state stays at “Moisturizing”, and the moisturizing is sent again once the board answers again.</translation>
    </message>
    <message>
        <source>62800</source>
        <translation>The machine went offline: the loop print stopped.</translation>
    </message>
    <message>
        <source>62801</source>
        <translation>The machine went offline: the layered print stopped.</translation>
    </message>
    <message>
        <source>62810</source>
        <translation>The board has not reported the purge step done: the purge is not sent again, and it ends if the board answers again and still does not report the step.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>正在闪喷：请等小车到达闪喷位置后选择“清洗 &gt; 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。主板一直不应答时，请选择“打印 &gt; 复位”。</source>
        <translation>Flashing: wait until the carriage is at the flash position, choose Wash &gt; Return (Ctrl+B), and close the program once the state reads “Ready”. If the board never answers, choose Print &gt; Reset.</translation>
    </message>
    <message>
        <source>小车停在闪喷位置：请先选择“清洗 &gt; 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。</source>
        <translation>The carriage is at the flash position: choose Wash &gt; Return (Ctrl+B) first, and close the program once the state reads “Ready”.</translation>
    </message>
    <message>
        <source>小车正在从闪喷位置返回：请等状态显示“就绪”后再退出本程序。主板未回复返回时，程序在主板再次应答后重新发送返回；主板一直不应答时，请选择“打印 &gt; 复位”。</source>
        <translation>The carriage is returning from the flash position: close the program once the state reads “Ready”. If the board did not answer the return, the program sends it again once the board answers again; if the board never answers, choose Print &gt; Reset.</translation>
    </message>
</context>
</TS>
