/*
 * Shows a real-unit rectangle inside a real-unit base as a child frame inside this widget. Real
 * coordinates are divided by mScaleH and mScaleV to get frame pixels, and frame pixels are
 * multiplied by them and rounded to get real units again. A press picks a zone of the frame, moves
 * then shift or resize the frame and recompute mRealRc, each step emits SigRealSize with false,
 * and the release emits it with true. mLineType is shared state: anything but RESIZE_NONE means
 * held, and the three setters then park their arguments in the optionals, which letGo replays in a
 * fixed order.
 */
#include "ResizeShowComponent.h"

#include "CanvasLog.h"
#include "ProgramLook.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Each of these four tells whether a zone drags that edge: a corner answers true for two of them,
// a side for one, and RESIZE_CENTER and RESIZE_NONE for none.
bool MovesLeft(LineType_Resize z)
{
    return z == RESIZE_TOP_LEFT || z == RESIZE_BOTTOM_LEFT || z == RESIZE_LEFT;
}

bool MovesTop(LineType_Resize z)
{
    return z == RESIZE_TOP_LEFT || z == RESIZE_TOP_RIGHT || z == RESIZE_TOP;
}

bool MovesRight(LineType_Resize z)
{
    return z == RESIZE_TOP_RIGHT || z == RESIZE_BOTTOM_RIGHT || z == RESIZE_RIGHT;
}

bool MovesBottom(LineType_Resize z)
{
    return z == RESIZE_BOTTOM_LEFT || z == RESIZE_BOTTOM_RIGHT || z == RESIZE_BOTTOM;
}

// The cursor is set only when a press hits a zone; RESIZE_NONE falls through to the arrow.
Qt::CursorShape CursorOf(LineType_Resize z)
{
    switch (z) {
    case RESIZE_TOP_LEFT:
    case RESIZE_BOTTOM_RIGHT: return Qt::SizeFDiagCursor;
    case RESIZE_BOTTOM_LEFT:
    case RESIZE_TOP_RIGHT: return Qt::SizeBDiagCursor;
    case RESIZE_LEFT:
    case RESIZE_RIGHT: return Qt::SizeHorCursor;
    case RESIZE_TOP:
    case RESIZE_BOTTOM: return Qt::SizeVerCursor;
    case RESIZE_CENTER: return Qt::DragMoveCursor;
    case RESIZE_NONE: break;
    }
    return Qt::ArrowCursor;
}

// frameStart is in widget pixels and realStart in real units, for one axis.
struct MoveResult {
    int frameStart;
    int realStart;
};

// One axis of a move: a frame pushed against an edge of the widget puts the
// edited rectangle exactly against the same edge of the base rectangle.
MoveResult MoveAxis(int start, int end, int d, int widgetSize, float scale, int baseStart, int baseEnd,
                    int realSize)
{
    const int frameSize = end - start + 1;
    const int last = widgetSize - 1;
    MoveResult m { start + d, 0 };
    // A start below 1 snaps the frame to 0 and the real start to baseStart exactly, so rounding
    // never leaves a gap at the near edge.
    if (m.frameStart < 1) {
        m.frameStart = 0;
        m.realStart = baseStart;
    } else {
        m.realStart = static_cast<int>(m.frameStart * scale + 0.5f);
        // Example: widget 200 wide, frame 150..189 (40 px), d = 20 gives end 209 >= 199, so
        // frameStart = 199 - 40 + 1 = 160 and, with base 0..1999 and realSize 400, realStart =
        // 2000 - 400 = 1600.
        if (end + d >= last) {
            // A frame larger than the widget cannot lie against the far edge, so it is pinned to
            // the near one.
            if (frameSize > widgetSize) {
                m.frameStart = 0;
                m.realStart = baseStart;
            } else {
                m.frameStart = last - frameSize + 1;
                m.realStart = baseEnd + 1 - realSize;
            }
        }
    }
    // A rectangle wider than its base must still not start before it.
    m.realStart = std::max(m.realStart, std::max(0, baseStart));
    return m;
}

} // namespace

ResizeShowComponent::ResizeShowComponent(QWidget* parent)
    : QWidget(parent)
{
    InstallProgramLook();
    mFrame = new QFrame(this);
    SetLook(mFrame, Look::ResizeFrame);
}

void ResizeShowComponent::SetBaseRealRc(QRect base)
{
    // While held, the base is only stored; letGo applies it at the release.
    if (held()) {
        mHeldBase = base;
        return;
    }
    mBaseRealRc = base;
    // Only the scales change here; letGo re-places the rectangle when a held base arrives.
    updateScales();
}

void ResizeShowComponent::SetRealRc(QRect rc)
{
    if (held()) {
        qCDebug(lcCanvas, "ResizeShowComponent: (%d,%d %dx%d) held back, the frame is held", rc.x(), rc.y(),
                rc.width(), rc.height());
        mHeldRc = rc;
        return;
    }
    placeRealRc(rc);
}

void ResizeShowComponent::placeRealRc(const QRect& rc)
{
    // Each edge is clamped separately into the base: with base (0,0)-(1919,1079), a rectangle
    // starting at x = -10 starts at 0 and keeps its right edge.
    const int left = std::max(rc.left(), mBaseRealRc.left());
    const int top = std::max(rc.top(), mBaseRealRc.top());
    const int right = std::min(rc.right(), mBaseRealRc.right());
    const int bottom = std::min(rc.bottom(), mBaseRealRc.bottom());
    mRealRc = QRect(QPoint(left, top), QPoint(right, bottom));
    placeFrame();
}

void ResizeShowComponent::SetMinHV(float w, float h)
{
    if (held()) {
        mHeldMin = QSizeF(w, h);
        return;
    }
    // Real minimums become frame pixels: a base 1920 wide in a widget 192 wide gives mScaleH 10,
    // so w = 64 becomes 6.4 px.
    mMinPixW = w / mScaleH;
    mMinPixH = h / mScaleV;
}

void ResizeShowComponent::updateScales()
{
    // A scale is only taken from real sizes: an empty base or a widget not yet
    // laid out keeps the previous one, so nothing ever divides by zero.
    if (mBaseRealRc.width() > 0 && width() > 0)
        mScaleH = static_cast<float>(mBaseRealRc.width()) / static_cast<float>(width());
    else
        qCDebug(lcCanvas, "ResizeShowComponent: horizontal scale kept, base width %d, widget width %d",
                mBaseRealRc.width(), width());
    if (mBaseRealRc.height() > 0 && height() > 0)
        mScaleV = static_cast<float>(mBaseRealRc.height()) / static_cast<float>(height());
    else
        qCDebug(lcCanvas, "ResizeShowComponent: vertical scale kept, base height %d, widget height %d",
                mBaseRealRc.height(), height());
}

void ResizeShowComponent::placeFrame()
{
    // Truncation: a real left of 965 at scale 10 puts the frame at pixel 96.
    const int left = static_cast<int>(mRealRc.left() / mScaleH);
    const int top = static_cast<int>(mRealRc.top() / mScaleV);
    const int width = static_cast<int>(mRealRc.width() / mScaleH);
    const int height = static_cast<int>(mRealRc.height() / mScaleV);
    mFrame->setGeometry(left, top, width, height);
}

void ResizeShowComponent::mousePressEvent(QMouseEvent* event)
{
    qCDebug(lcCanvas, "MouseButtonPress");
    // A hold whose release never came ends here; nothing of it was reported
    // as let go, so what the program gave meanwhile is shown.
    mDragged = false;
    if (held())
        letGo();
    mlastPnt = event->localPos().toPoint();
    const QRect f = mFrame->geometry();
    const int L = f.left();
    const int T = f.top();
    const int R = f.right();
    const int B = f.bottom();
    struct Zone {
        QRect rc;
        LineType_Resize type;
    };
    // Bands are 5 px wide along each edge. The corners come first and the loop stops at the first
    // hit, so a corner wins over the two sides it overlaps, and the centre is tried last.
    const Zone zones[] = {
        { QRect(QPoint(L, T), QPoint(L + 4, T + 4)), RESIZE_TOP_LEFT },
        { QRect(QPoint(L, B - 5), QPoint(L + 4, B - 1)), RESIZE_BOTTOM_LEFT },
        { QRect(QPoint(R - 5, T), QPoint(R - 1, T + 4)), RESIZE_TOP_RIGHT },
        { QRect(QPoint(R - 5, B - 5), QPoint(R - 1, B - 1)), RESIZE_BOTTOM_RIGHT },
        { QRect(QPoint(L, T + 5), QPoint(L + 4, B - 1)), RESIZE_LEFT },
        { QRect(QPoint(L + 5, T), QPoint(R - 1, T + 4)), RESIZE_TOP },
        { QRect(QPoint(R - 5, T + 5), QPoint(R - 1, B - 1)), RESIZE_RIGHT },
        { QRect(QPoint(L + 5, B - 5), QPoint(R - 1, B - 1)), RESIZE_BOTTOM },
        { QRect(QPoint(L + 5, T + 5), QPoint(R - 1, B + 9)), RESIZE_CENTER },
    };
    // A press outside every zone leaves RESIZE_NONE, so held() stays false and mouseMoveEvent
    // ignores the drag.
    mLineType = RESIZE_NONE;
    for (const Zone& z : zones) {
        qCDebug(lcCanvas, "mlastPnt-X:%d,Y:%dthRect-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", mlastPnt.x(),
                mlastPnt.y(), z.rc.left(), z.rc.top(), z.rc.right(), z.rc.bottom());
        const bool hit = z.rc.contains(mlastPnt);
        qCDebug(lcCanvas, "End mlastPnt-X:%d,Y:%d rect-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", mlastPnt.x(),
                mlastPnt.y(), z.rc.left(), z.rc.top(), z.rc.right(), z.rc.bottom());
        if (hit) {
            mLineType = z.type;
            setCursor(CursorOf(z.type));
            break;
        }
    }
}

void ResizeShowComponent::mouseReleaseEvent(QMouseEvent*)
{
    qCDebug(lcCanvas, "mouseReleaseEvent");
    if (held())
        letGo();
    setCursor(Qt::ArrowCursor);
    // Releases emit with true, while each drag step emits with false.
    emit SigRealSize(mRealRc, true);
}

void ResizeShowComponent::letGo()
{
    // Cleared first so held() is false and the setters below apply their values instead of storing
    // them again.
    mLineType = RESIZE_NONE;
    const std::optional<QRect> base = std::exchange(mHeldBase, std::nullopt);
    const std::optional<QRect> rc = std::exchange(mHeldRc, std::nullopt);
    const std::optional<QSizeF> min = std::exchange(mHeldMin, std::nullopt);
    // The base goes first so the rectangle below is clamped into the new base with its new scales;
    // the minimum comes last because SetMinHV divides by those scales.
    if (base)
        SetBaseRealRc(*base);
    // A rectangle given during the hold replaces the operator's only when the frame never moved.
    if (rc && !mDragged) {
        SetRealRc(*rc);
    } else {
        if (rc)
            qCDebug(lcCanvas, "ResizeShowComponent: rectangle held back during the drag dropped");
        // The operator's rectangle, inside the base as it is now.
        if (base)
            SetRealRc(mRealRc);
    }
    if (min)
        SetMinHV(float(min->width()), float(min->height()));
    mDragged = false;
}

void ResizeShowComponent::mouseMoveEvent(QMouseEvent* event)
{
    qCDebug(lcCanvas, "mouseMoveEvent");
    if (mLineType == RESIZE_NONE)
        return;
    mDragged = true;
    dragStep(event->localPos().toPoint());
}

void ResizeShowComponent::dragStep(const QPoint& p)
{
    // The deltas are taken from the previous event, not the press, because mlastPnt is updated at
    // every step.
    const int dx = p.x() - mlastPnt.x();
    const int dy = p.y() - mlastPnt.y();
    mlastPnt = p;
    const QRect f = mFrame->geometry();
    const int L = f.left();
    const int T = f.top();
    const int R = f.right();
    const int B = f.bottom();
    // These are the last pixel column and row inside the widget.
    const int Wm = width() - 1;
    const int Hm = height() - 1;

    if (mLineType == RESIZE_CENTER) {
        const MoveResult h =
            MoveAxis(L, R, dx, width(), mScaleH, mBaseRealRc.left(), mBaseRealRc.right(), mRealRc.width());
        const MoveResult v =
            MoveAxis(T, B, dy, height(), mScaleV, mBaseRealRc.top(), mBaseRealRc.bottom(), mRealRc.height());
        mFrame->move(h.frameStart, v.frameStart);
        // A move keeps the real width and height; only the two starts change.
        mRealRc = QRect(h.realStart, v.realStart, mRealRc.width(), mRealRc.height());
    } else {
        int nl = L;
        int nt = T;
        int nr = R;
        int nb = B;
        if (MovesLeft(mLineType)) {
            nl = std::max(0, L + dx);
            // Example: R = 100, mMinPixW = 10, nl = 95 gives 5 < 10, so nl = 91 and the frame
            // keeps 10 px.
            if (R - nl < mMinPixW)
                nl = std::max(0, static_cast<int>(R - mMinPixW + 1));
        }
        if (MovesTop(mLineType)) {
            nt = std::max(0, T + dy);
            if (B - nt < mMinPixH)
                nt = std::max(0, static_cast<int>(B - mMinPixH + 1));
        }
        if (MovesRight(mLineType)) {
            nr = R + dx;
            if (nr - L < mMinPixW)
                nr = static_cast<int>(mMinPixW + L - 1);
            // The right edge is clamped to the widget after the minimum is applied, so the widget
            // edge wins over the minimum.
            nr = std::min(nr, Wm);
        }
        if (MovesBottom(mLineType)) {
            nb = B + dy;
            if (nb - T < mMinPixH)
                nb = static_cast<int>(mMinPixH + T - 1);
            nb = std::min(nb, Hm);
        }
        mFrame->setGeometry(QRect(QPoint(nl, nt), QPoint(nr, nb)));
        // The geometry is read back so the real rectangle follows the frame as it actually stands.
        const QRect nf = mFrame->geometry();

        int realL = mRealRc.left();
        int realW = mRealRc.width();
        int realT = mRealRc.top();
        int realH = mRealRc.height();
        // Only the axes being dragged are recomputed, so dragging the left edge keeps the real top
        // and height exactly.
        if (MovesLeft(mLineType) || MovesRight(mLineType)) {
            realL = static_cast<int>(nf.left() * mScaleH + 0.5f);
            realW = static_cast<int>(nf.width() * mScaleH + 0.5f);
        }
        if (MovesTop(mLineType) || MovesBottom(mLineType)) {
            realT = static_cast<int>(nf.top() * mScaleV + 0.5f);
            realH = static_cast<int>(nf.height() * mScaleV + 0.5f);
        }
        mRealRc = QRect(realL, realT, realW, realH);
    }
    traceStep();
    emit SigRealSize(mRealRc, false);
}

void ResizeShowComponent::traceStep() const
{
    const QRect fg = mFrame->frameGeometry();
    const QRect g = mFrame->geometry();
    qCDebug(lcCanvas, "frameGeometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", fg.left(), fg.top(), fg.right(),
            fg.bottom());
    qCDebug(lcCanvas, "Geometry-SRC:  pleft:%d,ptop:%d,pright:%d,pbottom:%d", g.left(), g.top(), g.right(),
            g.bottom());
    qCDebug(lcCanvas, "mRealRc-SRC:  pleft:%d,ptop:%d,width:%d,height:%d", mRealRc.left(), mRealRc.top(),
            mRealRc.width(), mRealRc.height());
}

void ResizeShowComponent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(QColor(16, 16, 16));
    // The whole widget is drawn dark as the base, and the child frame is painted over it.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

void ResizeShowComponent::resizeEvent(QResizeEvent*)
{
    mFrame->setGeometry(rect());
    // The scales follow the new size, and the real rectangle is placed again at those scales.
    updateScales();
    placeRealRc(mRealRc);
}
