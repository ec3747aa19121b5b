#pragma once

// What the simulated processor does with a device command it received and
// acknowledged: each area of the processor changes the state its reports are
// built from, and may answer with reports of its own (sent back to the sender
// in order). One file per area of the processor, SimCommands<Area>.cpp.

#include "SimProcessor.h"
#include "SimState.h"

#include <vector>

namespace sim {

using Replies = std::vector<Report>;

// Tries every area in turn; false when no area knows the command. The caller
// holds the state lock.
bool applyCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);

// Each returns true when the command is one of its area's.
bool applyLayerCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);   // layers, zoom, crop mask, shadow, priority
bool applyKeyCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);     // chroma and luma keys, pixel grab
bool applyOutputCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);  // output timings, output parameters, AUX
bool applyInputCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);   // input names, crop, EDID, picture
bool applyPresetCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);  // presets and their options
bool applySystemCommand(SimState& state, const ReceivedFrame& frame, Replies& replies);  // test pattern, take, sync, reset, logos, status
bool applyTransitionCommand(SimState& state, const ReceivedFrame& frame, Replies& replies); // freeze and black of the program output

} // namespace sim
