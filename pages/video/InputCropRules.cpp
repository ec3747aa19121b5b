#include "InputCropRules.h"

#include <algorithm>

namespace InputCropRules {

quint16 ToWord(qint64 value)
{
    return static_cast<quint16>(std::clamp<qint64>(value, 0, 0xFFFF));
}

namespace {

// A typed position or size, given the other one: the window may not end past
// the range, so the value gives way, as far as 0.
int fitTyped(int value, int other, int range)
{
    return qint64(value) + other > range ? std::max(0, range - other) : value;
}

} // namespace

CropAxis EditPos(const CropAxis& axis, int value)
{
    CropAxis a = axis;
    a.pos = fitTyped(value, a.act, a.range);
    return a;
}

CropAxis EditAct(const CropAxis& axis, int value)
{
    CropAxis a = axis;
    a.act = fitTyped(value, a.pos, a.range);
    return a;
}

CropAxis EditRange(const CropAxis& axis, int value, int minRange)
{
    CropAxis a = axis;
    a.range = std::max(minRange, value);
    if (qint64(a.pos) + a.act > a.range) {
        if (a.pos != 0 && a.range >= a.act) {
            a.pos = a.range - a.act;
        } else {
            a.act = a.range;
            a.pos = 0;
        }
    }
    return a;
}

CropAxis Reset(const CropAxis& axis)
{
    CropAxis a = axis;
    a.pos = 0;
    a.act = a.range;
    return a;
}

CropAxis Match(const CropAxis& axis, int signal)
{
    CropAxis a;
    a.range = signal;
    if (axis.range <= 0)
        return a; // nothing to scale from: position and size 0
    // Single precision on purpose: double truncates many sizes differently.
    const float scale = float(signal) / float(axis.range);
    a.pos = std::max(0, int(float(axis.pos) * scale));
    a.act = std::clamp(int(float(axis.act) * scale), 0, std::max(0, signal));
    return a;
}

bool CanMatch(bool signalPresent, int signalWidth, int signalHeight)
{
    return signalPresent && signalWidth > 0 && signalHeight > 0;
}

} // namespace InputCropRules
