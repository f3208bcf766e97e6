<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the task list, the preview view, the status view and the information list. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>10</source>
        <translation>Error saving the tasks!</translation>
    </message>
    <message>
        <source>18</source>
        <translation>Horizontal copies</translation>
    </message>
    <message>
        <source>19</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>20</source>
        <translation>File length error</translation>
    </message>
    <message>
        <source>29</source>
        <translation>Did the machine lose power?
Yes: the machine lost power or its collision guard tripped
No: the computer lost power, the USB cable came off, or the print was cancelled</translation>
    </message>
    <message>
        <source>136</source>
        <translation>The buffer size is not divisible by the number of threads</translation>
    </message>
    <message>
        <source>139</source>
        <translation>Error opening the RIP file</translation>
    </message>
    <message>
        <source>140</source>
        <translation>RIP file header error</translation>
    </message>
    <message>
        <source>157</source>
        <translation>Task name</translation>
    </message>
    <message>
        <source>158</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>159</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>160</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>163</source>
        <translation>Size (mm)</translation>
    </message>
    <message>
        <source>164</source>
        <translation>Error loading the print tasks</translation>
    </message>
    <message>
        <source>165</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>168</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>171</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>173</source>
        <translation>Vertical copies</translation>
    </message>
    <message>
        <source>186</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>187</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>188</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>189</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>204</source>
        <translation>Please select a print job first!</translation>
    </message>
    <message>
        <source>224</source>
        <translation>File resolution</translation>
    </message>
    <message>
        <source>4120</source>
        <translation>No mirror</translation>
    </message>
    <message>
        <source>4121</source>
        <translation>Horizontal mirror</translation>
    </message>
    <message>
        <source>4173</source>
        <translation>Grey levels</translation>
    </message>
    <message>
        <source>4193</source>
        <translation>Main tank ink low</translation>
    </message>
    <message>
        <source>33000</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>62031</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>62302</source>
        <translation> ink low, print paused</translation>
    </message>
    <message>
        <source>62431</source>
        <translation>No print mode prints it</translation>
    </message>
    <message>
        <source>62450</source>
        <translation>Ended (cannot reprint)</translation>
    </message>
</context>
<context>
    <name>CTaskView</name>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>裁切打印</source>
        <translation>Cut print</translation>
    </message>
    <message>
        <source>续打</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>复合打印设置</source>
        <translation>Two-layer setup</translation>
    </message>
    <message>
        <source>分层打印</source>
        <translation>Layered print</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>双面打印</source>
        <translation>Double-sided print</translation>
    </message>
    <message>
        <source>双面打印微调</source>
        <translation>Double-sided fine adjustment</translation>
    </message>
    <message>
        <source>循环打印设置</source>
        <translation>Loop print setup</translation>
    </message>
    <message>
        <source>合并任务</source>
        <translation>Merge tasks</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
</context>
<context>
    <name>CTaskLoopSetup</name>
    <message>
        <source>循环打印设置</source>
        <translation>Loop print setup</translation>
    </message>
    <message>
        <source>启用循环打印</source>
        <translation>Enable loop print</translation>
    </message>
    <message>
        <source>循环之间自动闪喷</source>
        <translation>Flash between loops</translation>
    </message>
    <message>
        <source>判断定位销状态</source>
        <translation>Check the locating pins</translation>
    </message>
    <message>
        <source>等待手柄按键</source>
        <translation>Wait for the handle key</translation>
    </message>
    <message>
        <source>单向打印</source>
        <translation>One direction</translation>
    </message>
    <message>
        <source>正反交替</source>
        <translation>Alternate sides</translation>
    </message>
    <message>
        <source>间断(硬介质)</source>
        <translation>Intermittent (rigid media)</translation>
    </message>
    <message>
        <source>连续(软介质)</source>
        <translation>Continuous (roll media)</translation>
    </message>
    <message>
        <source>循环打印模式</source>
        <translation>Loop mode</translation>
    </message>
    <message>
        <source>打印份数</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>介质长度</source>
        <translation>Media length</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>自动延时</source>
        <translation>Delay between jobs</translation>
    </message>
    <message>
        <source>连续打印方式</source>
        <translation>Continuous printing</translation>
    </message>
    <message>
        <source>当前打印总份数:</source>
        <translation>Copies printed:</translation>
    </message>
    <message>
        <source>当前任务序号:</source>
        <translation>Current task:</translation>
    </message>
    <message>
        <source>当前任务份数:</source>
        <translation>Current task copy:</translation>
    </message>
    <message>
        <source>循环打印</source>
        <translation>Loop print</translation>
    </message>
    <message>
        <source>退出循环打印</source>
        <translation>Stop loop print</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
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
    <name>CStelmarDoc</name>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>CStelmarView</name>
    <message>
        <source>墨路设置</source>
        <translation>Ink path settings</translation>
    </message>
</context>
<context>
    <name>CStateView</name>
    <message>
        <source>信息列表</source>
        <translation>Information list</translation>
    </message>
</context>
<context>
    <name>CDialogErrorInfo</name>
    <message>
        <source>信息列表</source>
        <translation>Information list</translation>
    </message>
    <message>
        <source>记录Log</source>
        <translation>Write log</translation>
    </message>
    <message>
        <source>自动滚屏</source>
        <translation>Auto scroll</translation>
    </message>
    <message>
        <source>清空列表</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
