#pragma once

#include <QWidget>

namespace Ui {
class LumaKeyDlg;
}
class MiddleHandler;
class SliderComb;

// The "Luma Key" tab of the layer settings: the luma key of the bank being
// edited (on/off, level, edge softness, swap). Every edit writes the KeyingCfg
// of bank GetPrev(DW_DisplaySwitch) of the selected device's record and sends
// the bank's key command (which carries the chroma bytes too); the device's
// reports only show the record again and never send.
class LumaKeyDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSliderCount = 2; // "Luma", "Edge"

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit LumaKeyDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LumaKeyDlg() override;

    // The layer tabs report whether the shown layer's shadow is on. While it
    // is, switching the key on is refused (the button springs back, nothing is
    // written or sent); switching it off, and every other edit, still works.
    void SetShadowOn(bool bOn);
    bool IsShadowOn() const { return _shadowOn; }

signals:
    void SigLumakeyOnOff(bool bOnOff);

public slots:
    void On_SigUIRefreshLayerLumaKey();
    void SetSliderValueChange(float Value);

    // Connected by name by the form.
    void on_pushButton_clicked(bool checked); // on/off
    void on_pushButton_2_clicked();           // "No Swap"
    void on_pushButton_3_clicked();           // "Swap"

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setTexts();
    void _showShadowHint();
    void _sendKey();

    Ui::LumaKeyDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _sliders[kSliderCount] = {};
    bool _shadowOn = false;
};
