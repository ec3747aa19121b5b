#include "SimCommands.h"

namespace sim {

namespace {

// The output timing: stored, then reported back as the output's timing
// followed by the key-settings report, which the program takes as the end of
// a resolution change.
void setOutputResolution(SimState& state, const ReceivedFrame& f, Replies& replies)
{
    const int output = f.p(0);
    if (output > 4)
        return; // no such output: nothing changes and nothing is reported
    SimOutput& o = state.outputs[static_cast<std::size_t>(output)];
    o.resoId = f.p(1);
    uint16_t* const words[9] = {&o.hact, &o.vact, &o.fps, &o.htotal, &o.hsync, &o.hbp, &o.vtotal, &o.vsync, &o.vbp};
    for (std::size_t k = 0; k < 9; ++k)
        *words[k] = f.word(2 + 2 * k);
    replies.emplace_back(kRepOutputTiming, state.outputReport(output));
    replies.emplace_back(kRepKeying, state.keyingReport());
}

// Colour space, range and mode of the five outputs; the global report follows.
// The copy inside an upload is PGM-only: its AUX bytes are filler, and the
// AUX outputs keep their settings.
void setOutputHdmi(SimState& state, const ReceivedFrame& f, Replies& replies)
{
    SimGlobal& g = state.global;
    g.hdmiColorSpace = f.p(0);
    g.rgbLimited = f.p(1);
    g.resoMode = f.p(2);
    for (std::size_t a = 0; a < 4 && !f.inner; ++a) {
        g.auxColorSpace[a] = f.p(3 + a);
        g.auxRgbLimited[a] = f.p(7 + a);
        g.auxResoMode[a] = f.p(11 + a);
    }
    replies.emplace_back(kRepGlobal, state.globalReport());
}

void setAuxSource(SimState& state, const ReceivedFrame& f, Replies& replies)
{
    for (std::size_t a = 0; a < 4; ++a)
        state.global.auxInput[a] = f.p(a);
    replies.emplace_back(kRepGlobal, state.globalReport());
}

} // namespace

bool applyOutputCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    switch (frame.cmd) {
    case kCmdSetOutputResolution:
        setOutputResolution(state, frame, replies);
        return true;
    case kCmdSetOutputHdmi:
        setOutputHdmi(state, frame, replies);
        return true;
    case kCmdSetAuxSource:
        setAuxSource(state, frame, replies);
        return true;
    default:
        return false;
    }
}

} // namespace sim
