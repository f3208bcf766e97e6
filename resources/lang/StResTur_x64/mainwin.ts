<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish texts of the main window's command table, jog and language switch. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CMainFrame</name>
    <message>
        <source>步进测试</source>
        <translation>Adım Testi</translation>
    </message>
    <message>
        <source>垂直检查</source>
        <translation>Dikey Kontrol</translation>
    </message>
    <message>
        <source>校准参数组</source>
        <translation>Kalibrasyon Setleri</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Değerler</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>Kontrol</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Baskı ayarları</translation>
    </message>
    <message>
        <source>任务列表</source>
        <translation>Görev listesi</translation>
    </message>
    <message>
        <source>快捷栏</source>
        <translation>Kısayollar</translation>
    </message>
</context>
</TS>
