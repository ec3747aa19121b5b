#pragma once

// The rules of the logo position editor, kept free of widgets so that each can
// be checked on its own: reading a field, correcting a finished edit against
// the output the logo is cut from, and the size of that output.
//
// Rectangles are QRects (x, y, width, height); the bound starts at (0, 0).

#include "MachineData.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace LogoGeometry {

// The four fields of the editor.
enum Field { kHpos, kVpos, kHact, kVact };

// Largest value a logo field holds (the record keeps 16 bits).
inline constexpr int kFieldMax = 65535;

// A field's text as a number: a decimal integer, 0 when it is not one, and
// never below 0 or above kFieldMax.
int FieldValue(const QString& text);

// The rectangle after `field` was set to `value`: the other three values come
// from `current`; a rectangle reaching past the far edge of `bound` is pulled
// back to end on it. Nothing goes below 0.
QRect ApplyEdit(Field field, int value, const QRect& current, const QRect& bound);

// `rc` pulled inside `bound` as finishing each field in turn would (Hpos,
// Vpos, Hact, Vact): a logo keeps its size and moves back from the far edge
// while it fits; one larger than the output starts at 0 and is cut at the
// edge. Used when the output changes size under a logo and on "Save", so that
// no logo reaches past the output.
QRect PullInside(const QRect& rc, const QRect& bound);

// The size of the output logos are cut from: the program output size of the
// record (CalcRestrictRc). A record whose output has no usable size (an empty
// row of the resolution table, a 0 x 0 custom timing) gives the default device
// size (1920 x 1080, the first standard mode's) instead, so the editor is never
// bound to nothing.
QSize LogoBound(MachineData& data);

} // namespace LogoGeometry
