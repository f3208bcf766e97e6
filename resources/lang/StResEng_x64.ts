<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English language module. String-table texts live in the context
     "StringTable" with the string id in decimal as the source text; texts
     the code writes in Chinese through tr() live in the context of their
     class with the Chinese text as the source. -->
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>StringTable</name>
    <message>
        <source>7</source>
        <translation>Cancel the current print job?</translation>
    </message>
    <message>
        <source>8</source>
        <translation>Reset the machine?</translation>
    </message>
    <message>
        <source>9</source>
        <translation>No medium detected!</translation>
    </message>
    <message>
        <source>11</source>
        <translation>Reading the UV lamp status failed</translation>
    </message>
    <message>
        <source>12</source>
        <translation>Media measurement error: no answer</translation>
    </message>
    <message>
        <source>13</source>
        <translation>Media tilt:</translation>
    </message>
    <message>
        <source>14</source>
        <translation>Media width change:</translation>
    </message>
    <message>
        <source>21</source>
        <translation>The number of media detected differs from the setting!</translation>
    </message>
    <message>
        <source>23</source>
        <translation>The tilt exceeds the preset value</translation>
    </message>
    <message>
        <source>24</source>
        <translation>The tilt is within the preset range</translation>
    </message>
    <message>
        <source>26</source>
        <translation>The value is outside the correction range!</translation>
    </message>
    <message>
        <source>28</source>
        <translation>Please restart the software after changing the printer model!</translation>
    </message>
    <message>
        <source>40</source>
        <translation>A configuration file is missing!</translation>
    </message>
    <message>
        <source>45</source>
        <translation>Origin print</translation>
    </message>
    <message>
        <source>46</source>
        <translation>Colour bar</translation>
    </message>
    <message>
        <source>47</source>
        <translation>Skip white</translation>
    </message>
    <message>
        <source>48</source>
        <translation>Auto flash</translation>
    </message>
    <message>
        <source>132</source>
        <translation>The calibration data is too long and could not be saved!</translation>
    </message>
    <message>
        <source>141</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>142</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>143</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>144</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>148</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>149</source>
        <translation>Horizontal test</translation>
    </message>
    <message>
        <source>150</source>
        <translation>Vertical check</translation>
    </message>
    <message>
        <source>151</source>
        <translation>Bidirectional test</translation>
    </message>
    <message>
        <source>152</source>
        <translation>Step test</translation>
    </message>
    <message>
        <source>162</source>
        <translation>Importing the calibration parameters failed: the chosen file holds no valid parameters!</translation>
    </message>
    <message>
        <source>175</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>176</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>192</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>193</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>194</source>
        <translation>Moving</translation>
    </message>
    <message>
        <source>195</source>
        <translation>Measuring media</translation>
    </message>
    <message>
        <source>196</source>
        <translation>Cleaning</translation>
    </message>
    <message>
        <source>197</source>
        <translation>Flashing</translation>
    </message>
    <message>
        <source>198</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>199</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>200</source>
        <translation>Function not allowed now!</translation>
    </message>
    <message>
        <source>209</source>
        <translation>The print job exceeds the width limits!</translation>
    </message>
    <message>
        <source>219</source>
        <translation>Nozzle check</translation>
    </message>
    <message>
        <source>220</source>
        <translation>Head tilt</translation>
    </message>
    <message>
        <source>221</source>
        <translation>Platform level</translation>
    </message>
    <message>
        <source>222</source>
        <translation>Angle test</translation>
    </message>
    <message>
        <source>263</source>
        <translation>Front pressure beam</translation>
    </message>
    <message>
        <source>264</source>
        <translation>Raise</translation>
    </message>
    <message>
        <source>265</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>266</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>4096</source>
        <translation>Printer model</translation>
    </message>
    <message>
        <source>4097</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>4098</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>4099</source>
        <translation>Heads</translation>
    </message>
    <message>
        <source>4100</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>4101</source>
        <translation>Ink drop</translation>
    </message>
    <message>
        <source>4102</source>
        <translation>Printer model in use</translation>
    </message>
    <message>
        <source>4103</source>
        <translation>Head order</translation>
    </message>
    <message>
        <source>4104</source>
        <translation>Output bit</translation>
    </message>
    <message>
        <source>4105</source>
        <translation>Print order</translation>
    </message>
    <message>
        <source>4106</source>
        <translation>Ink on</translation>
    </message>
    <message>
        <source>4107</source>
        <translation>Head layer</translation>
    </message>
    <message>
        <source>4108</source>
        <translation>Temp. channel</translation>
    </message>
    <message>
        <source>4109</source>
        <translation>Voltage channel</translation>
    </message>
    <message>
        <source>4110</source>
        <translation>Horizontal pos.</translation>
    </message>
    <message>
        <source>4111</source>
        <translation>Vertical offset</translation>
    </message>
    <message>
        <source>4112</source>
        <translation>No mask</translation>
    </message>
    <message>
        <source>4113</source>
        <translation>Even mask</translation>
    </message>
    <message>
        <source>4114</source>
        <translation>Random mask</translation>
    </message>
    <message>
        <source>4148</source>
        <translation>For an accurate measurement make sure that the media is neither printed on nor soiled across its whole width where the media sensor passes.</translation>
    </message>
    <message>
        <source>4149</source>
        <translation>The media origin is below the smallest print origin!
It was set to the smallest print origin.</translation>
    </message>
    <message>
        <source>4156</source>
        <translation>Parameters can only be queried and set in the ready state!</translation>
    </message>
    <message>
        <source>4157</source>
        <translation>Invalid parameter, please enter it again!</translation>
    </message>
    <message>
        <source>4158</source>
        <translation>Parameters set successfully!</translation>
    </message>
    <message>
        <source>4159</source>
        <translation>Setting failed, please set again!</translation>
    </message>
    <message>
        <source>4160</source>
        <translation>Compensation must be within 0-100 mm</translation>
    </message>
    <message>
        <source>4161</source>
        <translation>Speed must be within 25-1400 mm/s</translation>
    </message>
    <message>
        <source>4163</source>
        <translation>Flatbed</translation>
    </message>
    <message>
        <source>4164</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>4166</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>4167</source>
        <translation>Media positioning</translation>
    </message>
    <message>
        <source>4169</source>
        <translation>PVC</translation>
    </message>
    <message>
        <source>4170</source>
        <translation>Vinyl</translation>
    </message>
    <message>
        <source>4171</source>
        <translation>Moisturizing</translation>
    </message>
    <message>
        <source>4172</source>
        <translation>Auto moisturize</translation>
    </message>
    <message>
        <source>4174</source>
        <translation>Station 1</translation>
    </message>
    <message>
        <source>4175</source>
        <translation>Station 2</translation>
    </message>
    <message>
        <source>4177</source>
        <translation>A time below 3 s counts as 3 s; at most 128 s</translation>
    </message>
    <message>
        <source>4178</source>
        <translation>If the lamps switch on too late click -, otherwise +</translation>
    </message>
    <message>
        <source>4179</source>
        <translation>If the lamps switch off too late click -, otherwise +</translation>
    </message>
    <message>
        <source>4182</source>
        <translation>Shutter mode</translation>
    </message>
    <message>
        <source>4183</source>
        <translation>LED mode</translation>
    </message>
    <message>
        <source>4188</source>
        <translation>Print media has run out</translation>
    </message>
    <message>
        <source>4189</source>
        <translation>Waste tank level signal active</translation>
    </message>
    <message>
        <source>4190</source>
        <translation>Print media has run out, print anyway?</translation>
    </message>
    <message>
        <source>4191</source>
        <translation>Waste tank level signal active, print anyway?</translation>
    </message>
    <message>
        <source>4192</source>
        <translation>X anti-collision signal active, reset the machine?</translation>
    </message>
    <message>
        <source>4196</source>
        <translation>Door switch signal active, print anyway?</translation>
    </message>
    <message>
        <source>4199</source>
        <translation>Several gaps may be given, separated by commas</translation>
    </message>
    <message>
        <source>4201</source>
        <translation>Computing blank skip</translation>
    </message>
    <message>
        <source>4205</source>
        <translation>These UV lamp settings may switch the lamps off too late!</translation>
    </message>
    <message>
        <source>32918</source>
        <translation>Wiping</translation>
    </message>
    <message>
        <source>41446</source>
        <translation>The UV lamps were idle too long and have been switched off!</translation>
    </message>
    <message>
        <source>57632</source>
        <translation>Delete the selected item
Delete</translation>
    </message>
    <message>
        <source>61713</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>62011</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>62012</source>
        <translation>Please name the preset</translation>
    </message>
    <message>
        <source>62303</source>
        <translation>Ink is low, print anyway?</translation>
    </message>
    <message>
        <source>62304</source>
        <translation>Set name</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>设置(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>打印(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>检查(&amp;T)</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>清洗(&amp;W)</source>
        <translation>&amp;Wash</translation>
    </message>
    <message>
        <source>系统(&amp;S)</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>打开(&amp;O)...&#9;Ctrl+O</source>
        <translation>&amp;Open...&#9;Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)...&#9;Ctrl+S</source>
        <translation>&amp;Save...&#9;Ctrl+S</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>左工具条(&amp;L)</source>
        <translation>&amp;Left bar</translation>
    </message>
    <message>
        <source>控制面板(&amp;C)</source>
        <translation>&amp;Control pane</translation>
    </message>
    <message>
        <source>设置标签页(&amp;G)</source>
        <translation>Setup ta&amp;bs</translation>
    </message>
    <message>
        <source>快捷栏(&amp;U)</source>
        <translation>Shortc&amp;ut bar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>自动设置(&amp;A)</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>精细浏览(&amp;O)</source>
        <translation>F&amp;ine preview</translation>
    </message>
    <message>
        <source>简图预览(&amp;B)</source>
        <translation>S&amp;ketch preview</translation>
    </message>
    <message>
        <source>粗略预览(&amp;R)</source>
        <translation>&amp;Rough preview</translation>
    </message>
    <message>
        <source>系统设置(&amp;R)</source>
        <translation>P&amp;rint setup</translation>
    </message>
    <message>
        <source>UV灯设置(&amp;U)</source>
        <translation>&amp;UV lamps</translation>
    </message>
    <message>
        <source>电压设置(&amp;V)</source>
        <translation>&amp;Voltages</translation>
    </message>
    <message>
        <source>前压梁控制(&amp;B)</source>
        <translation>Front &amp;beam</translation>
    </message>
    <message>
        <source>横梁控制(&amp;Z)</source>
        <translation>Beam control (&amp;Z)</translation>
    </message>
    <message>
        <source>弧弯玻璃设置(&amp;A)</source>
        <translation>Curved gl&amp;ass</translation>
    </message>
    <message>
        <source>Xaar382喷头控制(&amp;X)</source>
        <translation>Xaar382 heads (&amp;X)</translation>
    </message>
    <message>
        <source>小车升降控制(&amp;C)</source>
        <translation>&amp;Carriage lift</translation>
    </message>
    <message>
        <source>ZRN设置</source>
        <translation>ZRN setup</translation>
    </message>
    <message>
        <source>白色喷头设置(&amp;W)</source>
        <translation>&amp;White heads</translation>
    </message>
    <message>
        <source>理光喷头波形设置(&amp;W)</source>
        <translation>Ricoh head &amp;waveforms</translation>
    </message>
    <message>
        <source>打印(&amp;P)...&#9;Ctrl+P</source>
        <translation>&amp;Print...&#9;Ctrl+P</translation>
    </message>
    <message>
        <source>暂停(&amp;H)...&#9;Ctrl+H</source>
        <translation>Pause (&amp;H)...&#9;Ctrl+H</translation>
    </message>
    <message>
        <source>继续(&amp;K)...&#9;Ctrl+K</source>
        <translation>Continue (&amp;K)...&#9;Ctrl+K</translation>
    </message>
    <message>
        <source>取消(&amp;C)...&#9;Ctrl+C</source>
        <translation>&amp;Cancel...&#9;Ctrl+C</translation>
    </message>
    <message>
        <source>复位(&amp;R)...&#9;Ctrl+R</source>
        <translation>&amp;Reset...&#9;Ctrl+R</translation>
    </message>
    <message>
        <source>喷头倾斜检查2</source>
        <translation>Head tilt check 2</translation>
    </message>
    <message>
        <source>X-Y向电机校准</source>
        <translation>X-Y motor calibration</translation>
    </message>
    <message>
        <source>导出校准参数到文件</source>
        <translation>Export calibration to file</translation>
    </message>
    <message>
        <source>从文件导入校准参数</source>
        <translation>Import calibration from file</translation>
    </message>
    <message>
        <source>平台检查</source>
        <translation>Platform check</translation>
    </message>
    <message>
        <source>角度校准</source>
        <translation>Angle calibration</translation>
    </message>
    <message>
        <source>保存参数至打印机</source>
        <translation>Save parameters to printer</translation>
    </message>
    <message>
        <source>从打印机恢复参数</source>
        <translation>Restore parameters from printer</translation>
    </message>
    <message>
        <source>闪喷(&amp;L)...&#9;Ctrl+L</source>
        <translation>F&amp;lash...&#9;Ctrl+L</translation>
    </message>
    <message>
        <source>返回(&amp;B)...&#9;Ctrl+B</source>
        <translation>Return (&amp;B)...&#9;Ctrl+B</translation>
    </message>
    <message>
        <source>自动清洗(&amp;P)</source>
        <translation>Auto &amp;purge</translation>
    </message>
    <message>
        <source>刮墨控制(&amp;S)</source>
        <translation>&amp;Scraper</translation>
    </message>
    <message>
        <source>单色清洗(&amp;D)</source>
        <translation>Single-colour clean (&amp;D)</translation>
    </message>
    <message>
        <source>系统登陆</source>
        <translation>System login</translation>
    </message>
    <message>
        <source>汉语 Chinese(&amp;C)</source>
        <translation>汉语 Chinese(&amp;C)</translation>
    </message>
    <message>
        <source>英语 English(&amp;E)</source>
        <translation>English(&amp;E)</translation>
    </message>
    <message>
        <source>土耳其语 Turkish(&amp;T)</source>
        <translation>Turkish(&amp;T)</translation>
    </message>
    <message>
        <source>PCIE Debug</source>
        <translation>PCIE Debug</translation>
    </message>
    <message>
        <source>帮助主题(&amp;H)</source>
        <translation>&amp;Help topics</translation>
    </message>
    <message>
        <source>关于 Stelmar(&amp;A)...</source>
        <translation>&amp;About Stelmar...</translation>
    </message>
    <message>
        <source>喷孔状态</source>
        <translation>Nozzle check</translation>
    </message>
    <message>
        <source>水平测试</source>
        <translation>Horizontal test</translation>
    </message>
    <message>
        <source>停止清洗</source>
        <translation>Stop purge</translation>
    </message>
    <message>
        <source>小车上升</source>
        <translation>Carriage up</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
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
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于 Stelmar</source>
        <translation>About Stelmar</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Firmware versions:</translation>
    </message>
</context>
<context>
    <name>CPcieZpDebugDlg</name>
    <message>
        <source>发送间隔(ms)</source>
        <translation>Send interval (ms)</translation>
    </message>
    <message>
        <source>文件间隔(ms)</source>
        <translation>File interval (ms)</translation>
    </message>
    <message>
        <source>单发测试(数据)</source>
        <translation>Single send test (data)</translation>
    </message>
    <message>
        <source>启用循环发送</source>
        <translation>Loop sending</translation>
    </message>
    <message>
        <source>循环点数</source>
        <translation>Loop points</translation>
    </message>
    <message>
        <source>自动递增数据</source>
        <translation>Auto-increment data</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>CDialogInputConfirm</name>
    <message>
        <source>请输入</source>
        <translation>Please enter</translation>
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
    <name>CDialogMaskProject</name>
    <message>
        <source>羽化数据</source>
        <translation>Feather data</translation>
    </message>
    <message>
        <source>蒙版选择</source>
        <translation>Mask preset</translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation>Basic settings</translation>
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
        <source>羽化模式</source>
        <translation>Feather mode</translation>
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
        <source>精细羽化</source>
        <translation>Fine feathering</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Feather lines</translation>
    </message>
    <message>
        <source>顺序1</source>
        <translation>Order 1</translation>
    </message>
    <message>
        <source>顺序2</source>
        <translation>Order 2</translation>
    </message>
    <message>
        <source>随机1</source>
        <translation>Random 1</translation>
    </message>
    <message>
        <source>随机2</source>
        <translation>Random 2</translation>
    </message>
    <message>
        <source>SC模式</source>
        <translation>SC mode</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>随机蒙版</source>
        <translation>Random mask</translation>
    </message>
    <message>
        <source>平均蒙版</source>
        <translation>Even mask</translation>
    </message>
    <message>
        <source>cos蒙版</source>
        <translation>Cosine mask</translation>
    </message>
    <message>
        <source>立方蒙版</source>
        <translation>Cubic mask</translation>
    </message>
    <message>
        <source>图像蒙版</source>
        <translation>Image mask</translation>
    </message>
    <message>
        <source>大点蒙版</source>
        <translation>Big dot mask</translation>
    </message>
    <message>
        <source>羽化类型</source>
        <translation>Mask type</translation>
    </message>
    <message>
        <source>起始浓度(0-100)</source>
        <translation>Start density (0-100)</translation>
    </message>
    <message>
        <source>大点宽度(1-100)</source>
        <translation>Big dot width (1-100)</translation>
    </message>
    <message>
        <source>大点长度(1-100)</source>
        <translation>Big dot length (1-100)</translation>
    </message>
    <message>
        <source>大点噪音(8-200)</source>
        <translation>Big dot noise (8-200)</translation>
    </message>
    <message>
        <source>抽点占比(0-100)</source>
        <translation>Dot removal share (0-100)</translation>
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
    <name>CPrintSettingAdvanced</name>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>色条</source>
        <translation>Colour bar</translation>
    </message>
    <message>
        <source>色条位置</source>
        <translation>Colour bar position</translation>
    </message>
    <message>
        <source>色条宽度(mm)</source>
        <translation>Colour bar width (mm)</translation>
    </message>
    <message>
        <source>色条边距(mm)</source>
        <translation>Colour bar margin (mm)</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>色条浓度</source>
        <translation>Colour bar density</translation>
    </message>
    <message>
        <source>跳白</source>
        <translation>Skip white</translation>
    </message>
    <message>
        <source>XY向</source>
        <translation>X and Y</translation>
    </message>
    <message>
        <source>仅Y向</source>
        <translation>Y only</translation>
    </message>
    <message>
        <source>跳白方式</source>
        <translation>Skip-white mode</translation>
    </message>
    <message>
        <source>跳白时闪喷</source>
        <translation>Flash while skipping white</translation>
    </message>
    <message>
        <source>竖直间距(mm)</source>
        <translation>Vertical gap (mm)</translation>
    </message>
    <message>
        <source>支持设置多个间隔,用逗号隔开</source>
        <translation>Several gaps may be given, separated by commas</translation>
    </message>
    <message>
        <source>水平间距(mm)</source>
        <translation>Horizontal gaps (mm)</translation>
    </message>
    <message>
        <source>预览行数</source>
        <translation>Preview lines</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source> 打印前步进</source>
        <translation> Step before print</translation>
    </message>
    <message>
        <source>开机闪喷</source>
        <translation>Flash at power-on</translation>
    </message>
    <message>
        <source>图像前后加空白</source>
        <translation>Blank before and after the image</translation>
    </message>
    <message>
        <source>前空白(mm)</source>
        <translation>Blank before (mm)</translation>
    </message>
    <message>
        <source>后空白(mm)</source>
        <translation>Blank after (mm)</translation>
    </message>
    <message>
        <source>2倍蒙板浓度</source>
        <translation>2x mask density</translation>
    </message>
    <message>
        <source>4倍蒙板浓度</source>
        <translation>4x mask density</translation>
    </message>
    <message>
        <source>2倍白色蒙板的浓度范围应在100-200之间</source>
        <translation>The 2x white mask density should lie between 100 and 200</translation>
    </message>
    <message>
        <source>4倍白色蒙板的浓度范围应在100-400之间</source>
        <translation>The 4x white mask density should lie between 100 and 400</translation>
    </message>
    <message>
        <source>白色喷头是否单独调节：</source>
        <translation>White heads adjusted separately:</translation>
    </message>
</context>
<context>
    <name>CPrintSettingCommon</name>
    <message>
        <source>一般设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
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
        <source>打印方向</source>
        <translation>Print direction</translation>
    </message>
    <message>
        <source>闪喷</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>闪喷频率</source>
        <translation>Flash period</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>闪喷间隔</source>
        <translation>Flash interval</translation>
    </message>
    <message>
        <source>闪喷强度</source>
        <translation>Flash intensity</translation>
    </message>
    <message>
        <source>清洗频率</source>
        <translation>Cleaning frequency</translation>
    </message>
    <message>
        <source>清洗间隔</source>
        <translation>Cleaning interval</translation>
    </message>
    <message>
        <source>羽化方案</source>
        <translation>Feather scheme</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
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
        <source>羽化模式</source>
        <translation>Feather mode</translation>
    </message>
    <message>
        <source>羽化行数</source>
        <translation>Feather lines</translation>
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
        <source>精细羽化</source>
        <translation>Fine feathering</translation>
    </message>
    <message>
        <source>顺序1</source>
        <translation>Order 1</translation>
    </message>
    <message>
        <source>顺序2</source>
        <translation>Order 2</translation>
    </message>
    <message>
        <source>随机1</source>
        <translation>Random 1</translation>
    </message>
    <message>
        <source>随机2</source>
        <translation>Random 2</translation>
    </message>
    <message>
        <source>SC模式</source>
        <translation>SC mode</translation>
    </message>
    <message>
        <source>增强打印</source>
        <translation>Enhanced print</translation>
    </message>
    <message>
        <source>覆盖次数</source>
        <translation>Cover count</translation>
    </message>
    <message>
        <source>白色覆盖次数</source>
        <translation>White cover count</translation>
    </message>
    <message>
        <source>蒙板改进</source>
        <translation>Mask improvement</translation>
    </message>
    <message>
        <source>自动搜索文件夹</source>
        <translation>Hot folder</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>仅打开</source>
        <translation>Only open</translation>
    </message>
    <message>
        <source>按时间排序</source>
        <translation>Sort by time</translation>
    </message>
    <message>
        <source>取消打印不删除文件</source>
        <translation>Keep the file when a print is cancelled</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>此功能将会直接使用本页面中的其他打印参数进行打印</source>
        <translation>This prints directly with the other print settings of this page</translation>
    </message>
</context>
<context>
    <name>CDialogSetLight</name>
    <message>
        <source>UV灯设置</source>
        <translation>UV Lamp Settings</translation>
    </message>
    <message>
        <source>通用灯管</source>
        <translation>General tube</translation>
    </message>
    <message>
        <source>LED灯管</source>
        <translation>LED lamp</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>切换老版本</source>
        <translation>Older version</translation>
    </message>
    <message>
        <source>UV灯类型</source>
        <translation>UV lamp type</translation>
    </message>
    <message>
        <source>UV灯当前状态</source>
        <translation>Current UV lamp state</translation>
    </message>
    <message>
        <source>无信息</source>
        <translation>No information</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>左灯</source>
        <translation>Left lamp</translation>
    </message>
    <message>
        <source>右灯</source>
        <translation>Right lamp</translation>
    </message>
    <message>
        <source>光闸</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>左副灯</source>
        <translation>Left aux. lamp</translation>
    </message>
    <message>
        <source>右副灯</source>
        <translation>Right aux. lamp</translation>
    </message>
    <message>
        <source>副灯模式</source>
        <translation>Aux. lamp mode</translation>
    </message>
    <message>
        <source>显示错误提示</source>
        <translation>Show warnings</translation>
    </message>
    <message>
        <source>左灯强度</source>
        <translation>Left lamp power</translation>
    </message>
    <message>
        <source>右灯强度</source>
        <translation>Right lamp power</translation>
    </message>
    <message>
        <source>间隔pass数</source>
        <translation>Pass interval</translation>
    </message>
    <message>
        <source>左副灯强</source>
        <translation>Left aux. power</translation>
    </message>
    <message>
        <source>右副灯强</source>
        <translation>Right aux. power</translation>
    </message>
    <message>
        <source>UV灯宽度</source>
        <translation>UV lamp width</translation>
    </message>
    <message>
        <source>底板宽度</source>
        <translation>Plate width</translation>
    </message>
    <message>
        <source>正向开</source>
        <translation>Forward open</translation>
    </message>
    <message>
        <source>正向关</source>
        <translation>Forward close</translation>
    </message>
    <message>
        <source>反向开</source>
        <translation>Reverse open</translation>
    </message>
    <message>
        <source>反向关</source>
        <translation>Reverse close</translation>
    </message>
    <message>
        <source>正数表示延迟,负数表示提前(单位mm)</source>
        <translation>Positive delays, negative advances (mm)</translation>
    </message>
    <message>
        <source>点亮测试</source>
        <translation>Light test</translation>
    </message>
    <message>
        <source>左灯微调</source>
        <translation>Left lamp fine-tune</translation>
    </message>
    <message>
        <source>右灯微调</source>
        <translation>Right lamp fine-tune</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>闲置时是否自动关闭UV灯</source>
        <translation>Switch the UV lamps off when idle</translation>
    </message>
    <message>
        <source>UV灯开灯保护时间设置</source>
        <translation>UV lamp switch-on protection time</translation>
    </message>
    <message>
        <source>注意：将UV灯关闭至少10分钟以后才可以再次开启</source>
        <translation>Note: keep the UV lamps off for at least 10 minutes before switching them on again</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Return</translation>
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
        <translation>Fully open (one-way printing)</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Open every N passes</translation>
    </message>
    <message>
        <source>同向</source>
        <translation>Same direction</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>单开同向</source>
        <translation>Single, same direction</translation>
    </message>
    <message>
        <source>单开反向</source>
        <translation>Single, reverse</translation>
    </message>
</context>
<context>
    <name>CUVlampContral</name>
    <message>
        <source>UV灯控制</source>
        <translation>UV Lamp Control</translation>
    </message>
    <message>
        <source>UV灯当前状态</source>
        <translation>Current UV lamp state</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>切换新版本</source>
        <translation>Newer version</translation>
    </message>
    <message>
        <source>左灯</source>
        <translation>Left lamp</translation>
    </message>
    <message>
        <source>右灯</source>
        <translation>Right lamp</translation>
    </message>
    <message>
        <source>光闸</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>左副灯</source>
        <translation>Left aux. lamp</translation>
    </message>
    <message>
        <source>右副灯</source>
        <translation>Right aux. lamp</translation>
    </message>
    <message>
        <source>副灯模式</source>
        <translation>Aux. lamp mode</translation>
    </message>
    <message>
        <source>UV灯设置</source>
        <translation>UV Lamp Settings</translation>
    </message>
    <message>
        <source>通用灯管</source>
        <translation>General tube</translation>
    </message>
    <message>
        <source>LED灯管</source>
        <translation>LED lamp</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>左灯强度</source>
        <translation>Left lamp power</translation>
    </message>
    <message>
        <source>右灯强度</source>
        <translation>Right lamp power</translation>
    </message>
    <message>
        <source>UV灯类型</source>
        <translation>UV lamp type</translation>
    </message>
    <message>
        <source>左副灯强</source>
        <translation>Left aux. power</translation>
    </message>
    <message>
        <source>右副灯强</source>
        <translation>Right aux. power</translation>
    </message>
    <message>
        <source>UV灯开灯保护时间设置</source>
        <translation>UV lamp switch-on protection time</translation>
    </message>
    <message>
        <source>UV灯闲置自动关闭设置</source>
        <translation>UV lamp idle auto-off</translation>
    </message>
    <message>
        <source>闲置时是否自动关闭UV灯</source>
        <translation>Switch the UV lamps off when idle</translation>
    </message>
    <message>
        <source>UV灯宽度</source>
        <translation>UV lamp width</translation>
    </message>
    <message>
        <source>底板宽度</source>
        <translation>Plate width</translation>
    </message>
    <message>
        <source>UV灯左边距</source>
        <translation>Left lamp margin</translation>
    </message>
    <message>
        <source>UV灯右边距</source>
        <translation>Right lamp margin</translation>
    </message>
    <message>
        <source>光闸微调</source>
        <translation>Shutter fine-tune</translation>
    </message>
    <message>
        <source>(+ 推迟,- 提前)</source>
        <translation>(+ later, - earlier)</translation>
    </message>
    <message>
        <source>开灯调整</source>
        <translation>Switch-on adjust</translation>
    </message>
    <message>
        <source>关灯调整</source>
        <translation>Switch-off adjust</translation>
    </message>
    <message>
        <source>显示错误提示</source>
        <translation>Show warnings</translation>
    </message>
    <message>
        <source>注意：将UV灯关闭至少10分钟以后才可以再次开启</source>
        <translation>Note: keep the UV lamps off for at least 10 minutes before switching them on again</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Return</translation>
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
        <translation>Fully open (one-way printing)</translation>
    </message>
    <message>
        <source>隔pass开</source>
        <translation>Open every N passes</translation>
    </message>
    <message>
        <source>同向</source>
        <translation>Same direction</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>单开同向</source>
        <translation>Single, same direction</translation>
    </message>
    <message>
        <source>单开反向</source>
        <translation>Single, reverse</translation>
    </message>
</context>
<context>
    <name>CDlgPasswordInput</name>
    <message>
        <source>密码输入</source>
        <translation>Password</translation>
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
        <source>请输入密码</source>
        <translation>Please enter the password</translation>
    </message>
</context>
<context>
    <name>CSystemSettingBasic</name>
    <message>
        <source>参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>修改参数</source>
        <translation>Modify parameters</translation>
    </message>
    <message>
        <source>设置为默认打印机</source>
        <translation>Set as default printer</translation>
    </message>
    <message>
        <source>单光纤</source>
        <translation>Single fibre</translation>
    </message>
    <message>
        <source>三光纤</source>
        <translation>Three fibres</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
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
        <source>系   统   选   项</source>
        <translation>System options</translation>
    </message>
    <message>
        <source>打印基本控制参数</source>
        <translation>Basic print control</translation>
    </message>
    <message>
        <source>喷头基本位置参数(mm)</source>
        <translation>Head positions (mm)</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug mode</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Auto zoom</translation>
    </message>
    <message>
        <source>蒙板自动</source>
        <translation>Auto mask</translation>
    </message>
    <message>
        <source>脱机模式</source>
        <translation>Offline mode</translation>
    </message>
    <message>
        <source>生成log</source>
        <translation>Make log</translation>
    </message>
    <message>
        <source>机器型号</source>
        <translation>Machine version</translation>
    </message>
    <message>
        <source>双向通讯</source>
        <translation>Two-way link</translation>
    </message>
    <message>
        <source>输出接口</source>
        <translation>Output interface</translation>
    </message>
    <message>
        <source>颜色数量</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>喷头组数</source>
        <translation>Head groups</translation>
    </message>
    <message>
        <source>喷头孔数</source>
        <translation>Nozzles per head</translation>
    </message>
    <message>
        <source>X脉冲当量</source>
        <translation>X mm per pulse</translation>
    </message>
    <message>
        <source>Y脉冲当量</source>
        <translation>Y mm per pulse</translation>
    </message>
    <message>
        <source>加速距离</source>
        <translation>Acceleration distance</translation>
    </message>
    <message>
        <source>命令时延</source>
        <translation>Command time-out</translation>
    </message>
    <message>
        <source>单向时延</source>
        <translation>One-way time-out</translation>
    </message>
    <message>
        <source>双向时延</source>
        <translation>Two-way time-out</translation>
    </message>
    <message>
        <source>测试图X-DPI</source>
        <translation>Test X-DPI</translation>
    </message>
    <message>
        <source>测试图Y-DPI</source>
        <translation>Test Y-DPI</translation>
    </message>
    <message>
        <source>光栅DPI</source>
        <translation>Raster DPI</translation>
    </message>
    <message>
        <source>单色显示DPI</source>
        <translation>Colour DPI</translation>
    </message>
    <message>
        <source>输出位宽</source>
        <translation>Output width</translation>
    </message>
    <message>
        <source>USB通道</source>
        <translation>USB channels</translation>
    </message>
    <message>
        <source>调整孔模式</source>
        <translation>Adjust-hole mode</translation>
    </message>
    <message>
        <source>调整孔数</source>
        <translation>Adjust holes</translation>
    </message>
    <message>
        <source>步进速度</source>
        <translation>Feed speed</translation>
    </message>
    <message>
        <source>Y方向(手动)</source>
        <translation>Y direction (manual)</translation>
    </message>
    <message>
        <source>Y方向(步进)</source>
        <translation>Y direction (feed)</translation>
    </message>
    <message>
        <source>X快进速度</source>
        <translation>X fast speed</translation>
    </message>
    <message>
        <source>PCIE卡数</source>
        <translation>PCIe cards</translation>
    </message>
    <message>
        <source>小车板数</source>
        <translation>Carriage boards</translation>
    </message>
    <message>
        <source>喷头-原点</source>
        <translation>Head to origin</translation>
    </message>
    <message>
        <source>UV灯-原点</source>
        <translation>UV lamp to origin</translation>
    </message>
    <message>
        <source>UV灯-测料点</source>
        <translation>UV lamp to media sensor</translation>
    </message>
    <message>
        <source>最小打印原点</source>
        <translation>Min. print origin</translation>
    </message>
    <message>
        <source>单色物理DPI</source>
        <translation>Physical colour DPI</translation>
    </message>
    <message>
        <source>最小电压</source>
        <translation>Min. voltage</translation>
    </message>
    <message>
        <source>最大电压</source>
        <translation>Max. voltage</translation>
    </message>
    <message>
        <source>打印白色</source>
        <translation>Print white</translation>
    </message>
    <message>
        <source>打印前步进</source>
        <translation>Feed before print</translation>
    </message>
    <message>
        <source>小车脉冲当量</source>
        <translation>Carriage mm per pulse</translation>
    </message>
    <message>
        <source>Z脉冲当量</source>
        <translation>Z mm per pulse</translation>
    </message>
    <message>
        <source>X最大幅宽</source>
        <translation>X max. width</translation>
    </message>
    <message>
        <source>Y最大幅宽</source>
        <translation>Y max. length</translation>
    </message>
    <message>
        <source>UV协议</source>
        <translation>UV protocol</translation>
    </message>
    <message>
        <source>小车升降</source>
        <translation>Carriage lift</translation>
    </message>
    <message>
        <source>额外pass(白)</source>
        <translation>Extra passes (white)</translation>
    </message>
    <message>
        <source>额外pass(彩)</source>
        <translation>Extra passes (colour)</translation>
    </message>
</context>
<context>
    <name>CSystemSettingList</name>
    <message>
        <source>列表</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>打印方式显示列表：</source>
        <translation>Print mode names:</translation>
    </message>
    <message>
        <source>打印方式参数列表：</source>
        <translation>Print mode parameters:</translation>
    </message>
    <message>
        <source>分辨率列表项：</source>
        <translation>Resolutions:</translation>
    </message>
    <message>
        <source>水平分辨率列表：</source>
        <translation>Horizontal resolutions:</translation>
    </message>
    <message>
        <source>打印速度列表项：</source>
        <translation>Print speeds:</translation>
    </message>
    <message>
        <source>总PASS数列表：</source>
        <translation>Total passes:</translation>
    </message>
    <message>
        <source>PASS数列表项：</source>
        <translation>Passes:</translation>
    </message>
    <message>
        <source>色条宽度列表项：</source>
        <translation>Colour strip widths:</translation>
    </message>
    <message>
        <source>喷头颜色组次序项：</source>
        <translation>Head order:</translation>
    </message>
    <message>
        <source>喷头水平位置项：</source>
        <translation>Head horizontal positions:</translation>
    </message>
    <message>
        <source>喷头层号：</source>
        <translation>Head layers:</translation>
    </message>
    <message>
        <source>喷头出墨次序项：</source>
        <translation>Head print order:</translation>
    </message>
    <message>
        <source>喷头是否出墨：</source>
        <translation>Heads printing:</translation>
    </message>
    <message>
        <source>喷头双字节对应位：</source>
        <translation>Head merge bits:</translation>
    </message>
    <message>
        <source>喷头温度板对应位：</source>
        <translation>Head temperature channels:</translation>
    </message>
    <message>
        <source>喷头电压位：</source>
        <translation>Head voltage channels:</translation>
    </message>
    <message>
        <source>喷头垂直位置项：</source>
        <translation>Head vertical positions:</translation>
    </message>
</context>
<context>
    <name>CSystemSettingListPro</name>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>CSystemSettingMotionControl</name>
    <message>
        <source>高级控制设置</source>
        <translation>Motion control</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Z向校准</source>
        <translation>Z calibration</translation>
    </message>
    <message>
        <source>左校准</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右校准</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>高度校准</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speeds</translation>
    </message>
    <message>
        <source>Y-手动速度</source>
        <translation>Y manual speed</translation>
    </message>
    <message>
        <source>X-手动速度</source>
        <translation>X manual speed</translation>
    </message>
    <message>
        <source>X-快进速度</source>
        <translation>X fast speed</translation>
    </message>
    <message>
        <source>小车方向</source>
        <translation>Carriage direction</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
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
        <source>闪喷位置</source>
        <translation>Flash position</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>左边</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右边</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>LED灯类型</source>
        <translation>LED lamp type</translation>
    </message>
    <message>
        <source>普通LED灯</source>
        <translation>Plain LED lamp</translation>
    </message>
    <message>
        <source>单段可控GD4</source>
        <translation>Single-stage GD4</translation>
    </message>
    <message>
        <source>双段可控GD8</source>
        <translation>Two-stage GD8</translation>
    </message>
    <message>
        <source>单段可控GD8</source>
        <translation>Single-stage GD8</translation>
    </message>
    <message>
        <source>Y方向(手动)</source>
        <translation>Y direction (manual)</translation>
    </message>
    <message>
        <source>Y方向(步进)</source>
        <translation>Y direction (feed)</translation>
    </message>
    <message>
        <source>墨水测试模式</source>
        <translation>Ink test mode</translation>
    </message>
    <message>
        <source>步进间隔</source>
        <translation>Feed interval</translation>
    </message>
    <message>
        <source>步进长度(mm)</source>
        <translation>Feed length (mm)</translation>
    </message>
    <message>
        <source>是否支持双工位</source>
        <translation>Two stations</translation>
    </message>
    <message>
        <source>理光喷头孔位补偿</source>
        <translation>Ricoh nozzle shift</translation>
    </message>
    <message>
        <source>缺料报警</source>
        <translation>Media alarm</translation>
    </message>
    <message>
        <source>废液灌报警</source>
        <translation>Waste tank alarm</translation>
    </message>
    <message>
        <source>全速CPU模式</source>
        <translation>Full-speed CPU mode</translation>
    </message>
    <message>
        <source>缺墨暂停打印</source>
        <translation>Pause when ink runs out</translation>
    </message>
    <message>
        <source>门开关报警</source>
        <translation>Door alarm</translation>
    </message>
    <message>
        <source>X轴光幕报警</source>
        <translation>X light curtain alarm</translation>
    </message>
    <message>
        <source>硬件烧写</source>
        <translation>Firmware upgrade</translation>
    </message>
    <message>
        <source>小车最低高度限制(仅TVQ)</source>
        <translation>Carriage min. height (TVQ only)</translation>
    </message>
    <message>
        <source>设置高度</source>
        <translation>Set height</translation>
    </message>
    <message>
        <source>左补偿</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右补偿</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>前补偿</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>后补偿</source>
        <translation>Behind</translation>
    </message>
    <message>
        <source>Z(横梁)</source>
        <translation>Z (beam)</translation>
    </message>
    <message>
        <source>上补偿</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下补偿</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Z(小车)</source>
        <translation>Z (carriage)</translation>
    </message>
    <message>
        <source>X脉冲当量</source>
        <translation>X mm per pulse</translation>
    </message>
    <message>
        <source>Y脉冲当量</source>
        <translation>Y mm per pulse</translation>
    </message>
    <message>
        <source>横梁脉冲当量</source>
        <translation>Beam mm per pulse</translation>
    </message>
    <message>
        <source>小车脉冲当量</source>
        <translation>Carriage mm per pulse</translation>
    </message>
</context>
<context>
    <name>CDialogUpgradeHardware</name>
    <message>
        <source>硬件程序升级</source>
        <translation>Firmware upgrade</translation>
    </message>
    <message>
        <source>PCIE卡</source>
        <translation>PCIe card</translation>
    </message>
    <message>
        <source>运动控制板</source>
        <translation>Motion board</translation>
    </message>
    <message>
        <source>供墨板</source>
        <translation>Ink supply board</translation>
    </message>
    <message>
        <source>小车板</source>
        <translation>Carriage board</translation>
    </message>
    <message>
        <source>按键板</source>
        <translation>Key board</translation>
    </message>
    <message>
        <source>纠偏板</source>
        <translation>Alignment board</translation>
    </message>
    <message>
        <source>PCIE卡点火</source>
        <translation>PCIe card firing</translation>
    </message>
    <message>
        <source>PCIE卡路由</source>
        <translation>PCIe card router</translation>
    </message>
    <message>
        <source>喷头驱动板</source>
        <translation>Head driver board</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>注意:请在机器空闲状态下进行升级操作</source>
        <translation>Note: upgrade only while the machine is idle</translation>
    </message>
</context>
<context>
    <name>CVoltageSettingNew</name>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
</context>
<context>
    <name>CVoltageSetCrl</name>
    <message>
        <source>电压设置</source>
        <translation>Voltage Setting</translation>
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
    <name>CRicohWaveSettingDlg</name>
    <message>
        <source>理光喷头波形设置</source>
        <translation>Ricoh Head Waveform Setting</translation>
    </message>
    <message>
        <source>波形%1</source>
        <translation>Wave %1</translation>
    </message>
    <message>
        <source>时间(us)</source>
        <translation>Time(us)</translation>
    </message>
    <message>
        <source>电压</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Head No.</translation>
    </message>
    <message>
        <source>子通道</source>
        <translation>Sub Channel</translation>
    </message>
    <message>
        <source>平台电压</source>
        <translation>Platform Voltage</translation>
    </message>
    <message>
        <source>启动时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>灰度级别</source>
        <translation>Grey Level</translation>
    </message>
    <message>
        <source>波形标志</source>
        <translation>Wave Flag</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>正式</source>
        <translation>Formal</translation>
    </message>
    <message>
        <source>生成波形</source>
        <translation>Generate Wave</translation>
    </message>
    <message>
        <source>获取波形</source>
        <translation>Get Wave</translation>
    </message>
    <message>
        <source>发送波形</source>
        <translation>Send Wave</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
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
        <source>波形显示</source>
        <translation>Wave Display</translation>
    </message>
    <message>
        <source>文件 (*.csv)</source>
        <translation>Files (*.csv)</translation>
    </message>
</context>
<context>
    <name>CKyoceraWaveSetup</name>
    <message>
        <source>对比文件</source>
        <translation>Compare File</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Read Back</translation>
    </message>
    <message>
        <source>波形文件</source>
        <translation>Wave File</translation>
    </message>
    <message>
        <source>喷头序号</source>
        <translation>Head No.</translation>
    </message>
    <message>
        <source>喷头通道</source>
        <translation>Head Channel</translation>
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
    <name>CXaar382CommandDlg</name>
    <message>
        <source>Xaar382喷头控制</source>
        <translation>Xaar382 Head Control</translation>
    </message>
    <message>
        <source>喷头信息</source>
        <translation>Head Information</translation>
    </message>
    <message>
        <source>喷头地址</source>
        <translation>Head Address</translation>
    </message>
    <message>
        <source>BANK模式</source>
        <translation>Bank Mode</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>喷头通道</source>
        <translation>Head Channel</translation>
    </message>
    <message>
        <source>Vtrim调节</source>
        <translation>Vtrim Adjust</translation>
    </message>
    <message>
        <source>波形选择</source>
        <translation>Wave Select</translation>
    </message>
    <message>
        <source>Bank模式</source>
        <translation>Bank Mode</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CRipSetDlg</name>
    <message>
        <source>打印设置</source>
        <translation>Print Settings</translation>
    </message>
    <message>
        <source>注意：请在打印之前检查小车是否已经移动到合适的位置上!</source>
        <translation>Note: before printing, check that the carriage has moved to a suitable position!</translation>
    </message>
    <message>
        <source>尺寸(毫米)</source>
        <translation>Size (mm)</translation>
    </message>
    <message>
        <source>文件分辨率</source>
        <translation>File resolution</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>确定打印后，跳白打印功能将被自动取消</source>
        <translation>Once printing is confirmed, skip-white printing is switched off</translation>
    </message>
    <message>
        <source>打印队列作业在等待：请先关闭打开的窗口，然后在“打印设置”窗口中确认该作业。</source>
        <translation>A print queue job waits: close the open window, then confirm the job in the “Print Settings” window.</translation>
    </message>
    <message>
        <source>“取消”也会打印此作业：按当前使用的设置，而不是上面的选择。</source>
        <translation>Cancel prints this job too: with the settings in use, not the choices above.</translation>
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
