<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the machine dialogs: media tension, front beam, Z axis, ink path,
     carriage lift, pressure roller, cleaning, head voltages. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>25</source>
        <translation>Lowered</translation>
    </message>
    <message>
        <source>167</source>
        <translation>Warning: importing overwrites the current parameters!
Export the valid parameters first!
Continue?</translation>
    </message>
    <message>
        <source>258</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>260</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>261</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>262</source>
        <translation>Lower the front pressure beam first, then adjust and position it</translation>
    </message>
    <message>
        <source>4153</source>
        <translation>Measuring the carriage travel failed</translation>
    </message>
    <message>
        <source>4154</source>
        <translation>The carriage is in maintenance</translation>
    </message>
    <message>
        <source>4168</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>4202</source>
        <translation>The rear tension is set very low; more than 25 is advised.
Set it anyway?</translation>
    </message>
    <message>
        <source>62028</source>
        <translation>Ink path system not answering</translation>
    </message>
</context>
<context>
    <name>CTightenUpSetup</name>
    <message>
        <source>张紧设置</source>
        <translation>Tension Setup</translation>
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
        <source>收紧</source>
        <translation>Tighten</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Loosen</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>张紧力(后)</source>
        <translation>Tension (rear)</translation>
    </message>
    <message>
        <source>mm(1-100mm)</source>
        <translation>mm (1-100mm)</translation>
    </message>
    <message>
        <source>张紧力(前)</source>
        <translation>Tension (front)</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0-100)</translation>
    </message>
    <message>
        <source>关闭风机</source>
        <translation>Fans off</translation>
    </message>
    <message>
        <source>打印前自动开风机</source>
        <translation>Switch the fans on before printing</translation>
    </message>
    <message>
        <source>风机1</source>
        <translation>Fan 1</translation>
    </message>
    <message>
        <source>风机2</source>
        <translation>Fan 2</translation>
    </message>
    <message>
        <source>风机3</source>
        <translation>Fan 3</translation>
    </message>
    <message>
        <source>风机4</source>
        <translation>Fan 4</translation>
    </message>
    <message>
        <source>齿轮比</source>
        <translation>Gear ratio</translation>
    </message>
    <message>
        <source>软性介质</source>
        <translation>Soft media</translation>
    </message>
    <message>
        <source>硬性介质</source>
        <translation>Hard media</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>齿轮比(0-500)</source>
        <translation>Gear ratio (0-500)</translation>
    </message>
    <message>
        <source>风机1(0-100)</source>
        <translation>Fan 1 (0-100)</translation>
    </message>
    <message>
        <source>风机2(0-100)</source>
        <translation>Fan 2 (0-100)</translation>
    </message>
    <message>
        <source>风机3(0-100)</source>
        <translation>Fan 3 (0-100)</translation>
    </message>
    <message>
        <source>风机4(0-100)</source>
        <translation>Fan 4 (0-100)</translation>
    </message>
    <message>
        <source>介质名称不能包含 ',' 或 '&amp;'！</source>
        <translation>A media name cannot contain ',' or '&amp;'!</translation>
    </message>
    <message>
        <source>介质名称不能包含换行符或NUL字符！</source>
        <translation>A media name cannot contain a line break or a NUL character!</translation>
    </message>
    <message>
        <source>介质列表已满！</source>
        <translation>The media list is full!</translation>
    </message>
    <message>
        <source>导出失败！</source>
        <translation>Export failed!</translation>
    </message>
    <message>
        <source>该文件没有含两个预设的介质列表！</source>
        <translation>The file holds no media list with the two presets!</translation>
    </message>
</context>
<context>
    <name>CFrontBeamAutoControl</name>
    <message>
        <source>前压梁自动控制</source>
        <translation>Front Pressure Beam Control</translation>
    </message>
    <message>
        <source>静态</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>抬起压梁</source>
        <translation>Raise beam</translation>
    </message>
    <message>
        <source>落下压梁</source>
        <translation>Lower beam</translation>
    </message>
    <message>
        <source>压梁当前状态</source>
        <translation>Beam state</translation>
    </message>
    <message>
        <source>自动定位</source>
        <translation>Automatic positioning</translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>介质厚度(mm)</source>
        <translation>Media thickness (mm)</translation>
    </message>
    <message>
        <source>手动定位</source>
        <translation>Manual positioning</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>请首先使前压梁处于落下状态后再进行调整并定位</source>
        <translation>Lower the front pressure beam first, then adjust and position it</translation>
    </message>
    <message>
        <source>打印中控制</source>
        <translation>Control while printing</translation>
    </message>
    <message>
        <source>打印中自动控制横梁</source>
        <translation>Control the beam automatically while printing</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>After printing</translation>
    </message>
    <message>
        <source>mm后落下压梁</source>
        <translation>mm lower the beam</translation>
    </message>
    <message>
        <source>打印前先步进</source>
        <translation>Feed before printing</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CZxisControl</name>
    <message>
        <source>横梁控制</source>
        <translation>Beam Control</translation>
    </message>
    <message>
        <source>手动控制</source>
        <translation>Manual control</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>复位Z轴</source>
        <translation>Reset Z axis</translation>
    </message>
    <message>
        <source>移动设定距离</source>
        <translation>Move by a distance</translation>
    </message>
    <message>
        <source>上升/下降 距离(mm)</source>
        <translation>Up/down distance (mm)</translation>
    </message>
    <message>
        <source>自动定位</source>
        <translation>Automatic positioning</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Detect height</translation>
    </message>
    <message>
        <source>介质厚度(mm)</source>
        <translation>Media thickness (mm)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CDlgVoltKM1024i</name>
    <message>
        <source>电压控制</source>
        <translation>Voltage Control</translation>
    </message>
    <message>
        <source>电压设置</source>
        <translation>Voltage settings</translation>
    </message>
    <message>
        <source>墨水类型</source>
        <translation>Ink type</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Head pair</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>电压查询</source>
        <translation>Voltage query</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>电压序号</source>
        <translation>Voltage index</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgInkLevelSetup</name>
    <message>
        <source>显示设置</source>
        <translation>Display Settings</translation>
    </message>
    <message>
        <source>显示液位信息</source>
        <translation>Show ink levels</translation>
    </message>
    <message>
        <source>预览图反向</source>
        <translation>Reverse preview</translation>
    </message>
    <message>
        <source>参数设置/S</source>
        <translation>Parameters/s</translation>
    </message>
    <message>
        <source>设置值</source>
        <translation>Set value</translation>
    </message>
    <message>
        <source>当前值</source>
        <translation>Current value</translation>
    </message>
    <message>
        <source>清除墨路错误</source>
        <translation>Clear ink path errors</translation>
    </message>
    <message>
        <source>刷新参数</source>
        <translation>Read parameters</translation>
    </message>
    <message>
        <source>应用参数</source>
        <translation>Apply parameters</translation>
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
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>LC</source>
        <translation>LC</translation>
    </message>
    <message>
        <source>LM</source>
        <translation>LM</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>清洗液</source>
        <translation>Cleaning fluid</translation>
    </message>
    <message>
        <source>墨泵超时时间(秒)</source>
        <translation>Ink pump time-out (s)</translation>
    </message>
    <message>
        <source>副墨泵超时时间(秒)</source>
        <translation>Secondary ink pump time-out (s)</translation>
    </message>
    <message>
        <source>循环泵工作时间(秒)</source>
        <translation>Circulation pump on time (s)</translation>
    </message>
    <message>
        <source>循环泵间歇时间(秒)</source>
        <translation>Circulation pump pause (s)</translation>
    </message>
    <message>
        <source>搅拌电机工作时间(秒)</source>
        <translation>Stirrer on time (s)</translation>
    </message>
    <message>
        <source>搅拌电机间歇时间(秒)</source>
        <translation>Stirrer pause (s)</translation>
    </message>
    <message>
        <source>吹气泵工作时间(秒)</source>
        <translation>Air pump on time (s)</translation>
    </message>
    <message>
        <source>吹气泵间歇时间(秒)</source>
        <translation>Air pump pause (s)</translation>
    </message>
</context>
<context>
    <name>CCarriageCtrl</name>
    <message>
        <source>小车升降控制</source>
        <translation>Carriage Lift Control</translation>
    </message>
    <message>
        <source>手动控制</source>
        <translation>Manual control</translation>
    </message>
    <message>
        <source>上升</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>自动控制</source>
        <translation>Automatic control</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>自动移动距离(mm)</source>
        <translation>Move distance (mm)</translation>
    </message>
    <message>
        <source>走到指定位置(mm)</source>
        <translation>Go to height (mm)</translation>
    </message>
    <message>
        <source>定位信息</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>检测行程</source>
        <translation>Measure travel</translation>
    </message>
    <message>
        <source>查询位置</source>
        <translation>Query position</translation>
    </message>
    <message>
        <source>自动测高</source>
        <translation>Detect height</translation>
    </message>
    <message>
        <source>打印前测高(原点打印时有效)</source>
        <translation>Detect height before printing (origin printing)</translation>
    </message>
    <message>
        <source>小车行程(mm)</source>
        <translation>Lift travel (mm)</translation>
    </message>
    <message>
        <source>当前位置(mm)</source>
        <translation>Current height (mm)</translation>
    </message>
    <message>
        <source>维护位置高度(mm)</source>
        <translation>Maintenance height (mm)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgZrnSetup</name>
    <message>
        <source>压轮控制</source>
        <translation>Pinch Roller Control</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>后方</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>前方</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>定位杆宽度</source>
        <translation>Positioning bar width</translation>
    </message>
    <message>
        <source>后方上料</source>
        <translation>Rear loading</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>前方上料</source>
        <translation>Front loading</translation>
    </message>
    <message>
        <source>前压轮距离</source>
        <translation>Front roller distance</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Media length</translation>
    </message>
    <message>
        <source>上料方向</source>
        <translation>Loading direction</translation>
    </message>
    <message>
        <source>打印中自动控制前压轮</source>
        <translation>Control the front roller while printing</translation>
    </message>
    <message>
        <source>打印前自动移动</source>
        <translation>Move before printing</translation>
    </message>
    <message>
        <source>打印前自动抬起前压轮</source>
        <translation>Raise the front roller before printing</translation>
    </message>
    <message>
        <source>使用定位杆控制</source>
        <translation>Use the positioning bar</translation>
    </message>
    <message>
        <source>打印前自动降下后压轮</source>
        <translation>Lower the rear roller before printing</translation>
    </message>
    <message>
        <source>打印后自动抬起前压轮</source>
        <translation>Raise the front roller after printing</translation>
    </message>
    <message>
        <source>页边距</source>
        <translation>Margins</translation>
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
        <source>定位杆</source>
        <translation>Positioning bar</translation>
    </message>
    <message>
        <source>抬起</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>落下</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>前压轮</source>
        <translation>Front roller</translation>
    </message>
    <message>
        <source>后压轮</source>
        <translation>Rear roller</translation>
    </message>
</context>
<context>
    <name>CDlgZRNYMoveSetup</name>
    <message>
        <source>基准值设置</source>
        <translation>Reference Setup</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CScrapeTolvaneSetup</name>
    <message>
        <source>保湿</source>
        <translation>Moisturize</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>CPurgeDlg</name>
    <message>
        <source>单色清洗</source>
        <translation>Single-colour Cleaning</translation>
    </message>
    <message>
        <source>长清洗</source>
        <translation>Long cleaning</translation>
    </message>
    <message>
        <source>短清洗</source>
        <translation>Short cleaning</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>CLocatPinsOrigin</name>
    <message>
        <source>定位销原点</source>
        <translation>Locating Pin Origin</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
