<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish texts of the main window's help command: what is missing when no help shows. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>找不到帮助文件 %1（已查找：%2）。</source>
        <translation>Yardım dosyası %1 bulunamadı (aranan yerler: %2).</translation>
    </message>
    <message>
        <source>没有可以打开帮助文件 %1 的程序：请安装网页浏览器。</source>
        <translation>%1 yardım dosyasını açacak bir program yüklü değil: bir web tarayıcısı yükleyin.</translation>
    </message>
</context>
</TS>
