/*
 * Draws a label's picture from a cache of scaled copies. showPicture stores the picture and scales
 * it at once. _scaledPicture keeps one copy per cache key and rebuilds it only when the target
 * size or pixel ratio changes. paintEvent draws that copy, greyed when the label is disabled, and
 * leaves painting to QLabel when there is no picture.
 */
#include "StatusIcon.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

StatusIcon::StatusIcon(QWidget* parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void StatusIcon::showPicture(const QPixmap& picture)
{
    // The same cache key means the same pixmap is already shown, so nothing repaints.
    if (picture.cacheKey() == _picture.cacheKey())
        return;
    _picture = picture;
    if (!_picture.isNull())
        _scaledPicture(); // scaled now, not while painting
    update(contentsRect());
}

QRect StatusIcon::_pictureRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

const QPixmap& StatusIcon::_scaledPicture()
{
    // As a label with scaled contents scales its pixmap, so it looks the same.
    const qreal ratio = devicePixelRatioF();
    // Example: a 20×20 area at ratio 2 gives a 40×40 copy.
    const QSize size = _pictureRect().size() * ratio;
    QPixmap& scaled = _scaled[_picture.cacheKey()];
    if (scaled.isNull() || scaled.size() != size || scaled.devicePixelRatio() != ratio) {
        scaled = QPixmap::fromImage(_picture.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled.setDevicePixelRatio(ratio);
    }
    return scaled;
}

void StatusIcon::paintEvent(QPaintEvent* event)
{
    if (_picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QPixmap pix = _scaledPicture();
    QStyle* style = QWidget::style();
    if (!isEnabled()) {
        QStyleOption opt;
        opt.initFrom(this);
        pix = style->generatedIconPixmap(QIcon::Disabled, pix, &opt);
    }
    style->drawItemPixmap(&painter, _pictureRect(), QStyle::visualAlignment(layoutDirection(), alignment()), pix);
}
