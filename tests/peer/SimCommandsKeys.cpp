#include "SimCommands.h"

namespace sim {

bool applyKeyCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    (void)state;
    (void)frame;
    (void)replies;
    return false;
}

} // namespace sim
