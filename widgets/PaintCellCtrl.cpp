/*
 * Keeps two lists of PicVideoCell children, layer cells and output cells, on one black dotted
 * canvas, and each cell's list position is the index used in every signal. The page opens, moves
 * and closes cells through the Handler and Move calls. Meanwhile eventFilter watches each cell's
 * mouse events and turns presses, drags, releases and double-clicks into selection changes and
 * SigMouseMove reports. A drop of input-tile data opens a layer through HandlerLayerCellOnOff, as
 * if the page had asked. In layer mode, after LockPicOutputCell, the output cells are hidden and
 * drawn as dashed frames, and the focus is sought among the layers instead of the outputs.
 */
#include "PaintCellCtrl.h"

#include "CanvasGeometry.h"
#include "CanvasLog.h"
#include "GlobalFunc.h"
#include "InputDragMimeData.h"
#include "PageLook.h"
#include "PicVideoCell.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>

#include <algorithm>
#include <cstring>

namespace {

// Grid of the background, in screen pixels (only shown; nothing snaps to it).
constexpr int kGridStep = 40;
// Size of the device rectangle a dropped input opens with.
constexpr int kDropWidth = 1920;
constexpr int kDropHeight = 1080;

} // namespace

PaintCellCtrl::PaintCellCtrl(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without this no drag events reach dragEnterEvent, dragMoveEvent or dropEvent.
    setAcceptDrops(true);
}

bool PaintCellCtrl::inRange(const QList<PicVideoCell*>& cells, int idx)
{
    return idx >= 0 && idx < cells.size();
}

PicVideoCell* PaintCellCtrl::newCell(int index, bool output)
{
    // The cell is a child of the canvas, so it lies in canvas coordinates and is deleted with it.
    // The event filter installed below is what routes its mouse events to eventFilter. Both
    // callers append it at once, so its index equals its list position.
    auto* cell = new PicVideoCell(this);
    cell->mbOutput = output;
    cell->SetRatioHV(mRatioH, mRatioV);
    cell->mIndex = index;
    cell->installEventFilter(this);
    cell->setMaximumSize(10000, 10000);
    cell->setMinimumSize(2, 2);
    // A close from the cell itself comes back through On_SigCellOff as SigLayerCellOnOff or
    // SigOutputCellOnOff.
    connect(cell, &PicVideoCell::SigCellOff, this, &PaintCellCtrl::On_SigCellOff);
    return cell;
}

QString PaintCellCtrl::layerCaption(int idx, const dragInfo_Data& info) const
{
    QString text = mLayerCaption;
    GetLayerStr(idx, info.InputId, info.InputType, text);
    return text;
}

QRect PaintCellCtrl::fitIntoRestriction(const PicVideoCell* cell, QRect rc) const
{
    const QRect restrict = cell->mRestrictRc;
    // An invalid restriction means none. A rectangle that leaves a valid restriction is replaced
    // by CentredHalf of the restriction, not clipped to it.
    if (restrict.isValid() && !CanvasGeometry::LiesInside(rc, restrict))
        rc = CanvasGeometry::CentredHalf(restrict);
    return rc;
}

void PaintCellCtrl::announceLayer(const PicVideoCell* cell, bool inputFirst)
{
    if (!isVisible())
        return;
    // inputFirst picks the order of the two signals: a newly created layer reports its input
    // before its index, and every other caller reports the index first.
    if (inputFirst) {
        emit SigClickCellEvent(cell->mInputId, cell->mInputType);
        emit SigClickLayerCell(cell->mIndex);
    } else {
        emit SigClickLayerCell(cell->mIndex);
        emit SigClickCellEvent(cell->mInputId, cell->mInputType);
    }
}

void PaintCellCtrl::selectOnly(PicVideoCell* cell)
{
    // The list is chosen by which one holds the cell, so selecting an output never clears a
    // layer's selection, nor the reverse.
    const QList<PicVideoCell*>& kind = mOutputCells.contains(cell) ? mOutputCells : mLayerCells;
    for (PicVideoCell* c : kind) {
        c->mbSelected = (c == cell);
        c->update();
    }
}

void PaintCellCtrl::ensureLayerSelection()
{
    // When no layer is selected, the first open layer in index order is selected and announced;
    // with none open, nothing is selected. The canvas repaints either way.
    const bool anySelected =
        std::any_of(mLayerCells.cbegin(), mLayerCells.cend(), [](const PicVideoCell* c) { return c->mbSelected; });
    if (!anySelected) {
        for (PicVideoCell* c : qAsConst(mLayerCells)) {
            if (!c->mbOpened)
                continue;
            c->mbSelected = true;
            c->update();
            announceLayer(c, false);
            break;
        }
    }
    update();
}

void PaintCellCtrl::HandlerLayerCellOnOff(QRect rc, int idx, bool on, dragInfo_Data info, bool select)
{
    // An index out of range closes nothing, but ensureLayerSelection still runs. That call also
    // hands the selection on to the first open layer when the selected one has just been closed.
    if (!on) {
        if (inRange(mLayerCells, idx)) {
            PicVideoCell* cell = mLayerCells[idx];
            if (select)
                cell->showClose(); // reported as SigLayerCellOnOff(idx, false)
            else
                cell->Closed();
            cell->mbSelected = false;
            cell->update();
        }
        ensureLayerSelection();
        return;
    }

    // With select, the opened layer becomes the only selected one. Without it, the current
    // selection stays and a reused cell keeps its own mbSelected.
    if (select) {
        for (PicVideoCell* c : qAsConst(mLayerCells)) {
            c->mbSelected = false;
            c->update();
        }
    }

    if (inRange(mLayerCells, idx)) {
        PicVideoCell* cell = mLayerCells[idx];
        cell->mbOutput = false;
        const QString caption = layerCaption(idx, info);
        cell->SetShowRect(fitIntoRestriction(cell, rc));
        cell->SetRatioHV(mRatioH, mRatioV);
        cell->mbOpened = true;
        cell->mInputId = info.InputId;
        cell->mInputType = info.InputType;
        cell->mIndex = idx;
        cell->mCaption = caption;
        cell->show();
        // SigLayerInputSrcChange goes out on every open, selected or not. The move and on/off
        // signals go out only with select, and with SendCmd false, unlike the true of user drags
        // and fills.
        emit SigLayerInputSrcChange(idx, info.InputId, info.InputType);
        if (select) {
            cell->mbSelected = true;
            cell->update();
            emit SigMouseMoveLayerCell(idx, cell->GetShowRect(), false);
            emit SigLayerCellOnOff(idx, true);
        }
        // A cell that was already selected is announced even without select.
        if (cell->mbSelected)
            announceLayer(cell, false);
    } else {
        // A new cell always takes the next index, whatever was asked for, so
        // that indices stay the cells' positions.
        const int n = mLayerCells.size();
        // Example: with three layer cells, a request for index 7 creates cell 3, and every signal
        // below names 3.
        PicVideoCell* cell = newCell(n, false);
        mLayerCells.append(cell);
        cell->mCaption = layerCaption(n, info);
        cell->SetShowRect(fitIntoRestriction(cell, rc));
        cell->mbOpened = true;
        cell->show();
        cell->mInputId = info.InputId;
        cell->mInputType = info.InputType;
        emit SigLayerInputSrcChange(n, info.InputId, info.InputType);
        if (select) {
            cell->mbSelected = true;
            cell->update();
            emit SigMouseMoveLayerCell(n, cell->GetShowRect(), false);
            emit SigLayerCellOnOff(n, true);
        }
        if (cell->mbSelected)
            announceLayer(cell, true);
    }
    ensureLayerSelection();
}

void PaintCellCtrl::HandlerOutputCellOnOff(QRect rc, int idx, bool on)
{
    // Only the cell closes; the selection among outputs is left as it is.
    if (!on) {
        if (inRange(mOutputCells, idx))
            mOutputCells[idx]->Closed();
        update();
        return;
    }

    // Opening an output always selects it alone and reports SigClickOutputCell.
    for (PicVideoCell* c : qAsConst(mOutputCells)) {
        c->mbSelected = false;
        c->update();
    }

    if (inRange(mOutputCells, idx)) {
        PicVideoCell* cell = mOutputCells[idx];
        cell->mbOutput = true;
        // An invalid rectangle keeps a reused cell's frame, while a new cell gets
        // kDefaultDeviceRect instead.
        if (rc.isValid())
            cell->SetShowRect(rc);
        cell->mbOpened = true;
        cell->mIndex = idx;
        cell->mbSelected = true;
        cell->update();
        emit SigClickOutputCell(idx);
        cell->show();
    } else {
        const int n = mOutputCells.size();
        PicVideoCell* cell = newCell(n, true);
        mOutputCells.append(cell);
        cell->SetShowRect(rc.isValid() ? rc : CanvasGeometry::kDefaultDeviceRect);
        cell->mbOpened = true;
        // Captions count from 1: the cell at index 0 is Output1.
        cell->mCaption = QString::asprintf("%s%d", "Output", n + 1);
        cell->mbSelected = true;
        cell->update();
        emit SigClickOutputCell(n);
        // Not shown here: it appears together with the canvas.
    }
    update();
}

void PaintCellCtrl::MoveLayerCell(QRect rc, int idx)
{
    if (!inRange(mLayerCells, idx))
        return;
    mLayerCells[idx]->SetShowRect(rc);
    update();
}

void PaintCellCtrl::MoveOutputCell(QRect rc, int idx)
{
    if (!inRange(mOutputCells, idx))
        return;
    // An output of no size is not known yet: its frame stays as it is.
    if (!rc.isValid()) {
        qCDebug(lcCanvas, "Output %d: frame of no size refused", idx + 1);
        return;
    }
    mOutputCells[idx]->SetShowRect(rc);
    update();
}

// A refused ratio leaves the canvas and its cells as they were. An accepted one goes to every
// cell, open or closed, and is kept for cells that newCell makes later.
void PaintCellCtrl::SetRatioHV(double h, double v)
{
    if (!CanvasGeometry::IsUsableRatio(h) || !CanvasGeometry::IsUsableRatio(v)) {
        qCDebug(lcCanvas, "Canvas ratio %g x %g refused", h, v);
        return;
    }
    mRatioH = h;
    mRatioV = v;
    for (PicVideoCell* c : qAsConst(mLayerCells))
        c->SetRatioHV(h, v);
    for (PicVideoCell* c : qAsConst(mOutputCells))
        c->SetRatioHV(h, v);
    update();
}

PicVideoCell* PaintCellCtrl::GetFocusCell() const
{
    // In layer mode the focus is a layer, otherwise an output: the first selected cell of that
    // list in index order, or null when none is selected.
    const QList<PicVideoCell*>& kind = mbLockOutput ? mLayerCells : mOutputCells;
    for (PicVideoCell* c : kind) {
        if (c->mbSelected)
            return c;
    }
    return nullptr;
}

PicVideoCell* PaintCellCtrl::GetLayerCell(int idx) const
{
    return inRange(mLayerCells, idx) ? mLayerCells[idx] : nullptr;
}

PicVideoCell* PaintCellCtrl::GetOutputCell(int idx) const
{
    return inRange(mOutputCells, idx) ? mOutputCells[idx] : nullptr;
}

void PaintCellCtrl::SetSigFoucusCell()
{
    // Re-emits the current selection: outputs as SigClickOutputCell, layers through announceLayer,
    // each selected cell in index order.
    if (!mbLockOutput) {
        for (PicVideoCell* c : qAsConst(mOutputCells)) {
            if (c->mbSelected)
                emit SigClickOutputCell(c->mIndex);
        }
        return;
    }
    for (PicVideoCell* c : qAsConst(mLayerCells)) {
        if (c->mbSelected)
            announceLayer(c, false);
    }
}

void PaintCellCtrl::SetCellSubCaption(int idx, QString text)
{
    if (!inRange(mLayerCells, idx))
        return;
    mLayerCells[idx]->mSubCaption = text;
    mLayerCells[idx]->update();
}

void PaintCellCtrl::SetCellRestrictRect(int idx, QRect rc)
{
    if (inRange(mLayerCells, idx))
        mLayerCells[idx]->SetCellRestrictRc(rc);
}

void PaintCellCtrl::SetCellSizeLock(int idx, bool lock)
{
    if (inRange(mLayerCells, idx))
        mLayerCells[idx]->mbSizeLock = lock;
}

void PaintCellCtrl::SetCellLock(int idx, bool lock, bool output)
{
    const QList<PicVideoCell*>& kind = output ? mOutputCells : mLayerCells;
    if (!inRange(kind, idx))
        return;
    kind[idx]->mbLock = lock;
    kind[idx]->mCloseBtn->setVisible(!lock);
}

// raise and lower move the cell among the canvas's children, which sets which cell paints over the
// others and gets the mouse first where cells overlap.
void PaintCellCtrl::OrderLayer(int idx, bool top)
{
    if (!inRange(mLayerCells, idx))
        return;
    if (top)
        mLayerCells[idx]->raise();
    else
        mLayerCells[idx]->lower();
}

// Switches to layer mode, and nothing in this code switches back. The outputs are hidden but keep
// their geometry, which paintEvent draws as dashed frames and which layer drags and fills still
// measure against.
void PaintCellCtrl::LockPicOutputCell()
{
    mbLockOutput = true;
    for (PicVideoCell* c : qAsConst(mOutputCells))
        c->hide();
    update();
}

void PaintCellCtrl::On_SigSelectLayerCell(int idx)
{
    // An idx out of range deselects every layer. SetSigFoucusCell then reports no layer, or,
    // outside layer mode, reports the selected outputs.
    for (int i = 0; i < mLayerCells.size(); ++i) {
        mLayerCells[i]->mbSelected = (i == idx);
        mLayerCells[i]->update();
    }
    SetSigFoucusCell();
}

void PaintCellCtrl::On_SigCellOff(int idx, bool isWnd)
{
    if (isWnd)
        emit SigOutputCellOnOff(idx, false);
    else
        emit SigLayerCellOnOff(idx, false);
}

bool PaintCellCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any object that is not one of this canvas's cells go to the default filter. For
    // cells the filter returns false, so each cell still gets the event after the canvas has acted
    // on it.
    auto* cell = qobject_cast<PicVideoCell*>(watched);
    if (!cell || (!mLayerCells.contains(cell) && !mOutputCells.contains(cell)))
        return QWidget::eventFilter(watched, event);
    const bool isOutput = mOutputCells.contains(cell);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->localPos().toPoint();
        // Only a left press inside the cell starts anything. The anchor and setStatus are set from
        // the press point before any MouseMove reads mLineType.
        if (me->button() != Qt::LeftButton || !cell->rect().contains(pos))
            break;
        cell->mAnchorPnt = pos;
        cell->setStatus(pos);
        // mbMoved is one flag for the whole canvas: it is cleared on each press and release and
        // set by each move of a cell being dragged.
        mbMoved = false;
        selectOnly(cell);
        if (isOutput)
            emit SigClickOutputCell(cell->mIndex);
        else
            announceLayer(cell, false);
        break;
    }
    case QEvent::MouseMove: {
        if (cell->mLineType == LINE_NONE)
            break;
        auto* me = static_cast<QMouseEvent*>(event);
        // Output cells first: in layer mode the hidden output frame is still
        // something the layers snap to.
        cell->MoveCell(me->localPos().toPoint(), mOutputCells + mLayerCells);
        mbMoved = true;
        break;
    }
    case QEvent::MouseButtonRelease:
        if (cell->mLineType != LINE_NONE)
            cell->ReleaseCell();
        // Only a press, move and release sequence reports the new rectangle; a click alone does
        // not. An output drag reports SigMouseMoveOPCell, which carries no index.
        if (mbMoved) {
            if (isOutput)
                emit SigMouseMoveOPCell(cell->GetShowRect());
            else
                emit SigMouseMoveLayerCell(cell->mIndex, cell->GetShowRect(), true);
        }
        mbMoved = false;
        break;
    case QEvent::MouseButtonDblClick:
        if (!isOutput)
            fillOrRestore(cell);
        break;
    default:
        break;
    }
    return false;
}

void PaintCellCtrl::fillOrRestore(PicVideoCell* cell)
{
    // A size-locked layer, or a canvas with no outputs, ignores the double-click.
    if (cell->mbSizeLock || mOutputCells.isEmpty())
        return;

    // Union of the open outputs under the cell, in device pixels.
    const QRect lr = cell->geometry();
    // The edges are compared in canvas pixels, and each device edge is taken from the output with
    // the outermost canvas edge. Example: outputs at canvas x 0..239 and 240..479 under the layer
    // give devL from the first output's mShowRect.left() and devR from the second one's
    // mShowRect.right().
    int runL = 10000, runT = 10000, runR = 0, runB = 0;
    int devL = 0, devT = 0, devR = 0, devB = 0;
    bool any = false;
    for (const PicVideoCell* oc : qAsConst(mOutputCells)) {
        const QRect og = oc->geometry();
        // Closed outputs, and outputs the layer does not overlap on the canvas, are left out; when
        // none is left, the double-click does nothing.
        if (!oc->mbOpened || !og.intersects(lr))
            continue;
        any = true;
        if (og.left() < runL) {
            runL = og.left();
            devL = oc->mShowRect.left();
        }
        if (og.top() < runT) {
            runT = og.top();
            devT = oc->mShowRect.top();
        }
        if (og.right() > runR) {
            runR = og.right();
            devR = oc->mShowRect.right();
        }
        if (og.bottom() > runB) {
            runB = og.bottom();
            devB = oc->mShowRect.bottom();
        }
    }
    if (!any)
        return;

    const QRect restrict = cell->mRestrictRc;
    if (restrict.isValid()) {
        // A valid restriction clips the fill to itself, unlike fitIntoRestriction, which replaces
        // a rectangle that leaves the restriction.
        devL = std::max(devL, restrict.left());
        devT = std::max(devT, restrict.top());
        devR = std::min(devR, restrict.right());
        devB = std::min(devB, restrict.bottom());
    }
    const QRect fill(QPoint(devL, devT), QPoint(devR, devB));
    // A second double-click on a filled layer goes back to mPreShowRect. A previous rectangle that
    // is invalid or outside the restriction is not used, and the layer stays filled.
    if (fill == cell->GetShowRect()) {
        // Already filling: go back to where it was, if that is still allowed.
        const QRect pre = cell->mPreShowRect;
        if (pre.isValid() && (!restrict.isValid() || restrict.contains(pre)))
            cell->SetShowRect(pre);
        else
            qCDebug(lcCanvas, "Layer cell %d: no previous rectangle to restore", cell->mIndex);
    } else {
        cell->SetShowRect(fill);
    }
    // Reported with SendCmd true, as a user drag is, even when the restore was refused and the
    // rectangle stayed the same.
    emit SigMouseMoveLayerCell(cell->mIndex, cell->GetShowRect(), true);
}

void PaintCellCtrl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Only the area to repaint is filled and dotted.
    painter.fillRect(area, Qt::black);

    painter.setPen(Qt::white);
    // Rounds the area's first column up to a multiple of kGridStep, so the dots stay on the same
    // 40-pixel grid however the area is cut. Example: an area starting at x 45 gives (45 + 39) /
    // 40 * 40 = 80.
    const int firstX = (std::max(0, area.left()) + kGridStep - 1) / kGridStep * kGridStep;
    const int firstY = (std::max(0, area.top()) + kGridStep - 1) / kGridStep * kGridStep;
    // Clipped to the widget, so no dot falls past its last pixel column or row.
    const int lastX = std::min(area.right(), width() - 1);
    const int lastY = std::min(area.bottom(), height() - 1);
    for (int x = firstX; x <= lastX; x += kGridStep) {
        for (int y = firstY; y <= lastY; y += kGridStep)
            painter.drawPoint(x, y);
    }

    for (PicVideoCell* c : qAsConst(mLayerCells))
        c->update();

    if (!mbLockOutput)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setFont(ProgramFont(12, 80));
    for (const PicVideoCell* oc : qAsConst(mOutputCells)) {
        if (!oc->mbOpened)
            continue;
        const QRect og = oc->geometry();
        painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::DashLine));
        // With a 1-pixel pen QPainter draws a rectangle one pixel wider and taller than given, so
        // width - 1 and height - 1 keep the dashed frame inside the output's geometry.
        painter.drawRect(og.left(), og.top(), og.width() - 1, og.height() - 1);
        painter.setPen(QColor(239, 156, 0));
        painter.drawText(og.left() + 5, og.top() + 15, oc->mCaption);
    }
}

void PaintCellCtrl::resizeEvent(QResizeEvent* event)
{
    // Nothing is laid out again: the cells keep their geometry when the canvas is resized.
    event->ignore();
}

bool PaintCellCtrl::acceptsDrag(const QMimeData* mime)
{
    // A drag is accepted only when it carries the kDragInfoMimeType format and InputDragMimeData
    // says it came from an input tile; the payload itself is checked only on drop.
    return mime && mime->hasFormat(QString::fromLatin1(kDragInfoMimeType)) &&
           InputDragMimeData::IsFromInputTile(mime);
}

bool PaintCellCtrl::readDrop(const QMimeData* mime, dragInfo_Data& info)
{
    if (!InputDragMimeData::IsFromInputTile(mime)) {
        qCDebug(lcCanvas, "Drop refused: \"INFO\" data that no input tile of this program made");
        return false;
    }
    const QByteArray bytes = mime->data(QString::fromLatin1(kDragInfoMimeType));
    // A payload shorter than dragInfo_Data is refused. A longer one is accepted, and only its
    // first sizeof(dragInfo_Data) bytes are read.
    if (bytes.size() < static_cast<int>(sizeof(dragInfo_Data))) {
        qCDebug(lcCanvas, "Drop refused: \"INFO\" data of %d bytes, 8 needed", bytes.size());
        return false;
    }
    std::memcpy(&info, bytes.constData(), sizeof(dragInfo_Data));
    // The input id and type come from drag data, so both are checked against the slot and port
    // counts before any cell uses them.
    if (info.InputId < 0 || info.InputId >= kInputSlotCount || info.InputType < 0 ||
        info.InputType >= kInputPortCount) {
        qCDebug(lcCanvas, "Drop refused: input %d of type %d is out of range", info.InputId, info.InputType);
        return false;
    }
    return true;
}

void PaintCellCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->accept();
    else
        event->ignore();
}

void PaintCellCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void PaintCellCtrl::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->ignore();
}

void PaintCellCtrl::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    dragInfo_Data info;
    if (!mime || !mime->hasFormat(QString::fromLatin1(kDragInfoMimeType)) || !readDrop(mime, info)) {
        event->ignore();
        return;
    }

    // Open layers are counted, not cells: with mMaxLayerNum 4 and four open layers the drop is
    // refused, while closed cells do not count.
    const int open = static_cast<int>(
        std::count_if(mLayerCells.cbegin(), mLayerCells.cend(), [](const PicVideoCell* c) { return c->mbOpened; }));
    if (open >= mMaxLayerNum) {
        event->ignore();
        return;
    }

    // The first closed cell among the first mMaxLayerNum cells is reused; otherwise the drop asks
    // for the next index, which HandlerLayerCellOnOff creates. Example: cells 0..2 with cell 1
    // closed give slot 1, and three open cells give slot 3, a new cell.
    int slot = mLayerCells.size();
    const int reuse = std::min(mLayerCells.size(), mMaxLayerNum);
    for (int i = 0; i < reuse; ++i) {
        if (!mLayerCells[i]->mbOpened) {
            slot = i;
            break;
        }
    }
    const QPoint pos = event->posF().toPoint();
    // The drop point is scaled by the ratios into device pixels, but the size is not. With the
    // default ratio 8, a drop at canvas point (30, 20) opens a 1920 x 1080 layer at device (240,
    // 160), unless the cell's restriction replaces it.
    const QRect rc(static_cast<int>(mRatioH * pos.x()), static_cast<int>(pos.y() * mRatioV), kDropWidth,
                   kDropHeight);
    // With select true, the dropped layer becomes the only selected layer, and its move and on/off
    // signals go out.
    HandlerLayerCellOnOff(rc, slot, true, info, true);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
