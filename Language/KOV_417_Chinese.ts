<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ChromaKeyDlg</name>
    <message>
        <location filename="../pages/video/ChromaKeyDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>PixelGrab</source>
        <translation>像素取色</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>G:</source>
        <translation>G:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Swap</source>
        <translation>反转</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No Swap</source>
        <translation>不反转</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <location filename="../pages/video/ChromaKeyDlg.cpp" line="+43"/>
        <source>RMIN</source>
        <translation>R最小</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>RMAX</source>
        <translation>R最大</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GMIN</source>
        <translation>G最小</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>GMAX</source>
        <translation>G最大</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BMIN</source>
        <translation>B最小</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BMAX</source>
        <translation>B最大</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>Switch the layer shadow off first</source>
        <translation>请先关闭图层阴影</translation>
    </message>
    <message>
        <location filename="../pages/video/KeyRules.cpp" line="+19"/>
        <source>Black BKG</source>
        <translation>黑色背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Black Text</source>
        <translation>黑色文字</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White BKG</source>
        <translation>白色背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>White Text</source>
        <translation>白色文字</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red BKG</source>
        <translation>红色背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Red Text</source>
        <translation>红色文字</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green BKG</source>
        <translation>绿色背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green Text</source>
        <translation>绿色文字</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blue BKG</source>
        <translation>蓝色背景</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blue Text</source>
        <translation>蓝色文字</translation>
    </message>
</context>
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
    <name>KOV_AuxSetDlg</name>
    <message>
        <location filename="../pages/video/KOV_AuxSetDlg.ui" line="+6"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>KOV_LayerDlg</name>
    <message>
        <location filename="../pages/video/KOV_LayerDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location filename="../pages/video/KOV_LayerDlg.cpp" line="+57"/>
        <source>Top</source>
        <translation>置顶</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bottom</source>
        <translation>置底</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear ALL</source>
        <translation>全部清除</translation>
    </message>
</context>
<context>
    <name>KOV_OpSetDlg</name>
    <message>
        <location filename="../pages/video/KOV_OpSetDlg.ui" line="+6"/>
        <location filename="../pages/video/KOV_OpSetDlg.cpp" line="+172"/>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
</context>
<context>
    <name>KOV_OutputParamSet</name>
    <message>
        <location filename="../pages/video/KOV_OutputParamSet.ui" line="+6"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PGM HDMI Setting</source>
        <translation>PGM HDMI 设置</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Color Space</source>
        <translation>色彩空间</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>RGB444</source>
        <translation>RGB444</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>YUV444</source>
        <translation>YUV444</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ouput Mode</source>
        <translation>输出模式</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>HDMI Mode</source>
        <translation>HDMI 模式</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>DVI Mode</source>
        <translation>DVI 模式</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>RGB Range</source>
        <translation>RGB 范围</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>0-255</source>
        <translation>0-255</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>16-235</source>
        <translation>16-235</translation>
    </message>
    <message>
        <location filename="../pages/video/KOV_OutputParamSet.cpp" line="+148"/>
        <source>PGM Resolution</source>
        <translation>PGM 分辨率</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>AUX</source>
        <translation>辅助输出</translation>
    </message>
    <message>
        <location line="-3"/>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Program</source>
        <translation>主输出</translation>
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
    <name>LayerCfgDlg</name>
    <message>
        <location filename="../pages/video/LayerCfgDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Layer Setting</source>
        <translation>图层设置</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Input:</source>
        <translation>输入:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Layer:</source>
        <translation>图层:</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>LOGO:</source>
        <translation>台标:</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Hact</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Clone</source>
        <translation>克隆</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Vact</source>
        <translation>高度</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Mirror</source>
        <translation>镜像</translation>
    </message>
    <message>
        <location filename="../pages/video/LayerCfgDlg.cpp" line="+236"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Logo Invalid</source>
        <translation>台标无效</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>NONE</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>LayerSetDlg</name>
    <message>
        <location filename="../pages/video/LayerSetDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location filename="../pages/video/LayerSetDlg.cpp" line="+27"/>
        <source>Layer Configuration</source>
        <translation>图层配置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layer Zoom</source>
        <translation>图层缩放</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Color Key</source>
        <translation>色键</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Luma Key</source>
        <translation>亮度键</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Layer Crop Mask</source>
        <translation> 图层裁剪遮罩</translation>
    </message>
</context>
<context>
    <name>LayerZoomDlg</name>
    <message>
        <location filename="../pages/video/LayerZoomDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Zoom Setting</source>
        <translation>缩放设置</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Hact</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>HRange</source>
        <translation>水平范围</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Vpos</source>
        <translation>垂直位置</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Vact</source>
        <translation>高度</translation>
    </message>
    <message>
        <location line="+20"/>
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
    <name>LumaKeyDlg</name>
    <message>
        <location filename="../pages/video/LumaKeyDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>No Swap</source>
        <translation>不反转</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Swap</source>
        <translation>反转</translation>
    </message>
    <message>
        <location filename="../pages/video/LumaKeyDlg.cpp" line="+32"/>
        <source>Luma</source>
        <translation>亮度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edge</source>
        <translation>边缘</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Switch the layer shadow off first</source>
        <translation>请先关闭图层阴影</translation>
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
        <location filename="../shell/MainWindow.cpp" line="+32"/>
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
        <location line="+186"/>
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
        <location filename="../pages/video/OutputResoDlg.cpp" line="+182"/>
        <location line="+119"/>
        <source>Changed Ouput Resoultion..</source>
        <translation>正在更改输出分辨率..</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+278"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="-264"/>
        <source>PGM Resolution</source>
        <translation>PGM 分辨率</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AUX</source>
        <translation>辅助输出</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <location line="+80"/>
        <location line="+148"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>The frame rate and the totals must not be 0</source>
        <translation>帧率和总数不能为 0</translation>
    </message>
    <message>
        <location line="+148"/>
        <source>Change Output Resolution Timeout</source>
        <translation>更改输出分辨率超时</translation>
    </message>
    <message>
        <location line="+30"/>
        <location filename="../core/GlobalFunc.cpp" line="+79"/>
        <source>Custom Reso.</source>
        <translation>自定义分辨率</translation>
    </message>
    <message>
        <location filename="../pages/video/OutputResoDlg.ui" line="+6"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>自定义分辨率</source>
        <translation>自定义分辨率</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hact</source>
        <translation>Hact</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vact</source>
        <translation>Vact</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+5"/>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>H tot</source>
        <translation>H tot</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>V tot</source>
        <translation>V tot</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>H Sync</source>
        <translation>H Sync</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>V Sync</source>
        <translation>V Sync</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Hbp</source>
        <translation>Hbp</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vbp</source>
        <translation>Vbp</translation>
    </message>
</context>
<context>
    <name>ShadowEffectDlg</name>
    <message>
        <location filename="../pages/video/ShadowEffectDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Layer Shadow Effect</source>
        <translation>图层阴影效果</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>32</source>
        <translation>32</translation>
    </message>
</context>
<context>
    <name>TailoringDlg</name>
    <message>
        <location filename="../pages/video/TailoringDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <location filename="../pages/video/TailoringDlg.cpp" line="+21"/>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
</context>
</TS>
