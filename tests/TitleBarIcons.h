#pragma once

// The pictures of a title bar in a test: its labels in layout order and the
// images they show, in one pixel format so that they compare with the images
// of the program's resources.

#include "StatusIcon.h"
#include "TitleBar.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace titlebar {

// An image of the program's resources (":/res/Image/...") as the labels' images compare.
inline QImage imageOf(const QString& path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture a label shows; a null image when it shows none.
inline QImage labelImage(const QLabel* label)
{
    const auto* status = qobject_cast<const StatusIcon*>(label);
    const QPixmap pm = status ? status->shownPicture() : label->pixmap(Qt::ReturnByValue);
    return pm.isNull() ? QImage() : pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The bar's labels as it lays them out: the icon, titles 0..3, status icons 0..2.
inline QList<QLabel*> barLabels(const TitleBar* bar)
{
    QList<QLabel*> labels;
    QLayout* layout = bar->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget()))
            labels << label;
    return labels;
}

// Status icon i of the window's title bar (0 the control panel, 2 the link);
// null when there is none.
inline QLabel* statusIcon(const QWidget* window, int i)
{
    return barLabels(window->findChild<TitleBar*>()).value(1 + TitleBar::kTitleCount + i);
}

// The picture status icon i of the window's title bar shows; a null image
// when it shows none.
inline QImage statusImage(const QWidget* window, int i)
{
    const QLabel* icon = statusIcon(window, i);
    return icon ? labelImage(icon) : QImage();
}

} // namespace titlebar
