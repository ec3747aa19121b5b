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
        <location filename="../pages/video/ChromaKeyDlg.cpp" line="+32"/>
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
        <location line="+172"/>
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
    <name>CurrentProject</name>
    <message>
        <location filename="../project/CurrentProject.cpp" line="+50"/>
        <source>&quot;%1&quot; could not be loaded, so it was not saved</source>
        <translation>“%1”未能载入，因此未保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; not loaded, so not saved</source>
        <translation>“%1”未载入，未保存</translation>
    </message>
</context>
<context>
    <name>CustomMsgBox</name>
    <message>
        <location filename="../widgets/CustomMsgBox.cpp" line="+281"/>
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
        <location filename="../pages/devices/DestinationDlg.cpp" line="+70"/>
        <location line="+32"/>
        <source>All Destinations</source>
        <translation>所有目标设备</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Search Machine...</source>
        <translation>正在搜索设备...</translation>
    </message>
    <message>
        <location line="+0"/>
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
        <translation>宽度</translation>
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
        <translation>高度</translation>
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
    <name>FieldSettle</name>
    <message>
        <location filename="../widgets/FieldSettle.cpp" line="+105"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nothing was sent. Enter a valid value in %1.</source>
        <translation>未发送任何内容。请在 %1 中输入有效的值。</translation>
    </message>
</context>
<context>
    <name>FileContent</name>
    <message>
        <location filename="../project/FileContent.cpp" line="+195"/>
        <source>it cannot be looked at (%1)</source>
        <translation>无法查看它（%1）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>what a failed save left there could not be read back (%1)</source>
        <translation>无法读回保存失败后留下的内容（%1）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not read back (%1)</source>
        <translation>无法读回（%1）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a file appeared there meanwhile</source>
        <translation>其间该位置出现了一个文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>a file appeared</source>
        <translation>出现了文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it was removed meanwhile</source>
        <translation>其间它被删除了</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>removed meanwhile</source>
        <translation>其间被删除</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another file replaced it meanwhile</source>
        <translation>其间另一个文件取代了它</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>replaced meanwhile</source>
        <translation>其间被取代</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>another program changed it meanwhile</source>
        <translation>其间另一个程序修改了它</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>changed meanwhile</source>
        <translation>其间被修改</translation>
    </message>
</context>
<context>
    <name>FileTarget</name>
    <message>
        <location filename="../project/FileTarget.cpp" line="+35"/>
        <location line="+77"/>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <location line="-75"/>
        <source>a FIFO</source>
        <translation>命名管道（FIFO）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a device</source>
        <translation>设备文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="vanished">非普通文件</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>a loop of symbolic links</source>
        <translation>循环的符号链接</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+39"/>
        <source>a symbolic link to nothing</source>
        <translation>指向不存在目标的符号链接</translation>
    </message>
    <message>
        <location filename="../project/FileTarget.h" line="+33"/>
        <source>it is %1, not a regular file</source>
        <translation>它是%1，不是普通文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no file name given</source>
        <translation>未提供文件名</translation>
    </message>
</context>
<context>
    <name>FileVersion</name>
    <message>
        <source>it cannot be looked at (%1)</source>
        <translation type="vanished">无法查看它（%1）</translation>
    </message>
    <message>
        <source>a file appeared there meanwhile</source>
        <translation type="vanished">其间该位置出现了一个文件</translation>
    </message>
    <message>
        <source>it was removed meanwhile</source>
        <translation type="vanished">其间它被删除了</translation>
    </message>
    <message>
        <source>another file replaced it meanwhile</source>
        <translation type="vanished">其间另一个文件取代了它</translation>
    </message>
    <message>
        <source>another program changed it meanwhile</source>
        <translation type="vanished">其间另一个程序修改了它</translation>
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
        <translation>宽度</translation>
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
        <translation>高度</translation>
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
        <location filename="../widgets/InputSrcComponent.cpp" line="+111"/>
        <location line="+125"/>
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
        <location filename="../pages/video/KOV_InputSetDlg.cpp" line="+67"/>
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
    <message>
        <location filename="../pages/video/KOV_InputSrcDlg.cpp" line="+187"/>
        <location line="+1"/>
        <source>NONE</source>
        <translation>无</translation>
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
        <location filename="../pages/video/KOV_LayerDlg.cpp" line="+36"/>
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
        <location filename="../pages/video/KOV_OpSetDlg.cpp" line="+167"/>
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
        <location filename="../pages/video/KOV_OutputParamSet.cpp" line="+132"/>
        <source>PGM Resolution</source>
        <translation>PGM 分辨率</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+3"/>
        <source>AUX</source>
        <translation>AUX</translation>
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
    <name>KOV_PicSetDlg</name>
    <message>
        <location filename="../pages/video/KOV_PicSetDlg.ui" line="+28"/>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../pages/video/KOV_PicSetDlg.cpp" line="+110"/>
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
        <location line="+146"/>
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
        <location filename="../pages/video/LayerCfgDlg.cpp" line="+232"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Logo Invalid</source>
        <translation>台标无效</translation>
    </message>
    <message>
        <location line="+109"/>
        <location line="+69"/>
        <source>NONE</source>
        <translation>无</translation>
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
        <location filename="../pages/video/LayerPicSetTabDlg.cpp" line="+22"/>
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
        <location line="+109"/>
        <source>Custom</source>
        <translation>自定义</translation>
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
        <location line="+13"/>
        <source>Logo Source</source>
        <translation>台标来源</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Program</source>
        <translation>主输出</translation>
    </message>
    <message>
        <location filename="../pages/devices/LogoSettingDlg.cpp" line="+67"/>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+128"/>
        <source>Logo Loading</source>
        <translation>正在加载台标</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Logo Saving</source>
        <translation>正在保存台标</translation>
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
        <location filename="../pages/video/LumaKeyDlg.cpp" line="+28"/>
        <source>Luma</source>
        <translation>亮度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edge</source>
        <translation>边缘</translation>
    </message>
    <message>
        <location line="+69"/>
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
        <location filename="../pages/devices/MachinePageDlg.cpp" line="+72"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+136"/>
        <location line="+38"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Inquire The Machine Data?</source>
        <translation>查询设备数据？</translation>
    </message>
    <message>
        <location line="+30"/>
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
        <location filename="../shell/MainWindow.cpp" line="+53"/>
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
        <translation>AUX</translation>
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
        <location line="+312"/>
        <location line="+13"/>
        <location line="+14"/>
        <location line="+7"/>
        <location line="+64"/>
        <location line="+13"/>
        <location line="+57"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-70"/>
        <location line="+12"/>
        <source>Exit without saving?</source>
        <translation>不保存就退出？</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>The settings file &quot;%1&quot; could not be read, so no project was saved</source>
        <translation>设置文件“%1”未能读取，因此未保存任何工程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings file &quot;%1&quot; not read, so no project saved</source>
        <translation>设置文件“%1”未读取，未保存工程</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Exit anyway?</source>
        <translation>仍要退出？</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Exit System?</source>
        <translation>退出系统？</translation>
    </message>
    <message>
        <location line="-146"/>
        <source>&quot;%1&quot; was not found. &quot;%2&quot; was loaded instead.</source>
        <translation>未找到“%1”。已改为载入“%2”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; was not found. Nothing was loaded.</source>
        <translation>未找到“%1”。未载入任何内容。</translation>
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
        <location filename="../pages/devices/MiscDlg.cpp" line="+120"/>
        <location line="+134"/>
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
        <location filename="../pages/devices/MiscDlg.cpp" line="-205"/>
        <source>Global Settings</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input Crop</source>
        <translation>输入裁剪</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output Resolution</source>
        <translation>输出分辨率</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Layers</source>
        <translation>图层</translation>
    </message>
    <message>
        <location line="+185"/>
        <location line="+196"/>
        <source>Reset Factory...</source>
        <translation>正在恢复出厂设置...</translation>
    </message>
    <message>
        <location line="-196"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+6"/>
        <location line="+5"/>
        <location line="+321"/>
        <location line="+73"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-388"/>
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
        <location line="+49"/>
        <source>Get Destination Data?</source>
        <translation>读取设备数据？</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+15"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查询设备数据。</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查询设备数据超时。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Send To Destination Data?</source>
        <translation>发送数据到设备？</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send Data To Destination did not finish. Not confirmed by the device: %1.</source>
        <translation>发送数据到设备未完成。设备未确认：%1。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upload unfinished. Unconfirmed: %1.</source>
        <translation>发送未完成。未确认：%1。</translation>
    </message>
    <message>
        <source>The device did not confirm the factory reset.</source>
        <translation>设备未确认恢复出厂设置。</translation>
    </message>
    <message>
        <source>Send Data To Destination has not finished. Not yet confirmed by the device: %1.</source>
        <translation>发送数据到设备尚未完成。设备尚未确认：%1。</translation>
    </message>
    <message>
        <source>Send Data To Destination has not finished.</source>
        <translation>发送数据到设备尚未完成。</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+58"/>
        <source>Config Files (*.KPro)</source>
        <translation>配置文件 (*.KPro)</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Replace it with a new one?</source>
        <translation>是否替换为新的设置文件？</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The settings file &quot;%1&quot; cannot be written (%2), so the next start will not open &quot;%3&quot;.</source>
        <translation>设置文件“%1”无法写入（%2），因此下次启动不会打开“%3”。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings file &quot;%1&quot;: %2. This project will not be remembered.</source>
        <translation>设置文件“%1”：%2。不会记住此工程。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings file &quot;%1&quot; cannot be written: this project will not be remembered.</source>
        <translation>设置文件“%1”无法写入：不会记住此工程。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>save as</source>
        <translation>另存为</translation>
    </message>
</context>
<context>
    <name>OutputResoDlg</name>
    <message>
        <location filename="../pages/video/OutputResoDlg.cpp" line="+227"/>
        <source>Changed Ouput Resoultion..</source>
        <translation>正在更改输出分辨率..</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>PGM Resolution</source>
        <translation>PGM 分辨率</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <location line="+77"/>
        <location line="+71"/>
        <location line="+72"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-143"/>
        <source>The frame rate and the totals must not be 0</source>
        <translation>帧率和总数不能为 0</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>The pixel clock limit (594 MHz) leaves no active size: the timing is kept as it was</source>
        <translation>像素时钟上限（594 MHz）没有留下有效尺寸：时序保持不变</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Change Output Resolution Timeout</source>
        <translation>更改输出分辨率超时</translation>
    </message>
    <message>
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
        <translation>宽度</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vact</source>
        <translation>高度</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>FPS</source>
        <translation>帧率</translation>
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
        <translation>行总数</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>V tot</source>
        <translation>场总数</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>H Sync</source>
        <translation>行同步</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>V Sync</source>
        <translation>场同步</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Hbp</source>
        <translation>行后沿</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vbp</source>
        <translation>场后沿</translation>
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
    <name>PresetDlg</name>
    <message>
        <location filename="../pages/devices/PresetDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Preset</source>
        <translation>调用预设</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear Preset</source>
        <translation>清除预设</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Clear All Presets</source>
        <translation>清除所有预设</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No Include AUX</source>
        <translation>不包含AUX</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Include AUX</source>
        <translation>包含AUX</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Save Preset</source>
        <translation>保存预设</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preset Srouce</source>
        <translation>预设来源</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Program</source>
        <translation>主输出</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Save Include</source>
        <translation>保存包含</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>PGM/PVW</source>
        <translation>PGM/PVW</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <location filename="../pages/devices/PresetDlg.cpp" line="+224"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Save Preset?</source>
        <translation>保存预设？</translation>
    </message>
    <message>
        <source>The device did not confirm saving preset %1.</source>
        <translation>设备未确认保存预设 %1。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Clear The Preset?</source>
        <translation>清除该预设？</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Clear All Presets?</source>
        <translation>清除所有预设？</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <location filename="../project/ProjectFile.cpp" line="+248"/>
        <source>it holds a value where a section belongs</source>
        <translation>应为区段处含有数值</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>it holds elements where a value belongs</source>
        <translation>应为数值处含有元素</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&quot;%1&quot; is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>“%1”不是普通文件。</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>No project file was named.</source>
        <translation>未指定工程文件。</translation>
    </message>
    <message>
        <location filename="../project/SettingsFile.cpp" line="+76"/>
        <source>The settings file &quot;%1&quot; cannot be read: %2.</source>
        <translation>无法读取设置文件“%1”：%2。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings file &quot;%1&quot; cannot be read.</source>
        <translation>无法读取设置文件“%1”。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The settings file &quot;%1&quot; is damaged (line %2): %3.</source>
        <translation>设置文件“%1”已损坏（第 %2 行）：%3。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The settings file &quot;%1&quot; is damaged (line %2).</source>
        <translation>设置文件“%1”已损坏（第 %2 行）。</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>the folder cannot be made</source>
        <translation>无法创建文件夹</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The settings file &quot;%1&quot; could not be saved: the folder cannot be made.</source>
        <translation>设置文件“%1”无法保存：无法创建文件夹。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The settings file &quot;%1&quot; was written, but the disk reported an error: %2</source>
        <translation>设置文件“%1”已写入，但磁盘报告了错误：%2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The settings file &quot;%1&quot; was written, but it could not be synced to the disk: %2</source>
        <translation>设置文件“%1”已写入，但未能同步到磁盘：%2</translation>
    </message>
    <message>
        <location line="-95"/>
        <source>The settings file &quot;%1&quot; could not be saved: %2</source>
        <translation>设置文件“%1”无法保存：%2</translation>
    </message>
    <message>
        <location filename="../project/ProjectFile.cpp" line="-164"/>
        <source>&quot;%1&quot; is not a regular file. Nothing was loaded.</source>
        <translation>“%1”不是普通文件。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; is not a regular file (%2). Nothing was loaded.</source>
        <translation>“%1”不是普通文件（%2）。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; is the program&apos;s settings file, not a project. Nothing was loaded.</source>
        <translation>“%1”是本程序的设置文件，不是工程文件。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is too large for a project (%2 bytes). Nothing was loaded.</source>
        <translation>“%1”作为工程文件过大（%2 字节）。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; is too large for a project.</source>
        <translation>“%1”作为工程文件过大。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&quot;%1&quot; is damaged (line %2): %3. Nothing was loaded.</source>
        <translation>“%1”已损坏（第 %2 行）：%3。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; is damaged (line %2).</source>
        <translation>“%1”已损坏（第 %2 行）。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&quot;%1&quot; is damaged at %2 (line %3): %4. Nothing was loaded.</source>
        <translation>“%1”在 %2 处损坏（第 %3 行）：%4。未载入任何内容。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;%1&quot; is damaged at %2 (line %3).</source>
        <translation>“%1”在 %2 处损坏（第 %3 行）。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>it is not a project</source>
        <translation>它不是工程文件</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>&quot;%1&quot; could not be saved: %2</source>
        <translation>“%1”无法保存：%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+18"/>
        <source>&quot;%1&quot; not saved: %2</source>
        <translation>“%1”未保存：%2</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>it is the program&apos;s settings file</source>
        <translation>它是本程序的设置文件</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>settings file</source>
        <translation>设置文件</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&quot;%1&quot; was written, but the disk reported an error: %2</source>
        <translation>“%1”已写入，但磁盘报告了错误：%2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; written; disk error: %2</source>
        <translation>“%1”已写入；磁盘错误：%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; was written, but it could not be synced to the disk: %2</source>
        <translation>“%1”已写入，但未能同步到磁盘：%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; written; not synced: %2</source>
        <translation>“%1”已写入；未同步：%2</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>&quot;%1&quot; is the settings file.</source>
        <translation>“%1”是设置文件。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <location line="-243"/>
        <source>%1 is not within %2 to %3</source>
        <translation>%1 超出范围（%2 至 %3）</translation>
    </message>
    <message>
        <location line="+188"/>
        <source>&quot;%1&quot; was not saved: %2</source>
        <translation>“%1”未保存：%2</translation>
    </message>
</context>
<context>
    <name>SafeSave</name>
    <message>
        <location filename="../project/SafeSave.cpp" line="+606"/>
        <source>no file is open for writing</source>
        <translation>没有打开用于写入的文件</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>not all of the document could be written</source>
        <translation>文档未能完整写入</translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation type="vanished">现有文件 %1 不可写</translation>
    </message>
    <message>
        <location line="-238"/>
        <source>Existing file is not writable</source>
        <translation>现有文件不可写</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>its mode cannot be set (%1), and the new file would give rights the earlier one did not give</source>
        <translation>无法设置其权限（%1），且新文件会给出原文件未给出的权限</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its mode cannot be set</source>
        <translation>无法设置其权限</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>the system gave no reason</source>
        <translation>系统未给出原因</translation>
    </message>
    <message>
        <location line="+272"/>
        <source>%1; file unchanged</source>
        <translation>%1；文件未变</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1; its earlier content could not be put back</source>
        <translation>%1；无法恢复其原有内容</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1; not restored</source>
        <translation>%1；未能恢复</translation>
    </message>
    <message>
        <source>its folder could not be synced: %1</source>
        <translation type="vanished">无法同步其所在文件夹：%1</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>%1; the file is as it was</source>
        <translation>%1；文件已恢复原样</translation>
    </message>
    <message>
        <location line="-60"/>
        <source>the file could not be read whole</source>
        <translation>无法完整读取该文件</translation>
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
    <name>StatusInfoDlg</name>
    <message>
        <location filename="../pages/devices/StatusInfoDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <location filename="../pages/devices/StatusInfoDlg.cpp" line="+93"/>
        <location line="+42"/>
        <source>Electrical state</source>
        <translation>电气状态</translation>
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
        <location filename="../pages/video/TailoringDlg.cpp" line="+22"/>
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
<context>
    <name>WholeFile</name>
    <message>
        <location filename="../project/WholeFile.cpp" line="+39"/>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it holds more than %1 bytes</source>
        <translation>超过 %1 字节</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it kept changing while it was read</source>
        <translation>读取期间文件一直在变化</translation>
    </message>
</context>
<context>
    <name>XmlReader</name>
    <message>
        <location filename="../project/XmlReader.cpp" line="+205"/>
        <source>no file is open for writing</source>
        <translation>没有打开用于写入的文件</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>no file is open for reading</source>
        <translation>没有打开用于读取的文件</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>document type and entity declarations are not accepted</source>
        <translation>不接受文档类型和实体声明</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown entity reference</source>
        <translation>未知的实体引用</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a second document element</source>
        <translation>出现第二个文档元素</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>elements are nested too deep</source>
        <translation>元素嵌套过深</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>too many elements</source>
        <translation>元素过多</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the document has no element</source>
        <translation>文档中没有元素</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>not all of the document could be written</source>
        <translation>文档未能完整写入</translation>
    </message>
</context>
</TS>
