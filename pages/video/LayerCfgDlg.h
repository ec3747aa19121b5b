#pragma once

#include "MachineData.h"

#include <QRect>
#include <QWidget>

namespace Ui {
class LayerCfgDlg;
}
class MiddleHandler;
class QComboBox;
class QLineEdit;
class ShadowEffectDlg;

// "Layer Configuration": one layer of the edited bank (its window on the
// output, on/off, source input, logo, clone and mirror) with the shadow panel
// at its right. It also takes the canvas's layer signals, so dragging,
// dropping and closing cells on the LAYERS page reach the record here. Every
// edit writes the layer and sends it; showing the record never sends.
class LayerCfgDlg : public QWidget
{
    Q_OBJECT
public:
    // `hub` is the hub to read and send through; null means the program's hub.
    explicit LayerCfgDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~LayerCfgDlg() override;

    // Shows layer id (0..3); other values are refused.
    void SetlayerId(int id);
    int LayerId() const { return _layerId; }
    ShadowEffectDlg* GetShadowEffectDlg() const { return _shadow; }

    // Shows layer LayerId() from the record; sends nothing.
    void _uiRefresh();

signals:
    void SigChangeLayerInputSrc(int layerId, int InputId);
    void SigLayerChangeLOGO(int layerId, int LogoId, bool onOff);
    void sigLayerPosChange(int layerId, QRect posLayer);
    void SigLayerOnOff(int layerId, bool bOnoff);

public slots:
    void SetComboxIndexChange(int index);
    void SetLogoComboxIndexChange(int index);
    void on_LayerOnoffBtn_clicked(bool checked);
    void on_LOGOOnoffBtn_clicked(bool checked);
    void on_ResetBtn_clicked();
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_CloneOnoffBtn_clicked(bool checked);
    void on_MirrorOnoffBtn_clicked(bool checked);

    void On_SigUIRefreshLayerData(int idx);
    void On_SigUIRefreshInputSignal(int id);
    void On_SigUIRefreshLogoData(int idx);

    void On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd);
    void On_SigLayerCellOnOff(int idx, bool IsOnOff);
    void On_SigLayerInputSrcChange(int layerid, int InputId, int inputType);

    void On_SigkeyOnOff(bool bOn);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Field { Hpos, Vpos, Hact, Vact };

    void _initData();
    void _fillItems();
    void _send(int layer);
    void _editWindow(Field field, QLineEdit* edit);
    void _updateShadowEnabled();
    // Sets a combo box's index from the record without it counting as the
    // operator's choice; `echo` is raised only when the index really changes.
    static void _showIndex(QComboBox* combo, int target, bool& echo);

    Ui::LayerCfgDlg* _ui;
    MiddleHandler* _hub;
    ShadowEffectDlg* _shadow = nullptr;
    int _layerId = 0;
    // While set, the next index change of that combo box only clears it.
    bool _bInputEcho = true;
    bool _bLogoEcho = true;
    // The device reported no signal on that input: its item reads "NONE".
    bool _noInput[kInputSlotCount] = {};
};
