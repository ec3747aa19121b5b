#pragma once

// The fixed numbers of the key pages, kept free of widgets so that each rule
// can be checked on its own: the ten quick-set windows of the chroma key, the
// window "Auto" opens around a grabbed colour, and what a pixel-grab position
// field accepts.

#include <QString>
#include <QtGlobal>

// One quick-set entry of the chroma key: its window and its (translated) name.
struct QuickSetData {
    quint8 B_MaxR = 0;
    quint8 B_MaxG = 0;
    quint8 B_MaxB = 0;
    quint8 B_MinR = 0;
    quint8 B_MinG = 0;
    quint8 B_MinB = 0;
    QString Name;
};

namespace KeyRules {

inline constexpr int kQuickSetCount = 10;

// Quick-set entry k (0..9) with its name untranslated (the source text of the
// "ChromaKeyDlg" context); an index outside 0..9 gives an all-zero entry with
// an empty name.
QuickSetData QuickSetEntry(int k);

// The chroma window "Auto" makes around a grabbed colour: 16 below and above
// each component, kept inside 0..255.
inline constexpr int kAutoMargin = 16;
struct ChromaWindow {
    quint8 minR, maxR, minG, maxG, minB, maxB;
};
ChromaWindow AutoWindow(quint8 r, quint8 g, quint8 b);

// A pixel-grab position travels as a 16-bit word.
inline constexpr int kGrabCoordinateMax = 65535;

// What a position field holds: a number in 0..65535 (value set), text that is
// no number at all (counts as 0, value set to 0), or a number outside the word
// (refused; value untouched). Blanks around the text are ignored.
enum class GrabCoordinate { Accepted, NotANumber, OutOfRange };
GrabCoordinate ParseGrabCoordinate(const QString& text, int* value);

} // namespace KeyRules
