#pragma once

// Rules of the output timing, kept free of widgets so that each one can be
// checked on its own: the corrections the custom-resolution fields make when an
// edit finishes (active size, frame rate, totals, syncs and back porches kept
// inside the output's limits and its pixel clock), the frame rate as the record
// stores it, and the size of an output as the canvases show it.
//
// The arithmetic is single precision on purpose: the device's own tools round
// that way, and double precision gives other results for many rates (59.94 x
// 100 is 5994 in single precision, 5993 in double).

#include "EdidRules.h"
#include "GlobalFunc.h"
#include "MachineData.h"

#include <QSize>
#include <QString>

namespace OutputTiming {

// Pixel-clock window, pixels per second; the top is the EDID editor's limit.
inline constexpr float kPixelClockMax = EdidRules::kPixelClockLimit;
inline constexpr float kPixelClockMin = 1.2e8f;

// Range of the active size: no correction shows, and "Set" sends, none
// outside it.
inline constexpr int kHactMin = 640;
inline constexpr int kHactMax = 4352;
inline constexpr int kVactMin = 640;
inline constexpr int kVactMax = 2176;

// Limits of the frame rate times 100 that the FPS edit keeps.
inline constexpr float kFps100Min = 2300.0f;
inline constexpr float kFps100Max = 12100.0f;

// The custom timing as its fields read (integers; the frame rate in hertz).
struct Fields {
    int hact = 0;
    int vact = 0;
    float fps = 0.0f;
    int htotal = 0;
    int hsync = 0;
    int hbp = 0;
    int vtotal = 0;
    int vsync = 0;
    int vbp = 0;
};

// The field whose edit finished, and the fields a correction rewrites.
enum Field : unsigned {
    FieldHact = 1u << 0,
    FieldVact = 1u << 1,
    FieldFps = 1u << 2,
    FieldHtotal = 1u << 3,
    FieldHsync = 1u << 4,
    FieldHbp = 1u << 5,
    FieldVtotal = 1u << 6,
    FieldVsync = 1u << 7,
    FieldVbp = 1u << 8,
};

struct Correction {
    Fields fields;         // every field after the correction
    unsigned rewritten = 0; // Field bits whose text changes (the others keep theirs)
    // False when a pixel-clock limit was left out because the frame rate or a
    // total it divides by is zero.
    bool clockLimited = true;
    // True when the correction is refused: the pixel clock cuts the total so
    // far that it cannot hold the smallest active size (kHactMin, kVactMin)
    // with its blanking. Nothing is rewritten.
    bool noRoomAtClock = false;
};

// The correction run when the edit of `edited` finishes, with "Advance"
// checked or not. Nothing is stored or sent by it.
Correction Correct(Field edited, const Fields& in, bool advance);

// The three low bits cleared, of the value taken modulo 65536.
int ClearLow3(int value);

// Float to int, truncating toward zero; saturates instead of overflowing and
// gives 0 for a value that is not a number.
int TruncToInt(float value);

// The frame rate as the record stores it: trunc(fps x 100) in single
// precision, kept to its low 16 bits.
quint16 StoredFps(float fps);
// A stored frame rate as the FPS field shows it: the shortest form with up to
// six significant digits (6000 as "60", 5994 as "59.94").
QString FpsText(quint16 storedFps);
// A corrected frame rate as the FPS field shows it: exactly two decimals.
QString CorrectedFpsText(float fps);

// Entry of ResoCfg for output option o (0 PGM, 1..4 AUX 1..4); -1 for any
// other option.
using ::ResoCfgIndex;

// Mode button of a resolution id: 0..13 the standard modes, 14 ("Custom
// Reso.") for 14 and 18; -1 (no button) for every other id.
int ModeButtonOf(quint32 resoId);

// Size an output shows: the record's own active size for the custom id 18,
// else the resolution table's row (an id beyond it reads as row 0).
using ::FrameSize;

} // namespace OutputTiming
