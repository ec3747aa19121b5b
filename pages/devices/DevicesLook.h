#pragma once

// Looks shared by the MISC and LOGO pages: the orange group frame with its
// title centred on top, the duration list, and the page font.

#include <QFont>
#include <QString>

// Group box: 2-pixel #ef9c00 frame, radius 5, the title centred on top over a
// dark gradient.
QString DevicesGroupBoxStyle();

// Drop-down list: orange frame, light text on the page colour, items drawn on
// the page-button images, the dark scroll bar of the device list.
QString DevicesComboBoxStyle();
