#include "SimCommands.h"

namespace sim {

bool applyTransitionCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    // The program output goes black or freezes (p0: 1 on, 0 off). The
    // processor answers with its acknowledgement only; its next global report
    // (the whole-state answer, or one a test sends) carries the new state.
    (void)replies;
    switch (frame.cmd) {
    case kCmdSetBlack:
        state.global.black = frame.p(0);
        return true;
    case kCmdSetFreeze:
        state.global.freeze = frame.p(0);
        return true;
    default:
        return false;
    }
}

} // namespace sim
