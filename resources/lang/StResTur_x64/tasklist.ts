<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the task list, the preview view, the status view and the information list. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>10</source>
        <translation>Görevler kaydedilirken hata!</translation>
    </message>
    <message>
        <source>18</source>
        <translation>Yatay kopya</translation>
    </message>
    <message>
        <source>19</source>
        <translation>Ayna</translation>
    </message>
    <message>
        <source>20</source>
        <translation>Dosya uzunluğu hatası</translation>
    </message>
    <message>
        <source>29</source>
        <translation>Makinenin elektriği mi kesildi?
Evet: makinenin elektriği kesildi veya çarpışma koruması devreye girdi
Hayır: bilgisayarın elektriği kesildi, USB kablosu çıktı veya baskı iptal edildi</translation>
    </message>
    <message>
        <source>136</source>
        <translation>Arabellek boyutu iş parçacığı sayısına bölünemiyor</translation>
    </message>
    <message>
        <source>139</source>
        <translation>RIP dosyası açılamadı</translation>
    </message>
    <message>
        <source>140</source>
        <translation>RIP dosya başlığı hatası</translation>
    </message>
    <message>
        <source>157</source>
        <translation>Görev adı</translation>
    </message>
    <message>
        <source>158</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>159</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>160</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>163</source>
        <translation>Boyut (mm)</translation>
    </message>
    <message>
        <source>164</source>
        <translation>Baskı görevleri yüklenemedi</translation>
    </message>
    <message>
        <source>165</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>168</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>171</source>
        <translation>Kalan süre</translation>
    </message>
    <message>
        <source>173</source>
        <translation>Dikey kopya</translation>
    </message>
    <message>
        <source>186</source>
        <translation>Hız</translation>
    </message>
    <message>
        <source>187</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>188</source>
        <translation>Baskıda</translation>
    </message>
    <message>
        <source>189</source>
        <translation>Askıda</translation>
    </message>
    <message>
        <source>204</source>
        <translation>Lütfen önce bir baskı işi seçin!</translation>
    </message>
    <message>
        <source>224</source>
        <translation>Dosya çözünürlüğü</translation>
    </message>
    <message>
        <source>4120</source>
        <translation>Ayna yok</translation>
    </message>
    <message>
        <source>4121</source>
        <translation>Yatay ayna</translation>
    </message>
    <message>
        <source>4173</source>
        <translation>Gri düzey</translation>
    </message>
    <message>
        <source>4193</source>
        <translation>Ana tank mürekkebi az</translation>
    </message>
    <message>
        <source>33000</source>
        <translation>Ara değer</translation>
    </message>
    <message>
        <source>62031</source>
        <translation>Basılan</translation>
    </message>
    <message>
        <source>62302</source>
        <translation> mürekkebi az, baskı duraklatıldı</translation>
    </message>
    <message>
        <source>62431</source>
        <translation>Basan baskı modu yok</translation>
    </message>
    <message>
        <source>62450</source>
        <translation>Bitti (yeniden basılamaz)</translation>
    </message>
</context>
<context>
    <name>CTaskView</name>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>裁切打印</source>
        <translation>Kesim baskısı</translation>
    </message>
    <message>
        <source>续打</source>
        <translation>Devam baskısı</translation>
    </message>
    <message>
        <source>复合打印设置</source>
        <translation>İki katman ayarı</translation>
    </message>
    <message>
        <source>分层打印</source>
        <translation>Katmanlı baskı</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>双面打印</source>
        <translation>Çift taraflı baskı</translation>
    </message>
    <message>
        <source>双面打印微调</source>
        <translation>Çift taraflı ince ayar</translation>
    </message>
    <message>
        <source>循环打印设置</source>
        <translation>Döngü baskı ayarı</translation>
    </message>
    <message>
        <source>合并任务</source>
        <translation>Görevleri birleştir</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Özellikler</translation>
    </message>
</context>
<context>
    <name>CTaskLoopSetup</name>
    <message>
        <source>循环打印设置</source>
        <translation>Döngü baskı ayarı</translation>
    </message>
    <message>
        <source>启用循环打印</source>
        <translation>Döngü baskısını aç</translation>
    </message>
    <message>
        <source>循环之间自动闪喷</source>
        <translation>Döngüler arası püskürtme</translation>
    </message>
    <message>
        <source>判断定位销状态</source>
        <translation>Konum pimlerini denetle</translation>
    </message>
    <message>
        <source>等待手柄按键</source>
        <translation>Kol tuşunu bekle</translation>
    </message>
    <message>
        <source>单向打印</source>
        <translation>Tek yön</translation>
    </message>
    <message>
        <source>正反交替</source>
        <translation>Dönüşümlü</translation>
    </message>
    <message>
        <source>间断(硬介质)</source>
        <translation>Aralıklı (sert malzeme)</translation>
    </message>
    <message>
        <source>连续(软介质)</source>
        <translation>Sürekli (rulo malzeme)</translation>
    </message>
    <message>
        <source>循环打印模式</source>
        <translation>Döngü modu</translation>
    </message>
    <message>
        <source>打印份数</source>
        <translation>Kopya sayısı</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Malzeme uzunluğu</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>自动延时</source>
        <translation>İşler arası gecikme</translation>
    </message>
    <message>
        <source>连续打印方式</source>
        <translation>Sürekli baskı</translation>
    </message>
    <message>
        <source>当前打印总份数:</source>
        <translation>Basılan kopya:</translation>
    </message>
    <message>
        <source>当前任务序号:</source>
        <translation>Geçerli görev:</translation>
    </message>
    <message>
        <source>当前任务份数:</source>
        <translation>Geçerli görev kopyası:</translation>
    </message>
    <message>
        <source>循环打印</source>
        <translation>Döngü baskısı</translation>
    </message>
    <message>
        <source>退出循环打印</source>
        <translation>Döngü baskısını durdur</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Elle</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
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
    <name>CStelmarDoc</name>
    <message>
        <source>预览</source>
        <translation>Önizleme</translation>
    </message>
</context>
<context>
    <name>CStelmarView</name>
    <message>
        <source>墨路设置</source>
        <translation>Mürekkep yolu ayarları</translation>
    </message>
</context>
<context>
    <name>CStateView</name>
    <message>
        <source>信息列表</source>
        <translation>Bilgi listesi</translation>
    </message>
</context>
<context>
    <name>CDialogErrorInfo</name>
    <message>
        <source>信息列表</source>
        <translation>Bilgi listesi</translation>
    </message>
    <message>
        <source>记录Log</source>
        <translation>Günlüğe yaz</translation>
    </message>
    <message>
        <source>自动滚屏</source>
        <translation>Otomatik kaydır</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>Listeyi temizle</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
