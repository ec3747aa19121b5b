#pragma once

// One layer's tab of the PICTURE page: brightness, contrast, saturation and
// the colour temperature (eight presets or the tab's own red, green and blue
// gains). The tab never writes the record or sends: it reports each change of
// the operator by a signal, and the PICTURE page writes and sends. The tab's
// layer is its object name ("0" to "3").

#include "PictureRules.h"

#include <QWidget>

namespace Ui {
class LayerPicSetTabDlg;
}
class MiddleHandler;
class QComboBox;
class SliderComb;

// The tab's sliders, also their object names "0" to "5".
enum PicSlider {
    PIC_BRIGHTNESS = 0,
    PIC_CONTRAST = 1,
    PIC_SATURATION = 2,
    PIC_RED = 3,
    PIC_GREEN = 4,
    PIC_BLUE = 5,
};

class LayerPicSetTabDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSliderCount = 6;

    // `hub` is the hub to read and follow; null means the program's hub.
    explicit LayerPicSetTabDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LayerPicSetTabDlg() override;

    // The tab's layer (its object name as a number); -1 when it has none.
    int LayerIndex() const;
    // Colour-temperature table entry `mode` (0..8; entry 8 holds the tab's
    // custom gains).
    ColorTempData ColorTemp(int mode) const;
    SliderComb* Slider(PicSlider k) const { return _sliders[k]; }
    QComboBox* ColorTempCombo() const;

signals:
    void FindSliderValueChange(float Value, PicSlider SliderIndex);
    void ColorTempComboxIndexChange(int Id);
    void ClickColorTempResetBtn();
    void ClickResetBtn();

public slots:
    void On_SigUIRefreshPictureData(int idx);
    void SetSliderValueChange(float Value);
    void SetComboxIndexChange(int Id);
    void on_pushButton_clicked();
    void on_Reset_Btn_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setTexts();
    void _showGains(const ColorTempData& entry);
    void _enableGains(bool enable);

    Ui::LayerPicSetTabDlg* _ui;
    MiddleHandler* _hub;
    PictureRules::ColorTempTable _table;
    SliderComb* _sliders[kSliderCount] = {};
};
