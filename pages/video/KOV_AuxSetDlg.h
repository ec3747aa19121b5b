#pragma once

#include <QRect>
#include <QWidget>

namespace Ui {
class KOV_AuxSetDlg;
}
class MiddleHandler;
class PaintCellCtrl;
class PicVideoCell;

// The AUX tab: the device's four AUX outputs as four locked cells in a 2 x 2
// grid, each sized to its output's resolution and captioned with its source.
// With a cell selected, a click on an input in the side input list routes
// that input to the output: the record's AUX sources are written and all four
// are sent.
class KOV_AuxSetDlg : public QWidget
{
    Q_OBJECT
public:
    // Device pixels per screen pixel on the canvas.
    static constexpr double kDisplayRatio = 11.0;
    // Size of every cell at construction, and the gap between cells.
    static constexpr int kCellWidth = 4352;
    static constexpr int kCellHeight = 2176;
    static constexpr int kCellGap = 100;

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit KOV_AuxSetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_AuxSetDlg() override;

    PaintCellCtrl* GetPaintCellCtrl() const { return _canvas; }
    // Announces the selected cell again, so that the side list marks its source.
    void SetSigFoucusCell();
    // Device rectangle of cell k (AUX k + 1) at construction.
    static QRect InitialCellRect(int k);

public slots:
    void On_SigUIRefreshOutputCfg();
    void On_SigUIRefreshAllCfg();
    // An input's port type may be reported after the AUX sources: the
    // captions name the slot holding each source, so they follow it too.
    void On_SigUIRefreshInputSignal(int inputSlot);
    void On_SigResoChanged(int output);
    void On_SigClickInputSrc(int inputSlot);

private:
    void _initData();
    void _refreshCells();
    // Cell k at its corner, sized to AUX output k + 1.
    QRect _cellRect(int k, const PicVideoCell* cell) const;

    Ui::KOV_AuxSetDlg* _ui;
    MiddleHandler* _hub;
    double _ratio = kDisplayRatio;
    PaintCellCtrl* _canvas = nullptr;
};
