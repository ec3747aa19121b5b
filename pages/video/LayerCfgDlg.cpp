/*
 * Edits one layer of the hub's current machine data and keeps this panel in step with it. Each
 * operator action writes the layer's edited record, sends it with SCM_SET_LAYER and, for some
 * actions, emits a signal for the canvas; _uiRefresh only reads the record back into the widgets.
 * Two echo flags let _showIndex move a combo box without its slot taking the move as a choice.
 * Layer-data refreshes from the hub and the canvas slots for moving, switching or re-sourcing a
 * cell end in _uiRefresh.
 */
#include "LayerCfgDlg.h"
#include "ui_LayerCfgDlg.h"

#include "CanvasGeometry.h"
#include "CustomMsgBox.h"
#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "LayerLook.h"
#include "LayerRules.h"
#include "LayersLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "ShadowEffectDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>

using LayerRules::EditedKeying;
using LayerRules::EditedLayer;

namespace {

// Width of the shadow panel beside the group box.
constexpr int kShadowPanelWidth = 220;
constexpr int kComboMinWidth = 180;

} // namespace

// The look is installed before setupUi builds the widgets, and hub signals are followed only after
// both combo boxes hold their items.
LayerCfgDlg::LayerCfgDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LayerCfgDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initData();
    _fillItems();
    connect(_hub, &MiddleHandler::SigUIRefreshLayerData, this, &LayerCfgDlg::On_SigUIRefreshLayerData);
    connect(_hub, &MiddleHandler::SigUIRefreshInputSignal, this, &LayerCfgDlg::On_SigUIRefreshInputSignal);
    connect(_hub, &MiddleHandler::SigUIRefreshLogoData, this, &LayerCfgDlg::On_SigUIRefreshLogoData);
}

LayerCfgDlg::~LayerCfgDlg()
{
    delete _ui;
}

// Gives the group box, fields, toggles and combo boxes one program font and their looks, then
// places the shadow panel in the page layout beside the group box.
void LayerCfgDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    SetLook(_ui->groupBox, Look::LayerGroupBox);
    _ui->groupBox->setFont(font);
    for (QPushButton* toggle : {_ui->LayerOnoffBtn, _ui->LOGOOnoffBtn, _ui->CloneOnoffBtn, _ui->MirrorOnoffBtn}) {
        toggle->setFixedSize(70, 32);
        SetLook(toggle, Look::LayerOnOff);
    }
    SetLook(_ui->ResetBtn, Look::PageButton);
    _ui->ResetBtn->setFont(font);
    _ui->ResetBtn->setMinimumHeight(32);
    for (QLineEdit* edit : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_3, _ui->lineEdit_4}) {
        edit->setMaximumSize(50, 32);
        edit->setMinimumHeight(28);
        edit->setAlignment(Qt::AlignCenter);
        SetLook(edit, Look::LayerField);
        edit->setFont(font);
    }
    // Controls pack to the left; the room that is left goes to the far side.
    _ui->gridLayout->setColumnStretch(_ui->gridLayout->columnCount(), 1);
    for (QComboBox* combo : {_ui->InputSrcCBOX, _ui->LogoCBOX}) {
        combo->setMinimumWidth(kComboMinWidth);
        // Each combo box gets its own QListView, parented to the box, so the font and look also
        // reach the drop-down list.
        auto* list = new QListView(combo);
        list->setFont(font);
        combo->setView(list);
        SetLook(combo, Look::LayerCombo);
        combo->setFont(font);
    }

    // The panel shares this dialog's hub; SetlayerId later tells it which layer to follow.
    _shadow = new ShadowEffectDlg(this, _hub);
    _shadow->setFixedWidth(kShadowPanelWidth);
    _ui->pageLayout->addWidget(_shadow);
    // Switching the shadow off while a key is on closes the panel again.
    connect(_shadow, &ShadowEffectDlg::SigShadowEffectOnoff, this, [this](bool) { _updateShadowEnabled(); });

    // Connected before the items go in: the first item of each box changes
    // its index and consumes that box's echo flag.
    connect(_ui->InputSrcCBOX, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LayerCfgDlg::SetComboxIndexChange);
    connect(_ui->LogoCBOX, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LayerCfgDlg::SetLogoComboxIndexChange);
}

// Item data is the slot index, matching the ranges the change slots check;
// On_SigUIRefreshInputSignal later renames each input item from the device's port type, or as
// NONE.
void LayerCfgDlg::_fillItems()
{
    for (int i = 0; i < kInputSlotCount; ++i)
        _ui->InputSrcCBOX->addItem(GetInputPortStr(i, ALL_BOARDS_INPUT_PORT(i)), i);
    for (int g = 0; g < kLogoSlotCount; ++g)
        _ui->LogoCBOX->addItem(QStringLiteral("LOGO %1").arg(g + 1), g);
    // Each first insertion consumed its flag; make sure none stays raised.
    _bInputEcho = false;
    _bLogoEcho = false;
}

// A refused id keeps the previous layer on show; a valid one reaches the shadow panel before the
// fields are redrawn.
void LayerCfgDlg::SetlayerId(int id)
{
    if (!LayerRules::IsLayer(id)) {
        qCWarning(lcLayers, "Layer configuration: layer %d does not exist", id);
        return;
    }
    _layerId = id;
    _shadow->SetLayerId(id);
    _uiRefresh();
}

// setCurrentIndex emits currentIndexChanged at once, so the slot sees the raised flag and clears
// it. A target outside the box becomes -1, clearing the selection: target 7 in a box of 4 items
// shows nothing, and if nothing was shown already the flag is never raised.
void LayerCfgDlg::_showIndex(QComboBox* combo, int target, bool& echo)
{
    if (target < 0 || target >= combo->count())
        target = -1;
    if (combo->currentIndex() == target)
        return;
    echo = true;
    combo->setCurrentIndex(target);
    echo = false; // the change consumed it; never left standing for the operator's next choice
}

// With a logo on the layer, a size field shows the logo's size only along an axis where it fits
// from the layer's start. Example: Hs 1800 plus logo width 200 gives 2000, over an area width of
// 1920, so the layer's own width is shown.
void LayerCfgDlg::_uiRefresh()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    const MosaicLayerData& L = EditedLayer(d, _layerId);
    const QRect pgm = CalcRestrictRc(_layerId, d);
    const LogoData* logo = LayerLogo(d, L);

    int hact = L.W_LayerHact;
    int vact = L.W_LayerVact;
    if (logo) {
        if (int(L.W_LayerHs) + logo->W_Hact <= pgm.width())
            hact = logo->W_Hact;
        if (int(L.W_LayerVs) + logo->W_Vact <= pgm.height())
            vact = logo->W_Vact;
    }
    _ui->lineEdit->setText(QString::number(L.W_LayerHs));
    _ui->lineEdit_2->setText(QString::number(L.W_LayerVs));
    _ui->lineEdit_3->setText(QString::number(hact));
    _ui->lineEdit_4->setText(QString::number(vact));

    _ui->LOGOOnoffBtn->setChecked(L.B_LayerLogoOnOff != 0);
    _ui->LayerOnoffBtn->setChecked(L.B_LayerOnOff != 0);
    _ui->CloneOnoffBtn->setChecked(L.B_Clone != 0);
    _ui->MirrorOnoffBtn->setChecked(L.B_Mirrored != 0);

    // The record holds the input as the value GetInputTypeEnum gives, so GetInputIndex maps it
    // back to an item index here.
    _showIndex(_ui->InputSrcCBOX, GetInputIndex(int(L.DW_LayerInputEnum), d), _bInputEcho);
    _showIndex(_ui->LogoCBOX, L.B_LogoIndex, _bLogoEcho);

    _shadow->SetBonOff(L.B_BorderOnOff != 0);
    _shadow->SetWidth(L.B_BorderWidth);

    // Size fields are locked while LayerLogo finds a logo for the layer, as
    // on_LOGOOnoffBtn_clicked does.
    _ui->lineEdit_3->setEnabled(!logo);
    _ui->lineEdit_4->setEnabled(!logo);

    // Also updates whether the shadow panel can be used.
    emit _shadow->SigShadowEffectOnoff(L.B_BorderOnOff != 0);
}

// Reached from the panel's on/off signal (including the one _uiRefresh emits) and from
// On_SigkeyOnOff, so the rule is rechecked after each of those changes.
void LayerCfgDlg::_updateShadowEnabled()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    const KeyingCfgData& k = EditedKeying(d);
    // While a key is on the shadow cannot be switched on; a shadow that is
    // already on can always be switched off.
    const bool keysOff = k.B_ChromaOnOff == 0 && k.B_LumaOnOff == 0;
    _shadow->setEnabled(keysOff || EditedLayer(d, _layerId).B_BorderOnOff != 0);
}

// `layer` is a by-value copy, so the address handed to SendMachineCmd points at this call's own
// int.
void LayerCfgDlg::_send(int layer)
{
    SendMachineCmd(&layer, SCM_SET_LAYER, nullptr, QString(), _hub);
}

// A cleared box (index -1) is ignored. An operator choice maps the item to its input type, writes
// it, sends the layer, and reports the item index.
void LayerCfgDlg::SetComboxIndexChange(int index)
{
    if (_bInputEcho) {
        _bInputEcho = false;
        return;
    }
    if (index < 0 || index >= kInputSlotCount)
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    EditedLayer(d, _layerId).DW_LayerInputEnum = quint32(GetInputTypeEnum(index, d));
    _send(_layerId);
    emit SigChangeLayerInputSrc(_layerId, index);
}

// An empty logo slot is refused without touching the record. A valid choice is stored but not
// sent, and it is reported only while the layer's logo is on.
void LayerCfgDlg::SetLogoComboxIndexChange(int index)
{
    if (_bLogoEcho) {
        _bLogoEcho = false;
        return;
    }
    if (index < 0 || index >= kLogoSlotCount)
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    if (d.Logo[index].B_LogoSaved == 0) {
        qCDebug(lcLayers, "Layer %d: logo slot %d holds no logo", _layerId, index);
        return;
    }
    MosaicLayerData& L = EditedLayer(d, _layerId);
    L.B_LogoIndex = quint8(index);
    if (L.B_LayerLogoOnOff != 0)
        emit SigLayerChangeLOGO(_layerId, index, true);
}

void LayerCfgDlg::on_LayerOnoffBtn_clicked(bool checked)
{
    EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_LayerOnOff = checked ? 1 : 0;
    _send(_layerId);
    emit SigLayerOnOff(_layerId, checked);
}

// Switching on needs the box's current slot to hold a saved logo; otherwise the toggle is
// unchecked again and nothing is written. The signal goes out before the send and carries the
// stored index, which stays the old one when the current slot is empty.
void LayerCfgDlg::on_LOGOOnoffBtn_clicked(bool checked)
{
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, _layerId);
    const int g = _ui->LogoCBOX->currentIndex();
    const bool saved = g >= 0 && g < kLogoSlotCount && d.Logo[g].B_LogoSaved != 0;
    if (checked && !saved) {
        _ui->LOGOOnoffBtn->setChecked(false);
        // A notice: it shows itself and does not block.
        new CustomMsgBox(this, tr("Tips"), tr("Logo Invalid"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Switching off always takes effect, even when the chosen slot has been
    // cleared since the logo was put on the layer.
    L.B_LayerLogoOnOff = checked ? 1 : 0;
    if (saved)
        L.B_LogoIndex = quint8(g);
    emit SigLayerChangeLOGO(_layerId, L.B_LogoIndex, checked);
    _send(_layerId);
    _ui->lineEdit_3->setEnabled(!checked);
    _ui->lineEdit_4->setEnabled(!checked);
}

// With a logo on the layer, Reset writes nothing and only redraws the fields.
void LayerCfgDlg::on_ResetBtn_clicked()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, _layerId);
    if (!LayerLogo(d, L)) {
        // "Reset" puts the window at the canvas's default, whatever the output size.
        const QRect& r = CanvasGeometry::kDefaultDeviceRect;
        LayerRules::StoreWindow(L, {r.x(), r.y(), r.width(), r.height()});
        _send(_layerId);
        emit sigLayerPosChange(_layerId, LayerRules::WindowOf(L).rect());
    }
    _uiRefresh();
}

// A position is checked against the current size on its axis, and a size against the current
// position. A refused text is logged with the one-based layer number, and the redraw puts the
// stored value back into the field.
void LayerCfgDlg::_editWindow(Field field, QLineEdit* edit)
{
    if (!TakeFieldEdit(edit))
        return; // each edit sends the layer once
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, _layerId);
    const QRect pgm = CalcRestrictRc(_layerId, d);
    const QString text = edit->text();
    std::optional<int> v;
    switch (field) {
    case Field::Hpos: v = LayerRules::LayerPosEdit(text, L.W_LayerHact, pgm.width()); break;
    case Field::Vpos: v = LayerRules::LayerPosEdit(text, L.W_LayerVact, pgm.height()); break;
    case Field::Hact: v = LayerRules::LayerSizeEdit(text, L.W_LayerHs, pgm.width()); break;
    case Field::Vact: v = LayerRules::LayerSizeEdit(text, L.W_LayerVs, pgm.height()); break;
    }
    if (!v) {
        qCWarning(lcLayers, "Layer %d: \"%s\" refused for %s", _layerId + 1, qPrintable(text),
                  qPrintable(edit->objectName()));
        _uiRefresh();
        return;
    }
    switch (field) {
    case Field::Hpos: L.W_LayerHs = quint16(*v); break;
    case Field::Vpos: L.W_LayerVs = quint16(*v); break;
    case Field::Hact: L.W_LayerHact = quint16(*v); break;
    case Field::Vact: L.W_LayerVact = quint16(*v); break;
    }
    _send(_layerId);
    emit sigLayerPosChange(_layerId, LayerRules::WindowOf(L).rect());
    _uiRefresh();
}

// The four fields are horizontal start, vertical start, width and height, in that order.
void LayerCfgDlg::on_lineEdit_editingFinished()
{
    _editWindow(Field::Hpos, _ui->lineEdit);
}

void LayerCfgDlg::on_lineEdit_2_editingFinished()
{
    _editWindow(Field::Vpos, _ui->lineEdit_2);
}

void LayerCfgDlg::on_lineEdit_3_editingFinished()
{
    _editWindow(Field::Hact, _ui->lineEdit_3);
}

void LayerCfgDlg::on_lineEdit_4_editingFinished()
{
    _editWindow(Field::Vact, _ui->lineEdit_4);
}

// Clone and mirror are sent but reported to no listener.
void LayerCfgDlg::on_CloneOnoffBtn_clicked(bool checked)
{
    EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_Clone = checked ? 1 : 0;
    _send(_layerId);
}

void LayerCfgDlg::on_MirrorOnoffBtn_clicked(bool checked)
{
    EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_Mirrored = checked ? 1 : 0;
    _send(_layerId);
}

// Refreshes for other layers are ignored.
void LayerCfgDlg::On_SigUIRefreshLayerData(int idx)
{
    if (idx == _layerId)
        _uiRefresh();
}

// The id must be inside both the slot count and the items present. _noInput remembers a missing
// port so that changeEvent can retranslate its NONE label.
void LayerCfgDlg::On_SigUIRefreshInputSignal(int id)
{
    if (id < 0 || id >= kInputSlotCount || id >= _ui->InputSrcCBOX->count())
        return;
    const InputPortData& in = _hub->GetCurrentMachineData()->InputPortCfg[id];
    if (in.B_InputPortExist != 0) {
        _ui->InputSrcCBOX->setItemText(id, GetInputPortStr(id, ALL_BOARDS_INPUT_PORT(in.DW_PortType)));
        LayerLook::SetComboItemSelectable(_ui->InputSrcCBOX, id, true);
        _noInput[id] = false;
    } else {
        _noInput[id] = true;
        _ui->InputSrcCBOX->setItemText(id, tr("NONE"));
        LayerLook::SetComboItemSelectable(_ui->InputSrcCBOX, id, false);
    }
}

// The changed slot is not used; every logo item's selectability is recomputed from its saved flag.
void LayerCfgDlg::On_SigUIRefreshLogoData(int idx)
{
    Q_UNUSED(idx);
    const MachineData& d = *_hub->GetCurrentMachineData();
    for (int g = 0; g < kLogoSlotCount && g < _ui->LogoCBOX->count(); ++g)
        LayerLook::SetComboItemSelectable(_ui->LogoCBOX, g, d.Logo[g].B_LogoSaved != 0);
}

// Negative corners are dropped because the record holds unsigned 16-bit values. LayerID may differ
// from the shown layer, and the fields are redrawn for the shown one. With bSendCmd false, the
// record changes without a send.
void LayerCfgDlg::On_SigMouseMoveLayerCell(int LayerID, QRect layerRc, bool bSendCmd)
{
    if (!LayerRules::IsLayer(LayerID) || layerRc.left() < 0 || layerRc.top() < 0)
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, LayerID);
    L.W_LayerHs = quint16(layerRc.left());
    L.W_LayerVs = quint16(layerRc.top());
    // With a logo on only the position follows the cell.
    if (!LayerLogo(d, L)) {
        L.W_LayerHact = quint16(layerRc.width());
        L.W_LayerVact = quint16(layerRc.height());
    }
    if (bSendCmd)
        _send(LayerID);
    _uiRefresh();
}

// Writes and sends at once, without emitting SigLayerOnOff again.
void LayerCfgDlg::On_SigLayerCellOnOff(int idx, bool IsOnOff)
{
    if (!LayerRules::IsLayer(idx))
        return;
    EditedLayer(*_hub->GetCurrentMachineData(), idx).B_LayerOnOff = IsOnOff ? 1 : 0;
    _send(idx);
    _uiRefresh();
}

// The new input type is stored but not sent.
void LayerCfgDlg::On_SigLayerInputSrcChange(int layerid, int InputId, int inputType)
{
    Q_UNUSED(InputId);
    if (!LayerRules::IsLayer(layerid))
        return;
    EditedLayer(*_hub->GetCurrentMachineData(), layerid).DW_LayerInputEnum = quint32(inputType);
    _uiRefresh();
}

// The key state is read from the record, not from bOn.
void LayerCfgDlg::On_SigkeyOnOff(bool bOn)
{
    Q_UNUSED(bOn);
    _updateShadowEnabled();
}

// Fills the whole panel with solid grey on every paint.
void LayerCfgDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void LayerCfgDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        // Inputs without a signal are named in the language of the moment.
        for (int i = 0; i < kInputSlotCount && i < _ui->InputSrcCBOX->count(); ++i)
            if (_noInput[i])
                _ui->InputSrcCBOX->setItemText(i, tr("NONE"));
    }
    QWidget::changeEvent(event);
}
