/*
 * Builds the LAYERS page: a large PaintCellCtrl canvas in a scroll area, a row of buttons floating
 * over it, and a LayerSetDlg in the stacked widget below. Layer data lives in the hub's record,
 * reached through EditedLayer for the bank being edited. The hub's refresh signals redraw cells
 * from that record, and the settings tabs and the canvas are cross-wired so an edit on one side
 * moves the other. Restacking, Clear ALL, the side-list input choice and logo fitting write to the
 * record; restacking and the input choice also send SCM_SET_LAYER_PRIORITY or SCM_SET_LAYER
 * directly. The canvas is restacked from the priorities only when the last layer is refreshed.
 */
#include "KOV_LayerDlg.h"
#include "ui_KOV_LayerDlg.h"

#include "CanvasGeometry.h"
#include "FieldEdit.h"
#include "GlobalFunc.h"
#include "LayerCfgDlg.h"
#include "LayerRules.h"
#include "LayerSetDlg.h"
#include "LayersLog.h"
#include "MiddleHandler.h"
#include "PageLook.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"
#include "TailoringDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using LayerRules::EditedLayer;

namespace {

// The canvas is far larger than any output at the smallest ratio.
constexpr int kCanvasSize = 10000;
// Passed to TextFitWidth: the width floor used for Top and Bottom, and the margin added around
// each order button's text.
constexpr int kOrderButtonWidth = 64;
constexpr int kButtonTextMargin = 16;

// Indexes match the order buttons' object names 0..2. QT_TRANSLATE_NOOP only marks the texts; tr()
// in _setOrderTexts translates them at run time.
const char* const kOrderTexts[3] = {
    QT_TRANSLATE_NOOP("KOV_LayerDlg", "Top"),
    QT_TRANSLATE_NOOP("KOV_LayerDlg", "Bottom"),
    QT_TRANSLATE_NOOP("KOV_LayerDlg", "Clear ALL"),
};

// Builds a drag record from the layer's stored input enum, plus the slot index that GetInputIndex
// finds for that enum in the record.
dragInfo_Data inputOf(const MosaicLayerData& L, const MachineData& d)
{
    dragInfo_Data info;
    info.InputType = qint32(L.DW_LayerInputEnum);
    info.InputId = GetInputIndex(int(L.DW_LayerInputEnum), d);
    return info;
}

// Copies the edited bank's layer priorities, indexed by layer number, so LayerRules can reorder a
// copy before anything is written back.
LayerRules::Priorities prioritiesOf(MachineData& d)
{
    LayerRules::Priorities p {};
    for (int l = 0; l < kLayersPerBank; ++l)
        p[std::size_t(l)] = EditedLayer(d, l).DW_LayerPriority;
    return p;
}

} // namespace

KOV_LayerDlg::KOV_LayerDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_LayerDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
    , _ratio(LayerRules::kStartRatio)
{
    InstallProgramLook();
    // Frameless before the form is made: set later, it would style the form again.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    _ui->setupUi(this);
    _initData();
    // Connected after _initData, so _canvas and _layerSet already exist when the first hub refresh
    // arrives.
    connect(_hub, &MiddleHandler::SigUIRefreshDispChange, this, &KOV_LayerDlg::On_SigUIRefreshDispChange);
    connect(_hub, &MiddleHandler::SigUIRefreshLayerData, this, &KOV_LayerDlg::On_SigUIRefreshLayerData);
    connect(_hub, &MiddleHandler::SigUIRefreshLogoData, this, &KOV_LayerDlg::On_SigUIRefreshLogoData);
    connect(_hub, &MiddleHandler::SigUIRefreshOutputCfg, this, &KOV_LayerDlg::On_SigUIRefreshOutputCfg);
    connect(_hub, &MiddleHandler::SigUIRefreshLayerPriorty, this, &KOV_LayerDlg::On_SigUIRefreshLayerPriorty);
}

KOV_LayerDlg::~KOV_LayerDlg()
{
    delete _ui;
}

void KOV_LayerDlg::_initData()
{
    // Lets the floating button row and the scroll area's look show over the page.
    setAttribute(Qt::WA_TranslucentBackground);

    _scroll = new QScrollArea(this);
    SetLook(_scroll, Look::LayerScrollArea);
    _canvas = new PaintCellCtrl(_scroll->viewport());
    _canvas->SetRatioHV(_ratio, _ratio);
    // The canvas keeps a fixed 10000 by 10000 size. Zooming changes only the ratio passed to
    // SetRatioHV, never this geometry.
    _canvas->setGeometry(0, 0, kCanvasSize, kCanvasSize);
    _scroll->setWidget(_canvas);
    _initButtons();

    _layerSet = new LayerSetDlg(_ui->stackedWidget, _hub);
    _ui->stackedWidget->addWidget(_layerSet);

    auto* column = new QVBoxLayout;
    // A stretch of 4 to 1 gives the canvas four fifths of the column height and the settings tabs
    // one fifth.
    column->addWidget(_scroll, 4);
    column->addWidget(_ui->stackedWidget, 1);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(column, 10);

    // The four layers stand at the canvas's default window until the device
    // or a project says otherwise.
    for (int l = 0; l < kLayersPerBank; ++l)
        _canvas->HandlerLayerCellOnOff(CanvasGeometry::kDefaultDeviceRect, l, true, dragInfo_Data(), false);
    _canvas->LockPicOutputCell();

    LayerCfgDlg* cfg = _layerSet->GetLayerCfgDlg();
    connect(this, &KOV_LayerDlg::SigSelectLayerCell, _canvas, &PaintCellCtrl::On_SigSelectLayerCell);
    connect(cfg, &LayerCfgDlg::SigLayerOnOff, this, &KOV_LayerDlg::On_SigLayerOnOff);
    connect(cfg, &LayerCfgDlg::sigLayerPosChange, this, &KOV_LayerDlg::On_sigLayerPosChange);
    connect(cfg, &LayerCfgDlg::SigLayerChangeLOGO, this, &KOV_LayerDlg::On_SigLayerChangeLOGO);
    connect(cfg, &LayerCfgDlg::SigChangeLayerInputSrc, this, &KOV_LayerDlg::On_SigChangeLayerInputSrc);
    connect(_layerSet->GetTailoringDlg(), &TailoringDlg::sigLayerPosChange, this,
            &KOV_LayerDlg::On_sigLayerPosChange);
    // A canvas click reaches both the settings tabs and this page. The settings show that layer,
    // and On_SigClickLayerCell checks its number button.
    connect(_canvas, &PaintCellCtrl::SigClickLayerCell, _layerSet, &LayerSetDlg::On_SigClickLayerCell);
    connect(_canvas, &PaintCellCtrl::SigClickLayerCell, this, &KOV_LayerDlg::On_SigClickLayerCell);
    // The configuration tab follows cell drags, on/off changes and input drops made on the canvas
    // itself.
    connect(_canvas, &PaintCellCtrl::SigMouseMoveLayerCell, cfg, &LayerCfgDlg::On_SigMouseMoveLayerCell);
    connect(_canvas, &PaintCellCtrl::SigLayerCellOnOff, cfg, &LayerCfgDlg::On_SigLayerCellOnOff);
    connect(_canvas, &PaintCellCtrl::SigLayerInputSrcChange, cfg, &LayerCfgDlg::On_SigLayerInputSrcChange);
}

void KOV_LayerDlg::_initButtons()
{
    // The row is laid on the scroll area itself, so the buttons float over
    // the canvas in its bottom-right corner.
    auto* row = new QHBoxLayout(_scroll);
    row->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    row->setContentsMargins(0, 0, 15, 12);
    const QFont font = ProgramFont(12, 80);

    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), _scroll);
        // Each group names its buttons from 0 upward. Its slot passes sender() and the group size
        // to senderIndex, so the three groups can reuse the same names.
        b->setObjectName(QString::number(i));
        b->setFixedSize(48, 48);
        b->setCheckable(true);
        // Auto-exclusive buttons affect only checkable siblings. The number buttons are the only
        // checkable ones, so at most one layer button is checked.
        b->setAutoExclusive(true);
        SetLook(b, Look::PageButton);
        b->setFont(font);
        connect(b, &QPushButton::clicked, this, &KOV_LayerDlg::OnClickedCellBtn);
        row->addWidget(b);
        _layerBtns[i] = b;
    }
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(_scroll);
        b->setObjectName(QString::number(i));
        b->setFixedHeight(48);
        SetLook(b, Look::PageButton);
        b->setFont(font);
        connect(b, &QPushButton::clicked, this, &KOV_LayerDlg::OnClickedCellTBBtn);
        row->addWidget(b);
        _orderBtns[i] = b;
    }
    _setOrderTexts();
    const char* const looks[2] = {Look::ZoomInButton, Look::ZoomOutButton};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(_scroll);
        b->setObjectName(QString::number(i));
        b->setFixedSize(48, 48);
        SetLook(b, looks[i]);
        connect(b, &QPushButton::clicked, this, &KOV_LayerDlg::OnClickedZoomBtn);
        row->addWidget(b);
        _zoomBtns[i] = b;
    }
}

void KOV_LayerDlg::_setOrderTexts()
{
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = _orderBtns[i];
        b->setText(tr(kOrderTexts[i]));
        // "Top" and "Bottom" are 64 wide unless their text needs more.
        b->setFixedWidth(TextFitWidth(b->font(), b->text(), i < 2 ? kOrderButtonWidth : 0, kButtonTextMargin));
    }
}

QRect KOV_LayerDlg::_pgmRect()
{
    // Keeps only the size of layer 0's restricted rect and puts it at the origin. A 1920x1080 rect
    // at (100, 50) becomes (0, 0, 1920, 1080).
    const QRect pgm = CalcRestrictRc(0, *_hub->GetCurrentMachineData());
    return QRect(0, 0, pgm.width(), pgm.height());
}

void KOV_LayerDlg::UiRefreshAll()
{
    // The per-layer refresh restacks after layer 3, so the order comes from the loaded priorities
    // before the output cell and the settings tabs are reset.
    for (int l = 0; l < kLayersPerBank; ++l)
        On_SigUIRefreshLayerData(l);
    _canvas->HandlerOutputCellOnOff(_pgmRect(), 0, true);
    _canvas->LockPicOutputCell();
    _layerSet->UiRefreshAll();
}

void KOV_LayerDlg::SetSigFoucusCell()
{
    _canvas->SetSigFoucusCell();
}

void KOV_LayerDlg::OnClickedCellBtn()
{
    // A negative index, meaning the sender is not one of the number buttons, does nothing.
    const int index = senderIndex(sender(), kLayersPerBank);
    if (index >= 0)
        emit SigSelectLayerCell(index);
}

void KOV_LayerDlg::OnClickedCellTBBtn()
{
    const int index = senderIndex(sender(), 3);
    // Clear ALL acts on every layer and needs no focused cell, so it is handled before the focus
    // check.
    if (index == 2) {
        _clearAll();
        return;
    }
    const PicVideoCell* cell = _canvas->GetFocusCell();
    if (!cell || !LayerRules::IsLayer(cell->mIndex))
        return;
    if (index == 0 || index == 1)
        _reorder(cell->mIndex, index == 0);
}

void KOV_LayerDlg::_reorder(int layer, bool top)
{
    // The canvas is reordered even when RaiseToTop or LowerToBottom returns false. In that case
    // the record is left unchanged and nothing is sent.
    _canvas->OrderLayer(layer, top);
    MachineData& d = *_hub->GetCurrentMachineData();
    LayerRules::Priorities p = prioritiesOf(d);
    if (!(top ? LayerRules::RaiseToTop(p, layer) : LayerRules::LowerToBottom(p, layer)))
        return;
    // The bank number is only used in the log line below.
    const int bank = LayerRules::EditedBank(d);
    for (int l = 0; l < kLayersPerBank; ++l) {
        EditedLayer(d, l).DW_LayerPriority = p[std::size_t(l)];
        qCDebug(lcLayers, "SwId:%d layerId:%d  B_LayerPriority:%d", bank, l, int(p[std::size_t(l)]));
    }
    SendMachineCmd(nullptr, SCM_SET_LAYER_PRIORITY, nullptr, QString(), _hub);
}

void KOV_LayerDlg::_clearAll()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    for (int l = 0; l < kLayersPerBank; ++l) {
        MosaicLayerData& L = EditedLayer(d, l);
        // B_LayerOnOff is cleared in the record before each cell closes. No command is sent from
        // this loop.
        L.B_LayerOnOff = 0;
        // Closed through the cell's own close path: the layer configuration
        // answers with one layer command per layer.
        _canvas->HandlerLayerCellOnOff(LayerRules::WindowOf(L).rect(), l, false, inputOf(L, d), true);
    }
}

void KOV_LayerDlg::OnClickedZoomBtn()
{
    const int index = senderIndex(sender(), 2);
    // Index 0 zooms in and 1 zooms out; any other sender returns before the canvas is touched.
    if (index == 0)
        _ratio = LayerRules::ZoomInRatio(_ratio);
    else if (index == 1)
        _ratio = LayerRules::ZoomOutRatio(_ratio);
    else
        return;
    // Both axes always share one ratio.
    _canvas->SetRatioHV(_ratio, _ratio);
}

void KOV_LayerDlg::On_SigClickLayerCell(int idx)
{
    // LayerButton returns null for indexes outside 0..3, so clicks on such cells check nothing.
    if (QPushButton* b = LayerButton(idx))
        b->setChecked(true);
}

void KOV_LayerDlg::On_SigClickInputSrc(int InputId)
{
    // The side list also serves the AUX page: only while this page is shown.
    if (!isVisible())
        return;
    const PicVideoCell* cell = _canvas->GetFocusCell();
    if (!cell || !LayerRules::IsLayer(cell->mIndex))
        return;
    // This check comes after the visibility and focus checks. An out-of-range slot is logged, and
    // the layer keeps its input.
    if (InputId < 0 || InputId >= kInputSlotCount) {
        qCWarning(lcLayers, "Input %d does not exist: layer source unchanged", InputId);
        return;
    }
    int l = cell->mIndex;
    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, l);
    const int type = GetInputTypeEnum(InputId, d);
    // The record stores the port type enum, not the slot. SCM_SET_LAYER goes out with the layer
    // number, then the cell is redrawn with the new input in its current window and on/off state.
    L.DW_LayerInputEnum = quint32(type);
    SendMachineCmd(&l, SCM_SET_LAYER, nullptr, QString(), _hub);
    dragInfo_Data info;
    info.InputId = InputId;
    info.InputType = type;
    _canvas->HandlerLayerCellOnOff(cell->GetShowRect(), l, L.B_LayerOnOff != 0, info, false);
}

void KOV_LayerDlg::On_SigResoChanged(int OpType)
{
    // Only OpType 0 moves the output cell; any other value is ignored.
    if (OpType != 0)
        return;
    _canvas->MoveOutputCell(_pgmRect(), 0);
}

void KOV_LayerDlg::On_SigChangeLayerInputSrc(int layerId, int inputId)
{
    const PicVideoCell* cell = _canvas->GetLayerCell(layerId);
    // Redraws the cell with the new input only. The record's input enum is not written here.
    if (!cell || !LayerRules::IsLayer(layerId))
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    dragInfo_Data info;
    info.InputId = inputId;
    info.InputType = GetInputTypeEnum(inputId, d);
    _canvas->HandlerLayerCellOnOff(cell->GetShowRect(), layerId, EditedLayer(d, layerId).B_LayerOnOff != 0, info,
                                   false);
}

void KOV_LayerDlg::On_sigLayerPosChange(int layerId, QRect layerRc)
{
    qCDebug(lcLayers, "layerRc Left:%d,right:%d,top:%d,bottom:%d", layerRc.left(), layerRc.right(),
            layerRc.top(), layerRc.bottom());
    // Only the canvas cell moves; the record is not written here.
    _canvas->MoveLayerCell(layerRc, layerId);
}

void KOV_LayerDlg::On_SigLayerOnOff(int layerId, bool on)
{
    if (!LayerRules::IsLayer(layerId))
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    const MosaicLayerData& L = EditedLayer(d, layerId);
    // The cell is drawn from the record's window and input. The logo step then refits that window
    // and may move the cell again.
    _canvas->HandlerLayerCellOnOff(LayerRules::WindowOf(L).rect(), layerId, on, inputOf(L, d), false);
    On_SigLayerChangeLOGO(layerId, L.B_LogoIndex, L.B_LayerLogoOnOff != 0);
}

void KOV_LayerDlg::On_SigLayerChangeLOGO(int layerId, int LogoId, bool bOnoff)
{
    if (!LayerRules::IsLayer(layerId))
        return;
    // A slot outside the three counts as no logo.
    const bool showLogo = bOnoff && LogoId >= 0 && LogoId < kLogoSlotCount;
    // A shown logo in slot 1 gives the caption LOGO2; no logo gives an empty caption.
    const QString caption = showLogo ? QStringLiteral("LOGO%1").arg(LogoId + 1) : QString();

    MachineData& d = *_hub->GetCurrentMachineData();
    MosaicLayerData& L = EditedLayer(d, layerId);
    const QRect pgm = CalcRestrictRc(layerId, d);
    // An empty output rect is only logged. LogoFit still runs, with a width and height of zero.
    if (pgm.isEmpty())
        qCDebug(lcLayers, "Layer %d: output size not known, window not fitted", layerId + 1);
    const LayerRules::Window win = LayerRules::LogoFit(L, LayerLogo(d, L), pgm.width(), pgm.height());
    // The fitted window is stored in the record before the cell moves, so the record and the
    // canvas agree.
    LayerRules::StoreWindow(L, win);
    const QRect rc = win.rect();
    _canvas->MoveLayerCell(rc, layerId);
    if (showLogo)
        emit _canvas->SigMouseMoveLayerCell(layerId, rc, false);
    // The cell's size lock and its caption both follow showLogo.
    _canvas->SetCellSizeLock(layerId, showLogo);
    _canvas->SetCellSubCaption(layerId, caption);
}

void KOV_LayerDlg::On_SigUIRefreshLayerData(int idx)
{
    if (!LayerRules::IsLayer(idx))
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    const MosaicLayerData& L = EditedLayer(d, idx);
    _canvas->SetCellRestrictRect(idx, CalcRestrictRc(idx, d));
    _canvas->HandlerLayerCellOnOff(LayerRules::WindowOf(L).rect(), idx, L.B_LayerOnOff != 0, inputOf(L, d), false);
    _canvas->SetCellRestrictRect(idx, CalcRestrictRc(idx, d));
    On_SigLayerChangeLOGO(idx, L.B_LogoIndex, L.B_LayerLogoOnOff != 0);
    // Restacking waits for the last layer, so a refresh of all four restacks only once, at layer
    // 3, after every cell is in place.
    if (idx == kLayersPerBank - 1)
        _restack();
}

void KOV_LayerDlg::_restack()
{
    // Each layer in RestackOrder's list is raised to the top in turn, so the last one in the list
    // ends uppermost.
    const QVector<int> order = LayerRules::RestackOrder(prioritiesOf(*_hub->GetCurrentMachineData()));
    for (int l : order)
        _canvas->OrderLayer(l, true);
}

void KOV_LayerDlg::On_SigUIRefreshDispChange()
{
    for (int l = 0; l < kLayersPerBank; ++l)
        On_SigUIRefreshLayerData(l);
}

void KOV_LayerDlg::On_SigUIRefreshLogoData(int idx)
{
    // The index is ignored. Every layer whose logo slot holds a saved logo is refitted with the
    // logo shown, whatever its B_LayerLogoOnOff says.
    Q_UNUSED(idx);
    MachineData& d = *_hub->GetCurrentMachineData();
    for (int l = 0; l < kLayersPerBank; ++l) {
        const MosaicLayerData& L = EditedLayer(d, l);
        const LogoData* logo = LayerLogo(d, L);
        if (logo && logo->B_LogoSaved != 0)
            On_SigLayerChangeLOGO(l, L.B_LogoIndex, true);
    }
}

void KOV_LayerDlg::On_SigUIRefreshOutputCfg()
{
    // Redraws the output cell at the program size from _pgmRect, then locks it again as in
    // UiRefreshAll.
    _canvas->HandlerOutputCellOnOff(_pgmRect(), 0, true);
    _canvas->LockPicOutputCell();
}

void KOV_LayerDlg::On_SigUIRefreshLayerPriorty()
{
    _restack();
}

void KOV_LayerDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
}

void KOV_LayerDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The order button texts are set in code, so they are set again after retranslateUi.
        _ui->retranslateUi(this);
        _setOrderTexts();
    }
    QWidget::changeEvent(event);
}
