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
        <location filename="../shell/MainWindow.cpp" line="+31"/>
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
        <location line="+196"/>
        <location line="+21"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Exit without saving?</source>
        <translation>不儲存就退出？</translation>
    </message>
    <message>
        <location line="+21"/>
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
<context>
    <name>PresetDlg</name>
    <message>
        <location filename="../pages/devices/PresetDlg.ui" line="+14"/>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Load Preset</source>
        <translation>調用預設</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear Preset</source>
        <translation>清除預設</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Clear All Presets</source>
        <translation>清除所有預設</translation>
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
        <translation>儲存預設</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preset Srouce</source>
        <translation>預設來源</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Program</source>
        <translation>主輸出</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Save Include</source>
        <translation>儲存包含</translation>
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
        <location filename="../pages/devices/PresetDlg.cpp" line="+211"/>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Save Preset?</source>
        <translation>儲存預設？</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Clear The Preset?</source>
        <translation>清除該預設？</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Clear All Presets?</source>
        <translation>清除所有預設？</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <location filename="../project/ProjectFile.cpp" line="+237"/>
        <source>it holds a value where a section belongs</source>
        <translation>應為區段處含有數值</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>it holds elements where a value belongs</source>
        <translation>應為數值處含有元素</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&quot;%1&quot; is not a number</source>
        <translation>「%1」不是數字</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 does not fit this field (%2 to %3)</source>
        <translation>%1 超出該項的範圍（%2 至 %3）</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+8"/>
        <source>The project file &quot;%1&quot; could not be saved: %2</source>
        <translation>工程檔案「%1」無法儲存：%2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No project file was named.</source>
        <translation>未指定工程檔案。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;%1&quot; is a folder, not a project file.</source>
        <translation>「%1」是資料夾，不是工程檔案。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; is not a project file.</source>
        <translation>「%1」不是工程檔案。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The project file &quot;%1&quot; is too large (%2 bytes; a project file has at most %3).</source>
        <translation>工程檔案「%1」過大（%2 位元組；工程檔案最多 %3 位元組）。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>無法開啟工程檔案「%1」：%2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The project file &quot;%1&quot; is damaged (line %2): %3. Nothing was loaded.</source>
        <translation>工程檔案「%1」已損壞（第 %2 行）：%3。未載入任何內容。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The project file &quot;%1&quot; is damaged at element %2 (line %3): %4. Nothing was loaded.</source>
        <translation>工程檔案「%1」在元素 %2 處損壞（第 %3 行）：%4。未載入任何內容。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The project file &quot;%1&quot; holds a bad value in element %2 (line %3): %4. Nothing was loaded.</source>
        <translation>工程檔案「%1」的元素 %2 中有錯誤的值（第 %3 行）：%4。未載入任何內容。</translation>
    </message>
    <message>
        <location filename="../project/SettingsFile.cpp" line="+46"/>
        <source>The settings file &quot;%1&quot; could not be saved: the folder cannot be made.</source>
        <translation>設定檔「%1」無法儲存：無法建立資料夾。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The settings file &quot;%1&quot; could not be saved: %2</source>
        <translation>設定檔「%1」無法儲存：%2</translation>
    </message>
</context>
<context>
    <name>XmlReader</name>
    <message>
        <location filename="../project/XmlReader.cpp" line="+68"/>
        <source>no file name given</source>
        <translation>未提供檔案名稱</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>no file is open for writing</source>
        <translation>沒有開啟用於寫入的檔案</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>no file is open for reading</source>
        <translation>沒有開啟用於讀取的檔案</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>document type and entity declarations are not accepted</source>
        <translation>不接受文件類型和實體宣告</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown entity reference</source>
        <translation>未知的實體參照</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a second document element</source>
        <translation>出現第二個文件元素</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>elements are nested too deep</source>
        <translation>元素巢狀過深</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>too many elements</source>
        <translation>元素過多</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the document has no element</source>
        <translation>文件中沒有元素</translation>
    </message>
</context>
</TS>
