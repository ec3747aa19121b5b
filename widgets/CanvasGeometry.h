#pragma once

// Geometry of the layer canvas, kept free of widgets so that every rule can be
// checked on its own: the conversions between device rectangles (pixels of the
// output a cell stands for) and screen rectangles (cell geometry on the canvas),
// the grab zones of a cell, one drag step and the edge snapping between cells.
//
// Rectangles are QRects with inclusive right and bottom; a rectangle is valid
// when left <= right and top <= bottom.

#include <QPoint>
#include <QRect>

// Grab zone of a canvas cell.
enum LineType {
    LINE_TOP_LEFT = 0,
    LINE_BOTTOM_LEFT = 1,
    LINE_TOP_RIGHT = 2,
    LINE_BOTTOM_RIGHT = 3,
    LINE_LEFT = 4,
    LINE_TOP = 5,
    LINE_RIGHT = 6,
    LINE_BOTTOM = 7,
    LINE_CENTER = 8, // move
    LINE_NONE = 9,
};

namespace CanvasGeometry {

// Two edge lines meet when they are at most this many screen pixels apart.
inline constexpr int kSnapTolerance = 5;
// A cell is never narrower or lower than this on screen.
inline constexpr int kMinCellPixels = 2;
// Snap marks (what the last drag step snapped).
inline constexpr int kMarkLeft = 0;
inline constexpr int kMarkTop = 1;
inline constexpr int kMarkRight = 2;
inline constexpr int kMarkBottom = 3;
inline constexpr int kMarkTopLeft = 5;
inline constexpr int kMarkBottomLeft = 6;
inline constexpr int kMarkTopRight = 7;
inline constexpr int kMarkBottomRight = 8;
inline constexpr int kMarkNone = 10;

// Device rectangle a cell falls back to when it is given no usable one.
inline const QRect kDefaultDeviceRect(0, 0, 1920, 1080);

// A ratio (device pixels per screen pixel) that can be divided by: a zero,
// negative or non-finite ratio counts as 1.
double SafeRatio(double ratio);
bool IsUsableRatio(double ratio);

// Device -> screen, in single precision as the canvas has always shown it.
QRect DeviceToScreen(const QRect& dev, double ratioH, double ratioV);
// Screen -> device, in double precision.
QRect ScreenToDevice(const QRect& lp, double ratioH, double ratioV);

// Grab zone of a press at p inside a w x h cell; lock forbids every zone,
// sizeLock every zone but the move.
LineType ZoneAt(const QPoint& p, int w, int h, bool lock, bool sizeLock);

// Edges a zone drags.
bool ZoneMovesLeft(LineType zone);
bool ZoneMovesTop(LineType zone);
bool ZoneMovesRight(LineType zone);
bool ZoneMovesBottom(LineType zone);

// One drag step of the screen rectangle geo by delta inside restrictLp (an
// invalid restriction only keeps the cell off negative coordinates).
QRect DragStep(LineType zone, const QRect& geo, const QPoint& delta, const QRect& restrictLp);

// Anchor of the next step: it follows the pointer on the axes where the zone
// drags the right or bottom edge; elsewhere the cell moves under the pointer.
QPoint NextAnchor(LineType zone, const QPoint& anchor, const QPoint& p);

// Device rectangle after an unsnapped step: the screen-to-device form of the
// new screen rectangle, except that a move keeps the old device size.
QRect DeviceAfterStep(LineType zone, const QRect& screen, const QRect& oldDevice,
                      double ratioH, double ratioV);

struct SnapResult {
    bool hit = false;
    int mark = kMarkNone;
    QRect screen; // new screen rectangle (valid when hit)
    QRect device; // new device rectangle (valid when hit)
};

// Snaps the moving cell (screen rectangle after the step, device rectangle
// before it) against one candidate cell. The corner tests run before the side
// tests; the first case whose edge lines meet wins.
SnapResult SnapToCell(LineType zone, const QRect& screen, const QRect& oldDevice,
                      const QRect& candScreen, const QRect& candDevice,
                      double ratioH, double ratioV);

// Keeps a device rectangle inside its limits (the restrict rectangle when it
// is valid, else the quadrant of non-negative coordinates) and at least one
// pixel wide and high. keepSize shifts the rectangle (a move); otherwise the
// edges are cut (a resize).
QRect ClampDevice(const QRect& dev, const QRect& restrict, bool keepSize);

// Whether `rc` lies within `outer`; a rectangle of no size lies within when
// its position does (up to the far edges).
bool LiesInside(const QRect& rc, const QRect& outer);

// Rectangle of half the restrict rectangle's size centred in it (at least one
// pixel each way).
QRect CentredHalf(const QRect& restrict);

} // namespace CanvasGeometry
