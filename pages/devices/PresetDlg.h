#pragma once

#include "MachineData.h"
#include "UsbKeyCtrl.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QWidget>

namespace Ui {
class PresetDlg;
}
class MiddleHandler;
class QLabel;
class QPushButton;

// The SAVE/LOAD tab: the processor's twenty presets (1..20 on screen, 0..19
// on the wire). Saves the output into a preset, loads, clears one or all, and
// sets the preset options the device keeps. Which presets are stored, and
// what they hold, follows the device's preset report; so do the lamps of the
// control panel's preset keys (keys 13..32).
class PresetDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstPresetKey = kUsbKeyPresetFirst; // control-panel key of preset 1
    static constexpr int kLastPresetKey = kFirstPresetKey + kPresetCount - 1;
    static_assert(kLastPresetKey == kUsbKeyPresetLast, "one panel key per preset");

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit PresetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~PresetDlg() override;

    // A preset key of the control panel (13..32 load presets 0..19; other keys
    // are ignored): loads it as its load button would, makes it the current
    // preset and redraws the preset lamps.
    void loadPreset(int key);

    // The controls of preset i (0..19), for the main window's tests.
    QPushButton* loadButton(int i) const { return _loadBtns[i]; }
    QPushButton* saveButton(int i) const { return _saveBtns[i]; }
    QPushButton* storedMark(int i) const { return _marks[i]; }
    QLabel* contentsLabel(int i) const { return _contents[i]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void OnClickedLoadPresetBtn();
    void OnClickedSavePresetBtn();
    void On_SigUiRefreshPresetValid();
    void On_SigUIRefreshAllCfg();
    // Another processor (or none) was selected.
    void On_SigMachineSelected();
    // The end of a save: acknowledged, the preset shows as stored (when its
    // processor is still the selected one); given up, the operator is told.
    void On_SigShortFrameAcked(quint64 ticket);
    void On_SigShortFramesGivenUp(QVector<quint64> tickets);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked(bool checked);
    void on_pushButton_8_clicked(bool checked);

private:
    void _initData();
    void _setPresetKeyState();
    void _sendInclude();
    bool _ask(const QString& question);
    static int _indexOf(QObject* sender);
    // The preset the page shows picked (its load button checked and enabled)
    // for the selected processor; -1 when none is.
    int _pickedPreset() const;

    Ui::PresetDlg* _ui;
    MiddleHandler* _hub;
    QPushButton* _marks[kPresetCount] = {};
    QPushButton* _loadBtns[kPresetCount] = {};
    QPushButton* _saveBtns[kPresetCount] = {};
    QLabel* _contents[kPresetCount] = {};
    // Saves sent and not acknowledged yet, by ticket: the preset and its processor.
    struct PendingSave {
        int index;
        QString ip;
    };
    QMap<quint64, PendingSave> _savesOnTheirWay;
};
