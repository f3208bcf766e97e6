<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Why a print-queue job did not print whole, as the operator reads it in the main window's print status field (the print queue reads the English of engine/DriverJobReason.cpp), and why a print of a task cannot be printed, as its box tells it. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DriverJobReason</name>
    <message>
        <source>打印队列作业：%1</source>
        <translation>driver job: %1</translation>
    </message>
    <message>
        <source>Stelmar程序正在关闭</source>
        <translation>the Stelmar program is closing</translation>
    </message>
    <message>
        <source>无法打开插件的共享内存（%1）</source>
        <translation>the plug-in's shared memory cannot be opened (%1)</translation>
    </message>
    <message>
        <source>第一个数据块只有%1字节，少于48字节的作业头</source>
        <translation>the first block holds %1 bytes, fewer than its 48-byte header</translation>
    </message>
    <message>
        <source>作业头的颜色平面数为%1，不在1到8之间</source>
        <translation>the job's header gives %1 planes, not 1 to 8</translation>
    </message>
    <message>
        <source>作业头的每点位数为%1，不是1或2</source>
        <translation>the job's header gives %1 bits per dot, not 1 or 2</translation>
    </message>
    <message>
        <source>作业头的每行每平面字节数为%1，不大于0</source>
        <translation>the job's header gives %1 bytes per row and plane, not above 0</translation>
    </message>
    <message>
        <source>作业头的行数为%1，不大于0</source>
        <translation>the job's header gives %1 rows, not above 0</translation>
    </message>
    <message>
        <source>作业头的使用宽度为%1，小于0</source>
        <translation>the job's header gives a used width of %1, below 0</translation>
    </message>
    <message>
        <source>作业头给出的数据量（%1个平面×行数×每行字节数）超出64位</source>
        <translation>the job's header gives more data than 64 bits can count (%1 planes x rows x bytes per row)</translation>
    </message>
    <message>
        <source>作业头之前数据已结束</source>
        <translation>the data ended before the job's header</translation>
    </message>
    <message>
        <source>%1字节的行放不进行缓冲区</source>
        <translation>rows of %1 bytes do not fit the line buffers</translation>
    </message>
    <message>
        <source>没有足够的内存用于行缓冲区</source>
        <translation>no memory for the line buffers</translation>
    </message>
    <message>
        <source>本作业开始之前来了新作业</source>
        <translation>a new job came before this one started</translation>
    </message>
    <message>
        <source>作业开始之前其数据已结束</source>
        <translation>the job's data ended before it started</translation>
    </message>
    <message>
        <source>开始之前已取消</source>
        <translation>cancelled before it started</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业</source>
        <translation>the print start refused the job</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业：%1</source>
        <translation>the print start refused the job: %1</translation>
    </message>
    <message>
        <source>打印启动拒绝了该作业（机器状态为“%1”）</source>
        <translation>the print start refused the job (the machine is "%1")</translation>
    </message>
    <message>
        <source>作业未通过打印启动的检查</source>
        <translation>the job did not pass the print start's checks</translation>
    </message>
    <message>
        <source>驱动打印未启动</source>
        <translation>the driver print did not start</translation>
    </message>
    <message>
        <source>无法为该作业的打印方式建立任务</source>
        <translation>no task can be made for the job's print type</translation>
    </message>
    <message>
        <source>无法建立打印作业</source>
        <translation>the print job could not be made</translation>
    </message>
    <message>
        <source>没有可打印的驱动任务</source>
        <translation>there is no driver task to print</translation>
    </message>
    <message>
        <source>驱动作业的数据未到达</source>
        <translation>the driver job's data did not arrive</translation>
    </message>
    <message>
        <source>驱动作业没有可打印的PASS</source>
        <translation>the driver job has no pass to print</translation>
    </message>
    <message>
        <source>已取消；%1</source>
        <translation>cancelled; %1</translation>
    </message>
    <message>
        <source>打印在结束之前停止；%1</source>
        <translation>the print stopped before its end; %1</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>数据在%2行中的%1行之后结束；页面其余部分为空白</source>
        <translation>the data ended after %1 of %2 rows; the rest of the page is blank</translation>
    </message>
    <message>
        <source>打印未运行</source>
        <translation>the print did not run</translation>
    </message>
    <message>
        <source>板卡未打印其任何部分</source>
        <translation>the board printed none of it</translation>
    </message>
    <message>
        <source>板卡打印了%2个PASS中的%1个（%3 %）</source>
        <translation>the board printed %1 of %2 passes (%3 %)</translation>
    </message>
    <message>
        <source>板卡打印了%2行中的%1行（%3 %）</source>
        <translation>the board printed %1 of %2 rows (%3 %)</translation>
    </message>
    <message>
        <source>RIP文件“%1”：%2</source>
        <translation>RIP file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>作业头给出的每行为%1字节，多于文件的%2个光栅字节</source>
        <translation>the job's header gives rows of %1 bytes, more than the file's %2 raster bytes</translation>
    </message>
    <message>
        <source>作业头的分辨率为%1 x %2 dpi，不大于0</source>
        <translation>the job's header gives a resolution of %1 x %2 dpi, not above 0</translation>
    </message>
    <message>
        <source>每个PASS的喷头行数（%1）不足以打印%2个PASS</source>
        <translation>the head rows of a pass (%1) are too few for %2 passes</translation>
    </message>
    <message>
        <source>该作业无法打印：%1。</source>
        <translation>The job cannot be printed: %1.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>程序无权读取该文件</source>
        <translation>the program may not read it</translation>
    </message>
    <message>
        <source>无法打开（系统错误%1）</source>
        <translation>it cannot be opened (system error %1)</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>要并排读取%1个文件，只能读取1到8个</source>
        <translation>%1 files are to be read side by side, 1 to 8 can be</translation>
    </message>
    <message>
        <source>其颜色平面数%1与第一个文件的%2不同</source>
        <translation>its %1 planes differ from the first file's %2</translation>
    </message>
    <message>
        <source>其每行每平面字节数%1与第一个文件的%2不同</source>
        <translation>its %1 bytes per row and plane differ from the first file's %2</translation>
    </message>
    <message>
        <source>组合任务“%1”：%2</source>
        <translation>group task &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>没有成员文件</source>
        <translation>it has no member files</translation>
    </message>
    <message>
        <source>没有可打印的任务</source>
        <translation>there is no task to print</translation>
    </message>
    <message>
        <source>任务的来源不是RIP文件</source>
        <translation>the task's source is not a RIP file</translation>
    </message>
    <message>
        <source>白色排布没有留下可步进的行</source>
        <translation>the white layout leaves no rows to step</translation>
    </message>
    <message>
        <source>作业没有可打印的PASS</source>
        <translation>the job has no pass to print</translation>
    </message>
</context>
</TS>
