/*
 * Keeps twelve InputSrcComponent tiles, one per input slot, plus an input settings panel, and lays
 * them out once as a grid or a single column. The tiles start with placeholder names taken from
 * port i. On_SigUIRefreshInputSignal then refills a tile from the record's InputPortCfg each time
 * the hub reports that slot, either with the port's signal, type and name or with NONE. A tile
 * click moves the highlight through _select, points the settings panel at the slot and re-emits
 * SigClickInputSrc. A rename only changes the record. _noInput remembers which slots show NONE so
 * a language change can redraw that text.
 */
#include "KOV_InputSrcDlg.h"
#include "ui_KOV_InputSrcDlg.h"

#include "GlobalFunc.h"
#include "InputPicLog.h"
#include "InputSrcComponent.h"
#include "KOV_InputSetDlg.h"
#include "MiddleHandler.h"
#include "PlatformValues.h"
#include "ProgramLook.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Twelve tiles in four columns make three rows. Tile i goes to row i / 4, column i % 4, so tile 9
// sits at row 2, column 1.
constexpr int kGridColumns = 4;
constexpr int kGridTileWidth = 240;
constexpr int kGridTileHeight = 135;
constexpr int kPanelMaxHeight = 256;
constexpr int kMargin = 5;
constexpr int kListSpacing = 4;

} // namespace

KOV_InputSrcDlg::KOV_InputSrcDlg(QWidget* parent, MiddleHandler* hub)
    : QWidget(parent)
    , _ui(new Ui::KOV_InputSrcDlg)
    , _hub(hub ? hub : MiddleHandler::getInstance())
{
    InstallProgramLook();
    _ui->setupUi(this);
    // The settings panel is made in both layouts but stays hidden. Only the grid branch of
    // SetInputLayout shows it.
    _setDlg = new KOV_InputSetDlg(this, _hub);
    _setDlg->hide();

    for (int i = 0; i < kTileCount; ++i) {
        // Until the device reports an input, slot i stands for port i, without a signal.
        const auto port = ALL_BOARDS_INPUT_PORT(i);
        auto* tile = new InputSrcComponent(this);
        tile->SetId(i);
        tile->SetSignal(0, 0, 0.0f, false);
        // Tile 0 starts highlighted, matching _selected's initial 0 and the setInputId(0) call
        // after the loop.
        tile->SelectInputSrc(i == 0);
        tile->SetInputTypeStr(GetInputTypeStr(port));
        tile->SetInputPortStr(GetInputSrcStr(port));
        tile->SetRenameStr(GetInputSrcStr(port));
        connect(tile, &InputSrcComponent::SigClickInputSrcEvent, this, &KOV_InputSrcDlg::On_SigClickInputSrcEvent);
        connect(tile, &InputSrcComponent::SigRenameInputSrc, this, &KOV_InputSrcDlg::On_SigRenameInputSrc);
        _tiles[i] = tile;
    }
    _setDlg->setInputId(0);

    // From here on each hub report for a slot rewrites that slot's tile.
    connect(_hub, &MiddleHandler::SigUIRefreshInputSignal, this, &KOV_InputSrcDlg::On_SigUIRefreshInputSignal);
}

KOV_InputSrcDlg::~KOV_InputSrcDlg()
{
    delete _ui;
}

InputSrcComponent* KOV_InputSrcDlg::Tile(int idx) const
{
    // Returns null outside 0..11 instead of reading past _tiles.
    return idx >= 0 && idx < kTileCount ? _tiles[idx] : nullptr;
}

void KOV_InputSrcDlg::SetInputLayout(INPUT_LAYOUT layout)
{
    _layout = layout;
    if (layout == INPUT_LAYOUT_LIST) {
        // Twelve tiles of the full compact height do not fit the height of
        // the smallest window: the column shares the height it has, each tile
        // between what its number and connector need and the full height.
        auto* box = new QVBoxLayout;
        box->setSpacing(kListSpacing);
        for (InputSrcComponent* tile : _tiles) {
            tile->SetSimple(true);
            // The minimum height is the simple tile's own size hint and the maximum is the compact
            // height. The box layout can then give each tile any height between the two.
            tile->setMinimumSize(Platform::kCompactInputTileWidth, tile->minimumSizeHint().height());
            tile->setMaximumHeight(Platform::kCompactInputTileHeight);
            box->addWidget(tile, 0, Qt::AlignHCenter);
        }
        box->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        setLayout(box);
    } else if (layout == INPUT_LAYOUT_GRID) {
        // The panel is capped so the grid rows keep most of the page height.
        _setDlg->setMaximumHeight(kPanelMaxHeight);
        _setDlg->show();
        // The tiles show no signal until the device reports one.
        auto* grid = new QGridLayout;
        for (int i = 0; i < kTileCount; ++i) {
            InputSrcComponent* tile = _tiles[i];
            tile->SetSimple(false);
            tile->setMinimumSize(kGridTileWidth, kGridTileHeight);
            tile->setMaximumHeight(kGridTileHeight);
            // Centred in its cell, so the rows share the height the panel leaves.
            grid->addWidget(tile, i / kGridColumns, i % kGridColumns, Qt::AlignVCenter);
        }
        grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        // The grid keeps its own margins: three rows of tiles and the panel
        // fill the page of the smallest window.
        auto* box = new QVBoxLayout;
        box->setContentsMargins(kMargin, 0, kMargin, kMargin);
        // The grid gets stretch 1 and the panel stretch 0. Spare height goes to the tile rows, and
        // the panel stays at its own height up to kPanelMaxHeight.
        box->addLayout(grid, 1);
        box->addWidget(_setDlg, 0, Qt::AlignBottom);
        setLayout(box);
    }
}

// Only the highlight and _selected change here. Each caller decides whether the settings panel
// follows.
void KOV_InputSrcDlg::_select(int idx)
{
    _selected = idx;
    for (int i = 0; i < kTileCount; ++i)
        _tiles[i]->SelectInputSrc(i == idx);
}

void KOV_InputSrcDlg::UiRefreshAll()
{
    // Resets the selection and the panel to slot 0, then restores record names. Signal texts are
    // left until the next device report.
    _select(0);
    _setDlg->setInputId(0);
    _RefreshInputRename();
}

void KOV_InputSrcDlg::_RefreshInputRename()
{
    const MachineData* d = _hub->GetCurrentMachineData();
    for (int i = 0; i < kTileCount; ++i) {
        const InputPortData& in = d->InputPortCfg[i];
        // A slot the record marks absent keeps its current texts, for example NONE from an earlier
        // report.
        if (!in.B_InputPortExist)
            continue;
        // An empty rename falls back to the default name of the record's port type.
        _tiles[i]->SetRenameStr(in.InputRename.isEmpty() ? GetInputSrcStr(ALL_BOARDS_INPUT_PORT(in.DW_PortType))
                                                         : in.InputRename);
    }
}

void KOV_InputSrcDlg::On_SigClickInputSrcEvent(int idx)
{
    // Clicks naming a slot outside 0..11 are dropped before any state changes.
    if (idx < 0 || idx >= kTileCount)
        return;
    _select(idx);
    _setDlg->setInputId(idx);
    // Emitted last, after the highlight and the settings panel have moved to the slot.
    emit SigClickInputSrc(idx);
}

void KOV_InputSrcDlg::On_SigClickCellEvent(int idx, int inputType)
{
    Q_UNUSED(inputType);
    // Unlike a tile click, this moves only the highlight. The settings panel keeps its slot and no
    // SigClickInputSrc is emitted.
    if (idx < 0 || idx >= kTileCount) {
        qCWarning(lcInputPages, "side input list: a cell named input slot %d, ignored", idx);
        return;
    }
    _select(idx);
}

void KOV_InputSrcDlg::On_SigRenameInputSrc(int idx, QString Str)
{
    if (idx < 0 || idx >= kTileCount)
        return;
    // The name lives in the record and the project file; the device never hears of it.
    _hub->GetCurrentMachineData()->InputPortCfg[idx].InputRename = Str;
}

void KOV_InputSrcDlg::On_SigUIRefreshInputSignal(int id)
{
    if (id < 0 || id >= kTileCount)
        return;
    const InputPortData& in = _hub->GetCurrentMachineData()->InputPortCfg[id];
    InputSrcComponent* tile = _tiles[id];
    // A present port fills the tile from the record and enables it. An absent one clears signal
    // and type, shows NONE and disables the tile, and _noInput records it for changeEvent.
    if (in.B_InputPortExist) {
        const auto port = ALL_BOARDS_INPUT_PORT(in.DW_PortType);
        tile->SetSignal(in.W_SignalHact, in.W_SignalVact, float(in.B_SignalFps), in.B_SignalInterlace != 0);
        tile->SetInputPortStr(GetInputSrcStr(port));
        tile->SetInputType(int(in.DW_PortType));
        tile->SetInputTypeStr(GetInputTypeStr(port));
        tile->SetRenameStr(in.InputRename.isEmpty() ? GetInputSrcStr(port) : in.InputRename);
        tile->SetInputEnable(true);
        _noInput[id] = false;
    } else {
        tile->SetSignal(0, 0, 0.0f, false);
        tile->SetInputTypeStr(QString());
        _noInput[id] = true;
        _showNoInput(id);
        tile->SetInputEnable(false);
    }
}

void KOV_InputSrcDlg::_showNoInput(int idx)
{
    _tiles[idx]->SetInputPortStr(tr("NONE"));
    _tiles[idx]->SetRenameStr(tr("NONE"));
}

void KOV_InputSrcDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Only slots showing NONE are redrawn here. The other tile texts come from the record or
        // from the port-name functions and are left as they are.
        for (int i = 0; i < kTileCount; ++i)
            if (_noInput[i])
                _showNoInput(i);
    }
    QWidget::changeEvent(event);
}

void KOV_InputSrcDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(16, 16, 16));
}

void KOV_InputSrcDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
