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
</TS>
