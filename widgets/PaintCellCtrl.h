#pragma once

// Layout canvas of device windows: layer cells (the four layers of the
// program output, or the AUX outputs) and output cells on one surface. The
// canvas filters its cells' mouse events (select, move, resize, snap,
// double-click fill), opens a layer when an input tile is dropped on it and
// reports every user change by signals. It reads no device state and sends no
// command: its page does both.

#include "MachineData.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class PicVideoCell;
class QMimeData;

class PaintCellCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit PaintCellCtrl(QWidget* parent = nullptr);

    void HandlerLayerCellOnOff(QRect rc, int idx, bool on, dragInfo_Data info, bool select);
    void HandlerOutputCellOnOff(QRect rc, int idx, bool on);
    // A layer window of no size gives a cell of no size; an output of no
    // size is refused (its frame stays).
    void MoveLayerCell(QRect rc, int idx);
    void MoveOutputCell(QRect rc, int idx);
    void SetRatioHV(double h, double v);
    PicVideoCell* GetFocusCell() const;
    PicVideoCell* GetLayerCell(int idx) const;
    PicVideoCell* GetOutputCell(int idx) const;
    void SetSigFoucusCell();
    void SetCellSubCaption(int idx, QString text);
    void SetCellRestrictRect(int idx, QRect rc);
    void SetCellSizeLock(int idx, bool lock);
    void SetCellLock(int idx, bool lock, bool output);
    void OrderLayer(int idx, bool top);
    void LockPicOutputCell();

    // First word of every layer-cell caption ("AUX" on the AUX page); set it
    // before the cells are created.
    QString mLayerCaption = QStringLiteral("Layer");

signals:
    void SigClickLayerCell(int LayerID);
    void SigClickCellEvent(int InputId, int inputType);
    void SigMouseMoveLayerCell(int LayerID, QRect realRc, bool SendCmd);
    void SigLayerCellOnOff(int idx, bool IsOnOff);
    void SigLayerInputSrcChange(int layerid, int InputId, int inputType);
    void SigClickOutputCell(int OuputID);
    void SigMouseMoveOPCell(QRect realRc);
    void SigOutputCellOnOff(int idx, bool IsOnOff);

public slots:
    void On_SigSelectLayerCell(int idx);
    void On_SigCellOff(int idx, bool isWnd);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static bool inRange(const QList<PicVideoCell*>& cells, int idx);
    PicVideoCell* newCell(int index, bool output);
    QString layerCaption(int idx, const dragInfo_Data& info) const;
    QRect fitIntoRestriction(const PicVideoCell* cell, QRect rc) const;
    void announceLayer(const PicVideoCell* cell, bool inputFirst);
    void selectOnly(PicVideoCell* cell);
    void ensureLayerSelection();
    void fillOrRestore(PicVideoCell* cell);
    static bool acceptsDrag(const QMimeData* mime);
    static bool readDrop(const QMimeData* mime, dragInfo_Data& info);

    QList<PicVideoCell*> mLayerCells;
    QList<PicVideoCell*> mOutputCells;
    bool mbMoved = false;
    bool mbLockOutput = false;
    double mRatioH = 8.0;
    double mRatioV = 8.0;
    int mMaxLayerNum = 4;
};
