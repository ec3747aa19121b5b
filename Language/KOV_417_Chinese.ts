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
    <name>EdidDlg</name>
    <message>
        <location filename="../pages/video/EdidDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Edid Config</source>
        <translation>EDID 配置</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Hact</source>
        <translation>有效宽度</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>FPS</source>
        <translation>帧率</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Vact</source>
        <translation>有效高度</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Accept</source>
        <translation>应用</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Advanced</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hblank</source>
        <translation>行消隐</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Vblank</source>
        <translation>场消隐</translation>
    </message>
</context>
<context>
    <name>ImageCrop</name>
    <message>
        <location filename="../pages/video/ImageCrop.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Crop Setting</source>
        <translation>裁剪设置</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Hact</source>
        <translation>有效宽度</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>HRange</source>
        <translation>水平范围</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Vact</source>
        <translation>有效高度</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>VRange</source>
        <translation>垂直范围</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Match To Input</source>
        <translation>匹配输入</translation>
    </message>
</context>
<context>
    <name>InputSrcComponent</name>
    <message>
        <location filename="../widgets/InputSrcComponent.cpp" line="+110"/>
        <source>NO SIGNAL</source>
        <translation>无信号</translation>
    </message>
</context>
<context>
    <name>KOV_InputSetDlg</name>
    <message>
        <location filename="../pages/video/KOV_InputSetDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>HDMI/DP RGB Range</source>
        <translation>HDMI/DP RGB 范围</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>0-255</source>
        <translation>0-255</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>16-235</source>
        <translation>16-235</translation>
    </message>
    <message>
        <location filename="../pages/video/KOV_InputSetDlg.cpp" line="+77"/>
        <source>Image Crop</source>
        <translation>图像裁剪</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
</context>
<context>
    <name>KOV_InputSrcDlg</name>
    <message>
        <location filename="../pages/video/KOV_InputSrcDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>KOV_PicSetDlg</name>
    <message>
        <location filename="../pages/video/KOV_PicSetDlg.ui" line="+28"/>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../pages/video/KOV_PicSetDlg.cpp" line="+118"/>
        <source>Reset Layer Param</source>
        <translation>复位图层参数</translation>
    </message>
    <message>
        <location filename="../pages/video/KOV_PicSetDlg.cpp" line="+2"/>
        <source>BrightLevel</source>
        <translation>亮度级别</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Gamma</source>
        <translation>伽马</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>layer-%1</source>
        <translation>图层-%1</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reset All Layers Parameters?</source>
        <translation>复位所有图层参数？</translation>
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
    <name>LayerPicSetTabDlg</name>
    <message>
        <location filename="../pages/video/LayerPicSetTabDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Color Temperature Setting</source>
        <translation>色温设置</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color Temperature</source>
        <translation>色温</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+22"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location filename="../pages/video/LayerPicSetTabDlg.cpp" line="+20"/>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contranst</source>
        <translation>对比度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Custom</source>
        <translation>自定义</translation>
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
        <location line="+188"/>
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
    <name>OutputResoDlg</name>
    <message>
        <location filename="../core/GlobalFunc.cpp" line="+79"/>
        <source>Custom Reso.</source>
        <translation>自定义分辨率</translation>
    </message>
</context>
</TS>
