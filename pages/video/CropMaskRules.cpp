#include "CropMaskRules.h"

#include "LayerRules.h"
#include "LayersLog.h"

#include <algorithm>
#include <cstdlib>

namespace CropMask {

namespace {

using i64 = long long;

// "name=5" or "name=-5": the magnitude with the sign in the text.
void logSigned(const char* name, int v)
{
    if (v < 0)
        qCDebug(lcLayers, "%s=-%d", name, -v);
    else
        qCDebug(lcLayers, "%s=%d", name, v);
}

int evenDown(int v)
{
    return v & ~1;
}

// The window the picture comes from, inside its range.
struct Source {
    i64 sx = 0, sy = 0, sw = 0, sh = 0;
    i64 srw = 0, srh = 0;
};

// The input slot showing on the layer, when it has a usable signal.
const InputPortData* signalOf(const MosaicLayerData& L, const MachineData& d, int* slotOut)
{
    const quint32 port = L.DW_LayerInputEnum & 0xFFu;
    for (int slot = 0; slot < kInputSlotCount; ++slot) {
        const InputPortData& in = d.InputPortCfg[slot];
        if (in.DW_PortType != port)
            continue;
        if (in.B_InputPortExist == 0 || in.W_SignalHact == 0 || in.W_SignalVact == 0)
            return nullptr;
        *slotOut = slot;
        return &in;
    }
    return nullptr;
}

Source sourceOf(const MosaicLayerData& L, const MachineData& d, int slot)
{
    Source s;
    if (L.B_ZoomOnOff != 0) {
        s = {L.W_ZoomHs, L.W_ZoomVs, L.W_ZoomHact, L.W_ZoomVact, L.W_ZoomHrange, L.W_ZoomVrange};
    } else if (d.InputCropCfg[slot].B_CropOnOff != 0) {
        const InputCropData& c = d.InputCropCfg[slot];
        s = {c.W_CropHs, c.W_CropVs, c.W_CropHact, c.W_CropVact, c.W_CropHorg, c.W_CropVorg};
    } else {
        s = {0, 0, L.W_LayerHact, L.W_LayerVact, L.W_LayerHact, L.W_LayerVact};
    }
    return s;
}

void store(MosaicLayerData& L, i64 x, i64 y, i64 w, i64 h, i64 zx, i64 zy, i64 zw, i64 zh, i64 rw, i64 rh)
{
    LayerRules::StoreWindow(L, {int(x), int(y), int(w), int(h)});
    L.B_ZoomOnOff = 1;
    LayerRules::StoreZoom(L, {int(zx), int(zy), int(zw), int(zh), int(rw), int(rh)});
}

// One axis of a starting point: the window on the output, its zoom window
// in the source, and the smallest size a crop leaves.
struct Axis {
    int pos = 0;
    int act = 0;
    bool zoomOn = false;
    int zoomPos = 0;
    int zoomAct = 0;
    int zoomRange = 0;
    int minAct = 0;
};

Axis horizontalOf(const LayerCropBackup& e)
{
    return {e.W_Hs, e.W_Hact, e.B_ZoomOnOff != 0, e.W_ZoomHs, e.W_ZoomHact, e.W_ZoomHrange, kMinCropWidth};
}

Axis verticalOf(const LayerCropBackup& e)
{
    return {e.W_Vs, e.W_Vact, e.B_ZoomOnOff != 0, e.W_ZoomVs, e.W_ZoomVact, e.W_ZoomVrange, kMinCropHeight};
}

// Lowest margin of the start (left or top): the start can go back neither
// past the output's edge nor further than the source has hidden picture
// before it, in output pixels at the layer's scale (*hiddenOut, when there
// is a zoom window to measure it in).
int minStart(const Axis& a, int size, int* hiddenOut = nullptr)
{
    if (size <= 0 || !a.zoomOn || a.zoomPos == 0 || a.zoomAct == 0)
        return 0;
    const int hidden = int((i64(a.act) * a.zoomPos / a.zoomAct) % 65536);
    if (hiddenOut)
        *hiddenOut = hidden;
    return -std::min(hidden, a.pos);
}

// Highest margin of the start: a crop keeps the smallest size, less what the
// end (right or bottom) has cropped already.
int maxStart(const Axis& a, int endMargin, int size)
{
    if (size <= 0 || a.act < a.minAct)
        return 0;
    if (endMargin < 0) {
        const int cropped = -endMargin;
        return cropped + a.minAct < a.act ? a.act - a.minAct - cropped : 0;
    }
    return a.act - a.minAct;
}

// Lowest margin of the end: as far in as the smallest size allows, less what
// the start has cropped already.
int minEnd(const Axis& a, int startMargin, int size)
{
    if (size <= 0 || a.act < a.minAct)
        return 0;
    if (startMargin > 0)
        return startMargin + a.minAct < a.act ? -(a.act - a.minAct - startMargin) : 0;
    return a.minAct - a.act;
}

// Highest margin of the end: the source's hidden picture after the window,
// at the layer's scale, as far as the output has room.
int maxEnd(const Axis& a, int size)
{
    if (size <= 0 || !a.zoomOn || a.zoomAct == 0 || a.zoomPos + a.zoomAct >= a.zoomRange || a.pos + a.act >= size)
        return 0;
    const int hidden = int((i64(a.zoomRange) * a.act / a.zoomAct - a.act) % 65536);
    return std::min(hidden, size - (a.pos + a.act));
}

// A cut of the whole size or more on one side is dropped when both cuts
// together leave nothing.
void dropWholeCuts(i64& before, i64& after, i64 whole)
{
    if (before + after <= whole)
        return;
    if (before > whole)
        before = 0;
    if (after > whole)
        after = 0;
}

// A start that lies past the end of the room, or lets the size run past it,
// moves back so that the size ends at the end.
i64 keepInside(i64 pos, i64 size, i64 room)
{
    return pos > room || pos + size > room ? room - size : pos;
}

int crop(MosaicLayerData& L, const Source& s, i64 dl, i64 dt, i64 dr, i64 db, i64 W, i64 H)
{
    const i64 x = L.W_LayerHs, y = L.W_LayerVs, w = L.W_LayerHact, h = L.W_LayerVact;
    if (((dl != 0 || dr != 0) && w <= kMinCropWidth) || ((dt != 0 || db != 0) && h <= kMinCropHeight))
        return kRefused;
    dropWholeCuts(dl, dr, w);
    dropWholeCuts(dt, db, h);
    i64 nw = dl + dr >= w ? kMinCropWidth : std::max<i64>(w - dl - dr, kMinCropWidth);
    i64 nh = dt + db >= h ? kMinCropHeight : std::max<i64>(h - dt - db, kMinCropHeight);
    nw = std::min(nw, W);
    nh = std::min(nh, H);
    const i64 nx = keepInside(x + dl, nw, W);
    const i64 ny = keepInside(y + dt, nh, H);
    const i64 zx = s.sx + std::llabs(nx - x) * s.sw / w;
    const i64 zy = s.sy + std::llabs(ny - y) * s.sh / h;
    const i64 zw = s.sw * nw / w;
    const i64 zh = s.sh * nh / h;
    if (zw <= 0 || zh <= 0)
        return kRefused;
    store(L, nx, ny, nw, nh, zx, zy, zw, zh, s.srw, s.srh);
    return kChanged;
}

int widen(MosaicLayerData& L, const Source& s, i64 dl, i64 dt, i64 dr, i64 db, i64 W, i64 H)
{
    const i64 x = L.W_LayerHs, y = L.W_LayerVs, w = L.W_LayerHact, h = L.W_LayerVact;
    if ((dr != 0 && w >= W) || (db != 0 && h >= H) || (dl != 0 && x == 0) || (dt != 0 && y == 0))
        return kRefused;
    if (s.sw == 0 || s.sh == 0 || s.srw == 0 || s.srh == 0)
        return kRefused;
    i64 er = x + w < W ? dr : 0;
    i64 eb = y + h < H ? db : 0;
    if (s.sh >= s.srh && s.sw >= s.srw)
        return kRefused; // the whole source is already shown
    if (x + w + er >= W)
        er = std::max<i64>(0, W - (x + w));
    if (y + h + eb >= H)
        eb = std::max<i64>(0, H - (y + h));

    // The window that would show the whole source at the present scale.
    const i64 fullW = (s.srw * w / s.sw) % 65536;
    const i64 fullH = (s.srh * h / s.sh) % 65536;
    const i64 hl = fullW * s.sx / s.srw;
    const i64 ht = fullH * s.sy / s.srh;
    i64 px = x > hl ? x - hl : 0;
    i64 py = y > ht ? y - ht : 0;
    const i64 cw = std::min(fullW, W);
    const i64 ch = std::min(fullH, H);
    if (px > W)
        px = 0;
    if (py > H)
        py = 0;
    if (px + cw > W)
        px = W - cw;
    if (py + ch > H)
        py = H - ch;

    // Only steps the source has picture for.
    if (s.srw <= s.sw)
        dl = er = 0;
    if (s.sx == 0)
        dl = 0;
    if (s.srw <= s.sw + s.sx)
        er = 0;
    if (s.srh <= s.sh)
        dt = eb = 0;
    if (s.sy == 0)
        dt = 0;
    if (s.srh <= s.sh + s.sy)
        eb = 0;

    const i64 nw = std::min(w + dl + er, W);
    const i64 nh = std::min(h + dt + eb, H);
    const i64 nx = keepInside(x <= dl ? 0 : x - dl, nw, W);
    const i64 ny = keepInside(y <= dt ? 0 : y - dt, nh, H);

    i64 nsx = std::max<i64>(0, s.sx - std::llabs(x - nx) * s.sw / w);
    i64 nsy = std::max<i64>(0, s.sy - std::llabs(y - ny) * s.sh / h);
    const i64 nsw = std::min(nw * s.sw / w, s.srw);
    const i64 nsh = std::min(nh * s.sh / h, s.srh);
    nsx = keepInside(nsx, nsw, s.srw);
    if (nsy + nsh > s.srh)
        nsy = s.srh - nsh;

    // Kept inside the whole-source window.
    const i64 fx = std::max(nx, px);
    const i64 fy = std::max(ny, py);
    i64 fw = std::min(nw, cw);
    i64 fh = std::min(nh, ch);
    if (fx + fw > px + cw)
        fw = px + cw - fx;
    if (fy + fh > py + ch)
        fh = py + ch - fy;
    fw = std::min(fw, cw);
    fh = std::min(fh, ch);

    qCDebug(lcLayers, "B_ParamErr=%d,hs=%lld,ha=%lld,Vs=%lld,Va=%lld", 0, fx, fw, fy, fh);
    qCDebug(lcLayers, "W_TempZoomHs=%lld,W_TempZoomVs=%lld,W_TempZoomHa=%lld,W_TempZoomVa=%lld,"
                      "W_TempZoomHorg=%lld,W_TempZoomVorg=%lld",
            nsx, nsy, nsw, nsh, s.srw, s.srh);
    if (fw <= 0 || fh <= 0 || nsw <= 0 || nsh <= 0 || nsx < 0 || nsy < 0)
        return kRefused;
    store(L, fx, fy, fw, fh, nsx, nsy, nsw, nsh, s.srw, s.srh);
    return kChanged;
}

} // namespace

int Margins::of(int side) const
{
    switch (side) {
    case kLeft: return left;
    case kRight: return right;
    case kTop: return top;
    case kBottom: return bottom;
    default: return 0;
    }
}

void Margins::set(int side, int value)
{
    switch (side) {
    case kLeft: left = value; break;
    case kRight: right = value; break;
    case kTop: top = value; break;
    case kBottom: bottom = value; break;
    default: break;
    }
}

LayerCropBackup BackupOf(const MosaicLayerData& L)
{
    LayerCropBackup e;
    e.B_ZoomOnOff = L.B_ZoomOnOff;
    e.W_ZoomHs = L.W_ZoomHs;
    e.W_ZoomVs = L.W_ZoomVs;
    e.W_ZoomHact = L.W_ZoomHact;
    e.W_ZoomVact = L.W_ZoomVact;
    e.W_ZoomHrange = L.W_ZoomHrange;
    e.W_ZoomVrange = L.W_ZoomVrange;
    e.B_Valid = L.B_LayerOnOff;
    e.W_Hs = L.W_LayerHs;
    e.W_Vs = L.W_LayerVs;
    e.W_Hact = L.W_LayerHact;
    e.W_Vact = L.W_LayerVact;
    return e;
}

Margins MarginAction(LayerCropBackup& entry, const MosaicLayerData& L)
{
    Margins m;
    if (entry.B_Valid == 0) {
        if (L.B_LayerOnOff == 1)
            entry = BackupOf(L);
        return m;
    }
    if (L.B_LayerOnOff == 0)
        return m;
    m.left = int(L.W_LayerHs) - int(entry.W_Hs);
    m.top = int(L.W_LayerVs) - int(entry.W_Vs);
    m.right = (int(L.W_LayerHs) + int(L.W_LayerHact)) - (int(entry.W_Hs) + int(entry.W_Hact));
    m.bottom = (int(L.W_LayerVs) + int(L.W_LayerVact)) - (int(entry.W_Vs) + int(entry.W_Vact));
    logSigned("left", m.left);
    logSigned("top", m.top);
    logSigned("right", m.right);
    logSigned("bottom", m.bottom);
    return m;
}

bool RestoreFromBackup(const LayerCropBackup& entry, MosaicLayerData& L)
{
    if (entry.B_Valid == 0)
        return false;
    L.B_LayerOnOff = entry.B_Valid;
    LayerRules::StoreWindow(L, {entry.W_Hs, entry.W_Vs, entry.W_Hact, entry.W_Vact});
    // Back to the zoom the layer had at its starting point, on or off.
    L.B_ZoomOnOff = entry.B_ZoomOnOff;
    LayerRules::StoreZoom(L, {entry.W_ZoomHs, entry.W_ZoomVs, entry.W_ZoomHact, entry.W_ZoomVact,
                              entry.W_ZoomHrange, entry.W_ZoomVrange});
    return true;
}

int MinLayerCropHs(const LayerCropBackup& e, int W)
{
    int hidden = -1; // set only when the source has hidden picture to give
    const int v = minStart(horizontalOf(e), W, &hidden);
    if (hidden >= 0)
        qCDebug(lcLayers, "BackupHs=%d,W_Temp=%d", int(e.W_Hs), hidden);
    return v;
}

int MaxLayerCropHs(const LayerCropBackup& e, const Margins& m, int W)
{
    return evenDown(maxStart(horizontalOf(e), m.right, W));
}

int MinLayerCropHa(const LayerCropBackup& e, const Margins& m, int W)
{
    return minEnd(horizontalOf(e), m.left, W);
}

int MaxLayerCropHa(const LayerCropBackup& e, int W)
{
    return evenDown(maxEnd(horizontalOf(e), W));
}

int MinLayerCropVs(const LayerCropBackup& e, int H)
{
    return minStart(verticalOf(e), H);
}

int MaxLayerCropVs(const LayerCropBackup& e, const Margins& m, int H)
{
    return maxStart(verticalOf(e), m.bottom, H);
}

int MinLayerCropVa(const LayerCropBackup& e, const Margins& m, int H)
{
    return minEnd(verticalOf(e), m.top, H);
}

int MaxLayerCropVa(const LayerCropBackup& e, int H)
{
    return maxEnd(verticalOf(e), H);
}

Limits LimitsOf(int side, const LayerCropBackup& e, const Margins& m, int W, int H)
{
    switch (side) {
    case kLeft: return {MinLayerCropHs(e, W), MaxLayerCropHs(e, m, W)};
    case kRight: return {MinLayerCropHa(e, m, W), MaxLayerCropHa(e, W)};
    case kTop: return {MinLayerCropVs(e, H), MaxLayerCropVs(e, m, H)};
    case kBottom: return {MinLayerCropVa(e, m, H), MaxLayerCropVa(e, H)};
    default: return {};
    }
}

int LayerCropFunction(MosaicLayerData& L, const MachineData& d, int dir, int dl, int dt, int dr, int db,
                      int W, int H)
{
    if (W <= 0 || H <= 0 || L.B_LayerOnOff == 0 || L.B_LayerLogoOnOff == 1)
        return kRefused;
    if (dl < 0 || dt < 0 || dr < 0 || db < 0)
        return kRefused;
    int slot = 0;
    if (!signalOf(L, d, &slot))
        return kRefused;
    if (L.W_LayerHact == 0 || L.W_LayerVact == 0)
        return kRefused;
    const Source s = sourceOf(L, d, slot);
    if (dir == kCrop)
        return crop(L, s, dl, dt, dr, db, W, H);
    return widen(L, s, dl, dt, dr, db, W, H);
}

int AdjustLayerCrop(int side, int requested, LayerCropBackup& entry, Margins& margins, MosaicLayerData& L,
                    const MachineData& d, int W, int H)
{
    if (side < kLeft || side > kBottom)
        return kRefused;
    const Limits lim = LimitsOf(side, entry, margins, W, H);
    const int m = std::clamp(requested, std::min(lim.min, lim.max), std::max(lim.min, lim.max));
    const int c = MarginAction(entry, L).of(side);

    int dir = kCrop;
    int amount = 0;
    if (side == kLeft || side == kTop) {
        dir = m > c ? kCrop : kWiden;
        amount = m > c ? m - c : c - m;
    } else {
        dir = m <= c ? kCrop : kWiden;
        amount = m <= c ? c - m : m - c;
    }
    int amounts[4] = {0, 0, 0, 0}; // left, top, right, bottom
    const int slotOf[4] = {0, 2, 1, 3}; // side -> amounts index
    amounts[slotOf[side]] = amount;
    const int result = LayerCropFunction(L, d, dir, amounts[0], amounts[1], amounts[2], amounts[3], W, H);
    if (side == kRight) {
        logSigned("SW_MaxValue", lim.max);
        logSigned("SW_MinValue", lim.min);
        if (dir == kCrop)
            qCDebug(lcLayers, "B_Ret=%d,222W_Tempt=%d", result, amount);
        else
            qCDebug(lcLayers, "B_Ret=%d,111W_Tempt=%d", result, amount);
    }
    // The sliders show the margins of the window the layer really has now.
    margins = MarginAction(entry, L);
    return result;
}

} // namespace CropMask
