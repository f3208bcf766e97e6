<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English: the print settings pages, panes and their dialogs. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CPrintSettingTemp</name>
    <message>
        <source>温度设置</source>
        <translation>Temperatures</translation>
    </message>
    <message>
        <source>目标温度(℃)</source>
        <translation>Target temperature (°C)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>当前温度(℃)</source>
        <translation>Current temperature (°C)</translation>
    </message>
</context>
<context>
    <name>CPrintSetupPro</name>
    <message>
        <source>X原点</source>
        <translation>X origin</translation>
    </message>
    <message>
        <source>Y原点</source>
        <translation>Y origin</translation>
    </message>
    <message>
        <source>原点</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>羽化方案</source>
        <translation>Feather scheme</translation>
    </message>
    <message>
        <source>无羽化</source>
        <translation>No feathering</translation>
    </message>
    <message>
        <source>羽化</source>
        <translation>Feathering</translation>
    </message>
    <message>
        <source>波浪羽化</source>
        <translation>Wave feathering</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>羽化模式</source>
        <translation>Feather mode</translation>
    </message>
    <message>
        <source>精细羽化</source>
        <translation>Fine feathering</translation>
    </message>
    <message>
        <source>小车设置</source>
        <translation>Carriage</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Detect height</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>当前高度: </source>
        <translation>Current height: </translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>喷头选择</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Print white</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>彩色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Underlay</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Half-width overlay</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Half-width underlay</translation>
    </message>
    <message>
        <source>彩白彩</source>
        <translation>Colour-white-colour</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Colour-white-black-white-colour</translation>
    </message>
    <message>
        <source>白彩光油</source>
        <translation>White-colour-varnish</translation>
    </message>
    <message>
        <source>彩白彩光油</source>
        <translation>Colour-white-colour-varnish</translation>
    </message>
    <message>
        <source>打印方案</source>
        <translation>Print projects</translation>
    </message>
</context>
<context>
    <name>CPrintSetupControl</name>
    <message>
        <source>小车设置</source>
        <translation>Carriage</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Detect height</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>指定位置</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>ZRN控制</source>
        <translation>ZRN control</translation>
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
        <source>张紧设置</source>
        <translation>Tension</translation>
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
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>CPrintSettingOrigin</name>
    <message>
        <source>原点设置</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>原点定位类型</source>
        <translation>Origin type</translation>
    </message>
    <message>
        <source>(%1 至 %2 mm)</source>
        <translation>(%1 to %2 mm)</translation>
    </message>
    <message>
        <source>X原点位置</source>
        <translation>X origin</translation>
    </message>
    <message>
        <source>Y原点位置</source>
        <translation>Y origin</translation>
    </message>
    <message>
        <source>X轴</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Y轴</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>获取X轴位置</source>
        <translation>Read X position</translation>
    </message>
    <message>
        <source>获取Y轴位置</source>
        <translation>Read Y position</translation>
    </message>
    <message>
        <source>红点定位</source>
        <translation>Red dot</translation>
    </message>
    <message>
        <source>定位销定位</source>
        <translation>Locating pins</translation>
    </message>
    <message>
        <source>红点校准</source>
        <translation>Red dot calibration</translation>
    </message>
    <message>
        <source>定位销原点</source>
        <translation>Pin origin</translation>
    </message>
    <message>
        <source>多原点设置</source>
        <translation>Dual origin</translation>
    </message>
    <message>
        <source>反向打印偏移</source>
        <translation>Reverse print offset</translation>
    </message>
    <message>
        <source>介质</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>请选择待测材料的数量：</source>
        <translation>Media to measure:</translation>
    </message>
    <message>
        <source>修正%1</source>
        <translation>Correct %1</translation>
    </message>
    <message>
        <source>位置%1 (mm)</source>
        <translation>Position %1 (mm)</translation>
    </message>
    <message>
        <source>宽度%1 (mm)</source>
        <translation>Width %1 (mm)</translation>
    </message>
    <message>
        <source>介质边界</source>
        <translation>Media edge</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>图像位置</source>
        <translation>Image position</translation>
    </message>
    <message>
        <source>右边距(mm)</source>
        <translation>Right margin (mm)</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Media length</translation>
    </message>
    <message>
        <source>测料</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>倾斜检测</source>
        <translation>Tilt check</translation>
    </message>
    <message>
        <source>高级设置...</source>
        <translation>Advanced...</translation>
    </message>
    <message>
        <source>料宽限制</source>
        <translation>Width limit</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Correction</translation>
    </message>
</context>
<context>
    <name>CMeasureAdjust</name>
    <message>
        <source>修正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>左修正</source>
        <translation>Left correction</translation>
    </message>
    <message>
        <source>右修正</source>
        <translation>Right correction</translation>
    </message>
</context>
<context>
    <name>CReddotCalibration</name>
    <message>
        <source>红点校准</source>
        <translation>Red dot calibration</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CDiaologSetProject</name>
    <message>
        <source>打印方案</source>
        <translation>Print projects</translation>
    </message>
    <message>
        <source>半开</source>
        <translation>Half open</translation>
    </message>
    <message>
        <source>全开</source>
        <translation>Fully open</translation>
    </message>
    <message>
        <source>全闭</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>半开(前)</source>
        <translation>Half open (front)</translation>
    </message>
    <message>
        <source>单向打印全开</source>
        <translation>Open in one-way print</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Open every other pass</translation>
    </message>
    <message>
        <source>正向</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>是否羽化</source>
        <translation>Feathering</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Print white</translation>
    </message>
    <message>
        <source>自动生成</source>
        <translation>Generated</translation>
    </message>
    <message>
        <source>RIP文件</source>
        <translation>RIP file</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Underlay</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Half-width overlay</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Half-width underlay</translation>
    </message>
    <message>
        <source>彩白彩</source>
        <translation>Colour-white-colour</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Colour-white-black-white-colour</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>UV光闸模式</source>
        <translation>UV shutter mode</translation>
    </message>
    <message>
        <source>打印方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>正反向</source>
        <translation>Feed direction</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Feather lines</translation>
    </message>
    <message>
        <source>数据来源</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>White print mode</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CWhiteHeadSetup</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>白色喷头设置</source>
        <translation>White heads</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Print white</translation>
    </message>
    <message>
        <source>自动生成</source>
        <translation>Generated</translation>
    </message>
    <message>
        <source>RIP文件</source>
        <translation>RIP file</translation>
    </message>
    <message>
        <source>超浓打印</source>
        <translation>Super dense</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>数据来源</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>打印浓度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>使用的组数</source>
        <translation>Groups used</translation>
    </message>
    <message>
        <source>缩进设置(mm)</source>
        <translation>Indents (mm)</translation>
    </message>
    <message>
        <source>左缩进</source>
        <translation>Left indent</translation>
    </message>
    <message>
        <source>右缩进</source>
        <translation>Right indent</translation>
    </message>
    <message>
        <source>喷头选择</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>%1号白色</source>
        <translation>White %1</translation>
    </message>
    <message>
        <source>彩色喷头</source>
        <translation>Colour heads</translation>
    </message>
    <message>
        <source>白色图像底色打印</source>
        <translation>White under colours</translation>
    </message>
    <message>
        <source>光油设置</source>
        <translation>Varnish</translation>
    </message>
    <message>
        <source>盖面</source>
        <translation>Overlay</translation>
    </message>
    <message>
        <source>打底</source>
        <translation>Underlay</translation>
    </message>
    <message>
        <source>半幅盖面</source>
        <translation>Half-width overlay</translation>
    </message>
    <message>
        <source>半幅打底</source>
        <translation>Half-width underlay</translation>
    </message>
    <message>
        <source>彩白彩</source>
        <translation>Colour-white-colour</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Colour-white-black-white-colour</translation>
    </message>
    <message>
        <source>白彩光油</source>
        <translation>White-colour-varnish</translation>
    </message>
    <message>
        <source>彩白彩光油</source>
        <translation>Colour-white-colour-varnish</translation>
    </message>
</context>
<context>
    <name>CVarnishHeadSetup</name>
    <message>
        <source>光油设置</source>
        <translation>Varnish</translation>
    </message>
    <message>
        <source>选择白色喷头中哪几组是光油</source>
        <translation>White head groups printing varnish</translation>
    </message>
    <message>
        <source>%1号</source>
        <translation>No. %1</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>全喷头出墨</source>
        <translation>All heads jet</translation>
    </message>
    <message>
        <source>打印浓度</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>打印模式</source>
        <translation>Print mode</translation>
    </message>
</context>
<context>
    <name>CDlgMultiOriginSetup</name>
    <message>
        <source>多原点设置</source>
        <translation>Dual origin</translation>
    </message>
    <message>
        <source>是否启用双原点</source>
        <translation>Use two origins</translation>
    </message>
    <message>
        <source>是否启用Z向原点</source>
        <translation>Use a Z origin</translation>
    </message>
    <message>
        <source>测高</source>
        <translation>Detect height</translation>
    </message>
    <message>
        <source>获取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>原点%1</source>
        <translation>Origin %1</translation>
    </message>
    <message>
        <source>Y轴停靠位置</source>
        <translation>Y stay position</translation>
    </message>
</context>
<context>
    <name>CEdgeSetting</name>
    <message>
        <source>料宽设置</source>
        <translation>Media width</translation>
    </message>
    <message>
        <source>是否进行超宽限制</source>
        <translation>Limit over-wide images</translation>
    </message>
    <message>
        <source>当图像超宽值大于(mm)时拒绝打印</source>
        <translation>Refuse when the image is wider by (mm)</translation>
    </message>
    <message>
        <source>居左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>居右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>超宽打印时按照</source>
        <translation>Over-wide images print</translation>
    </message>
    <message>
        <source>是否进行介质倾斜检测</source>
        <translation>Check media tilt</translation>
    </message>
    <message>
        <source>当介质倾斜值大于(mm)时提示</source>
        <translation>Warn when the tilt exceeds (mm)</translation>
    </message>
    <message>
        <source>检测跨度为(mm)</source>
        <translation>Probe distance (mm)</translation>
    </message>
    <message>
        <source>是否进行排版设定</source>
        <translation>Place the image</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>右侧页边距(mm)</source>
        <translation>Right margin (mm)</translation>
    </message>
    <message>
        <source>打印前是否自动测料</source>
        <translation>Measure media before printing</translation>
    </message>
</context>
<context>
    <name>CDlgReverseYOffset</name>
    <message>
        <source>反向打印偏移设置</source>
        <translation>Reverse print offset</translation>
    </message>
    <message>
        <source>Y偏移值</source>
        <translation>Y offset</translation>
    </message>
</context>
</TS>
