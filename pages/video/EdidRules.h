#pragma once

// Rules of the EDID timing editor, free of widgets: the limits each field is
// corrected to when its editing finishes, the pixel-clock limit of 594 MHz,
// the standard blanking that "Accept" stores, and the conversions between the
// fields' texts and the record's words. Products and divisions are single
// precision and limits are truncated toward zero, as the editor has always
// computed them (double gives different results for many rates).

#include "InputCropRules.h"

#include <QString>
#include <QtGlobal>

namespace EdidRules {

// (Hact + Hblank) x (Vact + Vblank) x rate may not exceed this (pixels per second).
inline constexpr float kPixelClockLimit = 5.94e8f;

inline constexpr int kHactMin = 320;
inline constexpr int kHactMax = 4094;
inline constexpr int kVactMin = 320;
inline constexpr int kVactMax = 2176;
inline constexpr int kHblankMin = 32;
inline constexpr int kHblankMax = 960;
inline constexpr int kVblankMin = 8;
inline constexpr int kVblankMax = 512;
inline constexpr float kFpsMin = 23.0f;
inline constexpr float kFpsMax = 241.0f;

// What "Reset" restores.
inline constexpr int kResetHact = 1920;
inline constexpr int kResetVact = 1080;
inline constexpr int kResetFps100 = 6000;
inline constexpr int kResetHblank = 280;
inline constexpr int kResetVblank = 45;

struct Blanking {
    int h = 0;
    int v = 0;
};

inline bool operator==(const Blanking& a, const Blanking& b)
{
    return a.h == b.h && a.v == b.v;
}

// The blanking "Accept" stores for an active size when "Advance" is off.
Blanking StandardBlanking(int hact, int vact);

// The blanking a pixel-clock check counts with: the "Advanced" fields when
// "Advance" is on, else the standard blanking that "Accept" will store for
// the active size being checked.
Blanking CheckBlanking(int hact, int vact, bool advance, const Blanking& fields);

// "Hact" finished: at most what the pixel clock allows at the other fields'
// values, then 320..4094. A rate of 0 (an empty field) sets no clock limit.
int FinishHact(int hact, int vact, float fps, bool advance, const Blanking& fields);
// "Vact" finished: the same with the roles of the axes swapped; 320..2176.
int FinishVact(int hact, int vact, float fps, bool advance, const Blanking& fields);
// "FPS" finished: 23..241 and at most the rate the pixel clock allows (which
// wins when it is below 23).
float FinishFps(int hact, int vact, float fps, bool advance, const Blanking& fields);
// "Hblank" / "Vblank" finished: their ranges; no clock check.
int FinishHblank(int value);
int FinishVblank(int value);

// Field texts: an integer field that cannot be read counts as 0; "FPS" is
// read as a single-precision decimal (0 when unreadable).
int ReadInt(const QString& text);
float ReadFps(const QString& text);
// A rate in the shortest general form with up to 6 significant digits
// (60 as "60", 59.94 as "59.94").
QString FpsText(float fps);

// The record's rate word (hundredths of a hertz) as the rate shown, and the
// rate of the field as the word "Accept" stores: trunc(rate x 100) in single
// precision (59.94 gives 5994), kept within 0..65535.
float FpsFromWord(quint16 fps100);
quint16 FpsToWord(float fps);
// An integer field as a 16-bit record word: 0..65535 (the crop editor's rule).
using InputCropRules::ToWord;

} // namespace EdidRules
