<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the main window's help command: what is missing when no help shows. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>找不到帮助文件 %1（已查找：%2）。</source>
        <translation>The help file %1 is missing (looked for in: %2).</translation>
    </message>
    <message>
        <source>没有可以打开帮助文件 %1 的程序：请安装网页浏览器。</source>
        <translation>No program to open the help file %1 is installed: install a web browser.</translation>
    </message>
</context>
</TS>
