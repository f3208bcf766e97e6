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
        <source>11</source>
        <translation>UV lamba durumu okunamadı</translation>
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
        <source>4201</source>
        <translation>Boşluk atlama hesaplanıyor</translation>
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
        <source>61713</source>
        <translation>Lütfen bir sayı girin.</translation>
    </message>
    <message>
        <source>62303</source>
        <translation>Mürekkep az, yine de yazdırılsın mı?</translation>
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
    <name>platform::qt::PropertySheet</name>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>应用(&amp;A)</source>
        <translation>&amp;Uygula</translation>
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
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
</TS>
