#pragma once

#include <QWidget>

namespace Ui {
class KOV_TbarDlg;
}
class MiddleHandler;
class SliderComb;

// The transition panel beside the tabs: Freeze and Black toggle the program
// output, CUT and TAKE switch it. A click writes the selected device's record
// and sends one command; the device's global-settings report puts the toggles
// (and the control panel's Freeze and Black lamps) back into its state.
class KOV_TbarDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read, send and follow; null means the program's hub
    // (which then comes into being here).
    explicit KOV_TbarDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_TbarDlg() override;

    // The T-bar slider: hidden and connected to nothing.
    SliderComb* TbarSlider() const { return _tbar; }

protected:
    void changeEvent(QEvent* event) override;

public slots:
    void on_CutBtn_clicked();
    void on_TakeBtn_clicked();
    void on_FreezeBtn_clicked(bool checked);
    void on_BlackBtn_clicked(bool checked);
    void On_SigUIRefreshAllCfg();

private:
    void _initData();
    void _sendTake(int mode);

    Ui::KOV_TbarDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _tbar = nullptr;
};
