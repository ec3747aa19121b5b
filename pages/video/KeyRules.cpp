/*
 * Turns the key pages' fixed rules into plain functions with no widgets involved. A quick-set
 * index becomes a filled entry copied from a constant table. A grabbed colour becomes a window
 * widened by kAutoMargin and clamped to a byte. A position field's text is sorted into accepted,
 * not a number, or out of range. No state is kept beyond the constant table and a pattern compiled
 * once, on first use.
 */
#include "KeyRules.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace KeyRules {

namespace {

// Packed form of one table row; the name stays source text, which QT_TRANSLATE_NOOP only marks for
// extraction.
struct QuickSetWindow {
    quint8 maxR, maxG, maxB, minR, minG, minB;
    const char* name;
};

// Background entries at even indexes, text entries at odd ones.
const QuickSetWindow kQuickSet[kQuickSetCount] = {
    {72, 72, 72, 0, 0, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Black BKG")},
    {72, 72, 72, 0, 0, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Black Text")},
    {255, 255, 255, 210, 210, 210, QT_TRANSLATE_NOOP("ChromaKeyDlg", "White BKG")},
    {255, 255, 255, 168, 168, 168, QT_TRANSLATE_NOOP("ChromaKeyDlg", "White Text")},
    {255, 64, 64, 192, 0, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Red BKG")},
    {255, 72, 72, 128, 0, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Red Text")},
    {64, 255, 64, 0, 192, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Green BKG")},
    {72, 255, 72, 0, 128, 0, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Green Text")},
    {64, 64, 255, 0, 0, 192, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Blue BKG")},
    {72, 72, 255, 0, 0, 128, QT_TRANSLATE_NOOP("ChromaKeyDlg", "Blue Text")},
};

// The margin is applied in int and clamped, so below(10) gives 0 and above(250) gives 255 instead
// of wrapping.
quint8 below(quint8 v) { return quint8(std::max(int(v) - kAutoMargin, 0)); }
quint8 above(quint8 v) { return quint8(std::min(int(v) + kAutoMargin, 255)); }

} // namespace

QuickSetData QuickSetEntry(int k)
{
    QuickSetData entry;
    if (k < 0 || k >= kQuickSetCount)
        return entry;
    const QuickSetWindow& w = kQuickSet[k];
    entry.B_MaxR = w.maxR;
    entry.B_MaxG = w.maxG;
    entry.B_MaxB = w.maxB;
    entry.B_MinR = w.minR;
    entry.B_MinG = w.minG;
    entry.B_MinB = w.minB;
    entry.Name = QString::fromLatin1(w.name);
    return entry;
}

ChromaWindow AutoWindow(quint8 r, quint8 g, quint8 b)
{
    return ChromaWindow{below(r), above(r), below(g), above(g), below(b), above(b)};
}

// Example: " 70000 " is trimmed, matches the pattern and is refused as out of range, leaving
// *value untouched; "-3" is refused the same way; "abc" sets *value to 0.
GrabCoordinate ParseGrabCoordinate(const QString& text, int* value)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch()) {
        *value = 0;
        return GrabCoordinate::NotANumber;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // A run of digits too long for 64 bits is out of range all the same.
    if (!ok || v < 0 || v > kGrabCoordinateMax)
        return GrabCoordinate::OutOfRange;
    *value = int(v);
    return GrabCoordinate::Accepted;
}

} // namespace KeyRules
