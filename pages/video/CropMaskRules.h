#pragma once

// Arithmetic of the layer crop mask, free of widgets: the starting point kept
// for each layer, the four margins measured against it, the limits of each
// margin and the crop or widening of one layer. A crop shrinks the layer's
// window on the output and moves its zoom window by the same proportion, so
// the picture stays where it was and only its edges go; widening does the
// reverse as far as the source has hidden picture and the output has room.
//
// The output size W x H is the program output size; while it is 0 nothing
// can be cropped or widened.

#include "MachineData.h"

#include <QtGlobal>

// Starting point of one layer of one bank.
struct LayerCropBackup {
    quint8 B_ZoomOnOff = 0;
    quint16 W_ZoomHs = 0;
    quint16 W_ZoomVs = 0;
    quint16 W_ZoomHact = 0;
    quint16 W_ZoomVact = 0;
    quint16 W_ZoomHrange = 0;
    quint16 W_ZoomVrange = 0;
    quint8 B_Valid = 0; // the layer was on when the backup was taken
    quint16 W_Hs = 0;
    quint16 W_Vs = 0;
    quint16 W_Hact = 0;
    quint16 W_Vact = 0;
};

namespace CropMask {

// Sides, as the sliders are numbered.
enum Side { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// Margins against the starting point: left and top are positive when
// cropped, right and bottom negative when cropped.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int of(int side) const;
    void set(int side, int value);
    bool operator==(const Margins& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct Limits {
    int min = 0;
    int max = 0;
};

// The crop keeps at least this much of the starting window.
inline constexpr int kMinCropWidth = 128;
inline constexpr int kMinCropHeight = 64;

// Result of LayerCropFunction.
inline constexpr int kChanged = 0;
inline constexpr int kRefused = 1;

// Direction of LayerCropFunction.
inline constexpr int kWiden = 0;
inline constexpr int kCrop = 1;

LayerCropBackup BackupOf(const MosaicLayerData& L);

// Margins of the layer against its entry (action 7): an entry that is not
// valid is taken from the layer now when the layer is on; margins are 0 then,
// and while the layer is off.
Margins MarginAction(LayerCropBackup& entry, const MosaicLayerData& L);

// Puts the layer back to a valid entry (action 8), its zoom state included.
// False when the entry is not valid (nothing changed).
bool RestoreFromBackup(const LayerCropBackup& entry, MosaicLayerData& L);

// Limits of each margin. Widening (negative left/top, positive right/bottom)
// exists only when the zoom was on at the starting point and the source has
// hidden picture on that side; all are 0 while the output size is 0.
int MinLayerCropHs(const LayerCropBackup& e, int W);
int MaxLayerCropHs(const LayerCropBackup& e, const Margins& m, int W);
int MinLayerCropHa(const LayerCropBackup& e, const Margins& m, int W);
int MaxLayerCropHa(const LayerCropBackup& e, int W);
int MinLayerCropVs(const LayerCropBackup& e, int H);
int MaxLayerCropVs(const LayerCropBackup& e, const Margins& m, int H);
int MinLayerCropVa(const LayerCropBackup& e, const Margins& m, int H);
int MaxLayerCropVa(const LayerCropBackup& e, int H);
Limits LimitsOf(int side, const LayerCropBackup& e, const Margins& m, int W, int H);

// Crops (dir kCrop) or widens (kWiden) layer L by the given amounts on each
// side; d is the device record the layer's source is looked up in. kRefused
// (nothing changed) when the layer is off, shows a logo, has no source
// signal, has no size, or nothing is left to do.
int LayerCropFunction(MosaicLayerData& L, const MachineData& d, int dir, int dl, int dt, int dr, int db,
                      int W, int H);

// One slider move: the requested margin of `side` is clamped into its limits
// and turned into a crop or a widening of that side; `margins` are then those
// of the resulting window. Returns the result of LayerCropFunction.
int AdjustLayerCrop(int side, int requested, LayerCropBackup& entry, Margins& margins, MosaicLayerData& L,
                    const MachineData& d, int W, int H);

} // namespace CropMask
