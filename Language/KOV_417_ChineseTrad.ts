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
        <location filename="../pages/devices/DestinationDlg.cpp" line="+71"/>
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
    <name>LogoSettingDlg</name>
    <message>
        <location filename="../pages/devices/LogoSettingDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Save Logo</source>
        <translation>儲存台標</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Load All Logo</source>
        <translation>載入全部台標</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Clear All Logo</source>
        <translation>清除全部台標</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Logo Source</source>
        <translation>台標來源</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Preview</source>
        <translation>預監</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Program</source>
        <translation>節目</translation>
    </message>
    <message>
        <location filename="../pages/devices/LogoSettingDlg.cpp" line="+53"/>
        <source>LOGO </source>
        <translation>台標 </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Valid</source>
        <translation>有效</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>InValid</source>
        <translation>無效</translation>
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
        <translation>正在載入台標</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Logo Saving</source>
        <translation>正在儲存台標</translation>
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
        <translation>查詢設備資料？</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查詢設備資料。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查詢設備資料逾時。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+29"/>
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
        <location line="+185"/>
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
    <name>MiscDlg</name>
    <message>
        <location filename="../pages/devices/MiscDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Status Info</source>
        <translation>狀態資訊</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Logo</source>
        <translation>台標</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Schedule &amp; Task</source>
        <translation>排程任務</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Factory Reset</source>
        <translation>恢復出廠設定</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>文件设置</source>
        <translation>檔案設定</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>打开工程</source>
        <translation>開啟工程</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>保存工程</source>
        <translation>儲存工程</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Get Destination Data</source>
        <translation>讀取設備資料</translation>
    </message>
    <message>
        <location line="+19"/>
        <source> Send Data To Destination</source>
        <translation>傳送資料到設備</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../pages/devices/MiscDlg.cpp" line="+81"/>
        <location line="+130"/>
        <source>Test Pattern</source>
        <translation>測試圖</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Rebuild Test Pattern </source>
        <translation>重建測試圖</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>Take Mode</source>
        <translation>切換模式</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Duration</source>
        <translation>切換時長</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>T-Bar</source>
        <translation>T型推桿</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Swap</source>
        <translation>交換</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Sync Lock Setting</source>
        <translation>同步鎖定設定</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>FreeRun</source>
        <translation>自由運行</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Lock To Layer1</source>
        <translation>鎖定到圖層1</translation>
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
        <translation>正在恢復出廠設定...</translation>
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
        <translation>未選擇設備。請先在「目標設備」頁選擇一台設備。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The selected device is off line. Nothing was sent.</source>
        <translation>所選設備已離線，未傳送任何內容。</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>ReBuild Test Pattern Data.</source>
        <translation>正在重建測試圖資料。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Factory Reset?</source>
        <translation>恢復出廠設定？</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Factory Reset Completed, Please Restart The Machine</source>
        <translation>恢復出廠設定完成，請重新啟動設備</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Get Destination Data?</source>
        <translation>讀取設備資料？</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Inquire Machine Data.</source>
        <translation>正在查詢設備資料。</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inquire Machine Data Timeout.</source>
        <translation>查詢設備資料逾時。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Send To Destination Data?</source>
        <translation>傳送資料到設備？</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+11"/>
        <source>Config Files (*.KPro)</source>
        <translation>設定檔 (*.KPro)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>save as</source>
        <translation>另存新檔</translation>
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
<context>
    <name>PosSizeDlg</name>
    <message>
        <location filename="../pages/devices/PosSizeDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Hpos</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Hact</source>
        <translation>寬度</translation>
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
        <translation>視窗</translation>
    </message>
    <message>
        <location filename="../pages/devices/StatusInfoDlg.cpp" line="+96"/>
        <location line="+42"/>
        <source>Electrical state</source>
        <translation>電氣狀態</translation>
    </message>
</context>
</TS>
