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
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>(毫米)</source>
        <translation>(mm)</translation>
    </message>
    <message>
        <source>(象素)</source>
        <translation>(piksel)</translation>
    </message>
    <message>
        <source>1 喷孔检查</source>
        <translation>1 Meme kontrolü</translation>
    </message>
    <message>
        <source>2 喷头排列</source>
        <translation>2 Kafa dizilimi</translation>
    </message>
    <message>
        <source>3 倾斜检查</source>
        <translation>3 Eğim kontrolü</translation>
    </message>
    <message>
        <source>4 步进测试</source>
        <translation>4 Adım testi</translation>
    </message>
    <message>
        <source>5 垂直测试</source>
        <translation>5 Dikey test</translation>
    </message>
    <message>
        <source>6 水平测试</source>
        <translation>6 Yatay test</translation>
    </message>
    <message>
        <source>7 白色水平测试</source>
        <translation>7 Beyaz yatay test</translation>
    </message>
    <message>
        <source>MmPerPulseS 无效，无法换算微调值</source>
        <translation>MmPerPulseS geçersiz: ince değer çevrilemiyor</translation>
    </message>
    <message>
        <source>Pass数</source>
        <translation>Geçiş</translation>
    </message>
    <message>
        <source>Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值</source>
        <translation>Y darbe uzunluğu (MmPerPulseY, temel değer) geçersiz: ince değer çevrilemiyor</translation>
    </message>
    <message>
        <source>介质管理</source>
        <translation>Medya yönetimi</translation>
    </message>
    <message>
        <source>全幅打底盖面</source>
        <translation>Tam genişlik alt ve üst kat</translation>
    </message>
    <message>
        <source>半幅打底盖面</source>
        <translation>Yarım genişlik alt ve üst kat</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>名称已经存在</source>
        <translation>Bu ad zaten var</translation>
    </message>
    <message>
        <source>垂直测试参数</source>
        <translation>Dikey test değerleri</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Temel değer</translation>
    </message>
    <message>
        <source>复制到</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>归零</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>彩白彩/白彩光油</source>
        <translation>Renk-beyaz-renk / beyaz-renk-vernik</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Renk-beyaz-siyah-beyaz-renk</translation>
    </message>
    <message>
        <source>微调值</source>
        <translation>İnce değer</translation>
    </message>
    <message>
        <source>所选速度和分辨率没有水平校准表</source>
        <translation>Seçilen hız ve çözünürlüğün yatay tablosu yok</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>打印介质</source>
        <translation>Baskı medyası</translation>
    </message>
    <message>
        <source>打印速度</source>
        <translation>Baskı hızı</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Etki</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Kalibrasyon</translation>
    </message>
    <message>
        <source>校准值</source>
        <translation>Kalibrasyon değeri</translation>
    </message>
    <message>
        <source>校准改进</source>
        <translation>Geliştirilmiş kalibrasyon</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Kontrol</translation>
    </message>
    <message>
        <source>步进测试参数</source>
        <translation>Adım testi değerleri</translation>
    </message>
    <message>
        <source>步进表中没有所选Pass数和羽化行数的值</source>
        <translation>Adım tablolarında seçilen geçiş ve tüy satırı için değer yok</translation>
    </message>
    <message>
        <source>水平分辨率</source>
        <translation>Yatay çözünürlük</translation>
    </message>
    <message>
        <source>水平测试参数</source>
        <translation>Yatay test değerleri</translation>
    </message>
    <message>
        <source>没有选择水平分辨率</source>
        <translation>Yatay çözünürlük seçilmedi</translation>
    </message>
    <message>
        <source>灰度值</source>
        <translation>Gri düzeyi</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Tüy satırları</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Lütfen bir ad girin</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Gelişmiş</translation>
    </message>
</context>
<context>
    <name>CTestStepDlg</name>
    <message>
        <source>(毫米)</source>
        <translation>(mm)</translation>
    </message>
    <message>
        <source>(象素)</source>
        <translation>(piksel)</translation>
    </message>
    <message>
        <source>MmPerPulseS 无效，无法换算微调值</source>
        <translation>MmPerPulseS geçersiz: ince değer çevrilemiyor</translation>
    </message>
    <message>
        <source>Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值</source>
        <translation>Y darbe uzunluğu (MmPerPulseY, temel değer) geçersiz: ince değer çevrilemiyor</translation>
    </message>
    <message>
        <source>全幅打底盖面</source>
        <translation>Tam genişlik alt ve üst kat</translation>
    </message>
    <message>
        <source>半幅打底盖面</source>
        <translation>Yarım genişlik alt ve üst kat</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Temel değer</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>彩白彩</source>
        <translation>Renk-beyaz-renk</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Renk-beyaz-siyah-beyaz-renk</translation>
    </message>
    <message>
        <source>微调值</source>
        <translation>İnce değer</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>打印时根据图片羽化行数自动获取校准值</source>
        <translation>baskı değeri görüntünün tüy satırlarına göre alır</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Etki</translation>
    </message>
    <message>
        <source>校准值</source>
        <translation>Kalibrasyon değeri</translation>
    </message>
    <message>
        <source>校准切换</source>
        <translation>Kalibrasyon setleri</translation>
    </message>
    <message>
        <source>校准改进</source>
        <translation>Geliştirilmiş kalibrasyon</translation>
    </message>
    <message>
        <source>校准模式</source>
        <translation>Kalibrasyon modu</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Kontrol</translation>
    </message>
    <message>
        <source>步进表中没有所选打印方式和羽化行数的值</source>
        <translation>Adım tablolarında seçilen baskı modu ve tüy satırı için değer yok</translation>
    </message>
    <message>
        <source>水平校准</source>
        <translation>Yatay kalibrasyon</translation>
    </message>
    <message>
        <source>注意:</source>
        <translation>Not:</translation>
    </message>
    <message>
        <source>测试打印</source>
        <translation>Test baskısı</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Tüy satırları</translation>
    </message>
    <message>
        <source>进纸校准</source>
        <translation>Medya besleme kalibrasyonu</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Gelişmiş</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Gelişmiş ayarlar</translation>
    </message>
</context>
<context>
    <name>CTestVertDlg</name>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>喷头垂直测试</source>
        <translation>Kafa dikey testi</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>打印测试图</source>
        <translation>Test desenlerini yazdır</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Kontrol</translation>
    </message>
    <message>
        <source>没有选择水平分辨率</source>
        <translation>Yatay çözünürlük seçilmedi</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>设置测试打印水平分辨率</source>
        <translation>Test baskısının yatay çözünürlüğü</translation>
    </message>
    <message>
        <source>设置测试打印速度</source>
        <translation>Test baskısının hızı</translation>
    </message>
</context>
<context>
    <name>CXyMotorCaliDlg</name>
    <message>
        <source>X-Y向电机校准</source>
        <translation>X-Y motor kalibrasyonu</translation>
    </message>
    <message>
        <source>X向</source>
        <translation>X ekseni</translation>
    </message>
    <message>
        <source>X向脉冲当量</source>
        <translation>X darbe boyu</translation>
    </message>
    <message>
        <source>Y向</source>
        <translation>Y ekseni</translation>
    </message>
    <message>
        <source>Y向脉冲当量</source>
        <translation>Y darbe boyu</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Sağa</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Sola</translation>
    </message>
    <message>
        <source>实际距离(mm)</source>
        <translation>Ölçülen mesafe (mm)</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>步进距离(mm)</source>
        <translation>Hareket mesafesi (mm)</translation>
    </message>
    <message>
        <source>步进距离和实际距离必须大于0</source>
        <translation>Hareket ve ölçülen mesafe 0'dan büyük olmalı</translation>
    </message>
    <message>
        <source>步进距离必须大于0</source>
        <translation>Hareket mesafesi 0'dan büyük olmalı</translation>
    </message>
    <message>
        <source>电机计数无变化，校准失败</source>
        <translation>Motor sayacı değişmedi: kalibrasyon başarısız</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Hareket</translation>
    </message>
    <message>
        <source>移动方向</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>移动距离(mm)</source>
        <translation>Hareket mesafesi (mm)</translation>
    </message>
    <message>
        <source>移动距离和X向脉冲当量必须大于0</source>
        <translation>Hareket mesafesi ve X darbe boyu 0'dan büyük olmalı</translation>
    </message>
    <message>
        <source>脉冲当量必须大于0</source>
        <translation>Darbe boyları 0'dan büyük olmalı</translation>
    </message>
    <message>
        <source>自动校准</source>
        <translation>Otomatik kalibrasyon</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Hesapla</translation>
    </message>
    <message>
        <source>请确保小车移动方向上有足够的移动距离!
是否继续?</source>
        <translation>Taşıyıcının bu yönde hareket alanı olduğundan emin olun!
Devam edilsin mi?</translation>
    </message>
    <message>
        <source>请确保当前打印机处于就绪状态</source>
        <translation>Yazıcının hazır olduğundan emin olun</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <translation>Lütfen bir sayı girin.</translation>
    </message>
</context>
</TS>
