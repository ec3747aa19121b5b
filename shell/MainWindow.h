#pragma once

#include "MachineData.h"
#include "SettingsFile.h"

#include <QByteArray>
#include <QFont>
#include <QMainWindow>

#include <memory>

namespace Ui {
class MainWindow;
}

class DestinationDlg;
class FocusMark;
class GlWarmUp;
class KOV_AuxSetDlg;
class KOV_InputSrcDlg;
class KOV_LayerDlg;
class KOV_OpSetDlg;
class KOV_PicSetDlg;
class KOV_TbarDlg;
class LogoSettingDlg;
class MiscDlg;
class PanelHotPlug;
class PanelKeyHandler;
class PresetDlg;
class QTimer;
class TitleBar;

// The program's one window: our own title bar over a tab widget whose nine
// tabs hold the pages, the language switch and the link-status blinker.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Number of tabs, and the tab that is current after start-up.
    static constexpr int kTabCount = 9;
    enum Tab {
        kTabPicture = 0,
        kTabOutput = 1,
        kTabInput = 2,
        kTabLayers = 3,
        kTabAux = 4,
        kTabSaveLoad = 5,
        kTabLogo = 6,
        kTabDestination = 7,
        kTabMisc = 8,
    };
    static constexpr int kStartTab = kTabOutput;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Untranslated text of tab idx (0..8); null for any other index.
    static const char* TabText(int idx);
    // The translation file of a language, beside the program; empty for a
    // value that names no language.
    static QString LanguageFile(LANGUAGE_TYPE LanguageType);

    // Control-panel hot-plug (Windows build): registers the window for device
    // notifications. Does nothing in other builds.
    void RegisterForDeviceNotifications();

    // Control-panel keys: combination 0 lock, 2 freeze, 3 black, 5 TAKE (the
    // second argument is not used); a key in time: 13..32 load a preset, 76 CUT.
    void HandlerKeyCombination(unsigned int combination, unsigned int unused);
    void HandlerUSBKeyInTime(unsigned int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

public slots:
    void On_tabWidgetChanged(int idx);
    void On_sigMachineOnOffLine(bool bOnLine);
    void On_StatusOnLine();
    void On_sigUIRefreshAll();
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_SigUsbNormalToPc(QByteArray data);

private:
    static void _installTranslator(LANGUAGE_TYPE LanguageType);
    void _initFont();
    void _initData();
    void _intTitleBar();
    void _initChildDlg();
    // Opens `named` as the session's project (the default project when it
    // names nothing there) and shows the record; with no name and a settings
    // file that was not read, says so.
    void _initProject(const QString& named);
    void _settleBeforeShown();
    void _searchMachine();
    bool _handlerHidUSbDevice(unsigned int vid, unsigned int pid, int removed);
    bool _saveCurrentProject();

    std::unique_ptr<Ui::MainWindow> _ui;
    TitleBar* _pTitleBar = nullptr;
    KOV_TbarDlg* _pTbarDlg = nullptr;
    DestinationDlg* _pDestinationDlg = nullptr;
    KOV_PicSetDlg* _pPicSetDlg = nullptr;
    KOV_InputSrcDlg* _pInputSrcDlg = nullptr;  // the INPUT tab
    KOV_InputSrcDlg* _pInputListDlg = nullptr; // the side input list beside LAYERS and AUX
    LogoSettingDlg* _pLogoSettingDlg = nullptr;
    MiscDlg* _pMiscDlg = nullptr;
    KOV_LayerDlg* _pLayerDlg = nullptr;
    KOV_OpSetDlg* _pOpSetDlg = nullptr;
    KOV_AuxSetDlg* _pAuxSetDlg = nullptr;
    PresetDlg* _pPresetDlg = nullptr;
    std::unique_ptr<PanelKeyHandler> _pPanelKeys;
    std::unique_ptr<GlWarmUp> _glWarmUp;
    std::unique_ptr<PanelHotPlug> _pHotPlug;
    FocusMark* _focusMark = nullptr;
    QFont _font;
    QTimer* _pStatusTimer = nullptr;
    // What the start found in the settings file, until the operator chose a
    // project on the MISC page.
    SettingsFileRead _settingsAtStart;
    bool _leavingAsks = false; // closeEvent() asks whether to leave
};
