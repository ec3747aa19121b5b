/*
 * Centres a window on a screen, either a given one or the primary screen.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint CentredWindowPos(const QRect& screenGeometry, const QSize& windowSize)
{
    // The offset is clamped at zero: a 2000-pixel-wide window on a 1920-pixel screen gives -40,
    // which becomes 0, so the window starts at the screen's left edge.
    const int dx = std::max(0, (screenGeometry.width() - windowSize.width()) / 2);
    const int dy = std::max(0, (screenGeometry.height() - windowSize.height()) / 2);
    return screenGeometry.topLeft() + QPoint(dx, dy);
}

bool PlaceOnScreen(QWidget* window, const QScreen* screen)
{
    if (!window || !screen)
        return false;
    window->move(CentredWindowPos(screen->geometry(), window->geometry().size()));
    return true;
}

bool PlaceOnPrimaryScreen(QWidget* window)
{
    return PlaceOnScreen(window, QGuiApplication::primaryScreen());
}
