#include "OutputTiming.h"

#include "GlobalFunc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace OutputTiming {

namespace {

// Steps of the blanking search: back porches 6, 22, 38, ... (256 candidates).
constexpr int kSearchSteps = 256;
constexpr int kSearchFirstPorch = 6;
constexpr int kSearchPorchStep = 16;
// The horizontal back porch of a candidate is the vertical one plus this.
constexpr int kSearchHbpOffset = 122;

// Syncs of the default blanking, which the blanking search keeps.
constexpr int kDefaultHsync = 16;
constexpr int kDefaultVsync = 6;

// A divisor the pixel-clock limits can use: a zero (or negative, or not a
// number) frame rate or total gives none, and the limit is left out.
bool usableDivisor(float d)
{
    return std::isfinite(d) && d > 0.0f;
}

float rateOf(float fps)
{
    return std::isfinite(fps) ? fps : 0.0f;
}

struct Blanking {
    int htotal, hsync, hbp, vtotal, vsync, vbp;
};

Blanking defaultBlanking(int hact, int vact)
{
    int ht = 0, hs = 0, hb = 0, vt = 0, vs = 0, vb = 0;
    adjustNomalResilution(hact, vact, ht, hs, hb, vt, vs, vb);
    return Blanking{ht, hs, hb, vt, vs, vb};
}

// Widens the blanking until the pixel clock of width x height at fps exceeds
// the minimum; without such a step the last candidate is taken.
Blanking searchBlanking(int width, int height, float fps)
{
    Blanking b{};
    for (int n = 1; n <= kSearchSteps; ++n) {
        const int c = kSearchFirstPorch + kSearchPorchStep * (n - 1);
        b.vsync = kDefaultVsync;
        b.vbp = c;
        b.vtotal = height + kDefaultVsync + c + 6;
        b.hsync = kDefaultHsync;
        b.hbp = c + kSearchHbpOffset;
        b.htotal = width + kDefaultHsync + b.hbp + 64;
        const float clock = float(qint64(b.htotal) * qint64(b.vtotal)) * fps;
        if (clock > kPixelClockMin)
            break;
    }
    return b;
}

void putBlanking(Fields& f, const Blanking& b)
{
    f.htotal = b.htotal;
    f.hsync = b.hsync;
    f.hbp = b.hbp;
    f.vtotal = b.vtotal;
    f.vsync = b.vsync;
    f.vbp = b.vbp;
}

constexpr unsigned kAllBlanking = FieldHtotal | FieldHsync | FieldHbp | FieldVtotal | FieldVsync | FieldVbp;

// A correction that leaves every field as it stands.
Correction refused(const Fields& in)
{
    Correction r{in, 0, true};
    r.noRoomAtClock = true;
    return r;
}

// min(value, trunc(Pmax / (fps x other total))), the limit left out when it
// would divide by zero.
int clockCap(int value, float fps, int otherTotal, bool& limited)
{
    const float denom = rateOf(fps) * float(otherTotal);
    if (!usableDivisor(denom)) {
        limited = false;
        return value;
    }
    return std::min(value, TruncToInt(kPixelClockMax / denom));
}

Correction correctHact(const Fields& in, bool advance)
{
    Correction r{in, FieldHact, true};
    Fields& out = r.fields;
    int h = std::clamp(in.hact, kHactMin, kHactMax);
    const float fps = rateOf(in.fps);

    if (advance) {
        // The totals decide the active size, kept inside its range: a total
        // wider than the widest active size leaves a wider blanking. A total
        // the clock cut shrinks the active size with it; one that cannot hold
        // the narrowest active size with its sync and back porch is refused.
        const int need = h + in.hsync + in.hbp + 16;
        const int ht = clockCap(std::max(in.htotal, need), in.fps, in.vtotal, r.clockLimited);
        if (ht < kHactMin + in.hsync + in.hbp + 16)
            return refused(in);
        const int act = ht - in.hsync - in.hbp - 64;
        out.htotal = ClearLow3(ht);
        out.hsync = ClearLow3(in.hsync);
        out.hbp = ClearLow3(in.hbp);
        out.hact = ClearLow3(std::clamp(act, kHactMin, kHactMax));
        r.rewritten |= FieldHtotal | FieldHsync | FieldHbp;
        return r;
    }

    // Default blanking, then the pixel-clock window.
    Blanking b = defaultBlanking(h, in.vact);
    const float denom = float(b.vtotal) * fps;
    if (usableDivisor(denom)) {
        const int hmax = TruncToInt(kPixelClockMax / denom);
        const int hmin = TruncToInt(kPixelClockMin / denom);
        if (b.htotal > hmax) {
            // The clock leaves less than the narrowest active size: refused.
            const int reduced = hmax - 64 - b.hsync - b.hbp;
            if (reduced < kHactMin)
                return refused(in);
            b.htotal = hmax;
            h = reduced;
        }
        if (b.htotal < hmin)
            b = searchBlanking(h, in.vact, fps);
    } else {
        r.clockLimited = false;
    }
    putBlanking(out, b);
    out.hact = ClearLow3(h);
    r.rewritten |= kAllBlanking;
    return r;
}

Correction correctVact(const Fields& in, bool advance)
{
    Correction r{in, FieldVact, true};
    Fields& out = r.fields;
    int v = std::clamp(in.vact, kVactMin, kVactMax);
    const float fps = rateOf(in.fps);

    if (advance) {
        // As for the width: the active height kept inside its range.
        const int need = v + in.vsync + in.vbp + 4;
        const int vt = clockCap(std::max(in.vtotal, need), in.fps, in.htotal, r.clockLimited);
        if (vt < kVactMin + in.vsync + in.vbp + 4)
            return refused(in);
        out.vtotal = vt;
        out.vsync = in.vsync;
        out.vbp = in.vbp;
        out.vact = std::clamp(vt - in.vsync - in.vbp - 6, kVactMin, kVactMax);
        r.rewritten |= FieldVtotal | FieldVsync | FieldVbp;
        return r;
    }

    Blanking b = defaultBlanking(in.hact, v);
    const float denom = float(b.htotal) * fps;
    if (usableDivisor(denom)) {
        const int vmax = TruncToInt(kPixelClockMax / denom);
        const int vmin = TruncToInt(kPixelClockMin / denom);
        if (b.vtotal > vmax) {
            const int reduced = vmax - 6 - b.vsync - b.vbp;
            if (reduced < kVactMin)
                return refused(in);
            b.vtotal = vmax;
            v = reduced;
        }
        if (b.vtotal < vmin)
            b = searchBlanking(in.hact, v, fps);
    } else {
        r.clockLimited = false;
    }
    putBlanking(out, b);
    out.vact = v;
    r.rewritten |= kAllBlanking;
    return r;
}

Correction correctFps(const Fields& in, bool advance)
{
    Correction r{in, FieldFps, true};
    qint64 total = 0;
    if (advance) {
        total = qint64(in.htotal) * qint64(in.vtotal);
    } else {
        const Blanking b = defaultBlanking(in.hact, in.vact);
        total = qint64(b.htotal) * qint64(b.vtotal);
    }
    float f100 = std::max(kFps100Min, rateOf(in.fps) * 100.0f);
    f100 = std::min(f100, kFps100Max);
    if (total > 0)
        f100 = std::min(f100, kPixelClockMax / float(total) * 100.0f);
    else
        r.clockLimited = false;
    r.fields.fps = f100 / 100.0f;
    return r;
}

} // namespace

Correction Correct(Field edited, const Fields& in, bool advance)
{
    Correction r{in, edited, true};
    Fields& out = r.fields;
    switch (edited) {
    case FieldHact:
        return correctHact(in, advance);
    case FieldVact:
        return correctVact(in, advance);
    case FieldFps:
        return correctFps(in, advance);
    case FieldHtotal:
        out.htotal = ClearLow3(
            clockCap(std::max(in.htotal, in.hact + in.hsync + in.hbp + 16), in.fps, in.vtotal, r.clockLimited));
        break;
    case FieldVtotal:
        out.vtotal = clockCap(std::max(in.vtotal, in.vact + in.vsync + in.vbp + 4), in.fps, in.htotal, r.clockLimited);
        break;
    case FieldHsync:
        out.hsync = ClearLow3(std::max(std::min({in.hsync, in.htotal - 16 - in.hact - in.hbp, 128}), 8));
        break;
    case FieldVsync:
        out.vsync = std::max(std::min({in.vsync, in.vtotal - 4 - in.vact - in.vbp, 128}), 4);
        break;
    case FieldHbp: {
        const int x = std::min({in.hbp, in.htotal - 16 - in.hsync - in.hact, 512});
        out.hbp = x < 20 ? 16 : ClearLow3(x);
        break;
    }
    case FieldVbp:
        out.vbp = std::max(std::min({in.vbp, in.vtotal - 4 - in.vsync - in.vact, 512}), 4);
        break;
    default:
        r.rewritten = 0;
        break;
    }
    return r;
}

int ClearLow3(int value)
{
    return value & 0xFFF8;
}

int TruncToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exactly representable; every float below it fits in an int.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return int(value);
}

quint16 StoredFps(float fps)
{
    // Kept in a float on purpose: the product must be rounded to single
    // precision before it is truncated.
    const float hundredths = fps * 100.0f;
    return quint16(quint32(TruncToInt(hundredths)) & 0xFFFFu);
}

QString FpsText(quint16 storedFps)
{
    return EdidRules::FpsText(EdidRules::FpsFromWord(storedFps));
}

QString CorrectedFpsText(float fps)
{
    return QString::number(double(fps), 'f', 2);
}

int ModeButtonOf(quint32 resoId)
{
    if (resoId <= 13)
        return int(resoId);
    if (resoId == 14 || resoId == kCustomResoId)
        return 14;
    return -1;
}

} // namespace OutputTiming
