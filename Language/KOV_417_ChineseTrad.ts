<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>CustomMsgBox</name>
    <message>
        <location filename="../widgets/CustomMsgBox.cpp" line="+146"/>
        <location line="+2"/>
        <source>Ok</source>
        <translation>確定</translation>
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
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Search Destinations</source>
        <translation>搜尋目標設備</translation>
    </message>
    <message>
        <location filename="../pages/devices/DestinationDlg.cpp" line="+72"/>
        <location line="+35"/>
        <source>All Destinations</source>
        <translation>所有目標設備</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Search Machine...</source>
        <translation>正在搜尋設備...</translation>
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
        <translation>無訊號</translation>
    </message>
</context>
<context>
    <name>KOV_TbarDlg</name>
    <message>
        <location filename="../pages/video/KOV_TbarDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>CUT</source>
        <translation>快切</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>TAKE</source>
        <translation>切換</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Freeze</source>
        <translation>凍結</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Black</source>
        <translation>黑場</translation>
    </message>
</context>
<context>
    <name>MachineCell</name>
    <message>
        <location filename="../widgets/MachineCell.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
</context>
<context>
    <name>MachinePageDlg</name>
    <message>
        <location filename="../pages/devices/MachinePageDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location filename="../pages/devices/MachinePageDlg.cpp" line="+84"/>
        <location line="+21"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+117"/>
        <location line="+57"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Inquire The Machine Data?</source>
        <translation>查詢設備資料？</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查詢設備資料。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查詢設備資料逾時。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+27"/>
        <source>PICTURE</source>
        <translation>畫面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OUTPUT</source>
        <translation>輸出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>INPUT</source>
        <translation>輸入</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LAYERS</source>
        <translation>圖層</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AUX</source>
        <translation>輔助輸出</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SAVE/LOAD</source>
        <translation>儲存/調用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LOGO</source>
        <translation>台標</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DESTINATION</source>
        <translation>目標設備</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MISC.</source>
        <translation>其他</translation>
    </message>
    <message>
        <location line="+163"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Exit System?</source>
        <translation>退出系統？</translation>
    </message>
</context>
<context>
    <name>OutputResoDlg</name>
    <message>
        <location filename="../core/GlobalFunc.cpp" line="+79"/>
        <source>Custom Reso.</source>
        <translation>自訂解析度</translation>
    </message>
</context>
</TS>
