#pragma once

// The PICTURE tab: the device's global brightness level and gamma, and below
// them one tab per layer of the edited bank with its brightness, contrast,
// saturation and colour temperature. The layer tabs report the operator's
// changes; this page writes them into the selected device's record and sends
// them. "Reset Layer Param" puts all four layers and the brightness level
// back to their defaults after a confirmation.

#include "LayerPicSetTabDlg.h"
#include "MachineData.h"

#include <QDialog>

namespace Ui {
class KOV_PicSetDlg;
}
class MiddleHandler;
class SliderComb;

class KOV_PicSetDlg : public QDialog
{
    Q_OBJECT

public:
    // The two level sliders, also their object names "0" and "1".
    enum { kBrightLevel = 0, kGamma = 1 };

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit KOV_PicSetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_PicSetDlg() override;

    // Shows the whole record: both levels, then every layer tab.
    void UiRefreshAll();

    SliderComb* LevelSlider(int k) const { return k == kBrightLevel || k == kGamma ? _levels[k] : nullptr; }
    LayerPicSetTabDlg* LayerTab(int l) const
    {
        return l >= 0 && l < kLayersPerBank ? _tabs[l] : nullptr;
    }

public slots:
    void On_SigUIRefreshAllCfg();
    void SetSliderValueChange(float Value);
    void TabSliderValueChange(float Value, PicSlider Index);
    void SetComBoxSliderIndexChnage(int Id);
    void ColorTemResetBtn();
    void LayerPicTabResetBtn();
    void on_pushButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setTexts();
    void _showLevels();
    int _senderLayer() const;
    MosaicLayerData& _layer(int l);
    void _sendPicture(int l);
    void _sendLevels();

    Ui::KOV_PicSetDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _levels[2] = {};
    LayerPicSetTabDlg* _tabs[kLayersPerBank] = {};
};
