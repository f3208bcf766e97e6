<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the machine dialogs: media tension, front beam, Z axis, ink path,
     carriage lift, pressure roller, cleaning, head voltages. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>25</source>
        <translation>İndirildi</translation>
    </message>
    <message>
        <source>167</source>
        <translation>Uyarı: içe aktarma mevcut parametrelerin üzerine yazar!
Önce geçerli parametreleri dışa aktarın!
Devam edilsin mi?</translation>
    </message>
    <message>
        <source>258</source>
        <translation>Kaldırıldı</translation>
    </message>
    <message>
        <source>260</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>261</source>
        <translation>Başlangıç</translation>
    </message>
    <message>
        <source>262</source>
        <translation>Önce ön baskı kirişini indirin, sonra ayarlayıp konumlayın</translation>
    </message>
    <message>
        <source>4153</source>
        <translation>Taşıyıcı stroku ölçülemedi</translation>
    </message>
    <message>
        <source>4154</source>
        <translation>Taşıyıcı bakım konumunda</translation>
    </message>
    <message>
        <source>4168</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>4202</source>
        <translation>Arka gerginlik çok düşük; 25'ten fazlası önerilir.
Yine de ayarlansın mı?</translation>
    </message>
    <message>
        <source>62028</source>
        <translation>Mürekkep yolu sistemi yanıt vermiyor</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>张紧设置</source>
        <translation>Gerginlik Ayarı</translation>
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
        <source>收紧</source>
        <translation>Sıkılaştır</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Gevşet</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>张紧力(后)</source>
        <translation>Gerginlik (arka)</translation>
    </message>
    <message>
        <source>mm(1-100mm)</source>
        <translation>mm (1-100mm)</translation>
    </message>
    <message>
        <source>张紧力(前)</source>
        <translation>Gerginlik (ön)</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0-100)</translation>
    </message>
    <message>
        <source>关闭风机</source>
        <translation>Fanları kapat</translation>
    </message>
    <message>
        <source>打印前自动开风机</source>
        <translation>Baskıdan önce fanları aç</translation>
    </message>
    <message>
        <source>风机1</source>
        <translation>Fan 1</translation>
    </message>
    <message>
        <source>风机2</source>
        <translation>Fan 2</translation>
    </message>
    <message>
        <source>风机3</source>
        <translation>Fan 3</translation>
    </message>
    <message>
        <source>风机4</source>
        <translation>Fan 4</translation>
    </message>
    <message>
        <source>齿轮比</source>
        <translation>Dişli oranı</translation>
    </message>
    <message>
        <source>软性介质</source>
        <translation>Yumuşak medya</translation>
    </message>
    <message>
        <source>硬性介质</source>
        <translation>Sert medya</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>İçe aktar</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>齿轮比(0-500)</source>
        <translation>Dişli oranı (0-500)</translation>
    </message>
    <message>
        <source>风机1(0-100)</source>
        <translation>Fan 1 (0-100)</translation>
    </message>
    <message>
        <source>风机2(0-100)</source>
        <translation>Fan 2 (0-100)</translation>
    </message>
    <message>
        <source>风机3(0-100)</source>
        <translation>Fan 3 (0-100)</translation>
    </message>
    <message>
        <source>风机4(0-100)</source>
        <translation>Fan 4 (0-100)</translation>
    </message>
    <message>
        <source>介质名称不能包含 ',' 或 '&amp;'！</source>
        <translation>Medya adı ',' veya '&amp;' içeremez!</translation>
    </message>
    <message>
        <source>介质名称不能包含换行符或NUL字符！</source>
        <translation>Medya adı satır sonu veya NUL karakteri içeremez!</translation>
    </message>
    <message>
        <source>介质列表已满！</source>
        <translation>Medya listesi dolu!</translation>
    </message>
    <message>
        <source>导出失败！</source>
        <translation>Dışa aktarma başarısız!</translation>
    </message>
    <message>
        <source>该文件没有含两个预设的介质列表！</source>
        <translation>Dosyada iki hazır ayarı içeren bir medya listesi yok!</translation>
    </message>
</context>
<context>
    <name>CFrontBeamAutoControl</name>
    <message>
        <source>前压梁自动控制</source>
        <translation>Ön Baskı Kirişi Kontrolü</translation>
    </message>
    <message>
        <source>静态</source>
        <translation>Sabit</translation>
    </message>
    <message>
        <source>抬起压梁</source>
        <translation>Kirişi kaldır</translation>
    </message>
    <message>
        <source>落下压梁</source>
        <translation>Kirişi indir</translation>
    </message>
    <message>
        <source>压梁当前状态</source>
        <translation>Kiriş durumu</translation>
    </message>
    <message>
        <source>自动定位</source>
        <translation>Otomatik konumlama</translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Konumla</translation>
    </message>
    <message>
        <source>介质厚度(mm)</source>
        <translation>Medya kalınlığı (mm)</translation>
    </message>
    <message>
        <source>手动定位</source>
        <translation>Elle konumlama</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>请首先使前压梁处于落下状态后再进行调整并定位</source>
        <translation>Önce ön baskı kirişini indirin, sonra ayarlayıp konumlayın</translation>
    </message>
    <message>
        <source>打印中控制</source>
        <translation>Baskı sırasında kontrol</translation>
    </message>
    <message>
        <source>打印中自动控制横梁</source>
        <translation>Baskı sırasında kirişi otomatik kontrol et</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Baskıdan</translation>
    </message>
    <message>
        <source>mm后落下压梁</source>
        <translation>mm sonra kirişi indir</translation>
    </message>
    <message>
        <source>打印前先步进</source>
        <translation>Baskıdan önce besle</translation>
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
    <name>CZxisControl</name>
    <message>
        <source>横梁控制</source>
        <translation>Kiriş Kontrolü</translation>
    </message>
    <message>
        <source>手动控制</source>
        <translation>Elle kontrol</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>复位Z轴</source>
        <translation>Z eksenini sıfırla</translation>
    </message>
    <message>
        <source>移动设定距离</source>
        <translation>Belirli mesafe hareket</translation>
    </message>
    <message>
        <source>上升/下降 距离(mm)</source>
        <translation>Yukarı/aşağı mesafe (mm)</translation>
    </message>
    <message>
        <source>自动定位</source>
        <translation>Otomatik konumlama</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Yükseklik ölç</translation>
    </message>
    <message>
        <source>介质厚度(mm)</source>
        <translation>Medya kalınlığı (mm)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>CDlgVoltKM1024i</name>
    <message>
        <source>电压控制</source>
        <translation>Voltaj Kontrolü</translation>
    </message>
    <message>
        <source>电压设置</source>
        <translation>Voltaj ayarları</translation>
    </message>
    <message>
        <source>墨水类型</source>
        <translation>Mürekkep türü</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Kafa çifti</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>电压查询</source>
        <translation>Voltaj sorgusu</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>电压序号</source>
        <translation>Voltaj sırası</translation>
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
    <name>CDlgInkLevelSetup</name>
    <message>
        <source>显示设置</source>
        <translation>Görüntü Ayarları</translation>
    </message>
    <message>
        <source>显示液位信息</source>
        <translation>Mürekkep seviyelerini göster</translation>
    </message>
    <message>
        <source>预览图反向</source>
        <translation>Önizlemeyi ters çevir</translation>
    </message>
    <message>
        <source>参数设置/S</source>
        <translation>Parametreler/sn</translation>
    </message>
    <message>
        <source>设置值</source>
        <translation>Ayar değeri</translation>
    </message>
    <message>
        <source>当前值</source>
        <translation>Geçerli değer</translation>
    </message>
    <message>
        <source>清除墨路错误</source>
        <translation>Mürekkep yolu hatalarını temizle</translation>
    </message>
    <message>
        <source>刷新参数</source>
        <translation>Parametreleri oku</translation>
    </message>
    <message>
        <source>应用参数</source>
        <translation>Parametreleri uygula</translation>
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
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>LC</source>
        <translation>LC</translation>
    </message>
    <message>
        <source>LM</source>
        <translation>LM</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>清洗液</source>
        <translation>Temizlik sıvısı</translation>
    </message>
    <message>
        <source>墨泵超时时间(秒)</source>
        <translation>Mürekkep pompası zaman aşımı (sn)</translation>
    </message>
    <message>
        <source>副墨泵超时时间(秒)</source>
        <translation>İkincil pompa zaman aşımı (sn)</translation>
    </message>
    <message>
        <source>循环泵工作时间(秒)</source>
        <translation>Sirkülasyon pompası çalışma (sn)</translation>
    </message>
    <message>
        <source>循环泵间歇时间(秒)</source>
        <translation>Sirkülasyon pompası bekleme (sn)</translation>
    </message>
    <message>
        <source>搅拌电机工作时间(秒)</source>
        <translation>Karıştırıcı çalışma (sn)</translation>
    </message>
    <message>
        <source>搅拌电机间歇时间(秒)</source>
        <translation>Karıştırıcı bekleme (sn)</translation>
    </message>
    <message>
        <source>吹气泵工作时间(秒)</source>
        <translation>Hava pompası çalışma (sn)</translation>
    </message>
    <message>
        <source>吹气泵间歇时间(秒)</source>
        <translation>Hava pompası bekleme (sn)</translation>
    </message>
</context>
<context>
    <name>CCarriageCtrl</name>
    <message>
        <source>小车升降控制</source>
        <translation>Taşıyıcı Kaldırma Kontrolü</translation>
    </message>
    <message>
        <source>手动控制</source>
        <translation>Elle kontrol</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Bakım</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>自动控制</source>
        <translation>Otomatik kontrol</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>自动移动距离(mm)</source>
        <translation>Hareket mesafesi (mm)</translation>
    </message>
    <message>
        <source>走到指定位置(mm)</source>
        <translation>Yüksekliğe git (mm)</translation>
    </message>
    <message>
        <source>定位信息</source>
        <translation>Konum bilgisi</translation>
    </message>
    <message>
        <source>检测行程</source>
        <translation>Stroku ölç</translation>
    </message>
    <message>
        <source>查询位置</source>
        <translation>Konumu sorgula</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Yükseklik ölç</translation>
    </message>
    <message>
        <source>打印前测高(原点打印时有效)</source>
        <translation>Baskıdan önce yükseklik ölç (orijin baskısında)</translation>
    </message>
    <message>
        <source>小车行程(mm)</source>
        <translation>Kaldırma stroku (mm)</translation>
    </message>
    <message>
        <source>当前位置(mm)</source>
        <translation>Geçerli yükseklik (mm)</translation>
    </message>
    <message>
        <source>维护位置高度(mm)</source>
        <translation>Bakım yüksekliği (mm)</translation>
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
    <name>CDlgZrnSetup</name>
    <message>
        <source>压轮控制</source>
        <translation>Baskı Silindiri Kontrolü</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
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
        <source>定位杆宽度</source>
        <translation>Konum çubuğu genişliği</translation>
    </message>
    <message>
        <source>后方上料</source>
        <translation>Arkadan yükleme</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Referans</translation>
    </message>
    <message>
        <source>前方上料</source>
        <translation>Önden yükleme</translation>
    </message>
    <message>
        <source>前压轮距离</source>
        <translation>Ön silindir mesafesi</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Medya uzunluğu</translation>
    </message>
    <message>
        <source>上料方向</source>
        <translation>Yükleme yönü</translation>
    </message>
    <message>
        <source>打印中自动控制前压轮</source>
        <translation>Baskı sırasında ön silindiri kontrol et</translation>
    </message>
    <message>
        <source>打印前自动移动</source>
        <translation>Baskıdan önce hareket et</translation>
    </message>
    <message>
        <source>打印前自动抬起前压轮</source>
        <translation>Baskıdan önce ön silindiri kaldır</translation>
    </message>
    <message>
        <source>使用定位杆控制</source>
        <translation>Konum çubuğunu kullan</translation>
    </message>
    <message>
        <source>打印前自动降下后压轮</source>
        <translation>Baskıdan önce arka silindiri indir</translation>
    </message>
    <message>
        <source>打印后自动抬起前压轮</source>
        <translation>Baskıdan sonra ön silindiri kaldır</translation>
    </message>
    <message>
        <source>页边距</source>
        <translation>Kenar boşlukları</translation>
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
        <source>定位杆</source>
        <translation>Konum çubuğu</translation>
    </message>
    <message>
        <source>抬起</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>落下</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>前压轮</source>
        <translation>Ön silindir</translation>
    </message>
    <message>
        <source>后压轮</source>
        <translation>Arka silindir</translation>
    </message>
</context>
<context>
    <name>CDlgZRNYMoveSetup</name>
    <message>
        <source>基准值设置</source>
        <translation>Referans Ayarı</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Referans</translation>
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
    <name>CScrapeTolvaneSetup</name>
    <message>
        <source>保湿</source>
        <translation>Nemlendir</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>CPurgeDlg</name>
    <message>
        <source>单色清洗</source>
        <translation>Tek Renk Temizleme</translation>
    </message>
    <message>
        <source>长清洗</source>
        <translation>Uzun temizlik</translation>
    </message>
    <message>
        <source>短清洗</source>
        <translation>Kısa temizlik</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>CLocatPinsOrigin</name>
    <message>
        <source>定位销原点</source>
        <translation>Konum Pimi Orijini</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y:</translation>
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
</TS>
