<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts the program once wrote in the code (in Chinese or English only, or chose between the two): the alarms, refusals, questions and results of its message boxes, tooltips, the cleaning option dialog and the other captions made in the code. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>62520</source>
        <translation>Waste Liquid Tank is Full!</translation>
    </message>
    <message>
        <source>62521</source>
        <translation>Main ink pump overtime </translation>
    </message>
    <message>
        <source>62522</source>
        <translation>Secondary ink pump overtime </translation>
    </message>
    <message>
        <source>62523</source>
        <translation>Temperature Sensor Open Circuit </translation>
    </message>
    <message>
        <source>62524</source>
        <translation>Temperature Sensor Short Circuit</translation>
    </message>
    <message>
        <source>62525</source>
        <translation>This parameter is valid when printing mesh cloth for TVQ machine!</translation>
    </message>
    <message>
        <source>62526</source>
        <translation>This parameter is set by Vorn debugging personnel. Users are not allowed to set this parameter at will. Incorrect parameters may cause damage to UV lamps and nozzles！</translation>
    </message>
    <message>
        <source>62530</source>
        <translation>Invalid operation!</translation>
    </message>
    <message>
        <source>62531</source>
        <translation>Time out!</translation>
    </message>
    <message>
        <source>62532</source>
        <translation>Detect error!</translation>
    </message>
    <message>
        <source>62533</source>
        <translation>Invalid name!</translation>
    </message>
    <message>
        <source>62534</source>
        <translation>TaskView SetupColWidth() Error! 
</translation>
    </message>
    <message>
        <source>62535</source>
        <translation>Open file error: %1!</translation>
    </message>
</context>
<context>
    <name>CPrintSetupPro</name>
    <message>
        <source>抬高</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>降低</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Auto detect height</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>剪切信息错误</source>
        <translation>Cut info is wrong</translation>
    </message>
    <message>
        <source>不支持白色打底及反向的多份剪切打印</source>
        <translation>White back and Reverse with muti cut copies is not support</translation>
    </message>
    <message>
        <source>未裁切
水平份数:%1
竖直份数:%2
</source>
        <translation>No Cut Info
HoriCopies:%1
VertiCopies:%2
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
        <translation>CutSize(mm)
Width:%1
Height:%2
HoriCopies:%3
VertiCopies:%4
TotalWidth:%5
TotalHeight:%6</translation>
    </message>
</context>
<context>
    <name>CDlgStepFeatherLineSetup</name>
    <message>
        <source>输入超出范围</source>
        <translation>Input beyond range</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>是否将 %1 的数据保存到 %2?</source>
        <translation>if use %1 data replace %2?</translation>
    </message>
</context>
<context>
    <name>AlarmTexts</name>
    <message>
        <source>ECP板超时！</source>
        <translation>ECP board timeout!</translation>
    </message>
    <message>
        <source>X电机伺服报警！</source>
        <translation>X motor servo alarm!</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>版本 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>%1 应用程序</source>
        <translation>%1 application</translation>
    </message>
</context>
<context>
    <name>CDbPrintingAdjust</name>
    <message>
        <source>调整</source>
        <translation>Adjust</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>正在生成prt文件... %1%</source>
        <translation>Creating prt files ... %1%</translation>
    </message>
    <message>
        <source>正在生成正面prt文件... %1%</source>
        <translation>Creating front prt file ... %1%</translation>
    </message>
    <message>
        <source>正在生成背面prt文件... %1%</source>
        <translation>Creating Rear prt file ... %1%</translation>
    </message>
    <message>
        <source>未能生成双面打印文件。</source>
        <translation>The double-sided files were not created.</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Fast</translation>
    </message>
</context>
<context>
    <name>CTestVertDlg</name>
    <message>
        <source>慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Fast</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>无图像</source>
        <translation>no Image</translation>
    </message>
</context>
<context>
    <name>CDialogMaskProject</name>
    <message>
        <source>最大:%1</source>
        <translation>Max:%1</translation>
    </message>
    <message>
        <source>最多保留 %1 个预设：请先删除一个再添加。</source>
        <translation>At most %1 presets are kept: remove one before adding another.</translation>
    </message>
    <message>
        <source>名称已存在！</source>
        <translation>Name already exist!</translation>
    </message>
</context>
<context>
    <name>CPrintSettingCommon</name>
    <message>
        <source>(最大:%1)</source>
        <translation>(Max:%1)</translation>
    </message>
</context>
<context>
    <name>CDlgSetupProTab</name>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>Control</translation>
    </message>
</context>
<context>
    <name>CDlgStepForWholeFlat</name>
    <message>
        <source>步进</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>数值(mm)</source>
        <translation>Value(mm)</translation>
    </message>
</context>
<context>
    <name>CDlgVoltKM1024i</name>
    <message>
        <source>C.V. 值</source>
        <translation>C.V. value</translation>
    </message>
    <message>
        <source>电压超出范围(0-25.5V)！</source>
        <translation>Voltage out of range (0-25.5V)!</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>对话框</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>波形文件错误：%1！</source>
        <translation>Wrong wave file: %1!</translation>
    </message>
    <message>
        <source>喷头:%1 通道:%2 代码:%3</source>
        <translation>Head:%1 Channel:%2 Code:%3</translation>
    </message>
    <message>
        <source> 错误！</source>
        <translation> Error!</translation>
    </message>
    <message>
        <source> 成功！</source>
        <translation> Success!</translation>
    </message>
    <message>
        <source>未收到！</source>
        <translation>No receive!</translation>
    </message>
    <message>
        <source>波形相同！
</source>
        <translation>Waves are the same!
</translation>
    </message>
    <message>
        <source>波形不同！
</source>
        <translation>Waves are different!
</translation>
    </message>
    <message>
        <source>喷头:%1 通道:%2 已接收！
是否保存？</source>
        <translation>Head:%1 Channel:%2 recevie! 
Save it?</translation>
    </message>
    <message>
        <source>文件错误！</source>
        <translation>Wrong File!</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>请先结束当前工作任务再退出本程序：请等当前工作结束、状态显示“就绪”后再退出。主板一直不应答时，请选择“打印 &gt; 复位”（Ctrl+R）。</source>
        <translation>Please close current operation first: wait until it ends and the state reads “Ready”, then close the program. If the board never answers, choose Print &gt; Reset (Ctrl+R).</translation>
    </message>
    <message>
        <source>正在打印：请选择“打印 &gt; 取消”结束打印，或等打印结束，状态显示“就绪”后再退出本程序。</source>
        <translation>A print is under way: choose Print &gt; Cancel to end it, or let it end, and close the program once the state reads “Ready”.</translation>
    </message>
    <message>
        <source>窗口将在打开的消息被回答（或正在运行的步骤结束）后关闭。</source>
        <translation>The window closes once the open message is answered (or the running step has ended).</translation>
    </message>
    <message>
        <source>正在打印：窗口将在打印结束后关闭（选择“打印 &gt; 取消”可提前结束打印）。</source>
        <translation>A print is under way: the window closes once it has ended (Print &gt; Cancel ends it sooner).</translation>
    </message>
    <message>
        <source>窗口将在正在运行的步骤结束后关闭。</source>
        <translation>The window closes once the running step has ended.</translation>
    </message>
    <message>
        <source>上一次打印：正在执行收尾步骤</source>
        <translation>Last print: final steps running</translation>
    </message>
    <message>
        <source>双向</source>
        <translation>Bidirectional</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
</context>
<context>
    <name>CPrintSetupControl</name>
    <message>
        <source>抬高 <byte value="xd"/>按住抬高
松开停止</source>
        <translation>Up <byte value="xd"/>Hold to up
Release to stop</translation>
    </message>
    <message>
        <source>降低 <byte value="xd"/>按住降低
松开停止</source>
        <translation>Down <byte value="xd"/>Hold to down
Release to stop</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Auto detect height</translation>
    </message>
    <message>
        <source>小车高度</source>
        <translation>Carriage height</translation>
    </message>
</context>
<context>
    <name>CPurgeDlg</name>
    <message>
        <source>请稍候</source>
        <translation>Please Wait</translation>
    </message>
</context>
<context>
    <name>CRicohWaveSettingDlg</name>
    <message>
        <source>波形查询成功！</source>
        <translation>Wave query success!</translation>
    </message>
    <message>
        <source>保存文件成功</source>
        <translation>Save File Success</translation>
    </message>
    <message>
        <source>保存文件失败</source>
        <translation>Save File Failed</translation>
    </message>
    <message>
        <source>CSV文件(*.csv);;所有文件(*.*)</source>
        <translation>CSV Files(*.csv);;All Files(*.*)</translation>
    </message>
</context>
<context>
    <name>CScrapeTolvaneSetup</name>
    <message>
        <source>%1 %2（%3）超出范围 %4-%5，清洗时间未发送！</source>
        <translation>%1 %2 (%3) out of range %4-%5, timings not sent!</translation>
    </message>
    <message>
        <source>清洗选项</source>
        <translation>Cleaning option</translation>
    </message>
    <message>
        <source>模式1</source>
        <translation>Mode 1</translation>
    </message>
    <message>
        <source>模式2</source>
        <translation>Mode 2</translation>
    </message>
    <message>
        <source>模式3</source>
        <translation>Mode 3</translation>
    </message>
    <message>
        <source>清洗模式:</source>
        <translation>Clean Mode:</translation>
    </message>
    <message>
        <source>待机闪喷频率:</source>
        <translation>Flash Freq. for idle:</translation>
    </message>
    <message>
        <source>打印时闪喷频率:</source>
        <translation>Flash Freq. during printing:</translation>
    </message>
    <message>
        <source>原点清洗:</source>
        <translation>Cleaning at home:</translation>
    </message>
    <message>
        <source>打印前清洗:</source>
        <translation>Cleaning before printing:</translation>
    </message>
    <message>
        <source>打印中清洗:</source>
        <translation>Cleaning during printing:</translation>
    </message>
    <message>
        <source>清洗时闪喷:</source>
        <translation>Flash during cleaning:</translation>
    </message>
    <message>
        <source>打印后清洗:</source>
        <translation>Cleaning after printing:</translation>
    </message>
    <message>
        <source>原点闪喷:</source>
        <translation>Flash Jetting at home:</translation>
    </message>
    <message>
        <source>频率:</source>
        <translation>Freq:</translation>
    </message>
    <message>
        <source>次数:</source>
        <translation>Times:</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>导带设置</source>
        <translation>Belt setup</translation>
    </message>
    <message>
        <source>向前</source>
        <translation>Forword</translation>
    </message>
    <message>
        <source>向后</source>
        <translation>Backword</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>导带清洗(5-999 秒)</source>
        <translation>Belt washer(5-999 sec)</translation>
    </message>
    <message>
        <source>清洗开启时间:</source>
        <translation>Washer on time:</translation>
    </message>
    <message>
        <source>清洗关闭时间:</source>
        <translation>Washer off time:</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Backward</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>顶部</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>底部</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>压墨</source>
        <translation>Purge</translation>
    </message>
    <message>
        <source>刮片</source>
        <translation>Wiper</translation>
    </message>
    <message>
        <source>小车</source>
        <translation>Carriage</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>压墨错误！</source>
        <translation>Purge error!</translation>
    </message>
    <message>
        <source>  --- 未连接</source>
        <translation>  --- state unconnected</translation>
    </message>
    <message>
        <source>冲洗次数:</source>
        <translation>Flush times:</translation>
    </message>
    <message>
        <source>刮拭次数:</source>
        <translation>Wiping times:</translation>
    </message>
    <message>
        <source>喷射次数:</source>
        <translation>Spray times:</translation>
    </message>
    <message>
        <source>冲洗时间:</source>
        <translation>Flush time:</translation>
    </message>
    <message>
        <source>上升到冲洗延时:</source>
        <translation>Up to flush delay:</translation>
    </message>
    <message>
        <source>冲洗到下降延时:</source>
        <translation>Flush to down delay:</translation>
    </message>
    <message>
        <source>盖帽上升延时:</source>
        <translation>Cover up delay:</translation>
    </message>
    <message>
        <source>盖帽下降延时:</source>
        <translation>Cover down delay:</translation>
    </message>
    <message>
        <source>次</source>
        <translation>times</translation>
    </message>
    <message>
        <source>毫秒</source>
        <translation>msec</translation>
    </message>
</context>
<context>
    <name>CStelmarDoc</name>
    <message>
        <source>文件名错误或文件名过长！</source>
        <translation>File name Error or file name too long!</translation>
    </message>
    <message>
        <source>预览图无法生成</source>
        <translation>The preview picture could not be made</translation>
    </message>
    <message>
        <source>程序无权写入该文件夹</source>
        <translation>The program may not write to this folder</translation>
    </message>
    <message>
        <source>系统错误%1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>CStelmarView</name>
    <message>
        <source>压辊报警！</source>
        <translation>Press roller alarm!</translation>
    </message>
    <message>
        <source>水流报警！</source>
        <translation>Water flow alarm!</translation>
    </message>
</context>
<context>
    <name>CSystemSettingMotionControl</name>
    <message>
        <source>成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>失败！超时</source>
        <translation>Fail！Time Out</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bits</translation>
    </message>
</context>
<context>
    <name>CTaskView</name>
    <message>
        <source>不支持</source>
        <translation>Not support</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>自定义...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>介质项的传动比须在0-500之内，风机和扭矩须在0-100之内！</source>
        <translation>A media entry's gear ratio must lie within 0-500, its fans and torque within 0-100!</translation>
    </message>
    <message>
        <source>扭矩设置错误代码：0x%1</source>
        <translation>Torque set error code: 0x%1</translation>
    </message>
    <message>
        <source>扭矩设置成功！</source>
        <translation>Torque set success!</translation>
    </message>
    <message>
        <source>请添加一个新值！</source>
        <translation>Please add a new value!</translation>
    </message>
    <message>
        <source>传动比设置错误代码：0x%1</source>
        <translation>Ratio set error code: 0x%1</translation>
    </message>
    <message>
        <source>传动比设置成功！</source>
        <translation>Ratio set success!</translation>
    </message>
    <message>
        <source>删除介质？</source>
        <translation>Delete a media?</translation>
    </message>
</context>
<context>
    <name>CXaar382CommandDlg</name>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*.*)</source>
        <translation>Text Files (*.txt);;All Files (*.*)</translation>
    </message>
    <message>
        <source>波形文件传输错误！</source>
        <translation>Wave file transfer error!</translation>
    </message>
    <message>
        <source>双Bank</source>
        <translation>Dual-bank</translation>
    </message>
    <message>
        <source>单Bank</source>
        <translation>Single-bank</translation>
    </message>
</context>
<context>
    <name>CDlgCaliFile</name>
    <message>
        <source>无介质！</source>
        <translation>No media!</translation>
    </message>
    <message>
        <source>加载成功！</source>
        <translation>Load success!</translation>
    </message>
    <message>
        <source>介质为空！</source>
        <translation>Media NULL!</translation>
    </message>
    <message>
        <source>介质名称已在列表中！</source>
        <translation>Media name is already in the list!</translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Add success!</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Save success!</translation>
    </message>
    <message>
        <source>删除成功！</source>
        <translation>Delete success!</translation>
    </message>
</context>
<context>
    <name>HotFolder</name>
    <message>
        <source>自动检测打印</source>
        <translation>Auto detect print</translation>
    </message>
</context>
<context>
    <name>MachineControl</name>
    <message>
        <source>X安全光栅已触发！</source>
        <translation>X safety grating active!</translation>
    </message>
    <message>
        <source>主墨泵超时报警！
是否清除此报警并继续打印？</source>
        <translation>Main tank pump timeout alarm!
Clean this alarm and continue printing?</translation>
    </message>
    <message>
        <source>ECP板超时！</source>
        <translation>Ecp board timeout!</translation>
    </message>
</context>
<context>
    <name>PrintJobChecks</name>
    <message>
        <source>定位销正在工作！</source>
        <translation>Location pin is working!</translation>
    </message>
</context>
<context>
    <name>PrintPreparation</name>
    <message>
        <source>定位杆超时！</source>
        <translation>Location bar Time out!</translation>
    </message>
    <message>
        <source>前压杆超时！</source>
        <translation>Front bar Time out!</translation>
    </message>
    <message>
        <source>后压杆超时！</source>
        <translation>Rear bar Time out!</translation>
    </message>
</context>
<context>
    <name>PrintStart</name>
    <message>
        <source>已有打印正在启动：此请求未被接受。作业只打印一次。</source>
        <translation>A print is already being started: this request was not taken. The job prints once.</translation>
    </message>
    <message>
        <source>上一次打印仍在执行收尾步骤：此打印未启动。请在状态栏不再显示收尾步骤后重新启动。</source>
        <translation>The last print is still in its final steps: this print was not started. Start it again once the status bar no longer shows them.</translation>
    </message>
    <message>
        <source>有消息框未关闭：此打印未启动。请先回答该消息，然后重新启动打印。</source>
        <translation>A message is open: this print was not started. Answer the message, then start the print again.</translation>
    </message>
    <message>
        <source>批量打印将在上一次打印完成收尾步骤后开始。</source>
        <translation>The batch print starts once the last print has ended its final steps.</translation>
    </message>
    <message>
        <source>此打印未启动：其任务已不在任务列表中。</source>
        <translation>This print was not started: its task is no longer in the task list.</translation>
    </message>
</context>
<context>
    <name>TestPrintCommands</name>
    <message>
        <source>该喷头排布没有此测试图案</source>
        <translation>No test pattern for this head layout!</translation>
    </message>
</context>
<context>
    <name>UvLampSequences</name>
    <message>
        <source>最小功率为30！</source>
        <translation>Min power is 30!</translation>
    </message>
</context>
<context>
    <name>WaveBoard</name>
    <message>
        <source>波形设置超时！</source>
        <translation>Wave set timeout!</translation>
    </message>
    <message>
        <source>喷头索引错误！</source>
        <translation>Head index error!</translation>
    </message>
    <message>
        <source>子通道索引错误！</source>
        <translation>Sub index error!</translation>
    </message>
    <message>
        <source>波形设置成功！</source>
        <translation>Wave set success!</translation>
    </message>
    <message>
        <source>波形设置错误 -- 0x%1</source>
        <translation>Wave set error -- 0x%1</translation>
    </message>
    <message>
        <source>波形查询超时！</source>
        <translation>Wave query timeout!</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>固件文件与目标板不匹配！</source>
        <translation>Bin File not match Destination Board!</translation>
    </message>
    <message>
        <source>打开FPGA文件错误！</source>
        <translation>Open FPGA File Error!</translation>
    </message>
    <message>
        <source>未找到PCIE卡！</source>
        <translation>PCIE Card Not Found!</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>系统设置</source>
        <translation>SYSTEM</translation>
    </message>
</context>
<context>
    <name>WaveTable</name>
    <message>
        <source>平台电压 %1V 超出范围 0-25.5V！</source>
        <translation>Platform voltage %1V out of range 0-25.5V!</translation>
    </message>
    <message>
        <source>波形 %1 点 %2：电压 %3V 超出范围 0-25.5V！</source>
        <translation>Wave %1 point %2: voltage %3V out of range 0-25.5V!</translation>
    </message>
    <message>
        <source>起始时间 %1us 超出范围 0-25.5us！</source>
        <translation>Start time %1us out of range 0-25.5us!</translation>
    </message>
    <message>
        <source>波形 %1 点 %2：时间 %3us 超出范围 0-25.5us！</source>
        <translation>Wave %1 point %2: time %3us out of range 0-25.5us!</translation>
    </message>
</context>
<context>
    <name>VoltageSetLogic</name>
    <message>
        <source>通道 %2 的电压 %1V 超出范围 %3-%4V，未发送！</source>
        <translation>Voltage %1V of channel %2 out of range %3-%4V, not sent!</translation>
    </message>
</context>
<context>
    <name>UvLampBoard</name>
    <message>
        <source>%1 %2 mm 超出范围 %3-%4 mm，延时未发送！</source>
        <translation>%1 %2 mm out of range %3-%4 mm, delays not sent!</translation>
    </message>
</context>
<context>
    <name>FirmwareUpload</name>
    <message>
        <source>清除FPGA错误！</source>
        <translation>CLEAR FPGA Error!</translation>
    </message>
    <message>
        <source>发送成功！</source>
        <translation>Send Success!</translation>
    </message>
    <message>
        <source>FPGA超时错误！</source>
        <translation>FPGA TimeOut Error!</translation>
    </message>
    <message>
        <source>发送FPGA错误！</source>
        <translation>Send FPGA Error!</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>文件：%1
大小：%2 字节
SHA-256：%3

是否将此映像发送到主板？</source>
        <translation>File: %1
Size: %2 bytes
SHA-256: %3

Send this image to the board?</translation>
    </message>
    <message>
        <source>二进制文件(*.bin)</source>
        <translation>Bin Files(*.bin)</translation>
    </message>
</context>
<context>
    <name>CSetupCWKWC</name>
    <message>
        <source>文件错误！</source>
        <translation>File error!</translation>
    </message>
    <message>
        <source>RIP文件 (*.prt *.prn);;所有文件 (*)</source>
        <translation>RIP Files (*.prt *.prn);;All Files (*)</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>RIP文件 (*.prt *.prn);;所有文件 (*)</source>
        <translation>RIP Files (*.prt *.prn);;All Files (*)</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>INI文件 (*.ini)</source>
        <translation>INI Files (*.ini)</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>INI文件 (*.ini)</source>
        <translation>INI Files (*.ini)</translation>
    </message>
</context>
<context>
    <name>CStelmarDoc</name>
    <message>
        <source>磁盘已满：“%1”的预览图无法保存到“%2”。
RIP文件没有损坏；请释放一些磁盘空间后重新打开。</source>
        <translation>Disk full: the preview of "%1" cannot be saved in "%2".
The RIP file is not damaged; free some disk space and open it again.</translation>
    </message>
    <message>
        <source>“%1”的预览图无法保存到“%2”：%3
RIP文件没有损坏；待该文件夹可写入后请重新打开。</source>
        <translation>The preview of "%1" cannot be saved in "%2": %3
The RIP file is not damaged; open it again once the folder can be written.</translation>
    </message>
    <message>
        <source>RIP文件(*.prn *.prt);;所有文件(*)</source>
        <translation>Rip Files(*.prn *.prt);;All Files(*)</translation>
    </message>
</context>
<context>
    <name>PrintThreads</name>
    <message>
        <source>作业未完整打印：主板报告已打印 %1 / %2 个pass。</source>
        <translation>The job did not print whole: the board reported %1 of %2 passes printed.</translation>
    </message>
    <message>
        <source>作业未完整打印：主板报告已打印 %1 / %2 个pass；之后主板不再应答，最后发出的pass是否打印完不得而知。</source>
        <translation>The job did not print whole: the board reported %1 of %2 passes printed; it then stopped answering, and whether the last pass sent to it printed is not known.</translation>
    </message>
</context>
<context>
    <name>PreviewPicture</name>
    <message>
        <source>文件未找到！请重新加载。
%1</source>
        <translation>File not Found! Please reload it.
%1</translation>
    </message>
    <message>
        <source>预览图%1无法读取：文件已损坏或不是图片%2。
请重新加载。</source>
        <translation>The preview %1 cannot be read: it is damaged or no picture%2.
Please reload it.</translation>
    </message>
    <message>
        <source>预览图%1（%2 x %3 像素）太大，无法显示：内存不足。</source>
        <translation>The preview %1 (%2 x %3 pixels) is too large to show: there is not enough memory for it.</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>DAT文件 (*.dat)</source>
        <translation>DAT Files (*.dat)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
</context>
<context>
    <name>NoAnswer</name>
    <message>
        <source>板卡没有应答！</source>
        <translation>The board does not answer!</translation>
    </message>
</context>
</TS>
