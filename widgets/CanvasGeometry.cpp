/*
 * Computes cell rectangles on a canvas in two coordinate systems, screen pixels and device units,
 * with ScreenToDevice multiplying by a horizontal and a vertical ratio and DeviceToScreen dividing
 * and rounding. During a drag, ZoneAt picks the handle under the pointer, DragStep applies the
 * mouse delta to the screen rectangle within the limits, and NextAnchor moves the drag anchor.
 * SnapToCell then tests the moved rectangle against one candidate cell through the constant
 * kSnapTests table; on a hit it returns the snapped screen rectangle, device rectangle and mark.
 * Without a hit, DeviceAfterStep gives the device rectangle, and ClampDevice, LiesInside and
 * CentredHalf keep device rectangles within a restriction.
 */
#include "CanvasGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace CanvasGeometry {

namespace {

// Far edge of the limits when a cell has no restriction.
constexpr int kNoLimit = INT_MAX / 4;

// Names one side of the moving cell. A Relation maps to its edge through EdgeOf.
enum Edge { EdgeLeft, EdgeTop, EdgeRight, EdgeBottom };

// How one edge of the moving cell is placed against the candidate.
enum Relation {
    BesideLeft,    // right edge to the candidate's left line
    BesideRight,   // left edge to its right line
    AlignedLeft,   // left edge to its left line
    AlignedRight,  // right edge to its right line
    Above,         // bottom edge to its top line
    Below,         // top edge to its bottom line
    AlignedTop,    // top edge to its top line
    AlignedBottom, // bottom edge to its bottom line
};

// The extra condition OverlapHolds checks before a side test may apply. Corner tests need none.
enum Overlap { OverlapNone, OverlapVertical, OverlapHorizontal };

// One snap: count is how many relations in rel must meet, 2 for corners and 1 for sides, where
// rel[1] repeats rel[0] and goes unread. mark is reported in SnapResult on a hit.
struct SnapCase {
    int count;
    Relation rel[2];
    int mark;
};

// One row of kSnapTests: the overlap it needs, and how many of its four case slots are filled.
struct SnapTest {
    Overlap overlap;
    int count;
    SnapCase cases[4];
};

// The eight tests in the order they run; within a test the first case that
// meets wins.
const SnapTest kSnapTests[] = {
    // top-left corner of the candidate
    { OverlapNone, 4, { { 2, { BesideLeft, Above }, kMarkBottomRight },
                        { 2, { AlignedLeft, Above }, kMarkBottomLeft },
                        { 2, { AlignedLeft, AlignedTop }, kMarkTopLeft },
                        { 2, { BesideLeft, AlignedTop }, kMarkTopRight } } },
    // bottom-left corner
    { OverlapNone, 4, { { 2, { BesideLeft, AlignedBottom }, kMarkBottomRight },
                        { 2, { AlignedLeft, AlignedBottom }, kMarkBottomLeft },
                        { 2, { AlignedLeft, Below }, kMarkTopLeft },
                        { 2, { BesideLeft, Below }, kMarkTopRight } } },
    // top-right corner
    { OverlapNone, 4, { { 2, { AlignedRight, Above }, kMarkBottomRight },
                        { 2, { AlignedRight, AlignedTop }, kMarkTopRight },
                        { 2, { BesideRight, AlignedTop }, kMarkTopLeft },
                        { 2, { BesideRight, Above }, kMarkBottomLeft } } },
    // bottom-right corner
    { OverlapNone, 4, { { 2, { BesideRight, AlignedBottom }, kMarkBottomLeft },
                        { 2, { AlignedRight, AlignedBottom }, kMarkBottomRight },
                        { 2, { AlignedRight, Below }, kMarkTopRight },
                        { 2, { BesideRight, Below }, kMarkTopLeft } } },
    // left side
    { OverlapVertical, 2, { { 1, { BesideLeft, BesideLeft }, kMarkRight },
                            { 1, { AlignedLeft, AlignedLeft }, kMarkLeft } } },
    // right side
    { OverlapVertical, 2, { { 1, { BesideRight, BesideRight }, kMarkLeft },
                            { 1, { AlignedRight, AlignedRight }, kMarkRight } } },
    // bottom side
    { OverlapHorizontal, 2, { { 1, { AlignedBottom, AlignedBottom }, kMarkBottom },
                              { 1, { Below, Below }, kMarkTop } } },
    // top side
    { OverlapHorizontal, 2, { { 1, { Above, Above }, kMarkBottom },
                              { 1, { AlignedTop, AlignedTop }, kMarkTop } } },
};

// Edge lines: left L, top T, right R + 1, bottom B + 1.
struct Lines {
    // r and b lie one past QRect's inclusive right and bottom, so lines fall between pixels. For a
    // rectangle at x 10 with width 30, right() is 39 and r is 40, and a neighbour whose l is 40
    // touches it exactly.
    int l, t, r, b;
    explicit Lines(const QRect& rc)
        : l(rc.left()), t(rc.top()), r(rc.right() + 1), b(rc.bottom() + 1) {}
};

// Gives the edge of the moving cell that a relation places. The trailing return is reached only
// for values outside the enum.
Edge EdgeOf(Relation rel)
{
    switch (rel) {
    case BesideLeft:
    case AlignedRight: return EdgeRight;
    case BesideRight:
    case AlignedLeft: return EdgeLeft;
    case Above:
    case AlignedBottom: return EdgeBottom;
    case Below:
    case AlignedTop: return EdgeTop;
    }
    return EdgeLeft;
}

// Gives the candidate line that the relation's edge is placed on, in screen line terms.
int TargetLine(Relation rel, const Lines& cand)
{
    switch (rel) {
    case BesideLeft:
    case AlignedLeft: return cand.l;
    case BesideRight:
    case AlignedRight: return cand.r;
    case Above:
    case AlignedTop: return cand.t;
    case Below:
    case AlignedBottom: return cand.b;
    }
    return 0;
}

// Device coordinate of the snapped edge, taken straight from the candidate's
// device rectangle so that touching windows touch exactly on the device.
int DeviceValue(Relation rel, const QRect& candDevice)
{
    // The Beside cases place the moving cell one pixel outside the candidate: a candidate whose
    // device left is 100 gives a right edge of 99.
    switch (rel) {
    case BesideLeft: return candDevice.left() - 1;
    case BesideRight: return candDevice.right() + 1;
    case AlignedLeft: return candDevice.left();
    case AlignedRight: return candDevice.right();
    case Above: return candDevice.top() - 1;
    case Below: return candDevice.bottom() + 1;
    case AlignedTop: return candDevice.top();
    case AlignedBottom: return candDevice.bottom();
    }
    return 0;
}

int LineOf(Edge edge, const Lines& lines)
{
    switch (edge) {
    case EdgeLeft: return lines.l;
    case EdgeTop: return lines.t;
    case EdgeRight: return lines.r;
    case EdgeBottom: return lines.b;
    }
    return 0;
}

bool ZoneMovesEdge(LineType zone, Edge edge)
{
    switch (edge) {
    case EdgeLeft: return ZoneMovesLeft(zone);
    case EdgeTop: return ZoneMovesTop(zone);
    case EdgeRight: return ZoneMovesRight(zone);
    case EdgeBottom: return ZoneMovesBottom(zone);
    }
    return false;
}

bool Meets(int a, int b)
{
    // The tolerance is inclusive and applies in both directions.
    return std::abs(a - b) <= kSnapTolerance;
}

bool OverlapHolds(Overlap overlap, const Lines& me, const Lines& cand)
{
    switch (overlap) {
    case OverlapNone:
        return true;
    case OverlapVertical:
        // Applies when a bottom line of one cell lies strictly inside the other cell's vertical
        // span. With me t=0, b=50 and cand t=40, b=100, the test 40 < 50 < 100 holds.
        return (cand.t < me.b && me.b < cand.b) || (me.t < cand.b && cand.b < me.b);
    case OverlapHorizontal:
        // The same test on the horizontal axis, using right lines.
        return (cand.l < me.r && me.r < cand.r) || (me.l < cand.r && cand.r < me.r);
    }
    return false;
}

// Places the snapped edges of the screen rectangle onto their target lines.
QRect SnapScreen(LineType zone, const QRect& screen, const SnapCase& sc, const Lines& cand)
{
    const Lines me(screen);
    // Becomes true if the drag zone moves any edge that this case snaps.
    bool zoneMovesSnapped = false;
    for (int i = 0; i < sc.count; ++i)
        zoneMovesSnapped = zoneMovesSnapped || ZoneMovesEdge(zone, EdgeOf(sc.rel[i]));

    QRect out = screen;
    // ZoneMovesEdge reports every edge as moving for LINE_CENTER, so a move is checked by name. A
    // resize whose dragged edges are not snapped also shifts the whole rectangle.
    if (zone == LINE_CENTER || !zoneMovesSnapped) {
        // The whole rectangle follows the snapped edges, keeping its size.
        int dx = 0;
        int dy = 0;
        for (int i = 0; i < sc.count; ++i) {
            const Edge edge = EdgeOf(sc.rel[i]);
            // With BesideLeft, cand.l = 200 and me.r = 195, delta is 5. Corner cases set one dx
            // and one dy; side cases set only one of them.
            const int delta = TargetLine(sc.rel[i], cand) - LineOf(edge, me);
            if (edge == EdgeLeft || edge == EdgeRight)
                dx = delta;
            else
                dy = delta;
        }
        out.translate(dx, dy);
        // Snapping against a cell at the canvas origin must not push this one
        // off the canvas.
        out.translate(std::max(0, -out.left()), std::max(0, -out.top()));
        return out;
    }

    // A resize: only the dragged snapped edges jump; the rest stays put.
    for (int i = 0; i < sc.count; ++i) {
        const Edge edge = EdgeOf(sc.rel[i]);
        if (!ZoneMovesEdge(zone, edge))
            continue;
        const int target = TargetLine(sc.rel[i], cand);
        switch (edge) {
        case EdgeLeft:
            // The clamp keeps the width at least kMinCellPixels, since right - left + 1 must reach
            // kMinCellPixels.
            out.setLeft(std::min(target, out.right() - (kMinCellPixels - 1)));
            break;
        case EdgeTop:
            out.setTop(std::min(target, out.bottom() - (kMinCellPixels - 1)));
            break;
        case EdgeRight:
            // target - 1 turns the line back into QRect's inclusive right. The max keeps the
            // minimum width.
            out.setRight(std::max(target - 1, out.left() + (kMinCellPixels - 1)));
            break;
        case EdgeBottom:
            out.setBottom(std::max(target - 1, out.top() + (kMinCellPixels - 1)));
            break;
        }
    }
    return out;
}

QRect SnapDevice(LineType zone, const QRect& screen, const QRect& oldDevice, const SnapCase& sc,
                 const QRect& candDevice, double ratioH, double ratioV)
{
    // Starts from the snapped screen rectangle converted to device units, then replaces each
    // snapped edge with a value taken from the candidate's device rectangle.
    const QRect fromScreen = ScreenToDevice(screen, ratioH, ratioV);
    const int oldW = oldDevice.width();
    const int oldH = oldDevice.height();
    int l = fromScreen.left();
    int t = fromScreen.top();
    int r = fromScreen.right();
    int b = fromScreen.bottom();

    if (zone == LINE_CENTER) {
        // A move keeps the device size.
        r = l + oldW - 1;
        b = t + oldH - 1;
        for (int i = 0; i < sc.count; ++i) {
            const int v = DeviceValue(sc.rel[i], candDevice);
            switch (EdgeOf(sc.rel[i])) {
            case EdgeLeft: l = v; r = v + oldW - 1; break;
            case EdgeRight: r = v; l = v - oldW + 1; break;
            case EdgeTop: t = v; b = v + oldH - 1; break;
            case EdgeBottom: b = v; t = v - oldH + 1; break;
            }
        }
    } else {
        for (int i = 0; i < sc.count; ++i) {
            const int v = DeviceValue(sc.rel[i], candDevice);
            switch (EdgeOf(sc.rel[i])) {
            case EdgeLeft: l = v; break;
            case EdgeRight: r = v; break;
            case EdgeTop: t = v; break;
            case EdgeBottom: b = v; break;
            }
        }
    }
    // A negative start is set to 0, and the far edge is set to give the old device width. This
    // happens for resizes as well as moves.
    if (l < 0) {
        l = 0;
        r = oldW - 1;
    }
    if (t < 0) {
        t = 0;
        b = oldH - 1;
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

bool IsUsableRatio(double ratio)
{
    // Accepts only finite values above zero, which rejects NaN, infinities, zero and negatives.
    return std::isfinite(ratio) && ratio > 0.0;
}

double SafeRatio(double ratio)
{
    // Falls back to 1.0, so the conversions never divide or multiply by an unusable ratio.
    return IsUsableRatio(ratio) ? ratio : 1.0;
}

QRect DeviceToScreen(const QRect& dev, double ratioH, double ratioV)
{
    const float rh = static_cast<float>(SafeRatio(ratioH));
    const float rv = static_cast<float>(SafeRatio(ratioV));
    // Starts below 2 map to 0. Other starts are divided and rounded half up, and any result of 1.0
    // or less becomes 0: devStart 3 with ratio 2 gives 1.5 + 0.5 = 2, while devStart 2 with ratio
    // 4 gives 1.0, which becomes 0.
    auto start = [](int devStart, float ratio) {
        if (devStart < 2)
            return 0;
        const float v = static_cast<float>(devStart) / ratio + 0.5f;
        return v > 1.0f ? static_cast<int>(v) : 0;
    };
    const int left = start(dev.left(), rh);
    const int top = start(dev.top(), rv);
    // The size is rounded the same way: a width of 100 with ratio 3 gives 33.33 + 0.5, which
    // truncates to 33.
    const int width = static_cast<int>(static_cast<float>(dev.width()) / rh + 0.5f);
    const int height = static_cast<int>(static_cast<float>(dev.height()) / rv + 0.5f);
    return QRect(QPoint(left, top), QPoint(left + width - 1, top + height - 1)).normalized();
}

QRect ScreenToDevice(const QRect& lp, double ratioH, double ratioV)
{
    const double rh = SafeRatio(ratioH);
    const double rv = SafeRatio(ratioV);
    // Screen starts below 2 map to 0; others are multiplied and truncated. Left 10 with ratio 1.5
    // gives 15.
    auto start = [](int lpStart, double ratio) {
        if (lpStart < 2)
            return 0;
        return std::max(0, static_cast<int>(lpStart * ratio));
    };
    // The size is truncated rather than rounded: width 33 with ratio 1.5 gives 49, not 50. A round
    // trip through DeviceToScreen may therefore change the numbers.
    const int width = static_cast<int>(lp.width() * rh);
    const int height = static_cast<int>(lp.height() * rv);
    return QRect(start(lp.left(), rh), start(lp.top(), rv), width, height);
}

LineType ZoneAt(const QPoint& p, int w, int h, bool lock, bool sizeLock)
{
    struct ZoneRect {
        int l, t, r, b;
        LineType zone;
    };
    // The first zone that contains p wins, so corners take priority over sides and sides over the
    // centre. Handle bands span 15 pixels inward, and the far bounds reach past the cell: with w =
    // 100 the right band covers x 84 to 182.
    const ZoneRect zones[] = {
        { 0, 0, 14, 14, LINE_TOP_LEFT },
        { 0, h - 16, 14, 2 * h - 18, LINE_BOTTOM_LEFT },
        { w - 16, 0, 2 * w - 18, 14, LINE_TOP_RIGHT },
        { w - 16, h - 16, 2 * w - 18, 2 * h - 18, LINE_BOTTOM_RIGHT },
        { 0, 5, 14, h - 12, LINE_LEFT },
        { 15, 0, w - 2, 14, LINE_TOP },
        { w - 16, 15, 2 * w - 18, h - 2, LINE_RIGHT },
        { 15, h - 16, w - 2, 2 * h - 18, LINE_BOTTOM },
        { 15, 15, w - 2, h + 28, LINE_CENTER },
    };
    for (const ZoneRect& z : zones) {
        // A band whose far bound falls below its near bound, which happens when the cell is very
        // small, is skipped.
        if (z.l > z.r || z.t > z.b)
            continue;
        if (p.x() < z.l || p.x() > z.r || p.y() < z.t || p.y() > z.b)
            continue;
        // lock disables every zone. sizeLock leaves only LINE_CENTER, so the cell can be moved but
        // not resized.
        if (lock || (sizeLock && z.zone != LINE_CENTER))
            return LINE_NONE;
        return z.zone;
    }
    return LINE_NONE;
}

bool ZoneMovesLeft(LineType zone)
{
    // LINE_CENTER moves all four edges, each corner two and each side one; the three functions
    // below follow the same pattern.
    return zone == LINE_TOP_LEFT || zone == LINE_BOTTOM_LEFT || zone == LINE_LEFT || zone == LINE_CENTER;
}

bool ZoneMovesTop(LineType zone)
{
    return zone == LINE_TOP_LEFT || zone == LINE_TOP_RIGHT || zone == LINE_TOP || zone == LINE_CENTER;
}

bool ZoneMovesRight(LineType zone)
{
    return zone == LINE_TOP_RIGHT || zone == LINE_BOTTOM_RIGHT || zone == LINE_RIGHT || zone == LINE_CENTER;
}

bool ZoneMovesBottom(LineType zone)
{
    return zone == LINE_BOTTOM_LEFT || zone == LINE_BOTTOM_RIGHT || zone == LINE_BOTTOM || zone == LINE_CENTER;
}

QRect DragStep(LineType zone, const QRect& geo, const QPoint& delta, const QRect& restrictLp)
{
    // With no zone, the rectangle comes back unchanged.
    if (zone == LINE_NONE)
        return geo;

    // An invalid restriction removes the upper limits; the lower limits fall back to the canvas
    // origin.
    const bool valid = restrictLp.isValid();
    // Without a valid restriction the only limit is the canvas origin.
    const int lowL = valid ? std::max(0, restrictLp.left()) : 0;
    const int lowT = valid ? std::max(0, restrictLp.top()) : 0;
    const int L = geo.left();
    const int T = geo.top();
    const int R = geo.right();
    const int B = geo.bottom();
    const int dx = delta.x();
    const int dy = delta.y();

    if (zone == LINE_CENTER) {
        // Keeps the size while shifting. The start is held at or above low, and with a valid
        // restriction the end at or below high, with low winning when the cell is larger than the
        // space. For example, lo 70, hi 89, d 20 and high 100 give n = 81.
        auto moveAxis = [valid](int lo, int hi, int d, int low, int high) {
            const int size = hi - lo + 1;
            int n = lo + d;
            if (n < low) {
                n = low;
            } else if (valid && n + size - 1 > high) {
                n = high - size + 1;
                if (n < low)
                    n = low;
            }
            return n;
        };
        const int nl = moveAxis(L, R, dx, lowL, restrictLp.right());
        const int nt = moveAxis(T, B, dy, lowT, restrictLp.bottom());
        return QRect(nl, nt, geo.width(), geo.height());
    }

    int nl = L;
    int nt = T;
    int nr = R;
    int nb = B;
    if (ZoneMovesLeft(zone)) {
        nl = std::max(L + dx, lowL);
        // If left comes closer to right than kMinCellPixels, left falls back to R - 1, which
        // leaves a cell two pixels wide, floored at 0.
        if (R - nl < kMinCellPixels)
            nl = std::max(0, R - 1);
    }
    if (ZoneMovesTop(zone)) {
        nt = std::max(T + dy, lowT);
        if (B - nt < kMinCellPixels)
            nt = std::max(0, B - 1);
    }
    if (ZoneMovesRight(zone)) {
        nr = R + dx;
        // If the new right comes too close to the left, it falls back to L + 1. The restriction
        // cap is applied afterwards, so the cap wins over the minimum.
        if (nr - L < kMinCellPixels)
            nr = L + 1;
        if (valid)
            nr = std::min(nr, restrictLp.right());
    }
    if (ZoneMovesBottom(zone)) {
        nb = B + dy;
        if (nb - T < kMinCellPixels)
            nb = T + 1;
        if (valid)
            nb = std::min(nb, restrictLp.bottom());
    }
    return QRect(QPoint(nl, nt), QPoint(nr, nb));
}

QPoint NextAnchor(LineType zone, const QPoint& anchor, const QPoint& p)
{
    QPoint next = anchor;
    // The anchor's x follows the pointer only for zones on the right side, and its y only for
    // zones on the bottom side. All other zones keep the anchor.
    if (zone == LINE_TOP_RIGHT || zone == LINE_BOTTOM_RIGHT || zone == LINE_RIGHT)
        next.setX(p.x());
    if (zone == LINE_BOTTOM_LEFT || zone == LINE_BOTTOM_RIGHT || zone == LINE_BOTTOM)
        next.setY(p.y());
    return next;
}

QRect DeviceAfterStep(LineType zone, const QRect& screen, const QRect& oldDevice,
                      double ratioH, double ratioV)
{
    QRect dev = ScreenToDevice(screen, ratioH, ratioV);
    // For a move, the old device size is restored, so the truncation in ScreenToDevice cannot
    // change it. setWidth and setHeight keep the top-left corner.
    if (zone == LINE_CENTER) {
        dev.setWidth(oldDevice.width());
        dev.setHeight(oldDevice.height());
    }
    return dev;
}

SnapResult SnapToCell(LineType zone, const QRect& screen, const QRect& oldDevice,
                      const QRect& candScreen, const QRect& candDevice,
                      double ratioH, double ratioV)
{
    SnapResult result;
    const Lines me(screen);
    const Lines cand(candScreen);
    // Tests run in table order, a test whose overlap condition fails is skipped whole, and the
    // first case that meets ends the search.
    for (const SnapTest& test : kSnapTests) {
        if (!OverlapHolds(test.overlap, me, cand))
            continue;
        for (int c = 0; c < test.count; ++c) {
            const SnapCase& sc = test.cases[c];
            bool meets = true;
            // Every relation in the case has to meet within the tolerance.
            for (int i = 0; i < sc.count && meets; ++i)
                meets = Meets(LineOf(EdgeOf(sc.rel[i]), me), TargetLine(sc.rel[i], cand));
            if (!meets)
                continue;
            result.hit = true;
            result.mark = sc.mark;
            result.screen = SnapScreen(zone, screen, sc, cand);
            result.device = SnapDevice(zone, result.screen, oldDevice, sc, candDevice, ratioH, ratioV);
            return result;
        }
    }
    return result;
}

QRect ClampDevice(const QRect& dev, const QRect& restrict, bool keepSize)
{
    int limL = 0;
    int limT = 0;
    int limR = kNoLimit;
    int limB = kNoLimit;
    // The restriction is used only if it is valid and its right and bottom are not negative;
    // otherwise the limits span 0 to kNoLimit.
    if (restrict.isValid() && restrict.right() >= 0 && restrict.bottom() >= 0) {
        limL = std::max(0, restrict.left());
        limT = std::max(0, restrict.top());
        limR = restrict.right();
        limB = restrict.bottom();
    }

    // When keepSize is set, or the span lies wholly outside the limits, the span is shifted into
    // range at its own size, shrunk to the limit span if larger. Otherwise it is cut to the
    // limits. With lo = -10, hi = 9 and limits 0 to 100, keepSize gives 0 to 19 and cutting gives
    // 0 to 9; lo = 150, hi = 169 gives 81 to 100.
    auto clampAxis = [keepSize](int& lo, int& hi, int limLo, int limHi) {
        if (hi < lo)
            hi = lo; // at least one pixel
        const bool outside = hi < limLo || lo > limHi;
        if (keepSize || outside) {
            const int size = std::min(hi - lo + 1, limHi - limLo + 1);
            if (lo < limLo)
                lo = limLo;
            if (lo + size - 1 > limHi)
                lo = limHi - size + 1;
            hi = lo + size - 1;
        } else {
            lo = std::max(lo, limLo);
            hi = std::min(hi, limHi);
        }
    };

    int l = dev.left();
    int r = dev.right();
    int t = dev.top();
    int b = dev.bottom();
    clampAxis(l, r, limL, limR);
    clampAxis(t, b, limT, limB);
    return QRect(QPoint(l, t), QPoint(r, b));
}

bool LiesInside(const QRect& rc, const QRect& outer)
{
    // Compares left + width against the outer left + width, so the ends are exclusive, and a
    // rectangle flush with the outer border passes. A negative width or height fails.
    return rc.width() >= 0 && rc.height() >= 0 && rc.left() >= outer.left() && rc.top() >= outer.top()
        && rc.left() + rc.width() <= outer.left() + outer.width()
        && rc.top() + rc.height() <= outer.top() + outer.height();
}

QRect CentredHalf(const QRect& restrict)
{
    const int w = restrict.width();
    const int h = restrict.height();
    // Insets by a quarter on each side and keeps half the size, at least 1: a restriction at (0,
    // 0) sized 100 by 60 gives a rectangle at (25, 15) sized 50 by 30.
    return QRect(restrict.left() + w / 4, restrict.top() + h / 4, std::max(1, w / 2), std::max(1, h / 2));
}

} // namespace CanvasGeometry
