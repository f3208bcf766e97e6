<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the calibration dialogs. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CDlgCaliFile</name>
    <message>
        <source>校准值控制</source>
        <translation>Kalibrasyon Setleri</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>添加介质</source>
        <translation>Medya Ekle</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>水平校准</source>
        <translation>Yatay kalibrasyon</translation>
    </message>
    <message>
        <source>步进校准</source>
        <translation>Adım kalibrasyonu</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>应用: 将列表中当前所选介质的校准值应用到软件中</source>
        <translation>Uygula: listede seçili medyanın kalibrasyon değerlerini programda kullan</translation>
    </message>
    <message>
        <source>保存: 将软件中的校准值保存到当前所选介质中(覆盖旧数据)</source>
        <translation>Kaydet: programın kalibrasyon değerlerini seçili medyaya kaydet (eski değerlerin üzerine yazar)</translation>
    </message>
    <message>
        <source>删除: 删除当前介质</source>
        <translation>Sil: seçili medyayı sil</translation>
    </message>
    <message>
        <source>添加介质: 将软件中的校准值添加到一个新的介质中</source>
        <translation>Medya Ekle: programın kalibrasyon değerlerini yeni bir medya olarak kaydet</translation>
    </message>
</context>
<context>
    <name>CDlgStepFeatherLineSetup</name>
    <message>
        <source>羽化行数设置</source>
        <translation>Tüy Satırları</translation>
    </message>
    <message>
        <source>羽化行数%1</source>
        <translation>Tüy satırı %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>CDlgStepForWholeFlat</name>
    <message>
        <source>步进全长测试</source>
        <translation>Tam Boy Adım Testi</translation>
    </message>
    <message>
        <source>检测</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>HoriPanelTabs</name>
    <message>
        <source>正向校准</source>
        <translation>İleri yön</translation>
    </message>
    <message>
        <source>反向校准</source>
        <translation>Geri yön</translation>
    </message>
</context>
</TS>
