<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish: the print settings pages, panes and their dialogs. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>CPrintSettingTemp</name>
    <message>
        <source>温度设置</source>
        <translation>Sıcaklıklar</translation>
    </message>
    <message>
        <source>目标温度(℃)</source>
        <translation>Hedef sıcaklık (°C)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>当前温度(℃)</source>
        <translation>Mevcut sıcaklık (°C)</translation>
    </message>
</context>
<context>
    <name>CPrintSetupPro</name>
    <message>
        <source>X原点</source>
        <translation>X orijini</translation>
    </message>
    <message>
        <source>Y原点</source>
        <translation>Y orijini</translation>
    </message>
    <message>
        <source>原点</source>
        <translation>Orijin</translation>
    </message>
    <message>
        <source>羽化方案</source>
        <translation>Geçiş şeması</translation>
    </message>
    <message>
        <source>无羽化</source>
        <translation>Geçişsiz</translation>
    </message>
    <message>
        <source>羽化</source>
        <translation>Geçiş</translation>
    </message>
    <message>
        <source>波浪羽化</source>
        <translation>Dalga geçiş</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Yok</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Düşük</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Yüksek</translation>
    </message>
    <message>
        <source>羽化模式</source>
        <translation>Geçiş modu</translation>
    </message>
    <message>
        <source>精细羽化</source>
        <translation>İnce geçiş</translation>
    </message>
    <message>
        <source>小车设置</source>
        <translation>Taşıyıcı</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Yükseklik ölç</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Yükseklik</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>当前高度: </source>
        <translation>Mevcut yükseklik: </translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>喷头选择</source>
        <translation>Kafalar</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Beyaz bas</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>彩色</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Üst kat</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Alt kat</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Yarım üst kat</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Yarım alt kat</translation>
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
        <source>白彩光油</source>
        <translation>Beyaz-renk-vernik</translation>
    </message>
    <message>
        <source>彩白彩光油</source>
        <translation>Renk-beyaz-renk-vernik</translation>
    </message>
    <message>
        <source>打印方案</source>
        <translation>Baskı projeleri</translation>
    </message>
</context>
<context>
    <name>CPrintSetupControl</name>
    <message>
        <source>小车设置</source>
        <translation>Taşıyıcı</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Yükseklik ölç</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>指定位置</source>
        <translation>Yükseklik</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Gelişmiş</translation>
    </message>
    <message>
        <source>ZRN控制</source>
        <translation>ZRN kontrolü</translation>
    </message>
    <message>
        <source>后方</source>
        <translation>Arka</translation>
    </message>
    <message>
        <source>前方</source>
        <translation>Ön</translation>
    </message>
    <message>
        <source>张紧设置</source>
        <translation>Gerginlik</translation>
    </message>
    <message>
        <source>收紧</source>
        <translation>Sık</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Gevşet</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>CPrintSettingOrigin</name>
    <message>
        <source>原点设置</source>
        <translation>Orijin</translation>
    </message>
    <message>
        <source>原点定位类型</source>
        <translation>Orijin türü</translation>
    </message>
    <message>
        <source>(%1 至 %2 mm)</source>
        <translation>(%1 ile %2 mm arası)</translation>
    </message>
    <message>
        <source>X原点位置</source>
        <translation>X orijini</translation>
    </message>
    <message>
        <source>Y原点位置</source>
        <translation>Y orijini</translation>
    </message>
    <message>
        <source>X轴</source>
        <translation>X ekseni</translation>
    </message>
    <message>
        <source>Y轴</source>
        <translation>Y ekseni</translation>
    </message>
    <message>
        <source>获取X轴位置</source>
        <translation>X konumunu oku</translation>
    </message>
    <message>
        <source>获取Y轴位置</source>
        <translation>Y konumunu oku</translation>
    </message>
    <message>
        <source>红点定位</source>
        <translation>Kırmızı nokta</translation>
    </message>
    <message>
        <source>定位销定位</source>
        <translation>Konum pimleri</translation>
    </message>
    <message>
        <source>红点校准</source>
        <translation>Kırmızı nokta ayarı</translation>
    </message>
    <message>
        <source>定位销原点</source>
        <translation>Pim orijini</translation>
    </message>
    <message>
        <source>多原点设置</source>
        <translation>Çift orijin</translation>
    </message>
    <message>
        <source>反向打印偏移</source>
        <translation>Ters baskı kayması</translation>
    </message>
    <message>
        <source>介质</source>
        <translation>Malzeme</translation>
    </message>
    <message>
        <source>请选择待测材料的数量：</source>
        <translation>Ölçülecek malzeme:</translation>
    </message>
    <message>
        <source>修正%1</source>
        <translation>Düzelt %1</translation>
    </message>
    <message>
        <source>位置%1 (mm)</source>
        <translation>Konum %1 (mm)</translation>
    </message>
    <message>
        <source>宽度%1 (mm)</source>
        <translation>Genişlik %1 (mm)</translation>
    </message>
    <message>
        <source>介质边界</source>
        <translation>Malzeme kenarı</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>图像位置</source>
        <translation>Görüntü konumu</translation>
    </message>
    <message>
        <source>右边距(mm)</source>
        <translation>Sağ kenar (mm)</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Malzeme uzunluğu</translation>
    </message>
    <message>
        <source>测料</source>
        <translation>Ölç</translation>
    </message>
    <message>
        <source>倾斜检测</source>
        <translation>Eğiklik kontrolü</translation>
    </message>
    <message>
        <source>高级设置...</source>
        <translation>Gelişmiş...</translation>
    </message>
    <message>
        <source>料宽限制</source>
        <translation>Genişlik sınırı</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Düzeltme</translation>
    </message>
</context>
<context>
    <name>CMeasureAdjust</name>
    <message>
        <source>修正</source>
        <translation>Düzeltme</translation>
    </message>
    <message>
        <source>左修正</source>
        <translation>Sol düzeltme</translation>
    </message>
    <message>
        <source>右修正</source>
        <translation>Sağ düzeltme</translation>
    </message>
</context>
<context>
    <name>CReddotCalibration</name>
    <message>
        <source>红点校准</source>
        <translation>Kırmızı nokta ayarı</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>CDiaologSetProject</name>
    <message>
        <source>打印方案</source>
        <translation>Baskı projeleri</translation>
    </message>
    <message>
        <source>半开</source>
        <translation>Yarı açık</translation>
    </message>
    <message>
        <source>全开</source>
        <translation>Tam açık</translation>
    </message>
    <message>
        <source>全闭</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>半开(前)</source>
        <translation>Yarı açık (ön)</translation>
    </message>
    <message>
        <source>单向打印全开</source>
        <translation>Tek yönde açık</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Her iki geçişte bir</translation>
    </message>
    <message>
        <source>正向</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Ters</translation>
    </message>
    <message>
        <source>是否羽化</source>
        <translation>Geçiş</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Beyaz bas</translation>
    </message>
    <message>
        <source>自动生成</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>RIP文件</source>
        <translation>RIP dosyası</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Üst kat</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Alt kat</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Yarım üst kat</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Yarım alt kat</translation>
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
        <source>打印方式</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>UV光闸模式</source>
        <translation>UV kapak modu</translation>
    </message>
    <message>
        <source>打印方向</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>正反向</source>
        <translation>Besleme yönü</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Hız</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Geçiş satırları</translation>
    </message>
    <message>
        <source>数据来源</source>
        <translation>Veri kaynağı</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>Beyaz baskı modu</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>CWhiteHeadSetup</name>
    <message>
        <source>全部</source>
        <translation>Tümü</translation>
    </message>
    <message>
        <source>白色喷头设置</source>
        <translation>Beyaz kafalar</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Beyaz bas</translation>
    </message>
    <message>
        <source>自动生成</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>RIP文件</source>
        <translation>RIP dosyası</translation>
    </message>
    <message>
        <source>超浓打印</source>
        <translation>Süper yoğun</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>数据来源</source>
        <translation>Veri kaynağı</translation>
    </message>
    <message>
        <source>打印浓度</source>
        <translation>Yoğunluk</translation>
    </message>
    <message>
        <source>使用的组数</source>
        <translation>Kullanılan grup</translation>
    </message>
    <message>
        <source>缩进设置(mm)</source>
        <translation>Girintiler (mm)</translation>
    </message>
    <message>
        <source>左缩进</source>
        <translation>Sol girinti</translation>
    </message>
    <message>
        <source>右缩进</source>
        <translation>Sağ girinti</translation>
    </message>
    <message>
        <source>喷头选择</source>
        <translation>Kafalar</translation>
    </message>
    <message>
        <source>%1号白色</source>
        <translation>Beyaz %1</translation>
    </message>
    <message>
        <source>彩色喷头</source>
        <translation>Renk kafaları</translation>
    </message>
    <message>
        <source>白色图像底色打印</source>
        <translation>Renklerin altına beyaz</translation>
    </message>
    <message>
        <source>光油设置</source>
        <translation>Vernik</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Üst kat</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Alt kat</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Yarım üst kat</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Yarım alt kat</translation>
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
        <source>白彩光油</source>
        <translation>Beyaz-renk-vernik</translation>
    </message>
    <message>
        <source>彩白彩光油</source>
        <translation>Renk-beyaz-renk-vernik</translation>
    </message>
</context>
<context>
    <name>CVarnishHeadSetup</name>
    <message>
        <source>光油设置</source>
        <translation>Vernik</translation>
    </message>
    <message>
        <source>选择白色喷头中哪几组是光油</source>
        <translation>Vernik basan beyaz gruplar</translation>
    </message>
    <message>
        <source>%1号</source>
        <translation>%1 No.</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>全喷头出墨</source>
        <translation>Tüm kafalar</translation>
    </message>
    <message>
        <source>打印浓度</source>
        <translation>Yoğunluk</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>Baskı modu</translation>
    </message>
</context>
<context>
    <name>CDlgMultiOriginSetup</name>
    <message>
        <source>多原点设置</source>
        <translation>Çift orijin</translation>
    </message>
    <message>
        <source>是否启用双原点</source>
        <translation>İki orijin kullan</translation>
    </message>
    <message>
        <source>是否启用Z向原点</source>
        <translation>Z orijini kullan</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Yükseklik ölç</translation>
    </message>
    <message>
        <source>获取</source>
        <translation>Oku</translation>
    </message>
    <message>
        <source>原点%1</source>
        <translation>Orijin %1</translation>
    </message>
    <message>
        <source>Y轴停靠位置</source>
        <translation>Y bekleme konumu</translation>
    </message>
</context>
<context>
    <name>CEdgeSetting</name>
    <message>
        <source>料宽设置</source>
        <translation>Malzeme genişliği</translation>
    </message>
    <message>
        <source>是否进行超宽限制</source>
        <translation>Fazla genişliği sınırla</translation>
    </message>
    <message>
        <source>当图像超宽值大于(mm)时拒绝打印</source>
        <translation>Görüntü fazla genişse reddet (mm)</translation>
    </message>
    <message>
        <source>居左</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>居右</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>超宽打印时按照</source>
        <translation>Fazla geniş görüntü</translation>
    </message>
    <message>
        <source>是否进行介质倾斜检测</source>
        <translation>Eğikliği kontrol et</translation>
    </message>
    <message>
        <source>当介质倾斜值大于(mm)时提示</source>
        <translation>Eğiklik aşınca uyar (mm)</translation>
    </message>
    <message>
        <source>检测跨度为(mm)</source>
        <translation>Ölçüm aralığı (mm)</translation>
    </message>
    <message>
        <source>是否进行排版设定</source>
        <translation>Görüntüyü yerleştir</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standart</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>右侧页边距(mm)</source>
        <translation>Sağ kenar (mm)</translation>
    </message>
    <message>
        <source>打印前是否自动测料</source>
        <translation>Baskıdan önce ölç</translation>
    </message>
</context>
<context>
    <name>CDlgReverseYOffset</name>
    <message>
        <source>反向打印偏移设置</source>
        <translation>Ters baskı kayması</translation>
    </message>
    <message>
        <source>Y偏移值</source>
        <translation>Y kayması</translation>
    </message>
</context>
</TS>
