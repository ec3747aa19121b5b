#pragma once

// Rules of the input crop editor, free of widgets so each can be checked on
// its own. One axis at a time: the horizontal axis is (Hpos, Hact, HRange),
// the vertical one (Vpos, Vact, VRange), and both follow the same rules.
//
// Values are plain integers while they are compared (no 16-bit wrap), and a
// result is always a valid 16-bit field value: never below 0, never above
// 65535.

#include <QtGlobal>

namespace InputCropRules {

// A range typed by the operator is at least this large.
inline constexpr int kMinRange = 64;

// One axis of a crop window: position and size inside the range.
struct CropAxis {
    int pos = 0;
    int act = 0;
    int range = 0;
};

inline bool operator==(const CropAxis& a, const CropAxis& b)
{
    return a.pos == b.pos && a.act == b.act && a.range == b.range;
}

// A value as a 16-bit record field: 0..65535.
quint16 ToWord(qint64 value);

// Position typed: the window may not end past the range; it moves back
// (keeping its size) as far as position 0.
CropAxis EditPos(const CropAxis& axis, int value);

// Size typed: the window may not end past the range; it shrinks (keeping its
// position) as far as size 0.
CropAxis EditAct(const CropAxis& axis, int value);

// Range typed: raised to minRange, then a window that no longer fits slides
// left keeping its size, or (when it is wider than the range, or starts at 0)
// becomes the whole range.
CropAxis EditRange(const CropAxis& axis, int value, int minRange = kMinRange);

// "Reset": the whole range from position 0.
CropAxis Reset(const CropAxis& axis);

// "Match To Input": the window rescaled (single precision) from the range to
// the input's signal size, which becomes the new range; the size never
// exceeds the signal. A range of 0 gives position 0 and size 0. The minimum
// range is not applied.
CropAxis Match(const CropAxis& axis, int signal);

// "Match To Input" needs a signal to match: the input reports one and its
// size is not 0 on either axis.
bool CanMatch(bool signalPresent, int signalWidth, int signalHeight);

} // namespace InputCropRules
