<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the production statistics page and the special jobs' dialogs. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>4165</source>
        <translation>The selected files cannot be used with this print mode</translation>
    </message>
    <message>
        <source>62001</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>62002</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>62003</source>
        <translation>White</translation>
    </message>
    <message>
        <source>62005</source>
        <translation>Feather</translation>
    </message>
    <message>
        <source>62006</source>
        <translation>Feather lines</translation>
    </message>
    <message>
        <source>62007</source>
        <translation>Feed direction</translation>
    </message>
    <message>
        <source>62008</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>62009</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>62010</source>
        <translation>Switch to this set?</translation>
    </message>
    <message>
        <source>62013</source>
        <translation>Lamp</translation>
    </message>
    <message>
        <source>62014</source>
        <translation>Half open</translation>
    </message>
    <message>
        <source>62015</source>
        <translation>Fully open</translation>
    </message>
    <message>
        <source>62016</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>62017</source>
        <translation>Half open (front)</translation>
    </message>
    <message>
        <source>62018</source>
        <translation>One-way fully open</translation>
    </message>
    <message>
        <source>62020</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>62021</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>COutputDialog</name>
    <message>
        <source>产量统计</source>
        <translation>Output statistics</translation>
    </message>
    <message>
        <source>今日产量:</source>
        <translation>Today's output:</translation>
    </message>
    <message>
        <source>单位: 平方米</source>
        <translation>Unit: square metres</translation>
    </message>
    <message>
        <source>历史文件中有 %1 行无法读取,已略过。</source>
        <translation>%1 lines of the history files could not be read and were skipped.</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>CDialogCutImage</name>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Whole image</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>裁切打印</source>
        <translation>Cut print</translation>
    </message>
</context>
<context>
    <name>CSetupCWKWC</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>多层打印设置</source>
        <translation>Two-layer print setup</translation>
    </message>
    <message>
        <source>底层图像</source>
        <translation>Bottom layer</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>顶层图像</source>
        <translation>Top layer</translation>
    </message>
</context>
<context>
    <name>CDbSidePrintSetupDlg</name>
    <message>
        <source>色块宽度:</source>
        <translation>Block width:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>校准区域</source>
        <translation>Calibration region</translation>
    </message>
    <message>
        <source>数量:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>生成文件</source>
        <translation>Create files</translation>
    </message>
    <message>
        <source>立即生成...</source>
        <translation>Create now...</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>输入:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>双面打印设置</source>
        <translation>Double-sided print setup</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CDbPrintingAdjust</name>
    <message>
        <source>L/R 旋转 (mm)</source>
        <translation>L/R rotation (mm)</translation>
    </message>
    <message>
        <source>L/R 移动状态:</source>
        <translation>L/R state:</translation>
    </message>
    <message>
        <source>X/Y 移动 (mm)</source>
        <translation>X/Y shift (mm)</translation>
    </message>
    <message>
        <source>X/Y 移动状态:</source>
        <translation>X/Y state:</translation>
    </message>
    <message>
        <source>变化尺度</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>右侧向上(逆时针):</source>
        <translation>Right side up (anticlockwise):</translation>
    </message>
    <message>
        <source>左侧向上(顺时针):</source>
        <translation>Left side up (clockwise):</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>CDialogLaminationPrint</name>
    <message>
        <source>任务信息</source>
        <translation>Task information</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>分层打印</source>
        <translation>Layered print</translation>
    </message>
    <message>
        <source>分层打印中:</source>
        <translation>Layered print running:</translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>取消打印</source>
        <translation>Cancel print</translation>
    </message>
    <message>
        <source>取消本层</source>
        <translation>Cancel this layer</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>水平份数:</source>
        <translation>Horizontal copies:</translation>
    </message>
    <message>
        <source>灰度:</source>
        <translation>Grey levels:</translation>
    </message>
    <message>
        <source>状态:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>竖直份数:</source>
        <translation>Vertical copies:</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>镜像模式:</source>
        <translation>Mirror:</translation>
    </message>
    <message>
        <source>预设方案</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Colours:</translation>
    </message>
</context>
<context>
    <name>CMultipleTaskDlg</name>
    <message>
        <source>列表任务</source>
        <translation>Group task</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
</TS>
