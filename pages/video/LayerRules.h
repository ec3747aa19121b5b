#pragma once

// Arithmetic of the LAYERS page and its per-layer editors, kept free of
// widgets so that each rule can be checked as a table of cases: the canvas
// zoom steps, restacking by priority, "Top" and "Bottom", the logo fit, the
// position and size fields of a layer window and the zoom window fields.
//
// Every function refuses what it cannot do sensibly instead of dividing by
// zero or storing a size of 0: a refused edit is an empty optional.

#include "GlobalFunc.h"
#include "InputCropRules.h"
#include "MachineData.h"

#include <QRect>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace LayerRules {

// The bank the editors change (the one the device does not show), its
// layers and its keys: the record's own lookups, named here too.
using ::EditedBank;
using ::EditedKeying;
using ::EditedLayer;
inline bool IsLayer(int l) { return l >= 0 && l < kLayersPerBank; }

// Display ratio of the canvas (device pixels per screen pixel).
inline constexpr double kStartRatio = 8.0;
inline constexpr double kRatioStep = 0.5;
inline constexpr double kMaxRatio = 25.0;
inline constexpr double kZoomInWrapRatio = 4.0; // where a zoom-in below the smallest step lands

// One step closer (smaller ratio); from the smallest step it jumps to 4.0.
double ZoomInRatio(double ratio);
// One step further (larger ratio), at most 25.0.
double ZoomOutRatio(double ratio);

// Stacking order of a bank: 0 bottom .. 3 top.
using Priorities = std::array<quint32, 4>;

// Layers to raise to the front, in order, so that the canvas shows the
// priorities: for k = 0..3 the first layer with priority k. Layers with a
// duplicate or out-of-range priority are not raised and stay behind.
QVector<int> RestackOrder(const Priorities& priorities);

// "Top" on layer l: every other layer above it steps down, l gets 3. False
// (and nothing changed) when l is already at 3 or outside 0..3.
bool RaiseToTop(Priorities& priorities, int l);
// "Bottom" on layer l: every other layer below it steps up, l gets 0.
bool LowerToBottom(Priorities& priorities, int l);

// A layer window on the output, in device pixels.
struct Window {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Window& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    QRect rect() const { return QRect(x, y, w, h); }
};

// The layer's window on the output, and the window written back to the layer.
Window WindowOf(const MosaicLayerData& L);
void StoreWindow(MosaicLayerData& L, const Window& win);

// Puts the window inside an output of W x H: a window that would stick out
// moves back in; one larger than the output takes the output's size at 0.
// Nothing is fitted while the output size is unknown (W or H is 0).
Window FitIntoOutput(Window win, int W, int H);

// The layer's window as the logo fit leaves it on an output of W x H. While
// the layer shows a logo (`logo`, the slot its index names), the window takes
// that logo's size as the record holds it, 0 x 0 included: the device keeps a
// logo layer at its logo's size, and a logo not reported yet has none. The
// result does not depend on whether the layer or its logo was reported first.
Window LogoFit(const MosaicLayerData& L, const LogoData* logo, int W, int H);

// A decimal number typed into a field; empty when the text is no number.
std::optional<int> ParseNumber(const QString& text);

// Position field ("Hpos", "Vpos") of a layer window: v, moved back so that
// the window of `size` ends inside an output of `outputSize`, never below 0.
// Refused: no number, negative, or beyond 16 bits. With the output size
// unknown (0) the value is taken as it is.
std::optional<int> LayerPosEdit(const QString& text, int size, int outputSize);
// Size field ("Hact", "Vact"): v, cut so that the window from `pos` ends
// inside the output. Refused: no number, 0 or less, beyond 16 bits, or a
// window that would have no size left inside the output.
std::optional<int> LayerSizeEdit(const QString& text, int pos, int outputSize);

// Zoom window of a layer: the part of the source it shows, inside a range.
struct ZoomWindow {
    int hs = 0;
    int vs = 0;
    int hact = 0;
    int vact = 0;
    int hrange = 0;
    int vrange = 0;
    bool operator==(const ZoomWindow& o) const
    {
        return hs == o.hs && vs == o.vs && hact == o.hact && vact == o.vact && hrange == o.hrange
            && vrange == o.vrange;
    }
};

// The layer's zoom window, and the zoom window written back to the layer
// (the zoom on/off flag is left as it is).
ZoomWindow ZoomOf(const MosaicLayerData& L);
void StoreZoom(MosaicLayerData& L, const ZoomWindow& z);

// Smallest zoom window and range the fields accept.
inline constexpr int kMinZoomSize = 256;

// One axis of a zoom window: position, size and range, as an input crop
// window has them. Position and range follow the crop rules, with a larger
// smallest range.
using ZoomAxis = InputCropRules::CropAxis;

// "Hpos"/"Vpos": v, moved back so that the window ends inside its range,
// never below 0.
ZoomAxis ZoomPosEdit(ZoomAxis axis, int v);
// "Hact"/"Vact": at least 256, cut at the end of the range. Refused when no
// size is left between the position and the end of the range.
std::optional<ZoomAxis> ZoomSizeEdit(ZoomAxis axis, int v);
// "HRange"/"VRange": at least 256; a window that no longer fits moves left
// (or shrinks when it is larger than the new range).
ZoomAxis ZoomRangeEdit(ZoomAxis axis, int v);
// "Reset": the window becomes the whole range. Refused for a range of 0.
std::optional<ZoomWindow> ZoomReset(const ZoomWindow& zoom);
// "Match To Input": window and range rescaled from the range to the signal
// size sw x sh (single precision, truncated). Refused for a range or signal
// size of 0. A window that would end past the new range moves back into it.
std::optional<ZoomWindow> MatchToInput(const ZoomWindow& zoom, int sw, int sh);

} // namespace LayerRules
