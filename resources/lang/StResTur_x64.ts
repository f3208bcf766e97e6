<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish language module; laid out as StResEng_x64.ts. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>7</source>
        <translation>Geçerli baskı işi iptal edilsin mi?</translation>
    </message>
    <message>
        <source>8</source>
        <translation>Makine sıfırlansın mı?</translation>
    </message>
    <message>
        <source>9</source>
        <translation>Ortam algılanmadı!</translation>
    </message>
    <message>
        <source>11</source>
        <translation>UV lamba durumu okunamadı</translation>
    </message>
    <message>
        <source>12</source>
        <translation>Ortam ölçüm hatası: yanıt yok</translation>
    </message>
    <message>
        <source>13</source>
        <translation>Ortam eğimi:</translation>
    </message>
    <message>
        <source>14</source>
        <translation>Ortam genişlik değişimi:</translation>
    </message>
    <message>
        <source>21</source>
        <translation>Algılanan ortam sayısı ayardan farklı!</translation>
    </message>
    <message>
        <source>23</source>
        <translation>Eğim önceden ayarlanan değeri aşıyor</translation>
    </message>
    <message>
        <source>24</source>
        <translation>Eğim önceden ayarlanan aralıkta</translation>
    </message>
    <message>
        <source>26</source>
        <translation>Değer düzeltme aralığının dışında!</translation>
    </message>
    <message>
        <source>28</source>
        <translation>Makine modelini değiştirdikten sonra lütfen yazılımı yeniden başlatın!</translation>
    </message>
    <message>
        <source>40</source>
        <translation>Bir yapılandırma dosyası eksik!</translation>
    </message>
    <message>
        <source>45</source>
        <translation>Orijin baskı</translation>
    </message>
    <message>
        <source>46</source>
        <translation>Renk şeridi</translation>
    </message>
    <message>
        <source>47</source>
        <translation>Beyazı atla</translation>
    </message>
    <message>
        <source>48</source>
        <translation>Otomatik püskürtme</translation>
    </message>
    <message>
        <source>132</source>
        <translation>Kalibrasyon verileri çok uzun, kaydedilemedi!</translation>
    </message>
    <message>
        <source>141</source>
        <translation>Baskı</translation>
    </message>
    <message>
        <source>142</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>143</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>144</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>148</source>
        <translation>Testler</translation>
    </message>
    <message>
        <source>149</source>
        <translation>Yatay test</translation>
    </message>
    <message>
        <source>150</source>
        <translation>Dikey kontrol</translation>
    </message>
    <message>
        <source>151</source>
        <translation>Çift yönlü test</translation>
    </message>
    <message>
        <source>152</source>
        <translation>Adım testi</translation>
    </message>
    <message>
        <source>162</source>
        <translation>Kalibrasyon parametreleri içe aktarılamadı: seçilen dosyada geçerli parametre yok!</translation>
    </message>
    <message>
        <source>175</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>176</source>
        <translation>Devam</translation>
    </message>
    <message>
        <source>192</source>
        <translation>Bağlı değil</translation>
    </message>
    <message>
        <source>193</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>194</source>
        <translation>Hareket</translation>
    </message>
    <message>
        <source>195</source>
        <translation>Malzeme ölçümü</translation>
    </message>
    <message>
        <source>196</source>
        <translation>Temizlik</translation>
    </message>
    <message>
        <source>197</source>
        <translation>Püskürtme</translation>
    </message>
    <message>
        <source>198</source>
        <translation>Yazdırılıyor</translation>
    </message>
    <message>
        <source>199</source>
        <translation>Duraklatıldı</translation>
    </message>
    <message>
        <source>200</source>
        <translation>İşlev şu anda kullanılamaz!</translation>
    </message>
    <message>
        <source>209</source>
        <translation>Baskı işi genişlik sınırlarını aşıyor!</translation>
    </message>
    <message>
        <source>219</source>
        <translation>Nozul kontrolü</translation>
    </message>
    <message>
        <source>220</source>
        <translation>Kafa eğimi</translation>
    </message>
    <message>
        <source>221</source>
        <translation>Tabla seviyesi</translation>
    </message>
    <message>
        <source>222</source>
        <translation>Açı testi</translation>
    </message>
    <message>
        <source>263</source>
        <translation>Ön baskı kirişi</translation>
    </message>
    <message>
        <source>264</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>265</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>266</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>4096</source>
        <translation>Makine modeli</translation>
    </message>
    <message>
        <source>4097</source>
        <translation>Seri</translation>
    </message>
    <message>
        <source>4098</source>
        <translation>Renkler</translation>
    </message>
    <message>
        <source>4099</source>
        <translation>Kafa sayısı</translation>
    </message>
    <message>
        <source>4100</source>
        <translation>Kafa</translation>
    </message>
    <message>
        <source>4101</source>
        <translation>Mürekkep damlası</translation>
    </message>
    <message>
        <source>4102</source>
        <translation>Kullanılan makine modeli</translation>
    </message>
    <message>
        <source>4103</source>
        <translation>Kafa sırası</translation>
    </message>
    <message>
        <source>4104</source>
        <translation>Çıkış biti</translation>
    </message>
    <message>
        <source>4105</source>
        <translation>Baskı sırası</translation>
    </message>
    <message>
        <source>4106</source>
        <translation>Mürekkep açık</translation>
    </message>
    <message>
        <source>4107</source>
        <translation>Kafa katmanı</translation>
    </message>
    <message>
        <source>4108</source>
        <translation>Sıcaklık kanalı</translation>
    </message>
    <message>
        <source>4109</source>
        <translation>Voltaj kanalı</translation>
    </message>
    <message>
        <source>4110</source>
        <translation>Yatay konum</translation>
    </message>
    <message>
        <source>4111</source>
        <translation>Dikey ofset</translation>
    </message>
    <message>
        <source>4112</source>
        <translation>Maskesiz</translation>
    </message>
    <message>
        <source>4113</source>
        <translation>Düzgün maske</translation>
    </message>
    <message>
        <source>4114</source>
        <translation>Rastgele maske</translation>
    </message>
    <message>
        <source>4148</source>
        <translation>Doğru ölçüm için ortamın sensörün geçtiği yerde tüm genişliği boyunca basılmamış ve kirlenmemiş olduğundan emin olun.</translation>
    </message>
    <message>
        <source>4149</source>
        <translation>Ortam orijini en küçük baskı orijininden küçük!
En küçük baskı orijinine ayarlandı.</translation>
    </message>
    <message>
        <source>4156</source>
        <translation>Parametreler yalnızca hazır durumda sorgulanabilir ve ayarlanabilir!</translation>
    </message>
    <message>
        <source>4157</source>
        <translation>Geçersiz parametre, lütfen yeniden girin!</translation>
    </message>
    <message>
        <source>4158</source>
        <translation>Parametreler başarıyla ayarlandı!</translation>
    </message>
    <message>
        <source>4159</source>
        <translation>Ayar başarısız, lütfen yeniden ayarlayın!</translation>
    </message>
    <message>
        <source>4160</source>
        <translation>Telafi 0-100 mm arasında olmalıdır</translation>
    </message>
    <message>
        <source>4161</source>
        <translation>Hız 25-1400 mm/s arasında olmalıdır</translation>
    </message>
    <message>
        <source>4163</source>
        <translation>Düz tabla</translation>
    </message>
    <message>
        <source>4164</source>
        <translation>Rulo</translation>
    </message>
    <message>
        <source>4166</source>
        <translation>Bakım</translation>
    </message>
    <message>
        <source>4167</source>
        <translation>Malzeme konumlandırma</translation>
    </message>
    <message>
        <source>4169</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>4170</source>
        <translation>Vinil</translation>
    </message>
    <message>
        <source>4171</source>
        <translation>Nemlendirme</translation>
    </message>
    <message>
        <source>4172</source>
        <translation>Otomatik nemlendirme</translation>
    </message>
    <message>
        <source>4174</source>
        <translation>İstasyon 1</translation>
    </message>
    <message>
        <source>4175</source>
        <translation>İstasyon 2</translation>
    </message>
    <message>
        <source>4177</source>
        <translation>3 sn altındaki süre 3 sn sayılır; en fazla 128 sn</translation>
    </message>
    <message>
        <source>4178</source>
        <translation>Lambalar geç yanıyorsa - düğmesine, aksi halde + düğmesine basın</translation>
    </message>
    <message>
        <source>4179</source>
        <translation>Lambalar geç sönüyorsa - düğmesine, aksi halde + düğmesine basın</translation>
    </message>
    <message>
        <source>4182</source>
        <translation>Kapak modu</translation>
    </message>
    <message>
        <source>4183</source>
        <translation>LED modu</translation>
    </message>
    <message>
        <source>4188</source>
        <translation>Baskı malzemesi bitti</translation>
    </message>
    <message>
        <source>4189</source>
        <translation>Atık tankı seviye sinyali etkin</translation>
    </message>
    <message>
        <source>4190</source>
        <translation>Baskı malzemesi bitti, yine de yazdırılsın mı?</translation>
    </message>
    <message>
        <source>4191</source>
        <translation>Atık tankı seviye sinyali etkin, yine de yazdırılsın mı?</translation>
    </message>
    <message>
        <source>4192</source>
        <translation>X çarpışma önleme sinyali etkin, makine sıfırlansın mı?</translation>
    </message>
    <message>
        <source>4196</source>
        <translation>Kapı anahtarı sinyali etkin, yine de yazdırılsın mı?</translation>
    </message>
    <message>
        <source>4199</source>
        <translation>Virgülle ayrılmış birden çok aralık verilebilir</translation>
    </message>
    <message>
        <source>4201</source>
        <translation>Boşluk atlama hesaplanıyor</translation>
    </message>
    <message>
        <source>4205</source>
        <translation>Bu UV lamba ayarları lambaları çok geç kapatabilir!</translation>
    </message>
    <message>
        <source>32918</source>
        <translation>Sıyırma</translation>
    </message>
    <message>
        <source>41446</source>
        <translation>UV lambalar uzun süre boşta kaldı ve kapatıldı!</translation>
    </message>
    <message>
        <source>57632</source>
        <translation>Seçili öğeyi sil
Sil</translation>
    </message>
    <message>
        <source>61713</source>
        <translation>Lütfen bir sayı girin.</translation>
    </message>
    <message>
        <source>62011</source>
        <translation>Kaydedildi</translation>
    </message>
    <message>
        <source>62012</source>
        <translation>Lütfen ön ayara ad verin</translation>
    </message>
    <message>
        <source>62303</source>
        <translation>Mürekkep az, yine de yazdırılsın mı?</translation>
    </message>
    <message>
        <source>62304</source>
        <translation>Ad belirle</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;Dosya</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;Görünüm</translation>
    </message>
    <message>
        <source>设置(&amp;O)</source>
        <translation>&amp;Ayarlar</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Baskı</translation>
    </message>
    <message>
        <source>检查(&amp;T)</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>清洗(&amp;W)</source>
        <translation>&amp;Temizlik</translation>
    </message>
    <message>
        <source>系统(&amp;S)</source>
        <translation>&amp;Sistem</translation>
    </message>
    <message>
        <source>打开(&amp;O)...&#9;Ctrl+O</source>
        <translation>&amp;Aç...&#9;Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)...&#9;Ctrl+S</source>
        <translation>&amp;Kaydet...&#9;Ctrl+S</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>Çı&amp;kış</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Araç çubuğu</translation>
    </message>
    <message>
        <source>左工具条(&amp;L)</source>
        <translation>&amp;Sol çubuk</translation>
    </message>
    <message>
        <source>控制面板(&amp;C)</source>
        <translation>&amp;Kontrol paneli</translation>
    </message>
    <message>
        <source>设置标签页(&amp;G)</source>
        <translation>Ayar se&amp;kmeleri</translation>
    </message>
    <message>
        <source>快捷栏(&amp;U)</source>
        <translation>K&amp;ısayol çubuğu</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Durum çubuğu</translation>
    </message>
    <message>
        <source>自动设置(&amp;A)</source>
        <translation>&amp;Otomatik</translation>
    </message>
    <message>
        <source>精细浏览(&amp;O)</source>
        <translation>&amp;İnce önizleme</translation>
    </message>
    <message>
        <source>简图预览(&amp;B)</source>
        <translation>&amp;Taslak önizleme</translation>
    </message>
    <message>
        <source>粗略预览(&amp;R)</source>
        <translation>&amp;Kaba önizleme</translation>
    </message>
    <message>
        <source>系统设置(&amp;R)</source>
        <translation>&amp;Baskı ayarları</translation>
    </message>
    <message>
        <source>UV灯设置(&amp;U)</source>
        <translation>&amp;UV lambalar</translation>
    </message>
    <message>
        <source>电压设置(&amp;V)</source>
        <translation>&amp;Gerilimler</translation>
    </message>
    <message>
        <source>前压梁控制(&amp;B)</source>
        <translation>Ön &amp;kiriş</translation>
    </message>
    <message>
        <source>横梁控制(&amp;Z)</source>
        <translation>Kiriş kontrolü (&amp;Z)</translation>
    </message>
    <message>
        <source>弧弯玻璃设置(&amp;A)</source>
        <translation>Kavisli c&amp;am</translation>
    </message>
    <message>
        <source>Xaar382喷头控制(&amp;X)</source>
        <translation>Xaar382 kafaları (&amp;X)</translation>
    </message>
    <message>
        <source>小车升降控制(&amp;C)</source>
        <translation>&amp;Taşıyıcı kaldırma</translation>
    </message>
    <message>
        <source>ZRN设置</source>
        <translation>ZRN ayarları</translation>
    </message>
    <message>
        <source>白色喷头设置(&amp;W)</source>
        <translation>&amp;Beyaz kafalar</translation>
    </message>
    <message>
        <source>理光喷头波形设置(&amp;W)</source>
        <translation>Ricoh kafa &amp;dalga biçimleri</translation>
    </message>
    <message>
        <source>打印(&amp;P)...&#9;Ctrl+P</source>
        <translation>&amp;Yazdır...&#9;Ctrl+P</translation>
    </message>
    <message>
        <source>暂停(&amp;H)...&#9;Ctrl+H</source>
        <translation>Duraklat (&amp;H)...&#9;Ctrl+H</translation>
    </message>
    <message>
        <source>继续(&amp;K)...&#9;Ctrl+K</source>
        <translation>Devam (&amp;K)...&#9;Ctrl+K</translation>
    </message>
    <message>
        <source>取消(&amp;C)...&#9;Ctrl+C</source>
        <translation>İ&amp;ptal...&#9;Ctrl+C</translation>
    </message>
    <message>
        <source>复位(&amp;R)...&#9;Ctrl+R</source>
        <translation>&amp;Sıfırla...&#9;Ctrl+R</translation>
    </message>
    <message>
        <source>喷头倾斜检查2</source>
        <translation>Kafa eğim kontrolü 2</translation>
    </message>
    <message>
        <source>X-Y向电机校准</source>
        <translation>X-Y motor kalibrasyonu</translation>
    </message>
    <message>
        <source>导出校准参数到文件</source>
        <translation>Kalibrasyonu dosyaya aktar</translation>
    </message>
    <message>
        <source>从文件导入校准参数</source>
        <translation>Kalibrasyonu dosyadan al</translation>
    </message>
    <message>
        <source>平台检查</source>
        <translation>Tabla kontrolü</translation>
    </message>
    <message>
        <source>角度校准</source>
        <translation>Açı kalibrasyonu</translation>
    </message>
    <message>
        <source>保存参数至打印机</source>
        <translation>Parametreleri yazıcıya kaydet</translation>
    </message>
    <message>
        <source>从打印机恢复参数</source>
        <translation>Parametreleri yazıcıdan geri yükle</translation>
    </message>
    <message>
        <source>闪喷(&amp;L)...&#9;Ctrl+L</source>
        <translation>Püskür&amp;tme...&#9;Ctrl+L</translation>
    </message>
    <message>
        <source>返回(&amp;B)...&#9;Ctrl+B</source>
        <translation>Geri dön (&amp;B)...&#9;Ctrl+B</translation>
    </message>
    <message>
        <source>自动清洗(&amp;P)</source>
        <translation>Otomatik &amp;temizlik</translation>
    </message>
    <message>
        <source>刮墨控制(&amp;S)</source>
        <translation>&amp;Sıyırıcı</translation>
    </message>
    <message>
        <source>单色清洗(&amp;D)</source>
        <translation>Tek renk temizlik (&amp;D)</translation>
    </message>
    <message>
        <source>系统登陆</source>
        <translation>Sistem girişi</translation>
    </message>
    <message>
        <source>汉语 Chinese(&amp;C)</source>
        <translation>汉语 Chinese(&amp;C)</translation>
    </message>
    <message>
        <source>英语 English(&amp;E)</source>
        <translation>İngilizce English(&amp;E)</translation>
    </message>
    <message>
        <source>土耳其语 Turkish(&amp;T)</source>
        <translation>Türkçe Turkish(&amp;T)</translation>
    </message>
    <message>
        <source>PCIE Debug</source>
        <translation>PCIE Hata ayıklama</translation>
    </message>
    <message>
        <source>帮助主题(&amp;H)</source>
        <translation>&amp;Yardım konuları</translation>
    </message>
    <message>
        <source>关于 Stelmar(&amp;A)...</source>
        <translation>Stelmar &amp;hakkında...</translation>
    </message>
    <message>
        <source>喷孔状态</source>
        <translation>Nozul kontrolü</translation>
    </message>
    <message>
        <source>水平测试</source>
        <translation>Yatay test</translation>
    </message>
    <message>
        <source>停止清洗</source>
        <translation>Temizliği durdur</translation>
    </message>
    <message>
        <source>小车上升</source>
        <translation>Taşıyıcı yukarı</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Aşağı</translation>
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
        <source>就绪</source>
        <translation>Hazır</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于 Stelmar</source>
        <translation>Stelmar hakkında</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Donanım yazılımı sürümleri:</translation>
    </message>
</context>
<context>
    <name>CPcieZpDebugDlg</name>
    <message>
        <source>发送间隔(ms)</source>
        <translation>Gönderme aralığı (ms)</translation>
    </message>
    <message>
        <source>文件间隔(ms)</source>
        <translation>Dosya aralığı (ms)</translation>
    </message>
    <message>
        <source>单发测试(数据)</source>
        <translation>Tek gönderim testi (veri)</translation>
    </message>
    <message>
        <source>启用循环发送</source>
        <translation>Döngülü gönderim</translation>
    </message>
    <message>
        <source>循环点数</source>
        <translation>Döngü noktaları</translation>
    </message>
    <message>
        <source>自动递增数据</source>
        <translation>Otomatik artan veri</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Dosyayı kaydet</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>CDialogInputConfirm</name>
    <message>
        <source>请输入</source>
        <translation>Lütfen girin</translation>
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
    <name>CDialogMaskProject</name>
    <message>
        <source>羽化数据</source>
        <translation>Geçiş verisi</translation>
    </message>
    <message>
        <source>蒙版选择</source>
        <translation>Maske seçimi</translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation>Temel ayarlar</translation>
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
        <translation>Dalgalı geçiş</translation>
    </message>
    <message>
        <source>羽化模式</source>
        <translation>Geçiş modu</translation>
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
        <source>精细羽化</source>
        <translation>İnce geçiş</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Geçiş satırları</translation>
    </message>
    <message>
        <source>顺序1</source>
        <translation>Sıra 1</translation>
    </message>
    <message>
        <source>顺序2</source>
        <translation>Sıra 2</translation>
    </message>
    <message>
        <source>随机1</source>
        <translation>Rastgele 1</translation>
    </message>
    <message>
        <source>随机2</source>
        <translation>Rastgele 2</translation>
    </message>
    <message>
        <source>SC模式</source>
        <translation>SC modu</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Gelişmiş</translation>
    </message>
    <message>
        <source>随机蒙版</source>
        <translation>Rastgele maske</translation>
    </message>
    <message>
        <source>平均蒙版</source>
        <translation>Eşit maske</translation>
    </message>
    <message>
        <source>cos蒙版</source>
        <translation>Kosinüs maske</translation>
    </message>
    <message>
        <source>立方蒙版</source>
        <translation>Kübik maske</translation>
    </message>
    <message>
        <source>图像蒙版</source>
        <translation>Görüntü maskesi</translation>
    </message>
    <message>
        <source>大点蒙版</source>
        <translation>Büyük nokta maskesi</translation>
    </message>
    <message>
        <source>羽化类型</source>
        <translation>Maske tipi</translation>
    </message>
    <message>
        <source>起始浓度(0-100)</source>
        <translation>Başlangıç yoğunluğu (0-100)</translation>
    </message>
    <message>
        <source>大点宽度(1-100)</source>
        <translation>Büyük nokta genişliği (1-100)</translation>
    </message>
    <message>
        <source>大点长度(1-100)</source>
        <translation>Büyük nokta uzunluğu (1-100)</translation>
    </message>
    <message>
        <source>大点噪音(8-200)</source>
        <translation>Büyük nokta gürültüsü (8-200)</translation>
    </message>
    <message>
        <source>抽点占比(0-100)</source>
        <translation>Nokta çıkarma oranı (0-100)</translation>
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
    <name>CPrintSettingAdvanced</name>
    <message>
        <source>高级设置</source>
        <translation>Gelişmiş</translation>
    </message>
    <message>
        <source>色条</source>
        <translation>Renk şeridi</translation>
    </message>
    <message>
        <source>色条位置</source>
        <translation>Renk şeridi konumu</translation>
    </message>
    <message>
        <source>色条宽度(mm)</source>
        <translation>Renk şeridi genişliği (mm)</translation>
    </message>
    <message>
        <source>色条边距(mm)</source>
        <translation>Renk şeridi kenar boşluğu (mm)</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Yüksek</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Düşük</translation>
    </message>
    <message>
        <source>色条浓度</source>
        <translation>Renk şeridi yoğunluğu</translation>
    </message>
    <message>
        <source>跳白</source>
        <translation>Beyaz atlama</translation>
    </message>
    <message>
        <source>XY向</source>
        <translation>X ve Y</translation>
    </message>
    <message>
        <source>仅Y向</source>
        <translation>Yalnız Y</translation>
    </message>
    <message>
        <source>跳白方式</source>
        <translation>Beyaz atlama modu</translation>
    </message>
    <message>
        <source>跳白时闪喷</source>
        <translation>Beyaz atlarken püskürt</translation>
    </message>
    <message>
        <source>竖直间距(mm)</source>
        <translation>Dikey aralık (mm)</translation>
    </message>
    <message>
        <source>支持设置多个间隔,用逗号隔开</source>
        <translation>Virgülle ayrılmış birden çok aralık verilebilir</translation>
    </message>
    <message>
        <source>水平间距(mm)</source>
        <translation>Yatay aralıklar (mm)</translation>
    </message>
    <message>
        <source>预览行数</source>
        <translation>Önizleme satırları</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Baskı</translation>
    </message>
    <message>
        <source> 打印前步进</source>
        <translation> Baskı öncesi ilerleme</translation>
    </message>
    <message>
        <source>开机闪喷</source>
        <translation>Açılışta püskürtme</translation>
    </message>
    <message>
        <source>图像前后加空白</source>
        <translation>Görüntü önü ve sonrası boşluk</translation>
    </message>
    <message>
        <source>前空白(mm)</source>
        <translation>Ön boşluk (mm)</translation>
    </message>
    <message>
        <source>后空白(mm)</source>
        <translation>Arka boşluk (mm)</translation>
    </message>
    <message>
        <source>2倍蒙板浓度</source>
        <translation>2x maske yoğunluğu</translation>
    </message>
    <message>
        <source>4倍蒙板浓度</source>
        <translation>4x maske yoğunluğu</translation>
    </message>
    <message>
        <source>2倍白色蒙板的浓度范围应在100-200之间</source>
        <translation>2x beyaz maske yoğunluğu 100-200 arasında olmalıdır</translation>
    </message>
    <message>
        <source>4倍白色蒙板的浓度范围应在100-400之间</source>
        <translation>4x beyaz maske yoğunluğu 100-400 arasında olmalıdır</translation>
    </message>
    <message>
        <source>白色喷头是否单独调节：</source>
        <translation>Beyaz kafalar ayrı ayarlanır:</translation>
    </message>
</context>
<context>
    <name>CPrintSettingCommon</name>
    <message>
        <source>一般设置</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Baskı</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Yazıcı</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Hız</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>正向</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>打印方向</source>
        <translation>Baskı yönü</translation>
    </message>
    <message>
        <source>闪喷</source>
        <translation>Püskürtme</translation>
    </message>
    <message>
        <source>闪喷频率</source>
        <translation>Püskürtme periyodu</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>sn</translation>
    </message>
    <message>
        <source>闪喷间隔</source>
        <translation>Püskürtme aralığı</translation>
    </message>
    <message>
        <source>闪喷强度</source>
        <translation>Püskürtme şiddeti</translation>
    </message>
    <message>
        <source>清洗频率</source>
        <translation>Temizleme sıklığı</translation>
    </message>
    <message>
        <source>清洗间隔</source>
        <translation>Temizleme aralığı</translation>
    </message>
    <message>
        <source>羽化方案</source>
        <translation>Geçiş şeması</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Değiştir</translation>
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
        <translation>Dalgalı geçiş</translation>
    </message>
    <message>
        <source>羽化模式</source>
        <translation>Geçiş modu</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Geçiş satırları</translation>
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
        <source>精细羽化</source>
        <translation>İnce geçiş</translation>
    </message>
    <message>
        <source>顺序1</source>
        <translation>Sıra 1</translation>
    </message>
    <message>
        <source>顺序2</source>
        <translation>Sıra 2</translation>
    </message>
    <message>
        <source>随机1</source>
        <translation>Rastgele 1</translation>
    </message>
    <message>
        <source>随机2</source>
        <translation>Rastgele 2</translation>
    </message>
    <message>
        <source>SC模式</source>
        <translation>SC modu</translation>
    </message>
    <message>
        <source>增强打印</source>
        <translation>Gelişmiş baskı</translation>
    </message>
    <message>
        <source>覆盖次数</source>
        <translation>Kaplama sayısı</translation>
    </message>
    <message>
        <source>白色覆盖次数</source>
        <translation>Beyaz kaplama sayısı</translation>
    </message>
    <message>
        <source>蒙板改进</source>
        <translation>Maske iyileştirme</translation>
    </message>
    <message>
        <source>自动搜索文件夹</source>
        <translation>Otomatik klasör</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Etkin</translation>
    </message>
    <message>
        <source>仅打开</source>
        <translation>Yalnız aç</translation>
    </message>
    <message>
        <source>按时间排序</source>
        <translation>Zamana göre sırala</translation>
    </message>
    <message>
        <source>取消打印不删除文件</source>
        <translation>Baskı iptalinde dosyayı sakla</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>此功能将会直接使用本页面中的其他打印参数进行打印</source>
        <translation>Bu işlev bu sayfadaki diğer baskı ayarlarıyla doğrudan basar</translation>
    </message>
</context>
<context>
    <name>CDialogSetLight</name>
    <message>
        <source>UV灯设置</source>
        <translation>UV Lamba Ayarları</translation>
    </message>
    <message>
        <source>通用灯管</source>
        <translation>Genel tüp</translation>
    </message>
    <message>
        <source>LED灯管</source>
        <translation>LED lamba</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>切换老版本</source>
        <translation>Eski sürüm</translation>
    </message>
    <message>
        <source>UV灯类型</source>
        <translation>UV lamba tipi</translation>
    </message>
    <message>
        <source>UV灯当前状态</source>
        <translation>UV lamba durumu</translation>
    </message>
    <message>
        <source>无信息</source>
        <translation>Bilgi yok</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>左灯</source>
        <translation>Sol lamba</translation>
    </message>
    <message>
        <source>右灯</source>
        <translation>Sağ lamba</translation>
    </message>
    <message>
        <source>光闸</source>
        <translation>Kapak</translation>
    </message>
    <message>
        <source>左副灯</source>
        <translation>Sol yardımcı lamba</translation>
    </message>
    <message>
        <source>右副灯</source>
        <translation>Sağ yardımcı lamba</translation>
    </message>
    <message>
        <source>副灯模式</source>
        <translation>Yardımcı lamba modu</translation>
    </message>
    <message>
        <source>显示错误提示</source>
        <translation>Uyarıları göster</translation>
    </message>
    <message>
        <source>左灯强度</source>
        <translation>Sol lamba gücü</translation>
    </message>
    <message>
        <source>右灯强度</source>
        <translation>Sağ lamba gücü</translation>
    </message>
    <message>
        <source>间隔pass数</source>
        <translation>Geçiş aralığı</translation>
    </message>
    <message>
        <source>左副灯强</source>
        <translation>Sol yardımcı güç</translation>
    </message>
    <message>
        <source>右副灯强</source>
        <translation>Sağ yardımcı güç</translation>
    </message>
    <message>
        <source>UV灯宽度</source>
        <translation>UV lamba genişliği</translation>
    </message>
    <message>
        <source>底板宽度</source>
        <translation>Taban genişliği</translation>
    </message>
    <message>
        <source>正向开</source>
        <translation>İleri açma</translation>
    </message>
    <message>
        <source>正向关</source>
        <translation>İleri kapama</translation>
    </message>
    <message>
        <source>反向开</source>
        <translation>Geri açma</translation>
    </message>
    <message>
        <source>反向关</source>
        <translation>Geri kapama</translation>
    </message>
    <message>
        <source>正数表示延迟,负数表示提前(单位mm)</source>
        <translation>Pozitif gecikme, negatif erken (mm)</translation>
    </message>
    <message>
        <source>点亮测试</source>
        <translation>Yakma testi</translation>
    </message>
    <message>
        <source>左灯微调</source>
        <translation>Sol lamba ince ayarı</translation>
    </message>
    <message>
        <source>右灯微调</source>
        <translation>Sağ lamba ince ayarı</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>闲置时是否自动关闭UV灯</source>
        <translation>Boşta UV lambaları kapat</translation>
    </message>
    <message>
        <source>UV灯开灯保护时间设置</source>
        <translation>UV lamba açma koruma süresi</translation>
    </message>
    <message>
        <source>注意：将UV灯关闭至少10分钟以后才可以再次开启</source>
        <translation>Not: UV lambaları tekrar açmadan önce en az 10 dakika kapalı tutun</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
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
        <translation>Tam açık (tek yönlü baskı)</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Her N geçişte açık</translation>
    </message>
    <message>
        <source>同向</source>
        <translation>Aynı yön</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Ters</translation>
    </message>
    <message>
        <source>单开同向</source>
        <translation>Tek, aynı yön</translation>
    </message>
    <message>
        <source>单开反向</source>
        <translation>Tek, ters</translation>
    </message>
</context>
<context>
    <name>CUVlampContral</name>
    <message>
        <source>UV灯控制</source>
        <translation>UV Lamba Kontrolü</translation>
    </message>
    <message>
        <source>UV灯当前状态</source>
        <translation>UV lamba durumu</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>切换新版本</source>
        <translation>Yeni sürüm</translation>
    </message>
    <message>
        <source>左灯</source>
        <translation>Sol lamba</translation>
    </message>
    <message>
        <source>右灯</source>
        <translation>Sağ lamba</translation>
    </message>
    <message>
        <source>光闸</source>
        <translation>Kapak</translation>
    </message>
    <message>
        <source>左副灯</source>
        <translation>Sol yardımcı lamba</translation>
    </message>
    <message>
        <source>右副灯</source>
        <translation>Sağ yardımcı lamba</translation>
    </message>
    <message>
        <source>副灯模式</source>
        <translation>Yardımcı lamba modu</translation>
    </message>
    <message>
        <source>UV灯设置</source>
        <translation>UV Lamba Ayarları</translation>
    </message>
    <message>
        <source>通用灯管</source>
        <translation>Genel tüp</translation>
    </message>
    <message>
        <source>LED灯管</source>
        <translation>LED lamba</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>左灯强度</source>
        <translation>Sol lamba gücü</translation>
    </message>
    <message>
        <source>右灯强度</source>
        <translation>Sağ lamba gücü</translation>
    </message>
    <message>
        <source>UV灯类型</source>
        <translation>UV lamba tipi</translation>
    </message>
    <message>
        <source>左副灯强</source>
        <translation>Sol yardımcı güç</translation>
    </message>
    <message>
        <source>右副灯强</source>
        <translation>Sağ yardımcı güç</translation>
    </message>
    <message>
        <source>UV灯开灯保护时间设置</source>
        <translation>UV lamba açma koruma süresi</translation>
    </message>
    <message>
        <source>UV灯闲置自动关闭设置</source>
        <translation>UV lamba boşta kapanma</translation>
    </message>
    <message>
        <source>闲置时是否自动关闭UV灯</source>
        <translation>Boşta UV lambaları kapat</translation>
    </message>
    <message>
        <source>UV灯宽度</source>
        <translation>UV lamba genişliği</translation>
    </message>
    <message>
        <source>底板宽度</source>
        <translation>Taban genişliği</translation>
    </message>
    <message>
        <source>UV灯左边距</source>
        <translation>Sol lamba kenar payı</translation>
    </message>
    <message>
        <source>UV灯右边距</source>
        <translation>Sağ lamba kenar payı</translation>
    </message>
    <message>
        <source>光闸微调</source>
        <translation>Kapak ince ayarı</translation>
    </message>
    <message>
        <source>(+ 推迟,- 提前)</source>
        <translation>(+ geç, - erken)</translation>
    </message>
    <message>
        <source>开灯调整</source>
        <translation>Açma ayarı</translation>
    </message>
    <message>
        <source>关灯调整</source>
        <translation>Kapama ayarı</translation>
    </message>
    <message>
        <source>显示错误提示</source>
        <translation>Uyarıları göster</translation>
    </message>
    <message>
        <source>注意：将UV灯关闭至少10分钟以后才可以再次开启</source>
        <translation>Not: UV lambaları tekrar açmadan önce en az 10 dakika kapalı tutun</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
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
        <translation>Tam açık (tek yönlü baskı)</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Her N geçişte açık</translation>
    </message>
    <message>
        <source>同向</source>
        <translation>Aynı yön</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Ters</translation>
    </message>
    <message>
        <source>单开同向</source>
        <translation>Tek, aynı yön</translation>
    </message>
    <message>
        <source>单开反向</source>
        <translation>Tek, ters</translation>
    </message>
</context>
<context>
    <name>CDlgPasswordInput</name>
    <message>
        <source>密码输入</source>
        <translation>Şifre</translation>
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
        <source>请输入密码</source>
        <translation>Lütfen şifreyi girin</translation>
    </message>
</context>
<context>
    <name>CSystemSettingBasic</name>
    <message>
        <source>参数</source>
        <translation>Parametreler</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>修改参数</source>
        <translation>Parametreleri değiştir</translation>
    </message>
    <message>
        <source>设置为默认打印机</source>
        <translation>Varsayılan yazıcı yap</translation>
    </message>
    <message>
        <source>单光纤</source>
        <translation>Tek fiber</translation>
    </message>
    <message>
        <source>三光纤</source>
        <translation>Üç fiber</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>正向</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>系   统   选   项</source>
        <translation>Sistem seçenekleri</translation>
    </message>
    <message>
        <source>打印基本控制参数</source>
        <translation>Temel baskı kontrolü</translation>
    </message>
    <message>
        <source>喷头基本位置参数(mm)</source>
        <translation>Kafa konumları (mm)</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Hata ayıklama</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Otomatik yakınlaştırma</translation>
    </message>
    <message>
        <source>蒙板自动</source>
        <translation>Otomatik maske</translation>
    </message>
    <message>
        <source>脱机模式</source>
        <translation>Çevrimdışı mod</translation>
    </message>
    <message>
        <source>生成log</source>
        <translation>Günlük oluştur</translation>
    </message>
    <message>
        <source>机器型号</source>
        <translation>Makine sürümü</translation>
    </message>
    <message>
        <source>双向通讯</source>
        <translation>Çift yönlü iletişim</translation>
    </message>
    <message>
        <source>输出接口</source>
        <translation>Çıkış arayüzü</translation>
    </message>
    <message>
        <source>颜色数量</source>
        <translation>Renk sayısı</translation>
    </message>
    <message>
        <source>喷头组数</source>
        <translation>Kafa grupları</translation>
    </message>
    <message>
        <source>喷头孔数</source>
        <translation>Kafa başına meme</translation>
    </message>
    <message>
        <source>X脉冲当量</source>
        <translation>X mm/darbe</translation>
    </message>
    <message>
        <source>Y脉冲当量</source>
        <translation>Y mm/darbe</translation>
    </message>
    <message>
        <source>加速距离</source>
        <translation>Hızlanma mesafesi</translation>
    </message>
    <message>
        <source>命令时延</source>
        <translation>Komut zaman aşımı</translation>
    </message>
    <message>
        <source>单向时延</source>
        <translation>Tek yön zaman aşımı</translation>
    </message>
    <message>
        <source>双向时延</source>
        <translation>Çift yön zaman aşımı</translation>
    </message>
    <message>
        <source>测试图X-DPI</source>
        <translation>Test X-DPI</translation>
    </message>
    <message>
        <source>测试图Y-DPI</source>
        <translation>Test Y-DPI</translation>
    </message>
    <message>
        <source>光栅DPI</source>
        <translation>Raster DPI</translation>
    </message>
    <message>
        <source>单色显示DPI</source>
        <translation>Renk DPI</translation>
    </message>
    <message>
        <source>输出位宽</source>
        <translation>Çıkış genişliği</translation>
    </message>
    <message>
        <source>USB通道</source>
        <translation>USB kanalları</translation>
    </message>
    <message>
        <source>调整孔模式</source>
        <translation>Ayar deliği modu</translation>
    </message>
    <message>
        <source>调整孔数</source>
        <translation>Ayar delikleri</translation>
    </message>
    <message>
        <source>步进速度</source>
        <translation>Besleme hızı</translation>
    </message>
    <message>
        <source>Y方向(手动)</source>
        <translation>Y yönü (elle)</translation>
    </message>
    <message>
        <source>Y方向(步进)</source>
        <translation>Y yönü (besleme)</translation>
    </message>
    <message>
        <source>X快进速度</source>
        <translation>X hızlı hız</translation>
    </message>
    <message>
        <source>PCIE卡数</source>
        <translation>PCIe kartları</translation>
    </message>
    <message>
        <source>小车板数</source>
        <translation>Taşıyıcı kartları</translation>
    </message>
    <message>
        <source>喷头-原点</source>
        <translation>Kafa-orijin</translation>
    </message>
    <message>
        <source>UV灯-原点</source>
        <translation>UV lamba-orijin</translation>
    </message>
    <message>
        <source>UV灯-测料点</source>
        <translation>UV lamba-malzeme sensörü</translation>
    </message>
    <message>
        <source>最小打印原点</source>
        <translation>En küçük baskı orijini</translation>
    </message>
    <message>
        <source>单色物理DPI</source>
        <translation>Fiziksel renk DPI</translation>
    </message>
    <message>
        <source>最小电压</source>
        <translation>En düşük voltaj</translation>
    </message>
    <message>
        <source>最大电压</source>
        <translation>En yüksek voltaj</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Beyaz bas</translation>
    </message>
    <message>
        <source>打印前步进</source>
        <translation>Baskı öncesi besleme</translation>
    </message>
    <message>
        <source>小车脉冲当量</source>
        <translation>Taşıyıcı mm/darbe</translation>
    </message>
    <message>
        <source>Z脉冲当量</source>
        <translation>Z mm/darbe</translation>
    </message>
    <message>
        <source>X最大幅宽</source>
        <translation>X en büyük genişlik</translation>
    </message>
    <message>
        <source>Y最大幅宽</source>
        <translation>Y en büyük uzunluk</translation>
    </message>
    <message>
        <source>UV协议</source>
        <translation>UV protokolü</translation>
    </message>
    <message>
        <source>小车升降</source>
        <translation>Taşıyıcı kaldırma</translation>
    </message>
    <message>
        <source>额外pass(白)</source>
        <translation>Ek geçiş (beyaz)</translation>
    </message>
    <message>
        <source>额外pass(彩)</source>
        <translation>Ek geçiş (renk)</translation>
    </message>
</context>
<context>
    <name>CSystemSettingList</name>
    <message>
        <source>列表</source>
        <translation>Listeler</translation>
    </message>
    <message>
        <source>打印方式显示列表：</source>
        <translation>Baskı modu adları:</translation>
    </message>
    <message>
        <source>打印方式参数列表：</source>
        <translation>Baskı modu parametreleri:</translation>
    </message>
    <message>
        <source>分辨率列表项：</source>
        <translation>Çözünürlükler:</translation>
    </message>
    <message>
        <source>水平分辨率列表：</source>
        <translation>Yatay çözünürlükler:</translation>
    </message>
    <message>
        <source>打印速度列表项：</source>
        <translation>Baskı hızları:</translation>
    </message>
    <message>
        <source>总PASS数列表：</source>
        <translation>Toplam geçişler:</translation>
    </message>
    <message>
        <source>PASS数列表项：</source>
        <translation>Geçişler:</translation>
    </message>
    <message>
        <source>色条宽度列表项：</source>
        <translation>Renk şeridi genişlikleri:</translation>
    </message>
    <message>
        <source>喷头颜色组次序项：</source>
        <translation>Kafa sırası:</translation>
    </message>
    <message>
        <source>喷头水平位置项：</source>
        <translation>Kafa yatay konumları:</translation>
    </message>
    <message>
        <source>喷头层号：</source>
        <translation>Kafa katmanları:</translation>
    </message>
    <message>
        <source>喷头出墨次序项：</source>
        <translation>Kafa baskı sırası:</translation>
    </message>
    <message>
        <source>喷头是否出墨：</source>
        <translation>Basan kafalar:</translation>
    </message>
    <message>
        <source>喷头双字节对应位：</source>
        <translation>Kafa birleşme bitleri:</translation>
    </message>
    <message>
        <source>喷头温度板对应位：</source>
        <translation>Kafa sıcaklık kanalları:</translation>
    </message>
    <message>
        <source>喷头电压位：</source>
        <translation>Kafa voltaj kanalları:</translation>
    </message>
    <message>
        <source>喷头垂直位置项：</source>
        <translation>Kafa dikey konumları:</translation>
    </message>
</context>
<context>
    <name>CSystemSettingListPro</name>
    <message>
        <source>高级设置</source>
        <translation>Gelişmiş</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
</context>
<context>
    <name>CSystemSettingMotionControl</name>
    <message>
        <source>高级控制设置</source>
        <translation>Hareket kontrolü</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
    <message>
        <source>Z向校准</source>
        <translation>Z kalibrasyonu</translation>
    </message>
    <message>
        <source>左校准</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>右校准</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>高度校准</source>
        <translation>Yükseklik</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Hızlar</translation>
    </message>
    <message>
        <source>Y-手动速度</source>
        <translation>Y elle hız</translation>
    </message>
    <message>
        <source>X-手动速度</source>
        <translation>X elle hız</translation>
    </message>
    <message>
        <source>X-快进速度</source>
        <translation>X hızlı hız</translation>
    </message>
    <message>
        <source>小车方向</source>
        <translation>Taşıyıcı yönü</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>正向</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>闪喷位置</source>
        <translation>Püskürtme konumu</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>左边</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>右边</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>LED灯类型</source>
        <translation>LED lamba türü</translation>
    </message>
    <message>
        <source>普通LED灯</source>
        <translation>Normal LED lamba</translation>
    </message>
    <message>
        <source>单段可控GD4</source>
        <translation>Tek kademe GD4</translation>
    </message>
    <message>
        <source>双段可控GD8</source>
        <translation>Çift kademe GD8</translation>
    </message>
    <message>
        <source>单段可控GD8</source>
        <translation>Tek kademe GD8</translation>
    </message>
    <message>
        <source>Y方向(手动)</source>
        <translation>Y yönü (elle)</translation>
    </message>
    <message>
        <source>Y方向(步进)</source>
        <translation>Y yönü (besleme)</translation>
    </message>
    <message>
        <source>墨水测试模式</source>
        <translation>Mürekkep test modu</translation>
    </message>
    <message>
        <source>步进间隔</source>
        <translation>Besleme aralığı</translation>
    </message>
    <message>
        <source>步进长度(mm)</source>
        <translation>Besleme uzunluğu (mm)</translation>
    </message>
    <message>
        <source>是否支持双工位</source>
        <translation>İki istasyon</translation>
    </message>
    <message>
        <source>理光喷头孔位补偿</source>
        <translation>Ricoh meme kaydırma</translation>
    </message>
    <message>
        <source>缺料报警</source>
        <translation>Malzeme alarmı</translation>
    </message>
    <message>
        <source>废液灌报警</source>
        <translation>Atık tankı alarmı</translation>
    </message>
    <message>
        <source>全速CPU模式</source>
        <translation>Tam hız CPU modu</translation>
    </message>
    <message>
        <source>缺墨暂停打印</source>
        <translation>Mürekkep bitince duraklat</translation>
    </message>
    <message>
        <source>门开关报警</source>
        <translation>Kapı alarmı</translation>
    </message>
    <message>
        <source>X轴光幕报警</source>
        <translation>X ışık perdesi alarmı</translation>
    </message>
    <message>
        <source>硬件烧写</source>
        <translation>Donanım yazılımı güncelleme</translation>
    </message>
    <message>
        <source>小车最低高度限制(仅TVQ)</source>
        <translation>Taşıyıcı en düşük yükseklik (yalnız TVQ)</translation>
    </message>
    <message>
        <source>设置高度</source>
        <translation>Yüksekliği ayarla</translation>
    </message>
    <message>
        <source>左补偿</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>右补偿</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>前补偿</source>
        <translation>Ön</translation>
    </message>
    <message>
        <source>后补偿</source>
        <translation>Arka</translation>
    </message>
    <message>
        <source>Z(横梁)</source>
        <translation>Z (kiriş)</translation>
    </message>
    <message>
        <source>上补偿</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>下补偿</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>Z(小车)</source>
        <translation>Z (taşıyıcı)</translation>
    </message>
    <message>
        <source>X脉冲当量</source>
        <translation>X mm/darbe</translation>
    </message>
    <message>
        <source>Y脉冲当量</source>
        <translation>Y mm/darbe</translation>
    </message>
    <message>
        <source>横梁脉冲当量</source>
        <translation>Kiriş mm/darbe</translation>
    </message>
    <message>
        <source>小车脉冲当量</source>
        <translation>Taşıyıcı mm/darbe</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>硬件程序升级</source>
        <translation>Donanım yazılımı güncelleme</translation>
    </message>
    <message>
        <source>PCIE卡</source>
        <translation>PCIe kartı</translation>
    </message>
    <message>
        <source>运动控制板</source>
        <translation>Hareket kartı</translation>
    </message>
    <message>
        <source>供墨板</source>
        <translation>Mürekkep besleme kartı</translation>
    </message>
    <message>
        <source>小车板</source>
        <translation>Taşıyıcı kartı</translation>
    </message>
    <message>
        <source>按键板</source>
        <translation>Tuş kartı</translation>
    </message>
    <message>
        <source>纠偏板</source>
        <translation>Hizalama kartı</translation>
    </message>
    <message>
        <source>PCIE卡点火</source>
        <translation>PCIe kartı ateşleme</translation>
    </message>
    <message>
        <source>PCIE卡路由</source>
        <translation>PCIe kartı yönlendirici</translation>
    </message>
    <message>
        <source>喷头驱动板</source>
        <translation>Kafa sürücü kartı</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Gönder</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>注意:请在机器空闲状态下进行升级操作</source>
        <translation>Not: güncellemeyi yalnızca makine boştayken yapın</translation>
    </message>
</context>
<context>
    <name>CVoltageSettingNew</name>
    <message>
        <source>设置</source>
        <translation>Ayarla</translation>
    </message>
</context>
<context>
    <name>CVoltageSetCrl</name>
    <message>
        <source>电压设置</source>
        <translation>Voltaj Ayarı</translation>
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
    <name>CRicohWaveSettingDlg</name>
    <message>
        <source>理光喷头波形设置</source>
        <translation>Ricoh Kafa Dalga Formu Ayarı</translation>
    </message>
    <message>
        <source>波形%1</source>
        <translation>Dalga %1</translation>
    </message>
    <message>
        <source>时间(us)</source>
        <translation>Süre(us)</translation>
    </message>
    <message>
        <source>电压</source>
        <translation>Voltaj</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Kafa No.</translation>
    </message>
    <message>
        <source>子通道</source>
        <translation>Alt Kanal</translation>
    </message>
    <message>
        <source>平台电压</source>
        <translation>Platform Voltajı</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>Başlangıç Süresi</translation>
    </message>
    <message>
        <source>灰度级别</source>
        <translation>Gri Seviyesi</translation>
    </message>
    <message>
        <source>波形标志</source>
        <translation>Dalga İşareti</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>正式</source>
        <translation>Resmi</translation>
    </message>
    <message>
        <source>生成波形</source>
        <translation>Dalga Oluştur</translation>
    </message>
    <message>
        <source>获取波形</source>
        <translation>Dalgayı Al</translation>
    </message>
    <message>
        <source>发送波形</source>
        <translation>Dalgayı Gönder</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Veri İçe Aktar</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Veriyi Kaydet</translation>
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
        <source>波形显示</source>
        <translation>Dalga Görünümü</translation>
    </message>
    <message>
        <source>文件 (*.csv)</source>
        <translation>Dosyalar (*.csv)</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>对比文件</source>
        <translation>Dosyayı Karşılaştır</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Gönder</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Geri Oku</translation>
    </message>
    <message>
        <source>波形文件</source>
        <translation>Dalga Dosyası</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Kafa No.</translation>
    </message>
    <message>
        <source>喷头通道</source>
        <translation>Kafa Kanalı</translation>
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
    <name>CXaar382CommandDlg</name>
    <message>
        <source>Xaar382喷头控制</source>
        <translation>Xaar382 Kafa Kontrolü</translation>
    </message>
    <message>
        <source>喷头信息</source>
        <translation>Kafa Bilgisi</translation>
    </message>
    <message>
        <source>喷头地址</source>
        <translation>Kafa Adresi</translation>
    </message>
    <message>
        <source>BANK模式</source>
        <translation>Bank Modu</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>喷头通道</source>
        <translation>Kafa Kanalı</translation>
    </message>
    <message>
        <source>Vtrim调节</source>
        <translation>Vtrim Ayarı</translation>
    </message>
    <message>
        <source>波形选择</source>
        <translation>Dalga Seçimi</translation>
    </message>
    <message>
        <source>Bank模式</source>
        <translation>Bank Modu</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>CRipSetDlg</name>
    <message>
        <source>打印设置</source>
        <translation>Baskı Ayarları</translation>
    </message>
    <message>
        <source>注意：请在打印之前检查小车是否已经移动到合适的位置上!</source>
        <translation>Dikkat: Baskıdan önce taşıyıcının uygun konuma geldiğini kontrol edin!</translation>
    </message>
    <message>
        <source>尺寸(毫米)</source>
        <translation>Boyut (mm)</translation>
    </message>
    <message>
        <source>文件分辨率</source>
        <translation>Dosya çözünürlüğü</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Renkler</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Baskı modu</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Hız</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>确定打印后，跳白打印功能将被自动取消</source>
        <translation>Baskı onaylandığında beyaz atlama otomatik olarak kapatılır</translation>
    </message>
    <message>
        <source>打印队列作业在等待：请先关闭打开的窗口，然后在“打印设置”窗口中确认该作业。</source>
        <translation>Bir yazdırma kuyruğu işi bekliyor: açık pencereyi kapatın, sonra işi “Baskı Ayarları” penceresinde onaylayın.</translation>
    </message>
    <message>
        <source>“取消”也会打印此作业：按当前使用的设置，而不是上面的选择。</source>
        <translation>İptal de bu işi basar: yukarıdaki seçimlerle değil, kullanılan ayarlarla.</translation>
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
