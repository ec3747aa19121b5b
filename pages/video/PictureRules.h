#pragma once

// Rules of the PICTURE page, free of widgets: the colour-temperature presets,
// the conversions from slider values to record bytes, and the ranges the
// record's picture levels are shown and sent in.

#include <QtGlobal>

#include <array>

// One colour temperature: its mode (the entry's index) and its red, green
// and blue gains.
struct ColorTempData {
    qint32 Mode = 0;
    quint8 R = 0;
    quint8 G = 0;
    quint8 B = 0;
};

inline bool operator==(const ColorTempData& a, const ColorTempData& b)
{
    return a.Mode == b.Mode && a.R == b.R && a.G == b.G && a.B == b.B;
}

namespace PictureRules {

inline constexpr int kColorTempCount = 9;
inline constexpr int kColorTempCustom = 8;  // the tab's own gains
inline constexpr int kColorTempDefault = 2; // "6500K"

// Slider ranges (the record's bytes are kept within them when shown or sent).
inline constexpr int kBrightLevelMax = 17; // shown as "OFF"
inline constexpr int kGammaMax = 50;       // gamma x 10; 0 is shown as "OFF"
inline constexpr int kLevelMax = 100;      // brightness, contrast, saturation
inline constexpr int kGainMax = 255;       // red, green, blue
inline constexpr int kLayerResetLevel = 50;

using ColorTempTable = std::array<ColorTempData, kColorTempCount>;

// The table a layer tab starts with: the eight presets, and the custom entry
// at 128, 128, 128.
ColorTempTable DefaultColorTempTable();

// Combo box text of a preset mode 0..7 ("4000K" .. "11500K"); null for the
// custom entry and any other mode (the custom text is translated).
const char* PresetName(int mode);

// A slider value as a record byte: truncated toward zero, kept within 0..max.
quint8 LevelToByte(float value, int max);
// Gamma as shown (0.0 .. 5.0) to the record's tenths: trunc(10 x value) in
// single precision (2.25 gives 22), kept within 0..50.
quint8 GammaToByte(float value);
// A level from the record, kept within the slider's range 0..max.
int ClampLevel(int value, int max);

} // namespace PictureRules
