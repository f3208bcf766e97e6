<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the production statistics page and the special jobs' dialogs. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>4165</source>
        <translation>Seçilen dosyalar bu baskı moduyla kullanılamaz</translation>
    </message>
    <message>
        <source>62001</source>
        <translation>Katman</translation>
    </message>
    <message>
        <source>62002</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>62003</source>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>62005</source>
        <translation>Geçiş yumuşatma</translation>
    </message>
    <message>
        <source>62006</source>
        <translation>Yumuşatma satırları</translation>
    </message>
    <message>
        <source>62007</source>
        <translation>Besleme yönü</translation>
    </message>
    <message>
        <source>62008</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>62009</source>
        <translation>Geri</translation>
    </message>
    <message>
        <source>62010</source>
        <translation>Bu sete geçilsin mi?</translation>
    </message>
    <message>
        <source>62013</source>
        <translation>Lamba</translation>
    </message>
    <message>
        <source>62014</source>
        <translation>Yarı açık</translation>
    </message>
    <message>
        <source>62015</source>
        <translation>Tam açık</translation>
    </message>
    <message>
        <source>62016</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>62017</source>
        <translation>Yarı açık (ön)</translation>
    </message>
    <message>
        <source>62018</source>
        <translation>Tek yön tam açık</translation>
    </message>
    <message>
        <source>62020</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>62021</source>
        <translation>Hayır</translation>
    </message>
</context>
<context>
    <name>COutputDialog</name>
    <message>
        <source>产量统计</source>
        <translation>Üretim istatistikleri</translation>
    </message>
    <message>
        <source>今日产量:</source>
        <translation>Bugünkü üretim:</translation>
    </message>
    <message>
        <source>单位: 平方米</source>
        <translation>Birim: metrekare</translation>
    </message>
    <message>
        <source>历史文件中有 %1 行无法读取,已略过。</source>
        <translation>Geçmiş dosyalarındaki %1 satır okunamadı ve atlandı.</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Yıl</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Ay</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Sorgula</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Geri</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>剪切</source>
        <translation>Kes</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Tüm görüntü</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>裁切打印</source>
        <translation>Kesit baskı</translation>
    </message>
</context>
<context>
    <name>CSetupCWKWC</name>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>多层打印设置</source>
        <translation>İki katmanlı baskı ayarı</translation>
    </message>
    <message>
        <source>底层图像</source>
        <translation>Alt katman</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>顶层图像</source>
        <translation>Üst katman</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>色块宽度:</source>
        <translation>Blok genişliği:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>校准区域</source>
        <translation>Kalibrasyon bölgesi</translation>
    </message>
    <message>
        <source>数量:</source>
        <translation>Adet:</translation>
    </message>
    <message>
        <source>生成文件</source>
        <translation>Dosyaları oluştur</translation>
    </message>
    <message>
        <source>立即生成...</source>
        <translation>Şimdi oluştur...</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Yükseklik:</translation>
    </message>
    <message>
        <source>输入:</source>
        <translation>Girdi:</translation>
    </message>
    <message>
        <source>双面打印设置</source>
        <translation>Çift taraflı baskı ayarı</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>CDbPrintingAdjust</name>
    <message>
        <source>L/R 旋转 (mm)</source>
        <translation>Sol/Sağ döndürme (mm)</translation>
    </message>
    <message>
        <source>L/R 移动状态:</source>
        <translation>Sol/Sağ durumu:</translation>
    </message>
    <message>
        <source>X/Y 移动 (mm)</source>
        <translation>X/Y kaydırma (mm)</translation>
    </message>
    <message>
        <source>X/Y 移动状态:</source>
        <translation>X/Y durumu:</translation>
    </message>
    <message>
        <source>变化尺度</source>
        <translation>Adım</translation>
    </message>
    <message>
        <source>右侧向上(逆时针):</source>
        <translation>Sağ taraf yukarı (saat yönü tersine):</translation>
    </message>
    <message>
        <source>左侧向上(顺时针):</source>
        <translation>Sol taraf yukarı (saat yönünde):</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Uygula</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Çıkış</translation>
    </message>
</context>
<context>
    <name>CDialogLaminationPrint</name>
    <message>
        <source>任务信息</source>
        <translation>Görev bilgisi</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>分层打印</source>
        <translation>Katmanlı baskı</translation>
    </message>
    <message>
        <source>分层打印中:</source>
        <translation>Katmanlı baskı sürüyor:</translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation>Çözünürlük:</translation>
    </message>
    <message>
        <source>取消打印</source>
        <translation>Baskıyı iptal et</translation>
    </message>
    <message>
        <source>取消本层</source>
        <translation>Bu katmanı iptal et</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Yazdır</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Duraklat</translation>
    </message>
    <message>
        <source>水平份数:</source>
        <translation>Yatay kopya:</translation>
    </message>
    <message>
        <source>灰度:</source>
        <translation>Gri seviyesi:</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>Durum:</translation>
    </message>
    <message>
        <source>竖直份数:</source>
        <translation>Dikey kopya:</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Devam</translation>
    </message>
    <message>
        <source>镜像模式:</source>
        <translation>Ayna:</translation>
    </message>
    <message>
        <source>预设方案</source>
        <translation>Ön ayarlar</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Renkler:</translation>
    </message>
</context>
<context>
    <name>CMultipleTaskDlg</name>
    <message>
        <source>列表任务</source>
        <translation>Grup görevi</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Yukarı taşı</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Aşağı taşı</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Kaydet</translation>
    </message>
</context>
</TS>
