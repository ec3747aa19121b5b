#pragma once

#include "CropMaskRules.h"

#include <QRect>
#include <QWidget>

namespace Ui {
class TailoringDlg;
}
class MiddleHandler;
class SliderComb;

// " Layer Crop Mask": crops one layer of the edited bank from its four sides,
// or widens it again, with four sliders whose values are margins measured
// against a kept starting point of each layer. A crop also switches the zoom
// on and moves the zoom window by the same proportion, so the picture stays
// in place and only its edges go. "Reset" goes back to the starting point.
class TailoringDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read and send through; null means the program's hub.
    explicit TailoringDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~TailoringDlg() override;

    // Shows layer id (0..3): its margins against its starting point.
    void SetLayerID(int id);
    int LayerId() const { return _layerId; }
    // Makes the present state of every layer the starting point.
    void SetLayerTailoring();

    CropMask::Margins Margins() const { return _margins; }
    const LayerCropBackup& Backup(int bank, int layer) const { return _backup[bank & 1][layer & 3]; }
    // The "Left", "Right", "Top" and "Bottom" sliders (side 0..3).
    SliderComb* Slider(int side) const;

    void BackLayerCropParam();
    void BackLayerCropParamOneLayer(int bank, int layer);
    // 7: margins of the shown layer; 8: back to its starting point; 5: a whole backup.
    void WB_LayerCropMenuAction(unsigned char action);
    int AdjustLayerCrop(int side);
    int LayerCropFunction(unsigned char dir, unsigned short left, unsigned short top, unsigned short right,
                          unsigned short bottom);

signals:
    void sigLayerPosChange(int layerId, QRect posLayer);

public slots:
    void On_SigUIRefreshLayerCropMask(int B_Main, int idx);
    void SetSliderValueChange(float Value);
    void on_pushButton_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setSliderTexts();
    void _UIRefresh();
    void _send();
    QSize _outputSize() const;
    int _editedBank() const;
    QRect _window() const;

    Ui::TailoringDlg* _ui;
    MiddleHandler* _hub;
    SliderComb* _sliders[4] = {};
    int _layerId = 0;
    CropMask::Margins _margins;
    LayerCropBackup _backup[kLayerBankCount][kLayersPerBank];
    bool _bBackupTaken = false; // the first change of the shown layer takes a whole backup
};
