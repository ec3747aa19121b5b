/*
 * Implements the widget-free arithmetic behind the layers page: the canvas zoom ratio steps,
 * restacking layers by priority with "Top" and "Bottom", fitting a layer window into the output,
 * and copying windows and zoom windows between the record and plain structs. The field edits first
 * parse text with ParseNumber and then clamp the value against the output size. The zoom axis
 * edits hand position and range to InputCropRules and apply the larger minimum kMinZoomSize. An
 * edit that cannot give a usable value returns an empty optional, and the caller then leaves the
 * record as it is.
 */
#include "LayerRules.h"

#include <algorithm>

namespace LayerRules {

namespace {

// Largest value a quint16 record field can hold; LayerPosEdit and LayerSizeEdit refuse anything
// above it.
constexpr int kMaxWord = 0xFFFF;

// Fits one axis of a window into [0, size).
void fitAxis(int& pos, int& len, int size)
{
    // A window that already ends at or before size is kept. Example with size 1920: pos 1800 and
    // len 400 give d = 1520, so pos becomes 1520; len 2000 gives a negative d, so the window
    // becomes 0..1920.
    if (pos + len <= size)
        return;
    const int d = size - len;
    if (d < 0) {
        len = size;
        pos = 0;
    } else {
        pos = d;
    }
}

// A scaled value truncated toward zero, kept at or below `limit` so that the
// conversion never overflows.
int truncatedAtMost(float value, int limit)
{
    // Written as a negated comparison so that NaN also returns limit instead of reaching an
    // undefined int conversion; zero and negative values give 0.
    if (!(value < float(limit)))
        return limit;
    return value <= 0.0f ? 0 : int(value);
}

} // namespace

double ZoomInRatio(double ratio)
{
    // Example: 1.0 steps to 0.5, and 0.5 steps to 0.0, which wraps to kZoomInWrapRatio.
    const double r = ratio - kRatioStep;
    return r <= 0.0 ? kZoomInWrapRatio : r;
}

double ZoomOutRatio(double ratio)
{
    // Example: 24.8 + 0.5 is capped at 25.0.
    return std::min(ratio + kRatioStep, kMaxRatio);
}

QVector<int> RestackOrder(const Priorities& priorities)
{
    QVector<int> order;
    // Walks the priorities from bottom to top and takes the first layer holding each one. Example
    // {2,0,0,1}: k=0 gives layer 1, k=1 gives layer 3, k=2 gives layer 0, and nothing holds 3, so
    // the order is [1,3,0] and layer 2 is left out.
    for (quint32 k = 0; k < 4; ++k) {
        for (int l = 0; l < 4; ++l) {
            if (priorities[std::size_t(l)] == k) {
                order << l;
                break;
            }
        }
    }
    return order;
}

bool RaiseToTop(Priorities& priorities, int l)
{
    if (l < 0 || l > 3)
        return false;
    const quint32 p = priorities[std::size_t(l)];
    if (p == 3)
        return false;
    // Only the layers above p step down, which closes the gap l leaves. Example {0,1,2,3} with
    // l=1: layers 2 and 3 become 1 and 2, giving {0,3,1,2}, which is still a permutation.
    for (int j = 0; j < 4; ++j)
        if (j != l && priorities[std::size_t(j)] > p)
            --priorities[std::size_t(j)];
    priorities[std::size_t(l)] = 3;
    return true;
}

bool LowerToBottom(Priorities& priorities, int l)
{
    if (l < 0 || l > 3)
        return false;
    const quint32 p = priorities[std::size_t(l)];
    if (p == 0)
        return false;
    // Mirror of RaiseToTop. Example {0,1,2,3} with l=2: layers 0 and 1 become 1 and 2, giving
    // {1,2,0,3}.
    for (int j = 0; j < 4; ++j)
        if (j != l && priorities[std::size_t(j)] < p)
            ++priorities[std::size_t(j)];
    priorities[std::size_t(l)] = 0;
    return true;
}

Window FitIntoOutput(Window win, int W, int H)
{
    if (W <= 0 || H <= 0)
        return win;
    // Each axis is fitted on its own, so a window can move on one axis and shrink on the other.
    fitAxis(win.x, win.w, W);
    fitAxis(win.y, win.h, H);
    return win;
}

Window LogoFit(const MosaicLayerData& L, const LogoData* logo, int W, int H)
{
    Window win = WindowOf(L);
    // A logo replaces only the size; the layer's position is kept and then fitted with that size.
    if (logo) {
        win.w = logo->W_Hact;
        win.h = logo->W_Vact;
    }
    return FitIntoOutput(win, W, H);
}

Window WindowOf(const MosaicLayerData& L)
{
    return {L.W_LayerHs, L.W_LayerVs, L.W_LayerHact, L.W_LayerVact};
}

void StoreWindow(MosaicLayerData& L, const Window& win)
{
    // Each value is narrowed to quint16, so a value outside 0..65535 is reduced modulo 65536 by
    // the conversion.
    L.W_LayerHs = quint16(win.x);
    L.W_LayerVs = quint16(win.y);
    L.W_LayerHact = quint16(win.w);
    L.W_LayerVact = quint16(win.h);
}

ZoomWindow ZoomOf(const MosaicLayerData& L)
{
    return {L.W_ZoomHs, L.W_ZoomVs, L.W_ZoomHact, L.W_ZoomVact, L.W_ZoomHrange, L.W_ZoomVrange};
}

void StoreZoom(MosaicLayerData& L, const ZoomWindow& z)
{
    L.W_ZoomHs = quint16(z.hs);
    L.W_ZoomVs = quint16(z.vs);
    L.W_ZoomHact = quint16(z.hact);
    L.W_ZoomVact = quint16(z.vact);
    L.W_ZoomHrange = quint16(z.hrange);
    L.W_ZoomVrange = quint16(z.vrange);
}

std::optional<int> ParseNumber(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are accepted; a value that does not fit an int fails with ok false.
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<int> LayerPosEdit(const QString& text, int size, int outputSize)
{
    const std::optional<int> v = ParseNumber(text);
    if (!v || *v < 0 || *v > kMaxWord)
        return std::nullopt;
    // Example: text "1800" with size 400 on an output of 1920 gives 2200 > 1920, so the result is
    // 1520; with size 2000 it is 0.
    if (outputSize <= 0 || *v + size <= outputSize)
        return *v;
    return std::max(0, outputSize - size);
}

std::optional<int> LayerSizeEdit(const QString& text, int pos, int outputSize)
{
    const std::optional<int> v = ParseNumber(text);
    if (!v || *v <= 0 || *v > kMaxWord)
        return std::nullopt;
    if (outputSize <= 0 || *v + pos <= outputSize)
        return *v;
    // Example: text "600" at pos 1500 on an output of 1920 is cut to 420; at pos 1920 the cut is 0
    // and the edit is refused.
    const int cut = outputSize - pos;
    if (cut <= 0)
        return std::nullopt;
    return cut;
}

ZoomAxis ZoomPosEdit(ZoomAxis axis, int v)
{
    // A negative position becomes 0 before the crop rules move it back into the range.
    return InputCropRules::EditPos(axis, std::max(v, 0));
}

std::optional<ZoomAxis> ZoomSizeEdit(ZoomAxis axis, int v)
{
    // The 256 minimum yields to the end of the range. Example: v=100 at pos 1800 in range 1920
    // becomes 256, which is then cut to 120; at pos 1920 or beyond the edit is refused.
    int s = std::max(v, kMinZoomSize);
    if (s + axis.pos > axis.range)
        s = axis.range - axis.pos;
    if (s <= 0)
        return std::nullopt;
    axis.act = s;
    return axis;
}

ZoomAxis ZoomRangeEdit(ZoomAxis axis, int v)
{
    return InputCropRules::EditRange(axis, v, kMinZoomSize);
}

std::optional<ZoomWindow> ZoomReset(const ZoomWindow& zoom)
{
    // A zero or negative range on either axis refuses the reset, and neither axis is changed.
    if (zoom.hrange <= 0 || zoom.vrange <= 0)
        return std::nullopt;
    const ZoomAxis h = InputCropRules::Reset({zoom.hs, zoom.hact, zoom.hrange});
    const ZoomAxis v = InputCropRules::Reset({zoom.vs, zoom.vact, zoom.vrange});
    return ZoomWindow{h.pos, v.pos, h.act, v.act, h.range, v.range};
}

std::optional<ZoomWindow> MatchToInput(const ZoomWindow& zoom, int sw, int sh)
{
    if (sw <= 0 || sh <= 0 || zoom.hrange <= 0 || zoom.vrange <= 0)
        return std::nullopt;
    // Example: range 1920x1080 with hs 480 and hact 960 on a 3840x2160 signal gives fx 2, so hact
    // becomes min(3840, 1920) = 1920 and hs becomes 960.
    const float fx = float(sw) / float(zoom.hrange);
    const float fy = float(sh) / float(zoom.vrange);
    ZoomWindow z;
    z.hact = truncatedAtMost(std::min(float(sw), float(zoom.hact) * fx), sw);
    z.vact = truncatedAtMost(std::min(float(sh), float(zoom.vact) * fy), sh);
    z.hs = truncatedAtMost(float(zoom.hs) * fx, sw);
    z.vs = truncatedAtMost(float(zoom.vs) * fy, sh);
    z.hrange = sw;
    z.vrange = sh;
    // A window that started past its old range stays inside the new one.
    if (z.hs + z.hact > sw)
        z.hs = sw - z.hact;
    if (z.vs + z.vact > sh)
        z.vs = sh - z.vact;
    return z;
}

} // namespace LayerRules
