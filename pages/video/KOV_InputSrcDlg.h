#pragma once

// The twelve input slots of the selected device as input tiles. The main
// window makes two of these pages: the INPUT tab (INPUT_LAYOUT_GRID: full
// tiles in a grid above the input settings panel) and the side input list
// beside the LAYERS and AUX tabs (INPUT_LAYOUT_LIST: a column of compact
// tiles that can be dragged onto a canvas). A click on a tile selects that
// input; the tiles follow the device's input signal reports and show only
// what the device reported.

#include <QString>
#include <QWidget>

namespace Ui {
class KOV_InputSrcDlg;
}
class InputSrcComponent;
class KOV_InputSetDlg;
class MiddleHandler;

// A fixed underlying type, so that any value a caller passes is a defined one.
enum INPUT_LAYOUT : int {
    INPUT_LAYOUT_GRID = 0, // full tiles, 3 rows by 4 columns, settings panel below
    INPUT_LAYOUT_LIST = 1, // compact tiles in one column
};

class KOV_InputSrcDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTileCount = 12;
    static constexpr int kListWidth = 140; // width the main window gives the side list

    // `hub` is the hub to read, send and follow; null means the program's hub.
    explicit KOV_InputSrcDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_InputSrcDlg() override;

    // Arranges the tiles; called once, right after construction. Any other
    // value arranges nothing.
    void SetInputLayout(INPUT_LAYOUT layout);
    INPUT_LAYOUT InputLayout() const { return _layout; }

    // Selects input 0 and shows the record's names (after a project load).
    void UiRefreshAll();

    InputSrcComponent* Tile(int idx) const;
    KOV_InputSetDlg* GetInputSetDlg() const { return _setDlg; }
    // The selected input slot.
    int SelectedInput() const { return _selected; }

signals:
    // A tile of this page was clicked.
    void SigClickInputSrc(int idx);

public slots:
    void On_SigClickInputSrcEvent(int idx);
    void On_SigRenameInputSrc(int idx, QString Str);
    void On_SigUIRefreshInputSignal(int id);
    // A cell of a canvas was clicked: select its input here, nothing else.
    void On_SigClickCellEvent(int idx, int inputType);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _select(int idx);
    void _showNoInput(int idx);
    void _RefreshInputRename();

    Ui::KOV_InputSrcDlg* _ui;
    MiddleHandler* _hub;
    KOV_InputSetDlg* _setDlg = nullptr;
    InputSrcComponent* _tiles[kTileCount] = {};
    bool _noInput[kTileCount] = {}; // the device reported no input in the slot
    INPUT_LAYOUT _layout = INPUT_LAYOUT_GRID;
    int _selected = 0;
};
