/*
 * Edits the zoom window of layer _layerId in the bank that EditedLayer selects. _UIRefresh copies
 * the record into six line edits and, when asked, into the ResizeShowComponent. Changes come back
 * through several paths: the fields' editingFinished slots lead into _edit, editor drags into
 * On_SigRealSize, and the Reset and Match To Input buttons go through the LayerRules functions.
 * Each of these writes the MosaicLayerData and calls _send, which sends SCM_SET_LAYER for the
 * layer. The hub's SigUIRefreshLayerZoomData reloads the controls only when it names the layer
 * that is shown.
 */
#include "LayerZoomDlg.h"
#include "ui_LayerZoomDlg.h"

#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "LayerRules.h"
#include "LayersLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "ResizeShowComponent.h"
#include "SendMachineCmd.h"

#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>

using LayerRules::EditedLayer;
using LayerRules::ZoomAxis;
using LayerRules::ZoomWindow;

namespace {

// Four-digit bound shared by the validator and the clamp in _edit.
constexpr int kMaxField = 9999;

} // namespace

LayerZoomDlg::LayerZoomDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::LayerZoomDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects the on_<object>_<signal> slots
    _initData();
    // Connected after _initData, so a refresh always finds the editor created.
    connect(_hub, &MiddleHandler::SigUIRefreshLayerZoomData, this, &LayerZoomDlg::On_SigUIRefreshLayerZoomData);
}

LayerZoomDlg::~LayerZoomDlg()
{
    delete _ui;
}

void LayerZoomDlg::_initData()
{
    _editor = new ResizeShowComponent(this);
    _editor->setMinimumSize(160, 60);
    // The editor is placed at row 0, column 6, spanning 2 rows and 3 columns of the form's grid.
    _ui->gridLayout->addWidget(_editor, 0, 6, 2, 3);
    _ui->gridLayout->setColumnStretch(6, 1); // the editor takes the room that is left
    // The editor reports a rectangle in the zoom range's units, with a flag saying whether to
    // send.
    connect(_editor, &ResizeShowComponent::SigRealSize, this, &LayerZoomDlg::On_SigRealSize);

    const QFont font = ProgramFont(12, 80);
    SetLook(_ui->groupBox, Look::LayerGroupBox);
    _ui->groupBox->setFont(font);
    _ui->ZoomOnoffBtn->setFixedSize(70, 32);
    SetLook(_ui->ZoomOnoffBtn, Look::LayerOnOff);
    for (QPushButton* b : {_ui->pushButton, _ui->pushButton_2}) {
        SetLook(b, Look::PageButton);
        b->setFont(font);
        b->setFixedHeight(32);
    }
    _ui->pageLayout->setStretch(0, 2);
    _ui->pageLayout->setStretch(1, 1);

    // One validator for the six fields: whole numbers 0..9999.
    _validator = new QIntValidator(0, kMaxField, this);
    // One validator parented to the dialog is shared by all six fields.
    for (QLineEdit* e : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_3, _ui->lineEdit_4, _ui->lineEdit_5,
                         _ui->lineEdit_6}) {
        e->setValidator(_validator);
        e->setMaximumSize(50, 28);
        e->setAlignment(Qt::AlignCenter);
        SetLook(e, Look::LayerField);
        e->setFont(font);
    }
}

void LayerZoomDlg::SetLayerID(int id)
{
    // An out-of-range id is logged and ignored, so _layerId always stays a valid index for
    // EditedLayer.
    if (!LayerRules::IsLayer(id)) {
        qCWarning(lcLayers, "Layer zoom: layer %d does not exist", id);
        return;
    }
    _layerId = id;
    _UIRefresh(true);
}

void LayerZoomDlg::UIRefresh()
{
    _UIRefresh(true);
}

void LayerZoomDlg::_UIRefresh(bool withEditor)
{
    const MosaicLayerData& L = EditedLayer(*_hub->GetCurrentMachineData(), _layerId);
    _ui->ZoomOnoffBtn->setChecked(L.B_ZoomOnOff != 0);
    _ui->lineEdit->setText(QString::number(L.W_ZoomHs));
    _ui->lineEdit_2->setText(QString::number(L.W_ZoomVs));
    _ui->lineEdit_3->setText(QString::number(L.W_ZoomHact));
    _ui->lineEdit_4->setText(QString::number(L.W_ZoomVact));
    _ui->lineEdit_5->setText(QString::number(L.W_ZoomHrange));
    _ui->lineEdit_6->setText(QString::number(L.W_ZoomVrange));
    // On_SigRealSize passes false because the rectangle came from the editor itself, so only the
    // fields are reloaded.
    if (!withEditor)
        return;
    // The zoom range becomes the editor's base rectangle, the zoom window its inner rectangle, and
    // both minimum sides are kMinZoomSize.
    _editor->SetBaseRealRc(QRect(0, 0, L.W_ZoomHrange, L.W_ZoomVrange));
    _editor->SetRealRc(QRect(L.W_ZoomHs, L.W_ZoomVs, L.W_ZoomHact, L.W_ZoomVact));
    _editor->SetMinHV(LayerRules::kMinZoomSize, LayerRules::kMinZoomSize);
}

void LayerZoomDlg::_send()
{
    // Sends the whole layer named by _layerId, not only its zoom fields.
    SendMachineCmd(&_layerId, SCM_SET_LAYER, nullptr, QString(), _hub);
}

void LayerZoomDlg::On_SigUIRefreshLayerZoomData(int idx)
{
    if (idx == _layerId)
        _UIRefresh(true);
}

void LayerZoomDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    // A rectangle with a negative origin or an empty side is dropped before anything is written.
    if (RealRc.left() < 0 || RealRc.top() < 0 || RealRc.width() <= 0 || RealRc.height() <= 0)
        return;
    MosaicLayerData& L = EditedLayer(*_hub->GetCurrentMachineData(), _layerId);
    L.W_ZoomHs = quint16(RealRc.left());
    L.W_ZoomVs = quint16(RealRc.top());
    L.W_ZoomHact = quint16(RealRc.width());
    L.W_ZoomVact = quint16(RealRc.height());
    _UIRefresh(false);
    // With bSendCMD false the record and fields follow the drag but nothing reaches the device.
    if (bSendCMD)
        _send();
}

void LayerZoomDlg::on_ZoomOnoffBtn_clicked(bool checked)
{
    EditedLayer(*_hub->GetCurrentMachineData(), _layerId).B_ZoomOnOff = checked ? 1 : 0;
    _send();
}

void LayerZoomDlg::_edit(Field field, QLineEdit* edit)
{
    // When TakeFieldEdit returns false, nothing is read, written or sent.
    if (!TakeFieldEdit(edit))
        return; // each edit sends the layer once
    MosaicLayerData& L = EditedLayer(*_hub->GetCurrentMachineData(), _layerId);
    // The validator keeps the fields to 0..9999; text that is no number counts as 0.
    const int v = qBound(0, LayerRules::ParseNumber(edit->text()).value_or(0), kMaxField);
    // Hpos, Hact and HRange edit the horizontal axis; the other three edit the vertical one.
    const bool horizontal = field == Field::Hpos || field == Field::Hact || field == Field::HRange;
    ZoomAxis axis = horizontal ? ZoomAxis{L.W_ZoomHs, L.W_ZoomHact, L.W_ZoomHrange}
                               : ZoomAxis{L.W_ZoomVs, L.W_ZoomVact, L.W_ZoomVrange};
    switch (field) {
    case Field::Hpos:
    case Field::Vpos:
        axis = LayerRules::ZoomPosEdit(axis, v);
        break;
    case Field::Hact:
    case Field::Vact:
        if (const std::optional<ZoomAxis> a = LayerRules::ZoomSizeEdit(axis, v)) {
            axis = *a;
        } else {
            qCWarning(lcLayers, "Layer %d: zoom size %d refused: no room left in the range", _layerId + 1, v);
            _UIRefresh(true);
            return;
        }
        break;
    case Field::HRange:
    case Field::VRange:
        axis = LayerRules::ZoomRangeEdit(axis, v);
        break;
    }
    // All three members are written back, because a position or range edit can also move or shrink
    // the window.
    if (horizontal) {
        L.W_ZoomHs = quint16(axis.pos);
        L.W_ZoomHact = quint16(axis.act);
        L.W_ZoomHrange = quint16(axis.range);
    } else {
        L.W_ZoomVs = quint16(axis.pos);
        L.W_ZoomVact = quint16(axis.act);
        L.W_ZoomVrange = quint16(axis.range);
    }
    _UIRefresh(true);
    _send();
}

void LayerZoomDlg::on_lineEdit_editingFinished()
{
    _edit(Field::Hpos, _ui->lineEdit);
}

void LayerZoomDlg::on_lineEdit_2_editingFinished()
{
    _edit(Field::Vpos, _ui->lineEdit_2);
}

void LayerZoomDlg::on_lineEdit_3_editingFinished()
{
    _edit(Field::Hact, _ui->lineEdit_3);
}

void LayerZoomDlg::on_lineEdit_4_editingFinished()
{
    _edit(Field::Vact, _ui->lineEdit_4);
}

void LayerZoomDlg::on_lineEdit_5_editingFinished()
{
    _edit(Field::HRange, _ui->lineEdit_5);
}

void LayerZoomDlg::on_lineEdit_6_editingFinished()
{
    _edit(Field::VRange, _ui->lineEdit_6);
}

void LayerZoomDlg::on_pushButton_clicked()
{
    MosaicLayerData& L = EditedLayer(*_hub->GetCurrentMachineData(), _layerId);
    // Reset works on the whole zoom window and is refused when either range is 0.
    const std::optional<ZoomWindow> z = LayerRules::ZoomReset(LayerRules::ZoomOf(L));
    if (!z) {
        qCWarning(lcLayers, "Layer %d: zoom reset refused: the range is %dx%d", _layerId + 1,
                  int(L.W_ZoomHrange), int(L.W_ZoomVrange));
        _UIRefresh(true);
        return;
    }
    // The reset window is stored and sent before the fields and editor are reloaded.
    LayerRules::StoreZoom(L, *z);
    _send();
    _UIRefresh(true);
}

void LayerZoomDlg::on_pushButton_2_clicked()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, _layerId);
    // The source is the input port found from the layer's input enum, and its signal size is the
    // target of the match.
    const InputPortData& in = d.InputPortCfg[GetInputIndex(int(L.DW_LayerInputEnum), d)];
    // Example: range 1920x1080 on a 3840x2160 source doubles window and range, so the range
    // becomes 3840x2160.
    const std::optional<ZoomWindow> z = LayerRules::MatchToInput(LayerRules::ZoomOf(L), in.W_SignalHact, in.W_SignalVact);
    if (!z) {
        qCWarning(lcLayers, "Layer %d: Match To Input refused: range %dx%d, source %dx%d", _layerId + 1,
                  int(L.W_ZoomHrange), int(L.W_ZoomVrange), int(in.W_SignalHact), int(in.W_SignalVact));
        _UIRefresh(true);
        return;
    }
    LayerRules::StoreZoom(L, *z);
    _send();
    _UIRefresh(true);
}

void LayerZoomDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void LayerZoomDlg::changeEvent(QEvent* event)
{
    // Only the form's own texts need retranslating; the field values are numbers.
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
