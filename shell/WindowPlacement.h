#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Top-left corner that centres a window of windowSize on a screen occupying
// screenGeometry (in virtual-desktop coordinates). A window larger than the
// screen is kept from sliding above or left of it, so its frame stays reachable.
QPoint CentredWindowPos(const QRect& screenGeometry, const QSize& windowSize);

// Moves window to the centre of screen. Returns false, leaving the window
// where it is, when there is no screen (a display server without outputs).
bool PlaceOnScreen(QWidget* window, const QScreen* screen);

// PlaceOnScreen with the primary screen.
bool PlaceOnPrimaryScreen(QWidget* window);
