<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish texts of the print road: print start, job checks, hot folder. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>15</source>
        <translation>Baskı görevindeki dosya yok! Silinmiş veya adı değiştirilmiş olabilir!</translation>
    </message>
    <message>
        <source>22</source>
        <translation>Kopya sayısı ortam sayısından fazla!</translation>
    </message>
    <message>
        <source>27</source>
        <translation>Birden çok ortama baskı renk şeridini desteklemiyor!</translation>
    </message>
    <message>
        <source>204</source>
        <translation>Lütfen önce bir baskı işi seçin!</translation>
    </message>
    <message>
        <source>205</source>
        <translation>Kopya sayısı hatalı!</translation>
    </message>
    <message>
        <source>206</source>
        <translation>Beyaz atlama ve renk şeridi birlikte seçilemez!</translation>
    </message>
    <message>
        <source>207</source>
        <translation>Baskı işinin renk sayısı kafaların renk sayısından farklı!</translation>
    </message>
    <message>
        <source>989</source>
        <translation> numaralı ortam görüntüden dar!</translation>
    </message>
    <message>
        <source>4147</source>
        <translation>Görüntü ortamdan geniş!
Yine de basılsın mı?</translation>
    </message>
    <message>
        <source>4152</source>
        <translation>Baskı dosyası değişmiş, lütfen dosyayı yeniden yükleyin.</translation>
    </message>
    <message>
        <source>4176</source>
        <translation>Çift istasyon modu yalnızca orijinden basar!</translation>
    </message>
    <message>
        <source>4180</source>
        <translation>Klasörde zaten dosyalar var. Otomatik basılsın mı?
Evet: otomatik bas
Hayır: otomatik baskıyı kapat (sistem ayarlarından yeniden açılabilir)</translation>
    </message>
    <message>
        <source>4181</source>
        <translation>Dosya basılırken bir sorun oluştu. Bu dosya silinsin mi?</translation>
    </message>
    <message>
        <source>4184</source>
        <translation>Geçiş örtme ile beyaz atlama kullanılamaz!</translation>
    </message>
    <message>
        <source>4185</source>
        <translation>Beyaz basılırken beyaz atlama kullanılamaz!</translation>
    </message>
    <message>
        <source>4194</source>
        <translation>Ters yönde baskıda kaldığı yerden devam kullanılamaz</translation>
    </message>
    <message>
        <source>4200</source>
        <translation>Son baskıda çarpışma önleyici devreye girdi. Baskıya kaldığı yerden devam edilsin mi?</translation>
    </message>
    <message>
        <source>4203</source>
        <translation>Geçerli baskı modu desteklenmiyor</translation>
    </message>
    <message>
        <source>4204</source>
        <translation>Geçerli UV lamba ayarları lambaları geç kapatabilir. Yine de basılsın mı?</translation>
    </message>
    <message>
        <source>62413</source>
        <translation>Baskı işi genişlik sınırlarını aşıyor! İş orijinden başlar: işi yazdırılabilir aralıkta tutan bir orijin konumu ayarlayın (orijin ayarları).</translation>
    </message>
    <message>
        <source>62414</source>
        <translation>Baskı işi genişlik sınırlarını aşıyor! İş, taşıyıcının durduğu yerden başlar: taşıyıcıyı hareket ettirin veya sabit orijinden yazdırmak için değer panelinde “Orijin” seçeneğini işaretleyin.</translation>
    </message>
    <message>
        <source>62660</source>
        <translation>Kart taşıyıcının X konumunu bildirmedi: iş taşıyıcının durduğu yerden başlar, bu konum bilinmediği için iş basılmadı. Kartla bağlantıyı denetleyin ve kart yanıt verdiğinde işi yeniden başlatın.</translation>
    </message>
    <message>
        <source>62661</source>
        <translation>Kart tablanın Y konumunu bildirmedi: iş tablanın durduğu yerden başlar, bu konum bilinmediği için iş basılmadı. Kartla bağlantıyı denetleyin ve kart yanıt verdiğinde işi yeniden başlatın.</translation>
    </message>
    <message>
        <source>62415</source>
        <translation>İşin çözünürlüğü (%1) baskı modununkiyle (%2) aynı değil: yanlış boyutta basılır. İşin çözünürlüğünde bir baskı modu seçin veya işi bu yazıcının çözünürlüklerinden birinde yeniden RIP'leyin: %3.</translation>
    </message>
    <message>
        <source>62416</source>
        <translation>Bu yazıcının hiçbir baskı modu işin çözünürlüğünü (%1) kendi boyutunda basmıyor. İşi bu yazıcının çözünürlüklerinden birinde yeniden RIP'leyin veya gönderin: %2.</translation>
    </message>
    <message>
        <source>62421</source>
        <translation>Baskı modunun çözünürlüğü (%1) dikeyde kafaların inç başına %2 satırının tam katı değil: kafalar satırları bu aralıkla basamaz ve iş yanlış yükseklikte basılır. İşi bu yazıcının kendi boyutunda bastığı çözünürlüklerden birinde yeniden RIP'leyin: %3.</translation>
    </message>
    <message>
        <source>62430</source>
        <translation>Bir grubun tüm görevleri grubun “%1” baskı modunda basılır; “%2” görevi bu modda basılamaz: %3</translation>
    </message>
    <message>
        <source>62451</source>
        <translation>Bu iş yazdırma kuyruğundan geldi: verileri saklanmaz, bu yüzden görev listesinden yeniden basılamaz. İşi yazdırma kuyruğundan yeniden gönderin.</translation>
    </message>
    <message>
        <source>62920</source>
        <translation>Baskı işinin %1 renk düzlemi var, kafalar %2 renk düzlemi basıyor! İşi kafaların renk sayısıyla yeniden RIP'leyin.</translation>
    </message>
    <message>
        <source>62921</source>
        <translation>%1 veya %2</translation>
    </message>
    <message>
        <source>62600</source>
        <translation>Baskı işi uzunluk sınırlarını aşıyor! İş sabit Y orijininden başlar: işi tablanın yazdırılabilir uzunluğu içinde tutan bir Y orijin konumu ayarlayın (orijin ayarları).</translation>
    </message>
    <message>
        <source>62601</source>
        <translation>Baskı işi uzunluk sınırlarını aşıyor! İş, tablanın Y ekseninde durduğu yerden başlar: iş sığana kadar tablayı hareket ettirmek için Aşağı okunu (veya araç çubuğunun Aşağı düğmesini) basılı tutun veya sabit Y orijininden yazdırmak için orijin ayarlarında “Y ekseni” seçeneğini işaretleyin.</translation>
    </message>
    <message>
        <source>62602</source>
        <translation>Baskı işi uzunluk sınırlarını aşıyor! İş, tablanın Y ekseninde durduğu yerden başlar: iş sığana kadar tablayı hareket ettirmek için Yukarı okunu (veya araç çubuğunun Yukarı düğmesini) basılı tutun veya sabit Y orijininden yazdırmak için orijin ayarlarında “Y ekseni” seçeneğini işaretleyin.</translation>
    </message>
    <message>
        <source>62610</source>
        <translation>Kart X hareket mesafesini bildirmedi: iş yalnızca ayarlardaki baskı aralığına göre denetlendi.</translation>
    </message>
    <message>
        <source>62611</source>
        <translation>Kart X hareket mesafesini bildirmedi: baskıdan sonra taşıyıcı olduğu yerde kalır, park konumuna gitmez.</translation>
    </message>
    <message>
        <source>62495</source>
        <translation>Bu yatay test, 8 veya 10 kanallı dört kafa grubunda önce referans ölçeklerini, WhiteHeadVerPos satırlık bir beslemeden sonra da beyaz kafaların ölçeklerini basar: beyaz kafaların renkli kafaların arkasında olması gerekir (WhiteHeadVerPos 0 veya daha büyük). Bu düzende beyaz kafalar renkli kafaların önünde (WhiteHeadVerPos 0'dan küçük); malzeme geriye beslenmek zorunda kalır, bu yüzden test basılmaz.</translation>
    </message>
    <message>
        <source>62496</source>
        <translation>Test deseni bu kafa düzenine uygun değil: %1. geçişten sonra malzemeyi %2 nozul satırı geriye besler.</translation>
    </message>
    <message>
        <source>62540</source>
        <translation>Boşaltma hatası!  --- 0x6D</translation>
    </message>
    <message>
        <source>62620</source>
        <translation>Kartın taşıyıcının başlangıç konumuna geldiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62621</source>
        <translation>Kartın taşıyıcı asansörünün yerine geldiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62622</source>
        <translation>Kartın taşıyıcının kırmızı nokta konumuna geldiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62623</source>
        <translation>Kartın malzeme yüksekliğinin ölçüldüğünü bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62624</source>
        <translation>Kartın silindir başlangıcının beslemesinin bittiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62625</source>
        <translation>Kartın önceki geçişin basıldığını bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62626</source>
        <translation>Kartın beslemenin bittiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62627</source>
        <translation>Kartın duraklatmayı onaylaması bekleniyor</translation>
    </message>
    <message>
        <source>62628</source>
        <translation>Kartın yeniden bastığını onaylaması bekleniyor</translation>
    </message>
    <message>
        <source>62629</source>
        <translation>Kartın püskürtmenin, temizlemenin veya silmenin bittiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62630</source>
        <translation>Kartın işin sonunu onaylaması bekleniyor</translation>
    </message>
    <message>
        <source>62631</source>
        <translation>Kartın taşıyıcının bitiş konumuna geldiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62632</source>
        <translation>Kartın boşaltmanın, silmenin veya nemlendirmenin bittiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62633</source>
        <translation>Kartın son geçişin basıldığını bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62700</source>
        <translation>Kartın tablanın işin başlangıç konumuna geldiğini bildirmesi bekleniyor</translation>
    </message>
    <message>
        <source>62720</source>
        <translation>Kartın baskı verisini alması bekleniyor</translation>
    </message>
    <message>
        <source>62760</source>
        <translation>Kartın tablanın Y orijinine geldiğini bildirmesi bekleniyor</translation>
    </message>
</context>
</TS>
