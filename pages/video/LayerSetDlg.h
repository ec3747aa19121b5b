#pragma once

#include <QWidget>

namespace Ui {
class LayerSetDlg;
}
class ChromaKeyDlg;
class CustomTabStyle;
class LayerCfgDlg;
class LayerZoomDlg;
class LumaKeyDlg;
class MiddleHandler;
class QTabWidget;
class TailoringDlg;

// The settings tabs below the LAYERS canvas: layer configuration (with the
// shadow), zoom, chroma key, luma key and crop mask of the edited bank. It
// tells the per-layer editors which layer the operator picked, runs a tab's
// entry action when it becomes current, and keeps the layer shadow and the
// keys from being switched on together. It sends nothing itself.
class LayerSetDlg : public QWidget
{
    Q_OBJECT
public:
    enum Tab { kTabConfig = 0, kTabZoom = 1, kTabChroma = 2, kTabLuma = 3, kTabCropMask = 4 };

    // `hub` is the hub the editors read and send through; null means the program's hub.
    explicit LayerSetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LayerSetDlg() override;

    // After a project was loaded: layer 0 in the per-layer editors, the bank's keys.
    void UiRefreshAll();

    QTabWidget* TabWidget() const;
    LayerCfgDlg* GetLayerCfgDlg() const { return _cfg; }
    LayerZoomDlg* GetLayerZoomDlg() const { return _zoom; }
    ChromaKeyDlg* GetChromaKeyDlg() const { return _chroma; }
    LumaKeyDlg* GetLumaKeyDlg() const { return _luma; }
    TailoringDlg* GetTailoringDlg() const { return _tailoring; }

public slots:
    void On_tabWidgetChanged(int indx);
    void On_SigShadowEffectOnoff(bool bOn);
    void On_SigClickLayerCell(int idx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _setTabTexts();
    void _applyTabStyle();
    void _updateKeyTabs();

    Ui::LayerSetDlg* _ui;
    MiddleHandler* _hub;
    LayerCfgDlg* _cfg = nullptr;
    LayerZoomDlg* _zoom = nullptr;
    ChromaKeyDlg* _chroma = nullptr;
    LumaKeyDlg* _luma = nullptr;
    TailoringDlg* _tailoring = nullptr;
    CustomTabStyle* _tabStyle = nullptr;
    bool _shadowOn = false; // the shown layer's shadow
};
