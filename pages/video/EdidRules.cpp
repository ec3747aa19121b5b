#include "EdidRules.h"

#include <algorithm>
#include <cmath>

namespace EdidRules {

namespace {

// The largest size (plus its blanking) the pixel clock allows when the other
// axis, blanking included, spans `other` lines at `fps`. False when there is
// no finite limit to apply: a rate or span of 0 (an empty "FPS" field) is
// never divided by.
bool ClockLimit(float fps, qint64 other, qint64* limit)
{
    const float denominator = fps * float(other);
    if (!(denominator > 0.0f))
        return false;
    const float quotient = kPixelClockLimit / denominator;
    if (!(quotient < 2.0e9f))
        return false; // far beyond any size a field can hold
    *limit = qint64(quotient); // truncated toward zero
    return true;
}

// Corrects `size` on one axis. The standard blanking depends on the active
// size, so a corrected size is checked again with its own blanking.
qint64 LimitAxis(qint64 size, bool horizontal, int otherSize, float fps, bool advance,
                 const Blanking& fields)
{
    for (int pass = 0; pass < 4; ++pass) {
        const int h = horizontal ? int(size) : otherSize;
        const int v = horizontal ? otherSize : int(size);
        const Blanking b = CheckBlanking(h, v, advance, fields);
        const int ownBlank = horizontal ? b.h : b.v;
        const int otherBlank = horizontal ? b.v : b.h;
        qint64 limit = 0;
        if (!ClockLimit(fps, qint64(otherSize) + otherBlank, &limit))
            break;
        if (size + ownBlank <= limit)
            break;
        size = limit - ownBlank;
        if (advance)
            break; // the blanking does not follow the size
    }
    return size;
}

} // namespace

Blanking StandardBlanking(int hact, int vact)
{
    if (hact == 3840)
        return vact == 2160 ? Blanking{560, 90} : Blanking{200, 20};
    if (hact == 1920 && vact == 1080)
        return Blanking{280, 45};
    if (hact < 1920)
        return Blanking{256, 20};
    return Blanking{200, 20};
}

Blanking CheckBlanking(int hact, int vact, bool advance, const Blanking& fields)
{
    return advance ? fields : StandardBlanking(hact, vact);
}

int FinishHact(int hact, int vact, float fps, bool advance, const Blanking& fields)
{
    const qint64 h = LimitAxis(hact, true, vact, fps, advance, fields);
    return int(std::clamp<qint64>(h, kHactMin, kHactMax));
}

int FinishVact(int hact, int vact, float fps, bool advance, const Blanking& fields)
{
    const qint64 v = LimitAxis(vact, false, hact, fps, advance, fields);
    return int(std::clamp<qint64>(v, kVactMin, kVactMax));
}

float FinishFps(int hact, int vact, float fps, bool advance, const Blanking& fields)
{
    const Blanking b = CheckBlanking(hact, vact, advance, fields);
    const qint64 total = (qint64(hact) + b.h) * (qint64(vact) + b.v);
    float f = std::isfinite(fps) ? std::max(kFpsMin, fps) : kFpsMin;
    if (total > 0)
        f = std::min(f, kPixelClockLimit / float(total));
    return std::min(kFpsMax, f);
}

int FinishHblank(int value)
{
    return std::clamp(value, kHblankMin, kHblankMax);
}

int FinishVblank(int value)
{
    return std::clamp(value, kVblankMin, kVblankMax);
}

int ReadInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

float ReadFps(const QString& text)
{
    bool ok = false;
    const float f = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(f) ? f : 0.0f;
}

QString FpsText(float fps)
{
    return QString::number(double(fps), 'g', 6);
}

float FpsFromWord(quint16 fps100)
{
    return float(fps100) / 100.0f;
}

quint16 FpsToWord(float fps)
{
    const float hundredths = fps * 100.0f;
    if (!(hundredths > 0.0f))
        return 0;
    if (hundredths >= 65535.0f)
        return 0xFFFF;
    return quint16(hundredths); // truncated toward zero
}

} // namespace EdidRules
