<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts the program once wrote in the code (in Chinese or English only, or chose between the two): the alarms, refusals, questions and results of its message boxes, tooltips, the cleaning option dialog and the other captions made in the code. -->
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
    <message>
        <source>62530</source>
        <translation>Geçersiz işlem!</translation>
    </message>
    <message>
        <source>62531</source>
        <translation>Zaman aşımı!</translation>
    </message>
    <message>
        <source>62532</source>
        <translation>Algılama hatası!</translation>
    </message>
    <message>
        <source>62533</source>
        <translation>Geçersiz ad!</translation>
    </message>
    <message>
        <source>62534</source>
        <translation>Görev listesinin sütunları yerleştirilemedi!</translation>
    </message>
    <message>
        <source>62535</source>
        <translation>Dosya açma hatası: %1!</translation>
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
<context>
    <name>AlarmTexts</name>
    <message>
        <source>ECP板超时！</source>
        <translation>ECP kartı zaman aşımı!</translation>
    </message>
    <message>
        <source>X电机伺服报警！</source>
        <translation>X motoru servo alarmı!</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>版本 1.0</source>
        <translation>Sürüm 1.0</translation>
    </message>
    <message>
        <source>%1 应用程序</source>
        <translation>%1 uygulaması</translation>
    </message>
</context>
<context>
    <name>CDbPrintingAdjust</name>
    <message>
        <source>调整</source>
        <translation>Ayar</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>正在生成prt文件... %1%</source>
        <translation>prt dosyaları oluşturuluyor ... %1%</translation>
    </message>
    <message>
        <source>正在生成正面prt文件... %1%</source>
        <translation>Ön prt dosyası oluşturuluyor ... %1%</translation>
    </message>
    <message>
        <source>正在生成背面prt文件... %1%</source>
        <translation>Arka prt dosyası oluşturuluyor ... %1%</translation>
    </message>
    <message>
        <source>未能生成双面打印文件。</source>
        <translation>Çift taraflı dosyalar oluşturulamadı.</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>慢</source>
        <translation>Yavas</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Hizli</translation>
    </message>
</context>
<context>
    <name>CTestVertDlg</name>
    <message>
        <source>慢</source>
        <translation>Yavas</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Hizli</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>无图像</source>
        <translation>Görüntü yok</translation>
    </message>
</context>
<context>
    <name>CDialogMaskProject</name>
    <message>
        <source>最大:%1</source>
        <translation>En çok:%1</translation>
    </message>
    <message>
        <source>最多保留 %1 个预设：请先删除一个再添加。</source>
        <translation>En çok %1 ön ayar saklanır: başka birini eklemeden önce birini silin.</translation>
    </message>
    <message>
        <source>名称已存在！</source>
        <translation>Bu ad zaten var!</translation>
    </message>
</context>
<context>
    <name>CPrintSettingCommon</name>
    <message>
        <source>(最大:%1)</source>
        <translation>(En çok:%1)</translation>
    </message>
</context>
<context>
    <name>CDlgSetupProTab</name>
    <message>
        <source>数值</source>
        <translation>Değer</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>Kontrol</translation>
    </message>
</context>
<context>
    <name>CDlgStepForWholeFlat</name>
    <message>
        <source>步进</source>
        <translation>Adım</translation>
    </message>
    <message>
        <source>数值(mm)</source>
        <translation>Değer(mm)</translation>
    </message>
</context>
<context>
    <name>CDlgVoltKM1024i</name>
    <message>
        <source>C.V. 值</source>
        <translation>C.V. değeri</translation>
    </message>
    <message>
        <source>电压超出范围(0-25.5V)！</source>
        <translation>Voltaj aralık dışında (0-25,5V)!</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>对话框</source>
        <translation>İletişim kutusu</translation>
    </message>
    <message>
        <source>波形文件错误：%1！</source>
        <translation>Hatalı dalga dosyası: %1!</translation>
    </message>
    <message>
        <source>喷头:%1 通道:%2 代码:%3</source>
        <translation>Kafa:%1 Kanal:%2 Kod:%3</translation>
    </message>
    <message>
        <source> 错误！</source>
        <translation> Hata!</translation>
    </message>
    <message>
        <source> 成功！</source>
        <translation> Başarılı!</translation>
    </message>
    <message>
        <source>未收到！</source>
        <translation>Yanıt alınmadı!</translation>
    </message>
    <message>
        <source>波形相同！
</source>
        <translation>Dalgalar aynı!
</translation>
    </message>
    <message>
        <source>波形不同！
</source>
        <translation>Dalgalar farklı!
</translation>
    </message>
    <message>
        <source>喷头:%1 通道:%2 已接收！
是否保存？</source>
        <translation>Kafa:%1 Kanal:%2 alındı! 
Kaydedilsin mi?</translation>
    </message>
    <message>
        <source>文件错误！</source>
        <translation>Hatalı dosya!</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>请先结束当前工作任务再退出本程序：请等当前工作结束、状态显示“就绪”后再退出。主板一直不应答时，请选择“打印 &gt; 复位”（Ctrl+R）。</source>
        <translation>Lütfen önce geçerli işlemi bitirin: işlem bitip durum “Hazır” olunca programı kapatın. Kart hiç yanıt vermezse Baskı &gt; Sıfırla (Ctrl+R) seçin.</translation>
    </message>
    <message>
        <source>正在打印：请选择“打印 &gt; 取消”结束打印，或等打印结束，状态显示“就绪”后再退出本程序。</source>
        <translation>Baskı sürüyor: bitirmek için Baskı &gt; İptal seçin ya da bitmesini bekleyin; durum “Hazır” olunca programı kapatın.</translation>
    </message>
    <message>
        <source>窗口将在打开的消息被回答（或正在运行的步骤结束）后关闭。</source>
        <translation>Pencere, açık ileti yanıtlandığında (veya çalışan adım bittiğinde) kapanır.</translation>
    </message>
    <message>
        <source>正在打印：窗口将在打印结束后关闭（选择“打印 &gt; 取消”可提前结束打印）。</source>
        <translation>Baskı sürüyor: pencere baskı bitince kapanır (Baskı &gt; İptal onu daha önce bitirir).</translation>
    </message>
    <message>
        <source>窗口将在正在运行的步骤结束后关闭。</source>
        <translation>Pencere, çalışan adım bitince kapanır.</translation>
    </message>
    <message>
        <source>上一次打印：正在执行收尾步骤</source>
        <translation>Son baskı: son adımlar çalışıyor</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Çift yönlü</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Açı</translation>
    </message>
</context>
<context>
    <name>CPrintSetupControl</name>
    <message>
        <source>抬高 <byte value="xd"/>按住抬高
松开停止</source>
        <translation>Yükselt <byte value="xd"/>Yükseltmek için basılı tutun
Durdurmak için bırakın</translation>
    </message>
    <message>
        <source>降低 <byte value="xd"/>按住降低
松开停止</source>
        <translation>Alçalt <byte value="xd"/>Alçaltmak için basılı tutun
Durdurmak için bırakın</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Yüksekliği otomatik ölç</translation>
    </message>
    <message>
        <source>小车高度</source>
        <translation>Taşıyıcı yüksekliği</translation>
    </message>
</context>
<context>
    <name>CPurgeDlg</name>
    <message>
        <source>请稍候</source>
        <translation>Lütfen bekleyin</translation>
    </message>
</context>
<context>
    <name>CRicohWaveSettingDlg</name>
    <message>
        <source>波形查询成功！</source>
        <translation>Dalga sorgusu başarılı!</translation>
    </message>
    <message>
        <source>保存文件成功</source>
        <translation>Dosya kaydedildi</translation>
    </message>
    <message>
        <source>保存文件失败</source>
        <translation>Dosya kaydedilemedi</translation>
    </message>
    <message>
        <source>CSV文件(*.csv);;所有文件(*.*)</source>
        <translation>CSV dosyaları(*.csv);;Tüm dosyalar(*.*)</translation>
    </message>
</context>
<context>
    <name>CScrapeTolvaneSetup</name>
    <message>
        <source>%1 %2（%3）超出范围 %4-%5，清洗时间未发送！</source>
        <translation>%1 %2 (%3) %4-%5 aralığının dışında, zamanlamalar gönderilmedi!</translation>
    </message>
    <message>
        <source>清洗选项</source>
        <translation>Temizleme seçenekleri</translation>
    </message>
    <message>
        <source>模式1</source>
        <translation>Mod 1</translation>
    </message>
    <message>
        <source>模式2</source>
        <translation>Mod 2</translation>
    </message>
    <message>
        <source>模式3</source>
        <translation>Mod 3</translation>
    </message>
    <message>
        <source>清洗模式:</source>
        <translation>Temizleme modu:</translation>
    </message>
    <message>
        <source>待机闪喷频率:</source>
        <translation>Boştayken püskürtme sıklığı:</translation>
    </message>
    <message>
        <source>打印时闪喷频率:</source>
        <translation>Baskı sırasında püskürtme sıklığı:</translation>
    </message>
    <message>
        <source>原点清洗:</source>
        <translation>Başlangıç noktasında temizleme:</translation>
    </message>
    <message>
        <source>打印前清洗:</source>
        <translation>Baskıdan önce temizleme:</translation>
    </message>
    <message>
        <source>打印中清洗:</source>
        <translation>Baskı sırasında temizleme:</translation>
    </message>
    <message>
        <source>清洗时闪喷:</source>
        <translation>Temizleme sırasında püskürtme:</translation>
    </message>
    <message>
        <source>打印后清洗:</source>
        <translation>Baskıdan sonra temizleme:</translation>
    </message>
    <message>
        <source>原点闪喷:</source>
        <translation>Başlangıç noktasında püskürtme:</translation>
    </message>
    <message>
        <source>频率:</source>
        <translation>Sıklık:</translation>
    </message>
    <message>
        <source>次数:</source>
        <translation>Kez:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>导带设置</source>
        <translation>Bant ayarı</translation>
    </message>
    <message>
        <source>向前</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>向后</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Çalıştır</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Hız</translation>
    </message>
    <message>
        <source>导带清洗(5-999 秒)</source>
        <translation>Bant yıkayıcı(5-999 sn)</translation>
    </message>
    <message>
        <source>清洗开启时间:</source>
        <translation>Yıkayıcı açık süresi:</translation>
    </message>
    <message>
        <source>清洗关闭时间:</source>
        <translation>Yıkayıcı kapalı süresi:</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Üst</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>压墨</source>
        <translation>Boşaltma</translation>
    </message>
    <message>
        <source>刮片</source>
        <translation>Silecek</translation>
    </message>
    <message>
        <source>小车</source>
        <translation>Taşıyıcı</translation>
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
        <source>压墨错误！</source>
        <translation>Boşaltma hatası!</translation>
    </message>
    <message>
        <source>  --- 未连接</source>
        <translation>  --- bağlı değil</translation>
    </message>
    <message>
        <source>冲洗次数:</source>
        <translation>Yıkama sayısı:</translation>
    </message>
    <message>
        <source>刮拭次数:</source>
        <translation>Silme sayısı:</translation>
    </message>
    <message>
        <source>喷射次数:</source>
        <translation>Püskürtme sayısı:</translation>
    </message>
    <message>
        <source>冲洗时间:</source>
        <translation>Yıkama süresi:</translation>
    </message>
    <message>
        <source>上升到冲洗延时:</source>
        <translation>Kalkıştan yıkamaya gecikme:</translation>
    </message>
    <message>
        <source>冲洗到下降延时:</source>
        <translation>Yıkamadan inişe gecikme:</translation>
    </message>
    <message>
        <source>盖帽上升延时:</source>
        <translation>Kapak kaldırma gecikmesi:</translation>
    </message>
    <message>
        <source>盖帽下降延时:</source>
        <translation>Kapak indirme gecikmesi:</translation>
    </message>
    <message>
        <source>次</source>
        <translation>kez</translation>
    </message>
    <message>
        <source>毫秒</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>CStelmarDoc</name>
    <message>
        <source>文件名错误或文件名过长！</source>
        <translation>Dosya adı hatalı veya çok uzun!</translation>
    </message>
    <message>
        <source>预览图无法生成</source>
        <translation>Önizleme resmi oluşturulamadı</translation>
    </message>
    <message>
        <source>程序无权写入该文件夹</source>
        <translation>Programın bu klasöre yazma izni yok</translation>
    </message>
    <message>
        <source>系统错误%1</source>
        <translation>sistem hatası %1</translation>
    </message>
</context>
<context>
    <name>CStelmarView</name>
    <message>
        <source>压辊报警！</source>
        <translation>Baskı silindiri alarmı!</translation>
    </message>
    <message>
        <source>水流报警！</source>
        <translation>Su akışı alarmı!</translation>
    </message>
</context>
<context>
    <name>CSystemSettingMotionControl</name>
    <message>
        <source>成功</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>失败！超时</source>
        <translation>Başarısız! Zaman aşımı</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bit</translation>
    </message>
</context>
<context>
    <name>CTaskView</name>
    <message>
        <source>不支持</source>
        <translation>Desteklenmiyor</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>自定义...</source>
        <translation>Özel...</translation>
    </message>
    <message>
        <source>介质项的传动比须在0-500之内，风机和扭矩须在0-100之内！</source>
        <translation>Bir ortam kaydının dişli oranı 0-500, fanları ve torku 0-100 arasında olmalıdır!</translation>
    </message>
    <message>
        <source>扭矩设置错误代码：0x%1</source>
        <translation>Tork ayarı hata kodu: 0x%1</translation>
    </message>
    <message>
        <source>扭矩设置成功！</source>
        <translation>Tork ayarlandı!</translation>
    </message>
    <message>
        <source>请添加一个新值！</source>
        <translation>Lütfen yeni bir değer ekleyin!</translation>
    </message>
    <message>
        <source>传动比设置错误代码：0x%1</source>
        <translation>Oran ayarı hata kodu: 0x%1</translation>
    </message>
    <message>
        <source>传动比设置成功！</source>
        <translation>Oran ayarlandı!</translation>
    </message>
    <message>
        <source>删除介质？</source>
        <translation>Ortam silinsin mi?</translation>
    </message>
</context>
<context>
    <name>CXaar382CommandDlg</name>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>Metin dosyaları (*.txt);;Tüm dosyalar (*.*)</translation>
    </message>
    <message>
        <source>波形文件传输错误！</source>
        <translation>Dalga dosyası aktarım hatası!</translation>
    </message>
    <message>
        <source>双Bank</source>
        <translation>Çift bank</translation>
    </message>
    <message>
        <source>单Bank</source>
        <translation>Tek bank</translation>
    </message>
</context>
<context>
    <name>CDlgCaliFile</name>
    <message>
        <source>无介质！</source>
        <translation>Ortam yok!</translation>
    </message>
    <message>
        <source>加载成功！</source>
        <translation>Yükleme başarılı!</translation>
    </message>
    <message>
        <source>介质为空！</source>
        <translation>Ortam boş!</translation>
    </message>
    <message>
        <source>介质名称已在列表中！</source>
        <translation>Ortam adı zaten listede!</translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Ekleme başarılı!</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Kaydetme başarılı!</translation>
    </message>
    <message>
        <source>删除成功！</source>
        <translation>Silme başarılı!</translation>
    </message>
</context>
<context>
    <name>HotFolder</name>
    <message>
        <source>自动检测打印</source>
        <translation>Otomatik baskı algılama</translation>
    </message>
</context>
<context>
    <name>MachineControl</name>
    <message>
        <source>X安全光栅已触发！</source>
        <translation>X güvenlik ızgarası devrede!</translation>
    </message>
    <message>
        <source>主墨泵超时报警！
是否清除此报警并继续打印？</source>
        <translation>Ana tank pompası zaman aşımı alarmı!
Bu alarm temizlenip baskıya devam edilsin mi?</translation>
    </message>
    <message>
        <source>ECP板超时！</source>
        <translation>ECP kartı zaman aşımı!</translation>
    </message>
</context>
<context>
    <name>PrintJobChecks</name>
    <message>
        <source>定位销正在工作！</source>
        <translation>Konum pimi çalışıyor!</translation>
    </message>
</context>
<context>
    <name>PrintPreparation</name>
    <message>
        <source>定位杆超时！</source>
        <translation>Konum çubuğu zaman aşımı!</translation>
    </message>
    <message>
        <source>前压杆超时！</source>
        <translation>Ön çubuk zaman aşımı!</translation>
    </message>
    <message>
        <source>后压杆超时！</source>
        <translation>Arka çubuk zaman aşımı!</translation>
    </message>
</context>
<context>
    <name>PrintStart</name>
    <message>
        <source>已有打印正在启动：此请求未被接受。作业只打印一次。</source>
        <translation>Bir baskı zaten başlatılıyor: bu istek alınmadı. İş bir kez basılır.</translation>
    </message>
    <message>
        <source>上一次打印仍在执行收尾步骤：此打印未启动。请在状态栏不再显示收尾步骤后重新启动。</source>
        <translation>Son baskı hâlâ son adımlarında: bu baskı başlatılmadı. Durum çubuğu onları artık göstermediğinde yeniden başlatın.</translation>
    </message>
    <message>
        <source>有消息框未关闭：此打印未启动。请先回答该消息，然后重新启动打印。</source>
        <translation>Açık bir ileti var: bu baskı başlatılmadı. İletiyi yanıtlayın, sonra baskıyı yeniden başlatın.</translation>
    </message>
    <message>
        <source>批量打印将在上一次打印完成收尾步骤后开始。</source>
        <translation>Toplu baskı, son baskı son adımlarını bitirdiğinde başlar.</translation>
    </message>
    <message>
        <source>此打印未启动：其任务已不在任务列表中。</source>
        <translation>Bu baskı başlatılmadı: görevi artık görev listesinde değil.</translation>
    </message>
</context>
<context>
    <name>TestPrintCommands</name>
    <message>
        <source>该喷头排布没有此测试图案</source>
        <translation>Bu kafa düzeni için test deseni yok!</translation>
    </message>
</context>
<context>
    <name>UvLampSequences</name>
    <message>
        <source>最小功率为30！</source>
        <translation>En düşük güç 30!</translation>
    </message>
</context>
<context>
    <name>WaveBoard</name>
    <message>
        <source>波形设置超时！</source>
        <translation>Dalga ayarı zaman aşımı!</translation>
    </message>
    <message>
        <source>喷头索引错误！</source>
        <translation>Kafa dizini hatası!</translation>
    </message>
    <message>
        <source>子通道索引错误！</source>
        <translation>Alt kanal dizini hatası!</translation>
    </message>
    <message>
        <source>波形设置成功！</source>
        <translation>Dalga ayarlandı!</translation>
    </message>
    <message>
        <source>波形设置错误 -- 0x%1</source>
        <translation>Dalga ayarı hatası -- 0x%1</translation>
    </message>
    <message>
        <source>波形查询超时！</source>
        <translation>Dalga sorgusu zaman aşımı!</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>固件文件与目标板不匹配！</source>
        <translation>Bin dosyası hedef kartla eşleşmiyor!</translation>
    </message>
    <message>
        <source>打开FPGA文件错误！</source>
        <translation>FPGA dosyası açılamadı!</translation>
    </message>
    <message>
        <source>未找到PCIE卡！</source>
        <translation>PCIE kartı bulunamadı!</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>系统设置</source>
        <translation>SİSTEM</translation>
    </message>
</context>
<context>
    <name>WaveTable</name>
    <message>
        <source>平台电压 %1V 超出范围 0-25.5V！</source>
        <translation>Platform voltajı %1V, 0-25.5V aralığının dışında!</translation>
    </message>
    <message>
        <source>波形 %1 点 %2：电压 %3V 超出范围 0-25.5V！</source>
        <translation>Dalga %1 nokta %2: voltaj %3V, 0-25.5V aralığının dışında!</translation>
    </message>
    <message>
        <source>起始时间 %1us 超出范围 0-25.5us！</source>
        <translation>Başlangıç zamanı %1us, 0-25.5us aralığının dışında!</translation>
    </message>
    <message>
        <source>波形 %1 点 %2：时间 %3us 超出范围 0-25.5us！</source>
        <translation>Dalga %1 nokta %2: zaman %3us, 0-25.5us aralığının dışında!</translation>
    </message>
</context>
<context>
    <name>VoltageSetLogic</name>
    <message>
        <source>通道 %2 的电压 %1V 超出范围 %3-%4V，未发送！</source>
        <translation>Kanal %2 voltajı %1V, %3-%4V aralığının dışında, gönderilmedi!</translation>
    </message>
</context>
<context>
    <name>UvLampBoard</name>
    <message>
        <source>%1 %2 mm 超出范围 %3-%4 mm，延时未发送！</source>
        <translation>%1 %2 mm, %3-%4 mm aralığının dışında, gecikmeler gönderilmedi!</translation>
    </message>
</context>
<context>
    <name>FirmwareUpload</name>
    <message>
        <source>清除FPGA错误！</source>
        <translation>FPGA temizleme hatası!</translation>
    </message>
    <message>
        <source>发送成功！</source>
        <translation>Gönderim başarılı!</translation>
    </message>
    <message>
        <source>FPGA超时错误！</source>
        <translation>FPGA zaman aşımı hatası!</translation>
    </message>
    <message>
        <source>发送FPGA错误！</source>
        <translation>FPGA gönderim hatası!</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>文件：%1
大小：%2 字节
SHA-256：%3

是否将此映像发送到主板？</source>
        <translation>Dosya: %1
Boyut: %2 bayt
SHA-256: %3

Bu görüntü karta gönderilsin mi?</translation>
    </message>
    <message>
        <source>二进制文件(*.bin)</source>
        <translation>Bin dosyaları(*.bin)</translation>
    </message>
</context>
<context>
    <name>CSetupCWKWC</name>
    <message>
        <source>文件错误！</source>
        <translation>Dosya hatası!</translation>
    </message>
    <message>
        <source>RIP文件 (*.prt *.prn);;所有文件 (*)</source>
        <translation>RIP dosyaları (*.prt *.prn);;Tüm dosyalar (*)</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>RIP文件 (*.prt *.prn);;所有文件 (*)</source>
        <translation>RIP dosyaları (*.prt *.prn);;Tüm dosyalar (*)</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>INI文件 (*.ini)</source>
        <translation>INI dosyaları (*.ini)</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>INI文件 (*.ini)</source>
        <translation>INI dosyaları (*.ini)</translation>
    </message>
</context>
<context>
    <name>CStelmarDoc</name>
    <message>
        <source>磁盘已满：“%1”的预览图无法保存到“%2”。
RIP文件没有损坏；请释放一些磁盘空间后重新打开。</source>
        <translation>Disk dolu: "%1" önizlemesi "%2" klasörüne kaydedilemiyor.
RIP dosyası hasarlı değil; biraz disk alanı boşaltıp yeniden açın.</translation>
    </message>
    <message>
        <source>“%1”的预览图无法保存到“%2”：%3
RIP文件没有损坏；待该文件夹可写入后请重新打开。</source>
        <translation>"%1" önizlemesi "%2" klasörüne kaydedilemiyor: %3
RIP dosyası hasarlı değil; klasöre yazılabildiğinde yeniden açın.</translation>
    </message>
    <message>
        <source>RIP文件(*.prn *.prt);;所有文件(*)</source>
        <translation>RIP dosyaları(*.prn *.prt);;Tüm dosyalar(*)</translation>
    </message>
</context>
<context>
    <name>PrintThreads</name>
    <message>
        <source>作业未完整打印：主板报告已打印 %1 / %2 个pass。</source>
        <translation>İş tamamen basılmadı: kart %2 geçişten %1 tanesinin basıldığını bildirdi.</translation>
    </message>
    <message>
        <source>作业未完整打印：主板报告已打印 %1 / %2 个pass；之后主板不再应答，最后发出的pass是否打印完不得而知。</source>
        <translation>İş tamamen basılmadı: kart %2 geçişten %1 tanesinin basıldığını bildirdi; sonra yanıt vermeyi bıraktı, kendisine gönderilen son geçişin basılıp basılmadığı bilinmiyor.</translation>
    </message>
</context>
<context>
    <name>PreviewPicture</name>
    <message>
        <source>文件未找到！请重新加载。
%1</source>
        <translation>Dosya bulunamadı! Lütfen yeniden yükleyin.
%1</translation>
    </message>
    <message>
        <source>预览图%1无法读取：文件已损坏或不是图片%2。
请重新加载。</source>
        <translation>%1 önizlemesi okunamıyor: dosya hasarlı ya da resim değil%2.
Lütfen yeniden yükleyin.</translation>
    </message>
    <message>
        <source>预览图%1（%2 x %3 像素）太大，无法显示：内存不足。</source>
        <translation>%1 önizlemesi (%2 x %3 piksel) gösterilemeyecek kadar büyük: bunun için yeterli bellek yok.</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Metin dosyaları (*.txt)</translation>
    </message>
    <message>
        <source>DAT文件 (*.dat)</source>
        <translation>DAT dosyaları (*.dat)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>Tüm dosyalar (*.*)</translation>
    </message>
</context>
<context>
    <name>NoAnswer</name>
    <message>
        <source>板卡没有应答！</source>
        <translation>Kart yanıt vermiyor!</translation>
    </message>
</context>
</TS>
