#pragma once

#include "MachineData.h"

#include <QString>
#include <QWidget>

namespace Ui {
class LogoSettingDlg;
}
class MiddleHandler;
class PosSizeDlg;
class QProgressDialog;
class TimedProgress;

// The LOGO tab: one position editor per logo slot, each in its own tab.
// "Save" stores the current tab's rectangle in the slot and asks the device to
// capture it from the chosen source; "Clear All Logo" and "Load All Logo" act
// on every slot. The device's progress reports drive a progress dialog; logo
// operations have no time-out.
class LogoSettingDlg : public QWidget
{
    Q_OBJECT
public:
    // Logo operations (p0 of the logo command).
    enum LogoOperation : quint8 {
        kLogoClearAll = 0,
        kLogoLoadAll = 2,
        kLogoSaveOne = 3,
    };
    // Capture sources of a save (p2 of the logo command).
    enum LogoSource : quint8 {
        kSourceProgram = 0,
        kSourcePreview = 1,
    };
    // Options of a progress report.
    enum ProgressOption { kProgressSaving = 0, kProgressLoading = 1 };

    // `hub` is the hub whose record the page edits and through which it
    // sends; null means the program's hub.
    explicit LogoSettingDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LogoSettingDlg() override;

    PosSizeDlg* editor(int slot) const;
    QProgressDialog* progressDialog() const;

    // Title of tab `slot`: "LOGO <slot + 1>", then two blanks and the slot's
    // state when `withState`.
    static QString TabTitle(int slot, bool withState, bool saved);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void On_SigUIRefreshLogoData(int idx);
    void On_SigUIRefreshLogoPrograss(int precent, int option);
    // The program output changed size: a mode or a custom timing chosen on
    // the OUTPUT page, or the device's report of an output's timing. The
    // editors take the new size and pull their logos inside it.
    void On_SigResoChanged(int output);
    void On_SigUIRefreshOutputCfg();
    void on_pushButton_6_clicked(); // "Save"
    void on_pushButton_9_clicked(); // "Clear All Logo"
    void on_pushButton_clicked();   // "Load All Logo"

private:
    void _initData();
    void _initPrograss();
    void _refreshTabTitles();
    void _followOutputSize();

    Ui::LogoSettingDlg* _ui;
    MiddleHandler* _hub;
    PosSizeDlg* _pEditors[kLogoSlotCount] = {};
    TimedProgress* _progress = nullptr; // driven by the device's reports, never ticks
};
