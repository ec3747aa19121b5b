<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CustomMsgBox</name>
    <message>
        <location filename="../widgets/CustomMsgBox.cpp" line="+146"/>
        <location line="+2"/>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DestinationDlg</name>
    <message>
        <location filename="../pages/devices/DestinationDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Search Destinations</source>
        <translation>搜索目标设备</translation>
    </message>
    <message>
        <location filename="../pages/devices/DestinationDlg.cpp" line="+71"/>
        <location line="+35"/>
        <source>All Destinations</source>
        <translation>所有目标设备</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Search Machine...</source>
        <translation>正在搜索设备...</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+16"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <location filename="../widgets/InputSrcComponent.cpp" line="+101"/>
        <source>NO SIGNAL</source>
        <translation>无信号</translation>
    </message>
</context>
<context>
    <name>KOV_TbarDlg</name>
    <message>
        <location filename="../pages/video/KOV_TbarDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>CUT</source>
        <translation>快切</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>TAKE</source>
        <translation>切换</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Freeze</source>
        <translation>冻结</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Black</source>
        <translation>黑场</translation>
    </message>
</context>
<context>
    <name>LogoSettingDlg</name>
    <message>
        <location filename="../pages/devices/LogoSettingDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Save Logo</source>
        <translation>保存台标</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Load All Logo</source>
        <translation>加载全部台标</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Clear All Logo</source>
        <translation>清除全部台标</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Logo Source</source>
        <translation>台标来源</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Preview</source>
        <translation>预监</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Program</source>
        <translation>节目</translation>
    </message>
    <message>
        <location filename="../pages/devices/LogoSettingDlg.cpp" line="+53"/>
        <source>LOGO </source>
        <translation>台标 </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Valid</source>
        <translation>有效</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>InValid</source>
        <translation>无效</translation>
    </message>
    <message>
        <location line="+65"/>
        <location line="+17"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Logo Loading</source>
        <translation>正在加载台标</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Logo Saving</source>
        <translation>正在保存台标</translation>
    </message>
</context>
<context>
    <name>MachineCell</name>
    <message>
        <location filename="../widgets/MachineCell.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <location filename="../pages/devices/MachinePageDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location filename="../pages/devices/MachinePageDlg.cpp" line="+82"/>
        <location line="+21"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+117"/>
        <location line="+40"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-40"/>
        <source>Inquire The Machine Data?</source>
        <translation>查询设备数据？</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查询设备数据。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查询设备数据超时。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+29"/>
        <source>PICTURE</source>
        <translation>画面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OUTPUT</source>
        <translation>输出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>INPUT</source>
        <translation>输入</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LAYERS</source>
        <translation>图层</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AUX</source>
        <translation>辅助输出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SAVE/LOAD</source>
        <translation>保存/调用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LOGO</source>
        <translation>台标</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DESTINATION</source>
        <translation>目标设备</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MISC.</source>
        <translation>其他</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Exit System?</source>
        <translation>退出系统？</translation>
    </message>
</context>
<context>
    <name>MiscDlg</name>
    <message>
        <location filename="../pages/devices/MiscDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Status Info</source>
        <translation>状态信息</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Logo</source>
        <translation>台标</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Schedule &amp; Task</source>
        <translation>计划任务</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>文件设置</source>
        <translation>文件设置</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>打开工程</source>
        <translation>打开工程</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存工程</source>
        <translation>保存工程</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Get Destination Data</source>
        <translation>读取设备数据</translation>
    </message>
    <message>
        <location line="+19"/>
        <source> Send Data To Destination</source>
        <translation>发送数据到设备</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../pages/devices/MiscDlg.cpp" line="+81"/>
        <location line="+130"/>
        <source>Test Pattern</source>
        <translation>测试图</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Rebuild Test Pattern </source>
        <translation>重建测试图</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Take Mode</source>
        <translation>切换模式</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Duration</source>
        <translation>切换时长</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>T-Bar</source>
        <translation>T型推杆</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Sync Lock Setting</source>
        <translation>同步锁定设置</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>FreeRun</source>
        <translation>自由运行</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Lock To Layer1</source>
        <translation>锁定到图层1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Genlock</source>
        <translation>外同步</translation>
    </message>
    <message>
        <location filename="../pages/devices/MiscDlg.cpp" line="-15"/>
        <location line="+192"/>
        <source>Reset Factory...</source>
        <translation>正在恢复出厂设置...</translation>
    </message>
    <message>
        <location line="-192"/>
        <location line="+16"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+8"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No device is selected. Choose one on the DESTINATION page first.</source>
        <translation>未选择设备。请先在“目标设备”页选择一台设备。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The selected device is off line. Nothing was sent.</source>
        <translation>所选设备已离线，未发送任何内容。</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>ReBuild Test Pattern Data.</source>
        <translation>正在重建测试图数据。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Factory Reset?</source>
        <translation>恢复出厂设置？</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Factory Reset Completed, Please Restart The Machine</source>
        <translation>恢复出厂设置完成，请重启设备</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Get Destination Data?</source>
        <translation>读取设备数据？</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查询设备数据。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查询设备数据超时。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Send To Destination Data?</source>
        <translation>发送数据到设备？</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+11"/>
        <source>Config Files (*.KPro)</source>
        <translation>配置文件 (*.KPro)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>save as</source>
        <translation>另存为</translation>
    </message>
</context>
<context>
    <name>OutputResoDlg</name>
    <message>
        <location filename="../core/GlobalFunc.cpp" line="+79"/>
        <source>Custom Reso.</source>
        <translation>自定义分辨率</translation>
    </message>
</context>
<context>
    <name>PosSizeDlg</name>
    <message>
        <location filename="../pages/devices/PosSizeDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Hact</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Vact</source>
        <translation>高度</translation>
    </message>
</context>
<context>
    <name>StatusInfoDlg</name>
    <message>
        <location filename="../pages/devices/StatusInfoDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location filename="../pages/devices/StatusInfoDlg.cpp" line="+96"/>
        <location line="+42"/>
        <source>Electrical state</source>
        <translation>电气状态</translation>
    </message>
</context>
</TS>
