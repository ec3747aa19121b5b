#pragma once

// A processor in the middle of a show, for trying the program by hand (the
// demo) and for the whole-program test: signals on several inputs (one of
// them interlaced), four layers on in both banks with different sources, a
// chroma key, logos captured, presets stored, AUX outputs routed, a wide
// program output and board versions of its own. Every page of the program
// has something of it to show.

#include "SimState.h"

namespace sim {

SimState demoState();

// What the demo processor holds, for tests that check it on screen.
namespace demo {

// Program output: "3840 x 1080 60Hz" (row 4 of the resolution table).
inline constexpr uint8_t kPgmResoId = 4;
inline constexpr uint16_t kPgmWidth = 3840;
inline constexpr uint16_t kPgmHeight = 1080;

// The bank the operator edits (the processor shows bank 0).
inline constexpr int kEditedBank = 1;

// Layer l of both banks shows the port kLayerPort[l] (its input slot has
// the same number) in the window kLayerWindow[l], stacked bottom to top: two
// cameras side by side, the interlaced one as a picture in picture, and on
// top logo 2 at its own size.
inline constexpr uint8_t kLayerPort[4] = {0, 4, 1, 8};
inline constexpr uint16_t kLayerWindow[4][4] = {
    {0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {400, 240, 960, 540}, {3280, 40, 480, 160}};
inline constexpr int kLogoLayer = 3;
inline constexpr uint8_t kLayerBrightness[4] = {50, 56, 44, 62};

// AUX outputs 1..4 show these ports.
inline constexpr uint8_t kAuxPort[4] = {4, 0, 8, 1};

inline constexpr uint8_t kBrightLevel = 12;
inline constexpr uint8_t kGammaValue = 22;   // 2.2
inline constexpr uint8_t kDurationTime = 3;  // "3 S"

// Presets 1, 2, 3 and 6 (indexes 0, 1, 2, 5) are stored.
inline constexpr int kStoredPresets[4] = {0, 1, 2, 5};

// Logo slots 1 and 2 hold a logo.
inline constexpr uint16_t kLogo2[4] = {120, 60, 480, 160};

// The main board's version report.
inline constexpr uint16_t kMainVersion = 0x0231;
inline constexpr char kMainText[] = "MAIN V2.31";

} // namespace demo

} // namespace sim
