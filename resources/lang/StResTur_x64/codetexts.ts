<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts the program once chose in code between Chinese and English: the ink alarms, the mesh-cloth UV height questions, the carriage buttons' tooltips, the cut print's texts, the feather lines' refusal and the calibration copy question. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62520</source>
        <translation>Atık sıvı tankı dolu!</translation>
    </message>
    <message>
        <source>62521</source>
        <translation>Ana mürekkep pompası zaman aşımı </translation>
    </message>
    <message>
        <source>62522</source>
        <translation>İkincil mürekkep pompası zaman aşımı </translation>
    </message>
    <message>
        <source>62523</source>
        <translation>Isıtma sıcaklık sensörü açık devre</translation>
    </message>
    <message>
        <source>62524</source>
        <translation>Isıtma sıcaklık sensörü kısa devre</translation>
    </message>
    <message>
        <source>62525</source>
        <translation>Bu parametre yalnızca TVQ makinesinde file kumaş basılırken geçerlidir!</translation>
    </message>
    <message>
        <source>62526</source>
        <translation>Bu parametre Vorn ayar personeli tarafından belirlenir. Kullanıcılar bu parametreyi keyfi olarak değiştirmemelidir. Yanlış parametreler UV lambalarına ve baskı kafalarına zarar verebilir!</translation>
    </message>
</context>
<context>
    <name>CPrintSetupPro</name>
    <message>
        <source>抬高</source>
        <translation>Yükselt</translation>
    </message>
    <message>
        <source>降低</source>
        <translation>Alçalt</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Yüksekliği otomatik ölç</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>剪切信息错误</source>
        <translation>Kesim bilgisi hatalı</translation>
    </message>
    <message>
        <source>不支持白色打底及反向的多份剪切打印</source>
        <translation>Beyaz zemin ve ters baskı, çok kopyalı kesim baskısında desteklenmez</translation>
    </message>
    <message>
        <source>未裁切
水平份数:%1
竖直份数:%2
</source>
        <translation>Kesim yok
Yatay kopya:%1
Dikey kopya:%2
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
        <translation>Kesim boyutu(mm)
Genişlik:%1
Uzunluk:%2
Yatay kopya:%3
Dikey kopya:%4
Toplam genişlik:%5
Toplam uzunluk:%6</translation>
    </message>
</context>
<context>
    <name>CDlgStepFeatherLineSetup</name>
    <message>
        <source>输入超出范围</source>
        <translation>Girdi aralık dışında</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>是否将 %1 的数据保存到 %2?</source>
        <translation>%1 verileri %2 yerine kullanılsın mı?</translation>
    </message>
</context>
</TS>
