<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Why a print-queue job did not print whole, as the operator reads it in the main window's print status field (the print queue reads the English of engine/DriverJobReason.cpp), and why a print of a task cannot be printed, as its box tells it. -->
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>DriverJobReason</name>
    <message>
        <source>打印队列作业：%1</source>
        <translation>kuyruk işi: %1</translation>
    </message>
    <message>
        <source>Stelmar程序正在关闭</source>
        <translation>Stelmar programı kapanıyor</translation>
    </message>
    <message>
        <source>无法打开插件的共享内存（%1）</source>
        <translation>eklentinin paylaşılan belleği açılamıyor (%1)</translation>
    </message>
    <message>
        <source>第一个数据块只有%1字节，少于48字节的作业头</source>
        <translation>ilk blokta %1 bayt var, 48 baytlık iş başlığından az</translation>
    </message>
    <message>
        <source>作业头的颜色平面数为%1，不在1到8之间</source>
        <translation>iş başlığı %1 düzlem veriyor; 1 ile 8 arasında değil</translation>
    </message>
    <message>
        <source>作业头的每点位数为%1，不是1或2</source>
        <translation>iş başlığı nokta başına %1 bit veriyor; 1 veya 2 değil</translation>
    </message>
    <message>
        <source>作业头的每行每平面字节数为%1，不大于0</source>
        <translation>iş başlığı satır ve düzlem başına %1 bayt veriyor; 0'dan büyük değil</translation>
    </message>
    <message>
        <source>作业头的行数为%1，不大于0</source>
        <translation>iş başlığı %1 satır veriyor; 0'dan büyük değil</translation>
    </message>
    <message>
        <source>作业头的使用宽度为%1，小于0</source>
        <translation>iş başlığı kullanılan genişliği %1 veriyor; 0'dan küçük</translation>
    </message>
    <message>
        <source>作业头给出的数据量（%1个平面×行数×每行字节数）超出64位</source>
        <translation>iş başlığı 64 bitin sayabileceğinden fazla veri veriyor (%1 düzlem x satır x satır başına bayt)</translation>
    </message>
    <message>
        <source>作业头之前数据已结束</source>
        <translation>veri, iş başlığından önce bitti</translation>
    </message>
    <message>
        <source>%1字节的行放不进行缓冲区</source>
        <translation>%1 baytlık satırlar satır arabelleklerine sığmıyor</translation>
    </message>
    <message>
        <source>没有足够的内存用于行缓冲区</source>
        <translation>satır arabellekleri için bellek yok</translation>
    </message>
    <message>
        <source>本作业开始之前来了新作业</source>
        <translation>bu iş başlamadan önce yeni bir iş geldi</translation>
    </message>
    <message>
        <source>作业开始之前其数据已结束</source>
        <translation>işin verisi, iş başlamadan önce bitti</translation>
    </message>
    <message>
        <source>开始之前已取消</source>
        <translation>başlamadan önce iptal edildi</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业</source>
        <translation>yazdırma başlatma işi reddetti</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业：%1</source>
        <translation>yazdırma başlatma işi reddetti: %1</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业（机器状态为“%1”）</source>
        <translation>yazdırma başlatma işi reddetti (makine "%1" durumunda)</translation>
    </message>
    <message>
        <source>作业未通过打印启动的检查</source>
        <translation>iş, yazdırma başlatmanın denetimlerinden geçmedi</translation>
    </message>
    <message>
        <source>驱动打印未启动</source>
        <translation>sürücü baskısı başlamadı</translation>
    </message>
    <message>
        <source>无法为该作业的打印方式建立任务</source>
        <translation>işin baskı türü için görev oluşturulamıyor</translation>
    </message>
    <message>
        <source>无法建立打印作业</source>
        <translation>baskı işi oluşturulamadı</translation>
    </message>
    <message>
        <source>没有可打印的驱动任务</source>
        <translation>basılacak sürücü görevi yok</translation>
    </message>
    <message>
        <source>驱动作业的数据未到达</source>
        <translation>sürücü işinin verisi gelmedi</translation>
    </message>
    <message>
        <source>驱动作业没有可打印的PASS</source>
        <translation>sürücü işinde basılacak geçiş yok</translation>
    </message>
    <message>
        <source>已取消；%1</source>
        <translation>iptal edildi; %1</translation>
    </message>
    <message>
        <source>打印在结束之前停止；%1</source>
        <translation>baskı sonuna varmadan durdu; %1</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>数据在%2行中的%1行之后结束；页面其余部分为空白</source>
        <translation>veri %2 satırın %1 satırından sonra bitti; sayfanın kalanı boş</translation>
    </message>
    <message>
        <source>打印未运行</source>
        <translation>baskı çalışmadı</translation>
    </message>
    <message>
        <source>板卡未打印其任何部分</source>
        <translation>kart hiçbir kısmını basmadı</translation>
    </message>
    <message>
        <source>板卡打印了%2个PASS中的%1个（%3 %）</source>
        <translation>kart %2 geçişin %1 tanesini bastı (%3 %)</translation>
    </message>
    <message>
        <source>板卡打印了%2行中的%1行（%3 %）</source>
        <translation>kart %2 satırın %1 tanesini bastı (%3 %)</translation>
    </message>
    <message>
        <source>RIP文件“%1”：%2</source>
        <translation>RIP dosyası &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>作业头给出的每行为%1字节，多于文件的%2个光栅字节</source>
        <translation>iş başlığı %1 baytlık satırlar veriyor; dosyanın %2 raster baytından fazla</translation>
    </message>
    <message>
        <source>作业头的分辨率为%1 x %2 dpi，不大于0</source>
        <translation>iş başlığı %1 x %2 dpi çözünürlük veriyor; 0'dan büyük değil</translation>
    </message>
    <message>
        <source>每个PASS的喷头行数（%1）不足以打印%2个PASS</source>
        <translation>bir geçişin kafa satırları (%1) %2 geçiş için çok az</translation>
    </message>
    <message>
        <source>该作业无法打印：%1。</source>
        <translation>İş basılamıyor: %1.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>dosya yok</translation>
    </message>
    <message>
        <source>程序无权读取该文件</source>
        <translation>programın onu okuma izni yok</translation>
    </message>
    <message>
        <source>无法打开（系统错误%1）</source>
        <translation>açılamıyor (sistem hatası %1)</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>normal bir dosya değil</translation>
    </message>
    <message>
        <source>要并排读取%1个文件，只能读取1到8个</source>
        <translation>yan yana %1 dosya okunacak; 1 ile 8 arası okunabilir</translation>
    </message>
    <message>
        <source>其颜色平面数%1与第一个文件的%2不同</source>
        <translation>%1 renk düzlemi ilk dosyanınkinden (%2) farklı</translation>
    </message>
    <message>
        <source>其每行每平面字节数%1与第一个文件的%2不同</source>
        <translation>satır ve düzlem başına %1 baytı ilk dosyanınkinden (%2) farklı</translation>
    </message>
    <message>
        <source>组合任务“%1”：%2</source>
        <translation>grup görevi &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>没有成员文件</source>
        <translation>üye dosyası yok</translation>
    </message>
    <message>
        <source>没有可打印的任务</source>
        <translation>basılacak görev yok</translation>
    </message>
    <message>
        <source>任务的来源不是RIP文件</source>
        <translation>görevin kaynağı bir RIP dosyası değil</translation>
    </message>
    <message>
        <source>白色排布没有留下可步进的行</source>
        <translation>beyaz düzeni adımlanacak satır bırakmıyor</translation>
    </message>
    <message>
        <source>作业没有可打印的PASS</source>
        <translation>işin basılacak geçişi yok</translation>
    </message>
</context>
</TS>
