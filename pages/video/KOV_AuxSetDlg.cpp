/*
 * One locked cell per AUX output is kept on a PaintCellCtrl canvas, two per row, and each cell
 * follows the hub's current device record. Output, whole-configuration and input-signal refreshes
 * redraw every cell from its resolution row and AUX source word. A resolution change for an AUX
 * output only resizes that output's cell. A click on an input, while the page is visible and a
 * cell has focus, recaptions that cell, stores the input's type as the output's source and sends
 * the whole source array.
 */
#include "KOV_AuxSetDlg.h"
#include "ui_KOV_AuxSetDlg.h"

#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "OutputLog.h"
#include "PaintCellCtrl.h"
#include "PicVideoCell.h"
#include "ProgramLook.h"
#include "SendMachineCmd.h"

#include <QHBoxLayout>

KOV_AuxSetDlg::KOV_AuxSetDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_AuxSetDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this);
    _initData();
    connect(_hub, &MiddleHandler::SigUIRefreshOutputCfg, this, &KOV_AuxSetDlg::On_SigUIRefreshOutputCfg);
    connect(_hub, &MiddleHandler::SigUIRefreshAllCfg, this, &KOV_AuxSetDlg::On_SigUIRefreshAllCfg);
    connect(_hub, &MiddleHandler::SigUIRefreshInputSignal, this, &KOV_AuxSetDlg::On_SigUIRefreshInputSignal);
}

KOV_AuxSetDlg::~KOV_AuxSetDlg()
{
    delete _ui;
}

QRect KOV_AuxSetDlg::InitialCellRect(int k)
{
    // Example: k = 3 gives column 1 and row 1, so the rectangle is 4452,2276 4352x2176.
    const int column = k % 2;
    const int row = k / 2;
    return QRect(column * (kCellWidth + kCellGap), row * (kCellHeight + kCellGap), kCellWidth, kCellHeight);
}

void KOV_AuxSetDlg::_initData()
{
    _canvas = new PaintCellCtrl(this);
    // The same ratio is used on both axes.
    _canvas->SetRatioHV(_ratio, _ratio);
    _canvas->setGeometry(rect());
    _canvas->mLayerCaption = QStringLiteral("AUX");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(_canvas);

    for (int k = 0; k < kAuxOutputCount; ++k)
        _canvas->HandlerLayerCellOnOff(InitialCellRect(k), k, true, dragInfo_Data{0, 0}, false);
    for (int k = 0; k < kAuxOutputCount; ++k)
        _canvas->SetCellLock(k, true, false);
    _canvas->LockPicOutputCell();
}

QRect KOV_AuxSetDlg::_cellRect(int k, const PicVideoCell* cell) const
{
    // An id beyond the table reads as row 0 (the refresh also repairs it in
    // the record); it never indexes past the table.
    const QRect now = cell->GetShowRect();
    QSize size = FrameSize(_hub->GetCurrentMachineData()->ResoCfg[ResoCfgIndex(k + 1)]);
    // An empty row of the table leaves the cell the size it has.
    if (size.isEmpty())
        size = now.size();
    // The cell keeps its current corner; only its size follows the resolution.
    return QRect(now.topLeft(), size);
}

void KOV_AuxSetDlg::_refreshCells()
{
    MachineData& d = *_hub->GetCurrentMachineData();
    for (int k = 0; k < kAuxOutputCount; ++k) {
        ResoCfgData& reso = d.ResoCfg[ResoCfgIndex(k + 1)];
        // The id is saved before the repair, so the debug line reports the value that was out of
        // range.
        const quint32 id = reso.DW_ResoId;
        if (RepairResoId(reso))
            qCDebug(lcOutput, "AUX %d: resolution id %u is outside the table, read as 0", k + 1, id);
        PicVideoCell* cell = _canvas->GetLayerCell(k);
        // A missing cell is skipped, but its record row has already been repaired.
        if (!cell)
            continue;
        const quint32 source = d.DW_AuxInputEnum[k];
        // The caption data pairs the slot found for the source with the raw source word.
        const dragInfo_Data info{GetInputIndex(int(source), d), qint32(source)};
        _canvas->HandlerLayerCellOnOff(_cellRect(k, cell), k, true, info, false);
    }
}

void KOV_AuxSetDlg::On_SigUIRefreshOutputCfg()
{
    _refreshCells();
}

void KOV_AuxSetDlg::On_SigUIRefreshAllCfg()
{
    _refreshCells();
}

void KOV_AuxSetDlg::On_SigUIRefreshInputSignal(int inputSlot)
{
    Q_UNUSED(inputSlot);
    _refreshCells();
}

void KOV_AuxSetDlg::On_SigResoChanged(int output)
{
    if (output < 1 || output > kAuxOutputCount)
        return; // the program output has its own canvases
    const int k = output - 1;
    PicVideoCell* cell = _canvas->GetLayerCell(k);
    if (!cell)
        return;
    // The same corner is kept with a new size; the caption is left unchanged.
    _canvas->MoveLayerCell(_cellRect(k, cell), k);
}

void KOV_AuxSetDlg::On_SigClickInputSrc(int inputSlot)
{
    PicVideoCell* cell = _canvas->GetFocusCell();
    // While another tab is showing, a click changes no AUX route.
    if (!isVisible() || !cell)
        return;
    MachineData& d = *_hub->GetCurrentMachineData();
    const int k = cell->mIndex;
    // A focused cell that is not an AUX cell would index past the AUX source words.
    if (k < 0 || k >= kAuxOutputCount)
        return;
    const int source = GetInputTypeEnum(inputSlot, d);
    _canvas->HandlerLayerCellOnOff(cell->GetShowRect(), k, true, dragInfo_Data{inputSlot, source}, false);
    // The record is written first, because the command takes a pointer to the first word and so
    // sends all of the sources.
    d.DW_AuxInputEnum[k] = quint32(source);
    SendMachineCmd(&d.DW_AuxInputEnum[0], SCM_SET_AUX_SOURCE, nullptr, QString(), _hub);
}

void KOV_AuxSetDlg::SetSigFoucusCell()
{
    _canvas->SetSigFoucusCell();
}
