/*
 * Crops one layer of the edited bank with four side sliders whose values are margins measured
 * against a starting point kept per bank and layer in _backup. A slider move stores its margin and
 * lets CropMask::AdjustLayerCrop rewrite the layer. The layer and its new window are sent only
 * when that call reports kChanged, and _UIRefresh then reloads every slider's limits from
 * CropMask::LimitsOf. A whole backup is taken on the first SetLayerID, on SetLayerTailoring and on
 * menu action 5; a single layer is backed up when the hub reports a refreshed crop mask. Every
 * method reads the hub's current machine data afresh.
 */
#include "TailoringDlg.h"
#include "ui_TailoringDlg.h"

#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "LayerRules.h"
#include "LayersLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "SliderComb.h"

#include <QEvent>
#include <QPainter>

using LayerRules::EditedLayer;

namespace {

// These strings are only marked for translation here; _setSliderTexts looks them up with tr(), so
// a language change can redo the labels.
const char* const kSideTexts[4] = {
    QT_TRANSLATE_NOOP("TailoringDlg", "Left"),
    QT_TRANSLATE_NOOP("TailoringDlg", "Right"),
    QT_TRANSLATE_NOOP("TailoringDlg", "Top"),
    QT_TRANSLATE_NOOP("TailoringDlg", "Bottom"),
};

} // namespace

TailoringDlg::TailoringDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::TailoringDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this); // also connects on_pushButton_clicked
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshLayerCropMask, this, &TailoringDlg::On_SigUIRefreshLayerCropMask);
}

TailoringDlg::~TailoringDlg()
{
    delete _ui;
}

void TailoringDlg::_initData()
{
    const QFont font = ProgramFont(12, 80);
    for (int side = 0; side < 4; ++side) {
        auto* slider = new SliderComb(this, SLIDER_HORIZONTAL);
        // The object name and the array slot are both the side number 0..3, in the order of
        // kSideTexts.
        slider->setObjectName(QString::number(side));
        slider->SetLabelSize(100, 28);
        slider->SetQFont(font);
        connect(slider, &SliderComb::SliderValueChange, this, &TailoringDlg::SetSliderValueChange);
        _ui->sliderColumn->addWidget(slider);
        _sliders[side] = slider;
    }
    _setSliderTexts();
    SetLook(_ui->pushButton, Look::PageButton);
    _ui->pushButton->setFont(font);
    _ui->pushButton->setMinimumHeight(32);
    _ui->buttonColumn->addStretch();
    _ui->pageLayout->setStretch(0, 4);
    _ui->pageLayout->setStretch(1, 1);
}

void TailoringDlg::_setSliderTexts()
{
    for (int side = 0; side < 4; ++side)
        _sliders[side]->SetLabelText(tr(kSideTexts[side]));
}

SliderComb* TailoringDlg::Slider(int side) const
{
    return side >= 0 && side < 4 ? _sliders[side] : nullptr;
}

int TailoringDlg::_editedBank() const
{
    return LayerRules::EditedBank(*_hub->GetCurrentMachineData());
}

QSize TailoringDlg::_outputSize() const
{
    // The program output size; 0 x 0 while the resolution is not known.
    return CalcRestrictRc(_layerId, *_hub->GetCurrentMachineData()).size().expandedTo(QSize(0, 0));
}

QRect TailoringDlg::_window() const
{
    return LayerRules::WindowOf(EditedLayer(*_hub->GetCurrentMachineData(), _layerId)).rect();
}

void TailoringDlg::BackLayerCropParam()
{
    for (int b = 0; b < kLayerBankCount; ++b)
        for (int l = 0; l < kLayersPerBank; ++l)
            BackLayerCropParamOneLayer(b, l);
}

void TailoringDlg::BackLayerCropParamOneLayer(int bank, int layer)
{
    if (bank < 0 || bank >= kLayerBankCount || !LayerRules::IsLayer(layer))
        return;
    // The layer's state in the current machine data becomes its starting point, and margins are
    // measured against it from then on.
    _backup[bank][layer] = CropMask::BackupOf(_hub->GetCurrentMachineData()->LayerCfg[bank].MosaicLayer[layer]);
}

void TailoringDlg::WB_LayerCropMenuAction(unsigned char action)
{
    if (!LayerRules::IsLayer(_layerId))
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    // The backup entry is chosen by the bank being edited at the time of the call, so switching
    // banks changes which starting point the shown layer uses.
    LayerCropBackup& entry = _backup[_editedBank()][_layerId];
    switch (action) {
    case 7:
        // The shown margins are recomputed from the starting point and the layer as it now stands.
        _margins = CropMask::MarginAction(entry, EditedLayer(d, _layerId));
        break;
    case 8:
        // The layer goes back to its starting point and the margins are cleared with it; nothing
        // is sent here, and on_pushButton_clicked does the sending.
        CropMask::RestoreFromBackup(entry, EditedLayer(d, _layerId));
        _margins = CropMask::Margins();
        break;
    case 5:
        BackLayerCropParam();
        _margins = CropMask::Margins();
        break;
    default:
        break;
    }
}

int TailoringDlg::AdjustLayerCrop(int side)
{
    MachineData& d = *_hub->GetCurrentMachineData();
    const QSize out = _outputSize();
    return CropMask::AdjustLayerCrop(side, _margins.of(side), _backup[_editedBank()][_layerId], _margins,
                                     EditedLayer(d, _layerId), d, out.width(), out.height());
}

int TailoringDlg::LayerCropFunction(unsigned char dir, unsigned short left, unsigned short top,
                                    unsigned short right, unsigned short bottom)
{
    MachineData& d = *_hub->GetCurrentMachineData();
    const QSize out = _outputSize();
    return CropMask::LayerCropFunction(EditedLayer(d, _layerId), d, dir, left, top, right, bottom, out.width(),
                                       out.height());
}

void TailoringDlg::SetLayerID(int id)
{
    if (id == _layerId)
        return;
    if (!LayerRules::IsLayer(id)) {
        qCWarning(lcLayers, "Layer crop mask: layer %d does not exist", id);
        return;
    }
    _layerId = id;
    // Only the first accepted layer takes the whole backup; later switches keep the existing
    // starting points, so the margins stay measured from them.
    if (!_bBackupTaken) {
        _bBackupTaken = true;
        BackLayerCropParam();
    }
    // The margins of the newly shown layer are recomputed before the sliders are refreshed with
    // them.
    WB_LayerCropMenuAction(7);
    _UIRefresh();
}

void TailoringDlg::SetLayerTailoring()
{
    BackLayerCropParam();
    _margins = CropMask::Margins();
    _UIRefresh();
}

void TailoringDlg::On_SigUIRefreshLayerCropMask(int B_Main, int idx)
{
    if (B_Main < 0 || B_Main >= kLayerBankCount || !LayerRules::IsLayer(idx))
        return;
    if (B_Main == _editedBank() && idx == _layerId) {
        // The shown layer takes the reported state as its starting point only
        // while the operator is here.
        if (!isVisible())
            return;
        BackLayerCropParamOneLayer(B_Main, idx);
        _margins = CropMask::Margins();
        _UIRefresh();
        return;
    }
    // Any layer other than the shown one only gets a new starting point, since its margins are not
    // held here.
    BackLayerCropParamOneLayer(B_Main, idx);
}

void TailoringDlg::SetSliderValueChange(float Value)
{
    const int side = senderIndex(sender(), 4);
    if (side < 0)
        return;
    _margins.set(side, int(Value));
    // Only a real change sends the layer and announces its new window. The refresh below runs
    // either way, so the slider shows the margin as AdjustLayerCrop left it.
    if (AdjustLayerCrop(side) == CropMask::kChanged) {
        _send();
        emit sigLayerPosChange(_layerId, _window());
    }
    _UIRefresh();
}

void TailoringDlg::on_pushButton_clicked()
{
    WB_LayerCropMenuAction(8);
    _send();
    emit sigLayerPosChange(_layerId, _window());
    _UIRefresh();
}

void TailoringDlg::_send()
{
    SendMachineCmd(&_layerId, SCM_SET_LAYER, nullptr, QString(), _hub);
}

void TailoringDlg::_UIRefresh()
{
    const QSize out = _outputSize();
    const LayerCropBackup& entry = _backup[_editedBank()][_layerId];
    for (int side = 0; side < 4; ++side) {
        // Each side's range depends on all the margins, so all four sliders are reloaded after any
        // change.
        const CropMask::Limits lim = CropMask::LimitsOf(side, entry, _margins, out.width(), out.height());
        _sliders[side]->SetSliderRange(float(lim.min), float(lim.max));
        _sliders[side]->SetValue(float(_margins.of(side)), false);
    }
}

void TailoringDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void TailoringDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        // The side labels are not in the .ui, so they have to be retranslated by hand after
        // retranslateUi.
        _setSliderTexts();
    }
    QWidget::changeEvent(event);
}
