/*
 * Hands a received device command to each area's handler in a fixed order, stopping at the first
 * one that claims it.
 */
#include "SimCommands.h"

namespace sim {

bool applyCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    // Short-circuit evaluation means only the first area that claims the command changes state or
    // adds replies.
    return applyLayerCommand(state, frame, replies) || applyKeyCommand(state, frame, replies)
        || applyOutputCommand(state, frame, replies)
        || applyInputCommand(state, frame, replies) || applyPresetCommand(state, frame, replies)
        || applySystemCommand(state, frame, replies) || applyTransitionCommand(state, frame, replies);
}

} // namespace sim
