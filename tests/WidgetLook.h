#pragma once

// What a widget's look draws, read from its picture: the colours of its
// border and of its background, so that a test checks what the operator sees
// rather than how the look is given.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace look {

// The colour `widget` draws at `at`, in its own coordinates.
inline QColor colourAt(QWidget* widget, QPoint at)
{
    return QColor(widget->grab().toImage().pixel(at));
}

// Its border: halfway down the left edge.
inline QColor border(QWidget* widget)
{
    return colourAt(widget, QPoint(0, widget->height() / 2));
}

// Its background: halfway across, just inside a 2-pixel border.
inline QColor background(QWidget* widget)
{
    return colourAt(widget, QPoint(widget->width() / 2, 2));
}

} // namespace look
