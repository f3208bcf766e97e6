<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the calibration dialogs. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CDlgCaliFile</name>
    <message>
        <source>校准值控制</source>
        <translation>Calibration Sets</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>添加介质</source>
        <translation>Add Media</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>水平校准</source>
        <translation>Horizontal calibration</translation>
    </message>
    <message>
        <source>步进校准</source>
        <translation>Step calibration</translation>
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
        <source>应用: 将列表中当前所选介质的校准值应用到软件中</source>
        <translation>Apply: use the calibration values of the media selected in the list in the program</translation>
    </message>
    <message>
        <source>保存: 将软件中的校准值保存到当前所选介质中(覆盖旧数据)</source>
        <translation>Save: store the program's calibration values into the selected media (overwrites its old values)</translation>
    </message>
    <message>
        <source>删除: 删除当前介质</source>
        <translation>Delete: delete the selected media</translation>
    </message>
    <message>
        <source>添加介质: 将软件中的校准值添加到一个新的介质中</source>
        <translation>Add Media: store the program's calibration values as a new media</translation>
    </message>
</context>
<context>
    <name>CDlgStepFeatherLineSetup</name>
    <message>
        <source>羽化行数设置</source>
        <translation>Feather Lines</translation>
    </message>
    <message>
        <source>羽化行数%1</source>
        <translation>Feather lines %1</translation>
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
    <name>CDlgStepForWholeFlat</name>
    <message>
        <source>步进全长测试</source>
        <translation>Whole-Length Step Test</translation>
    </message>
    <message>
        <source>检测</source>
        <translation>Test</translation>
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
    <name>HoriPanelTabs</name>
    <message>
        <source>正向校准</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>反向校准</source>
        <translation>Reverse</translation>
    </message>
</context>
<context>
    <name>CDialogCalibrationMuti</name>
    <message>
        <source>(毫米)</source>
        <translation>(mm)</translation>
    </message>
    <message>
        <source>(象素)</source>
        <translation>(pixels)</translation>
    </message>
    <message>
        <source>1 喷孔检查</source>
        <translation>1 Nozzle check</translation>
    </message>
    <message>
        <source>2 喷头排列</source>
        <translation>2 Head arrangement</translation>
    </message>
    <message>
        <source>3 倾斜检查</source>
        <translation>3 Tilt check</translation>
    </message>
    <message>
        <source>4 步进测试</source>
        <translation>4 Step test</translation>
    </message>
    <message>
        <source>5 垂直测试</source>
        <translation>5 Vertical test</translation>
    </message>
    <message>
        <source>6 水平测试</source>
        <translation>6 Horizontal test</translation>
    </message>
    <message>
        <source>7 白色水平测试</source>
        <translation>7 White horizontal test</translation>
    </message>
    <message>
        <source>MmPerPulseS 无效，无法换算微调值</source>
        <translation>MmPerPulseS is not valid: the fine value cannot be converted</translation>
    </message>
    <message>
        <source>Pass数</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值</source>
        <translation>The Y pulse length (MmPerPulseY, base value) is not valid: the fine value cannot be converted</translation>
    </message>
    <message>
        <source>介质管理</source>
        <translation>Media management</translation>
    </message>
    <message>
        <source>全幅打底盖面</source>
        <translation>Full-width underlay and overlay</translation>
    </message>
    <message>
        <source>半幅打底盖面</source>
        <translation>Half-width underlay and overlay</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>名称已经存在</source>
        <translation>The name already exists</translation>
    </message>
    <message>
        <source>垂直测试参数</source>
        <translation>Vertical test values</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Base value</translation>
    </message>
    <message>
        <source>复制到</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>归零</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>彩白彩/白彩光油</source>
        <translation>Colour-white-colour / white-colour-varnish</translation>
    </message>
    <message>
        <source>彩白黑白彩</source>
        <translation>Colour-white-black-white-colour</translation>
    </message>
    <message>
        <source>微调值</source>
        <translation>Fine value</translation>
    </message>
    <message>
        <source>所选速度和分辨率没有水平校准表</source>
        <translation>The selected speed and resolution have no horizontal table</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印介质</source>
        <translation>Print media</translation>
    </message>
    <message>
        <source>打印速度</source>
        <translation>Print speed</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>校准值</source>
        <translation>Calibration value</translation>
    </message>
    <message>
        <source>校准改进</source>
        <translation>Improved calibration</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>步进测试参数</source>
        <translation>Step test values</translation>
    </message>
    <message>
        <source>步进表中没有所选Pass数和羽化行数的值</source>
        <translation>The step tables have no value for the selected passes and feather lines</translation>
    </message>
    <message>
        <source>水平分辨率</source>
        <translation>Horizontal resolution</translation>
    </message>
    <message>
        <source>水平测试参数</source>
        <translation>Horizontal test values</translation>
    </message>
    <message>
        <source>没有选择水平分辨率</source>
        <translation>No horizontal resolution is selected</translation>
    </message>
    <message>
        <source>灰度值</source>
        <translation>Grey levels</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Feather lines</translation>
    </message>
    <message>
        <source>请输入名称</source>
        <translation>Please enter a name</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
</context>
<context>
    <name>CTestStepDlg</name>
    <message>
        <source>(毫米)</source>
        <translation>(mm)</translation>
    </message>
    <message>
        <source>(象素)</source>
        <translation>(pixels)</translation>
    </message>
    <message>
        <source>MmPerPulseS 无效，无法换算微调值</source>
        <translation>MmPerPulseS is not valid: the fine value cannot be converted</translation>
    </message>
    <message>
        <source>Y向脉冲长度无效(MmPerPulseY, 基准值)，无法换算微调值</source>
        <translation>The Y pulse length (MmPerPulseY, base value) is not valid: the fine value cannot be converted</translation>
    </message>
    <message>
        <source>全幅打底盖面</source>
        <translation>Full-width underlay and overlay</translation>
    </message>
    <message>
        <source>半幅打底盖面</source>
        <translation>Half-width underlay and overlay</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>基准值</source>
        <translation>Base value</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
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
        <source>微调值</source>
        <translation>Fine value</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>打印时根据图片羽化行数自动获取校准值</source>
        <translation>printing takes the value by the image's feather lines</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>校准值</source>
        <translation>Calibration value</translation>
    </message>
    <message>
        <source>校准切换</source>
        <translation>Calibration sets</translation>
    </message>
    <message>
        <source>校准改进</source>
        <translation>Improved calibration</translation>
    </message>
    <message>
        <source>校准模式</source>
        <translation>Calibration mode</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>步进表中没有所选打印方式和羽化行数的值</source>
        <translation>The step tables have no value for the selected print mode and feather lines</translation>
    </message>
    <message>
        <source>水平校准</source>
        <translation>Horizontal calibration</translation>
    </message>
    <message>
        <source>注意:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>测试打印</source>
        <translation>Test print</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Feather lines</translation>
    </message>
    <message>
        <source>进纸校准</source>
        <translation>Media feed calibration</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced settings</translation>
    </message>
</context>
<context>
    <name>CTestVertDlg</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>喷头垂直测试</source>
        <translation>Head vertical test</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印测试图</source>
        <translation>Print test patterns</translation>
    </message>
    <message>
        <source>检查</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>没有选择水平分辨率</source>
        <translation>No horizontal resolution is selected</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>设置测试打印水平分辨率</source>
        <translation>Horizontal resolution of the test print</translation>
    </message>
    <message>
        <source>设置测试打印速度</source>
        <translation>Speed of the test print</translation>
    </message>
</context>
<context>
    <name>CXyMotorCaliDlg</name>
    <message>
        <source>X-Y向电机校准</source>
        <translation>X-Y motor calibration</translation>
    </message>
    <message>
        <source>X向</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>X向脉冲当量</source>
        <translation>X pulse size</translation>
    </message>
    <message>
        <source>Y向</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>Y向脉冲当量</source>
        <translation>Y pulse size</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>实际距离(mm)</source>
        <translation>Measured distance (mm)</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>步进距离(mm)</source>
        <translation>Move length (mm)</translation>
    </message>
    <message>
        <source>步进距离和实际距离必须大于0</source>
        <translation>The move length and the measured distance must be above 0</translation>
    </message>
    <message>
        <source>步进距离必须大于0</source>
        <translation>The move length must be above 0</translation>
    </message>
    <message>
        <source>电机计数无变化，校准失败</source>
        <translation>The motor counter did not change: calibration failed</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>移动方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>移动距离(mm)</source>
        <translation>Move length (mm)</translation>
    </message>
    <message>
        <source>移动距离和X向脉冲当量必须大于0</source>
        <translation>The move length and the X pulse size must be above 0</translation>
    </message>
    <message>
        <source>脉冲当量必须大于0</source>
        <translation>The pulse sizes must be above 0</translation>
    </message>
    <message>
        <source>自动校准</source>
        <translation>Automatic calibration</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>请确保小车移动方向上有足够的移动距离!
是否继续?</source>
        <translation>Make sure the carriage has room to move in this direction!
Continue?</translation>
    </message>
    <message>
        <source>请确保当前打印机处于就绪状态</source>
        <translation>Make sure the printer is ready</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <translation>Please enter a number.</translation>
    </message>
</context>
</TS>
