/*
 * Builds the colour-temperature table a layer tab starts with from a fixed list of presets, names
 * those presets for the combo box, and turns slider values into record bytes by truncating and
 * clamping; gamma goes through the same clamp after being scaled by ten.
 */
#include "PictureRules.h"

#include <algorithm>

namespace PictureRules {

namespace {

struct Preset {
    const char* name;
    quint8 r, g, b;
};

const Preset kPresets[kColorTempCustom] = {
    {"4000K", 128, 107, 81},  {"5000K", 128, 114, 103}, {"6500K", 128, 128, 128},
    {"7500K", 119, 120, 128}, {"8200K", 114, 116, 128}, {"9300K", 107, 112, 128},
    {"10000K", 104, 109, 128}, {"11500K", 99, 106, 128},
};

} // namespace

ColorTempTable DefaultColorTempTable()
{
    ColorTempTable table;
    for (int m = 0; m < kColorTempCustom; ++m)
        table[m] = ColorTempData{m, kPresets[m].r, kPresets[m].g, kPresets[m].b};
    // The custom entry starts with the same gains as the 6500K preset.
    table[kColorTempCustom] = ColorTempData{kColorTempCustom, 128, 128, 128};
    return table;
}

const char* PresetName(int mode)
{
    return mode >= 0 && mode < kColorTempCustom ? kPresets[mode].name : nullptr;
}

quint8 LevelToByte(float value, int max)
{
    if (!(value > 0.0f)) // also NaN
        return 0;
    if (value >= float(max))
        return quint8(max);
    // Only values inside (0, max) reach this point; e.g. 37.9 with max 100 gives 37.
    return quint8(int(value)); // truncated toward zero
}

quint8 GammaToByte(float value)
{
    return LevelToByte(10.0f * value, kGammaMax);
}

int ClampLevel(int value, int max)
{
    return std::clamp(value, 0, max);
}

} // namespace PictureRules
