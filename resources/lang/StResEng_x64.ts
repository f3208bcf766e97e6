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
        <source>11</source>
        <translation>Reading the UV lamp status failed</translation>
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
        <source>4201</source>
        <translation>Computing blank skip</translation>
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
        <source>61713</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>62303</source>
        <translation>Ink is low, print anyway?</translation>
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
    <name>platform::qt::PropertySheet</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用(&amp;A)</source>
        <translation>&amp;Apply</translation>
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
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
