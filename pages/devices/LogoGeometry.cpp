/*
 * Implements the logo editor's rules in 64-bit arithmetic, so sums of large coordinates cannot
 * overflow, and clamps every result to 0..kFieldMax. ApplyEdit replaces one field and pulls that
 * axis back against the bound's far edge; PullInside chains four such edits in field order.
 */
#include "LogoGeometry.h"

#include "CanvasGeometry.h"
#include "GlobalFunc.h"

#include <algorithm>

namespace LogoGeometry {

namespace {

int clampField(qint64 v)
{
    // Anything below 0 becomes 0 and anything above 65535 becomes 65535.
    return int(std::clamp<qint64>(v, 0, kFieldMax));
}

// One axis: start `start` with size `size` inside [0, last]; the edited value
// is `value`, pulled back only where it reaches past `last`.
int pulledStart(qint64 value, qint64 size, qint64 last)
{
    // With last 1919 (a 1920-wide bound), value 1900 and size 100 reach 2000, so the start becomes
    // 1820; a size above 1920 makes the start negative, which is clamped to 0.
    return clampField(value + size > last ? last + 1 - size : value);
}

int pulledSize(qint64 value, qint64 start, qint64 last)
{
    // With start 1800 and last 1919, a value of 200 becomes 120, so the logo ends on pixel 1919.
    return clampField(value + start > last ? last + 1 - start : value);
}

} // namespace

int FieldValue(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    // " 70000" gives 65535, "-5" gives 0 and "abc" gives 0.
    return ok ? clampField(v) : 0;
}

QRect ApplyEdit(Field field, int value, const QRect& current, const QRect& bound)
{
    const qint64 x1 = current.left();
    const qint64 y1 = current.top();
    // right() + 1 - left() is the width, computed in 64 bits.
    const qint64 w = qint64(current.right()) + 1 - x1;
    const qint64 h = qint64(current.bottom()) + 1 - y1;
    const qint64 bx2 = bound.right();
    const qint64 by2 = bound.bottom();
    // The untouched fields are clamped as well, so a current rectangle with a negative left edge
    // comes out at 0.
    int x = clampField(x1);
    int y = clampField(y1);
    int width = clampField(w);
    int height = clampField(h);
    switch (field) {
    case kHpos:
        x = pulledStart(value, w, bx2);
        break;
    case kVpos:
        y = pulledStart(value, h, by2);
        break;
    case kHact:
        width = pulledSize(value, x1, bx2);
        break;
    case kVact:
        height = pulledSize(value, y1, by2);
        break;
    }
    return QRect(x, y, width, height);
}

QRect PullInside(const QRect& rc, const QRect& bound)
{
    // Each step works on the previous step's result: 1800, 0, 300 x 100 in a 1920 x 1080 bound
    // becomes 1620 at the Hpos step, and Hact then keeps 300 because 1620 + 300 does not reach
    // past 1919.
    QRect pulled = ApplyEdit(kHpos, rc.x(), rc, bound);
    pulled = ApplyEdit(kVpos, rc.y(), pulled, bound);
    pulled = ApplyEdit(kHact, rc.width(), pulled, bound);
    return ApplyEdit(kVact, rc.height(), pulled, bound);
}

QSize LogoBound(MachineData& data)
{
    const QRect pgm = CalcRestrictRc(0, data);
    // CalcRestrictRc with 0 gives the record's program output, and an empty result falls back to
    // the default device size.
    return pgm.isEmpty() ? CanvasGeometry::kDefaultDeviceRect.size() : pgm.size();
}

} // namespace LogoGeometry
