#pragma once

#include <QWidget>

namespace Ui {
class KOV_OutputParamSet;
}
class MiddleHandler;
class OutputResoDlg;
class QPushButton;

// The output parameters under the OUTPUT canvas: five buttons that open the
// resolution dialog for PGM or AUX 1..4 in place of the panel's own controls,
// and the colour space, HDMI/DVI mode and RGB range of the output chosen in
// the combo box. A setting writes the selected device's record and sends the
// settings of all five outputs; the device's global report checks the buttons.
class KOV_OutputParamSet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kResoButtonCount = 5;

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit KOV_OutputParamSet(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_OutputParamSet() override;

    OutputResoDlg* GetOutputResoDlg() const { return _resoDlg; }
    // Resolution button i: 0 PGM, 1..4 AUX 1..4.
    QPushButton* ResoButton(int i) const;

public slots:
    void On_SigUIRefreshAllCfg();
    void SetComboxIndexChange(int idx);
    void OnClickedResoBtn();
    void On_ResoDlgClose();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum Setting { ColorSpace = 0, OutputMode = 1, RgbRange = 2 };

    void _initData();
    void _setTexts();
    void _showOwnControls(bool show);
    void _setOutputByte(Setting setting, quint8 value);

    Ui::KOV_OutputParamSet* _ui;
    MiddleHandler* _hub;
    OutputResoDlg* _resoDlg = nullptr;
    QPushButton* _resoButtons[kResoButtonCount] = {};
};
