#pragma once

#include <QRect>
#include <QWidget>

namespace Ui {
class KOV_LayerDlg;
}
class LayerSetDlg;
class MiddleHandler;
class PaintCellCtrl;
class QPushButton;
class QScrollArea;

// The LAYERS tab: the program output of the edited bank as a canvas with one
// cell per layer, buttons over it to pick a layer, restack ("Top", "Bottom"),
// switch every layer off ("Clear ALL") and zoom the canvas, and the layer
// settings tabs below. The canvas follows the record and the device's
// reports; the settings tabs make most edits.
class KOV_LayerDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read and send through; null means the program's hub.
    explicit KOV_LayerDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_LayerDlg() override;

    // Shows the whole record again (after a project was loaded); sends nothing.
    void UiRefreshAll();
    // Announces the canvas's layer selection again (the tab was shown).
    void SetSigFoucusCell();
    PaintCellCtrl* GetPaintCellCtrl() const { return _canvas; }
    LayerSetDlg* GetLayerSetDlg() const { return _layerSet; }
    QScrollArea* GetScrollArea() const { return _scroll; }
    double DisplayRatio() const { return _ratio; }

    // Buttons over the canvas: layers 0..3; order 0 "Top", 1 "Bottom",
    // 2 "Clear ALL"; zoom 0 in, 1 out.
    QPushButton* LayerButton(int i) const { return i >= 0 && i < 4 ? _layerBtns[i] : nullptr; }
    QPushButton* OrderButton(int i) const { return i >= 0 && i < 3 ? _orderBtns[i] : nullptr; }
    QPushButton* ZoomButton(int i) const { return i >= 0 && i < 2 ? _zoomBtns[i] : nullptr; }

signals:
    void SigSelectLayerCell(int idx);

public slots:
    void OnClickedCellBtn();
    void OnClickedCellTBBtn();
    void OnClickedZoomBtn();

    void On_SigClickLayerCell(int idx);
    // From the side input list: the selected layer shows that input.
    void On_SigClickInputSrc(int InputId);
    // From the output resolution dialog: the program output changed size.
    void On_SigResoChanged(int OpType);

    void On_SigChangeLayerInputSrc(int layerId, int inputId);
    void On_sigLayerPosChange(int layerId, QRect layerRc);
    void On_SigLayerOnOff(int layerId, bool on);
    void On_SigLayerChangeLOGO(int layerId, int LogoId, bool bOnoff);

    void On_SigUIRefreshLayerData(int idx);
    void On_SigUIRefreshDispChange();
    void On_SigUIRefreshLogoData(int idx);
    void On_SigUIRefreshOutputCfg();
    void On_SigUIRefreshLayerPriorty();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _initButtons();
    void _setOrderTexts();
    void _restack();
    // "Top" (top) or "Bottom" on a layer: restacks the canvas and sends the
    // bank's priorities when they changed.
    void _reorder(int layer, bool top);
    void _clearAll();
    QRect _pgmRect();

    Ui::KOV_LayerDlg* _ui;
    MiddleHandler* _hub;
    double _ratio;
    QScrollArea* _scroll = nullptr;
    PaintCellCtrl* _canvas = nullptr;
    LayerSetDlg* _layerSet = nullptr;
    QPushButton* _layerBtns[4] = {};
    QPushButton* _orderBtns[3] = {};
    QPushButton* _zoomBtns[2] = {};
};
