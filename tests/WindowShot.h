#pragma once

// Pictures of the program's window for people to look at, kept with the
// test artefacts.

#include "PicVideoCell.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace shots {

// The window's own drawing with the picture of each visible canvas cell laid
// over it, as the window composes them (QWidget::grab leaves those out).
inline QImage composed(QWidget* window)
{
    QImage img = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&img);
    for (PicVideoCell* cell : window->findChildren<PicVideoCell*>()) {
        if (!cell->isVisible())
            continue;
        const QRect shown = cell->visibleRegion().boundingRect();
        if (!shown.isEmpty())
            painter.drawImage(cell->mapTo(window, shown.topLeft()), cell->grabFramebuffer(), shown);
    }
    return img;
}

// The window as the X server shows it; its own drawing where the server
// cannot read it back.
inline QImage onScreen(QWidget* window)
{
    QImage shot;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(window->winId()).toImage();
    if (shot.isNull() || shot.size() != window->size())
        shot = window->grab().toImage();
    return shot;
}

// Saves `shot` as `fileName` among the test artefacts and says where; false
// (with a warning) when it cannot be written.
inline bool save(const QImage& shot, const QString& fileName)
{
    const QString file = testArtifactDir() + QLatin1Char('/') + fileName;
    if (!shot.save(file)) {
        qWarning("cannot write %s", qPrintable(file));
        return false;
    }
    qInfo("screenshot: %s", qPrintable(file));
    return true;
}

} // namespace shots
