#pragma once

// The program output (PGM) of a given size, for the tests that follow the
// LOGO editors through outputs of another size, and the ways its size
// changes.

#include "SimState.h"

#include <QSize>

// The processor's program output of a given size: the standard mode of that
// size where there is one (1920 x 1080: 0, 3840 x 2160: 9), else a custom
// timing (18).
inline sim::SimOutput pgmOutput(const QSize& size)
{
    sim::SimOutput o;
    o.hact = uint16_t(size.width());
    o.vact = uint16_t(size.height());
    o.resoId = size == QSize(1920, 1080) ? 0 : size == QSize(3840, 2160) ? 9 : 18;
    return o;
}

// How the program output changes size: the processor reports it, a PGM mode
// is chosen on the resolution dialog, or a custom timing is set there.
enum class OutputSource { Report, Mode, Custom };
