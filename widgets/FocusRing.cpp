#include "FocusRing.h"

#include <QStyleOption>
#include <QStylePainter>

FocusRing::FocusRing(QWidget* parent)
    : QFocusFrame(parent)
{
}

int FocusRing::ringWidth() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
}

QRect FocusRing::placeAround(const QRect& control, const QRect& room, int width)
{
    if (!control.intersects(room))
        return QRect();
    return control.adjusted(-width, -width, width, width) & room;
}

void FocusRing::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The frame's own drawing clips the ring to the control's surroundings;
    // this ring lies where the mark put it, over the control if need be.
    QStylePainter painter(this);
    QStyleOption option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_FocusFrame, option);
}
