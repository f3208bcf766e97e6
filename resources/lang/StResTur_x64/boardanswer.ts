<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Turkish texts of a board that does not answer: the status bar's word on it, the close at the flash position. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62640</source>
        <translation>Kart yanıt vermiyor: programın sorguları yanıtsız kaldı. Kart yeniden yanıt verince bu uyarı kaybolur.</translation>
    </message>
    <message>
        <source>62641</source>
        <translation>Kart püskürtme konumundan geri dönüşü yanıtlamadı: durum “Püskürtme” olarak kalır; kart yeniden yanıt verince geri dönüş tekrar gönderilir.</translation>
    </message>
    <message>
        <source>62680</source>
        <translation>Kart püskürtmeyi yanıtlamadı: durum “Püskürtme” olarak kalır; kart yeniden yanıt verince püskürtme tekrar gönderilir.</translation>
    </message>
    <message>
        <source>62681</source>
        <translation>Kart nemlendirmeyi yanıtlamadı: durum “Nemlendirme” olarak kalır; kart yeniden yanıt verince nemlendirme tekrar gönderilir.</translation>
    </message>
    <message>
        <source>62800</source>
        <translation>Makine çevrimdışı oldu: döngüsel baskı durdu.</translation>
    </message>
    <message>
        <source>62801</source>
        <translation>Makine çevrimdışı oldu: katmanlı baskı durdu.</translation>
    </message>
    <message>
        <source>62810</source>
        <translation>Kart mürekkep basma adımının bittiğini bildirmedi: adım tekrar gönderilmez; kart yeniden yanıt verip yine bildirmezse mürekkep basma sona erer.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>正在闪喷：请等小车到达闪喷位置后选择“清洗 &gt; 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。主板一直不应答时，请选择“打印 &gt; 复位”。</source>
        <translation>Püskürtme: taşıyıcı püskürtme konumuna varınca Temizlik &gt; Geri dön (Ctrl+B) seçin; durum “Hazır” olunca programı kapatın. Kart hiç yanıt vermezse Baskı &gt; Sıfırla seçin.</translation>
    </message>
    <message>
        <source>小车停在闪喷位置：请先选择“清洗 &gt; 返回”（Ctrl+B），状态显示“就绪”后再退出本程序。</source>
        <translation>Taşıyıcı püskürtme konumunda: önce Temizlik &gt; Geri dön (Ctrl+B) seçin, durum “Hazır” olunca programı kapatın.</translation>
    </message>
    <message>
        <source>小车正在从闪喷位置返回：请等状态显示“就绪”后再退出本程序。主板未回复返回时，程序在主板再次应答后重新发送返回；主板一直不应答时，请选择“打印 &gt; 复位”。</source>
        <translation>Taşıyıcı püskürtme konumundan geri dönüyor: durum “Hazır” olunca programı kapatın. Kart geri dönüşü yanıtlamadıysa program, kart yeniden yanıt verince geri dönüşü tekrar gönderir; kart hiç yanıt vermezse Baskı &gt; Sıfırla seçin.</translation>
    </message>
</context>
</TS>
