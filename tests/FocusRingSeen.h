#pragma once

// Whether the focus mark's ring is seen around a control, read from the
// window's pixels: on each of the four sides of the part of the control that
// is seen, at least two pixels of the ring, just outside the control or, where
// what holds it leaves no room, just inside.

#include "FocusMark.h"

#include <QFocusFrame>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace focusring {

// The ring's colour, and how many of its pixels must be seen across each side.
const QRgb kColour = qRgb(255, 255, 255);
const int kSeen = 2;

// Why `mark`'s ring is not seen around `control`, or empty. Each side is
// crossed at its middle (and at its quarters, when long enough): within two
// pixels either side of the edge, at least kSeen pixels take the ring's
// colour from the ring, which they do not have without it.
inline QString missingAround(const FocusMark& mark, QWidget* control)
{
    if (mark.markedWidget() != control || !mark.frame() || !mark.frame()->isVisible())
        return QStringLiteral("no mark");
    QWidget* window = control->window();
    const QRect seen = FocusMark::seenPart(control).translated(control->mapTo(window, QPoint()));
    if (seen.isEmpty())
        return QStringLiteral("the control is not seen");
    const QRect area = seen.adjusted(-kSeen, -kSeen, kSeen, kSeen) & window->rect();
    const QImage with = window->grab(area).toImage();
    mark.frame()->hide();
    const QImage without = window->grab(area).toImage();
    mark.frame()->show();
    auto ringAt = [&](QPoint p) {
        p -= area.topLeft();
        return with.rect().contains(p) && (with.pixel(p) & 0xFFFFFF) == (kColour & 0xFFFFFF)
            && (without.pixel(p) & 0xFFFFFF) != (kColour & 0xFFFFFF);
    };
    // Along a side, its middle, and its quarters when the corners' rounding leaves them straight.
    auto along = [](int first, int last) {
        const int length = last - first + 1;
        QList<int> at{first + length / 2};
        if (length >= 20)
            at << first + length / 4 << first + 3 * length / 4;
        return at;
    };
    QStringList missing;
    // `edges`: the control's outermost pixels on one side; `out`: a step outwards.
    auto check = [&](const char* name, const QList<QPoint>& edges, QPoint out) {
        for (const QPoint& edge : edges) {
            int shown = 0;
            for (int step = 1 - kSeen; step <= kSeen; ++step) // two inside, two outside
                shown += ringAt(edge + out * step) ? 1 : 0;
            if (shown < kSeen) {
                missing << QStringLiteral("%1 px of the ring at the %2 side (%3,%4)")
                               .arg(shown)
                               .arg(QLatin1String(name))
                               .arg(edge.x())
                               .arg(edge.y());
                return;
            }
        }
    };
    QList<QPoint> left, right, top, bottom;
    for (int y : along(seen.top(), seen.bottom())) {
        left << QPoint(seen.left(), y);
        right << QPoint(seen.right(), y);
    }
    for (int x : along(seen.left(), seen.right())) {
        top << QPoint(x, seen.top());
        bottom << QPoint(x, seen.bottom());
    }
    check("left", left, QPoint(-1, 0));
    check("right", right, QPoint(1, 0));
    check("top", top, QPoint(0, -1));
    check("bottom", bottom, QPoint(0, 1));
    return missing.join(QStringLiteral(", "));
}

} // namespace focusring
