#pragma once

#include <QDialog>

namespace Ui {
class KOV_OpSetDlg;
}
class KOV_OutputParamSet;
class MiddleHandler;
class PaintCellCtrl;
class QScrollArea;

// The OUTPUT tab: a canvas showing the program output as one locked frame of
// the PGM resolution, and below it the output parameters. The frame follows
// the device's PGM timing reports and, at once, a resolution chosen in the
// resolution dialog.
class KOV_OpSetDlg : public QDialog
{
    Q_OBJECT
public:
    // Device pixels per screen pixel on the canvas.
    static constexpr double kDisplayRatio = 8.0;

    // `hub` is the hub to read and follow; null means the program's hub.
    explicit KOV_OpSetDlg(QWidget* parent = nullptr, MiddleHandler* hub = nullptr);
    ~KOV_OpSetDlg() override;

    KOV_OutputParamSet* GetOutputParamSet() const { return _paramSet; }
    PaintCellCtrl* GetPaintCellCtrl() const { return _canvas; }
    // The frame from the PGM active size of the record (after a project load).
    void UiRefreshAll();

public slots:
    void On_SigUIRefreshOutputCfg();
    void On_SigResoChanged(int output);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _initData();
    void _showRecordFrame();

    Ui::KOV_OpSetDlg* _ui;
    MiddleHandler* _hub;
    QScrollArea* _scrollArea = nullptr;
    PaintCellCtrl* _canvas = nullptr;
    double _ratio = kDisplayRatio;
    KOV_OutputParamSet* _paramSet = nullptr;
};
