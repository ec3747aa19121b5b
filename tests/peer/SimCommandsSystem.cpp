#include "SimCommands.h"

namespace sim {

namespace {

// Codes inside the system area's commands.
enum : uint8_t { kLogoClearAll = 0, kLogoLoadAll = 2, kLogoSaveOne = 3 };
enum : uint8_t { kProgressSaving = 0, kProgressLoading = 1 };

// Percentages a logo operation reports, in order.
constexpr uint8_t kLogoSteps[] = {0, 40, 100};

// A factory reset forgets every setting; what the processor is (its boards),
// what is plugged into it (its inputs) and how tests drive it stay.
void factoryReset(SimState& s)
{
    SimState fresh;
    fresh.boards = s.boards;
    fresh.inputs = s.inputs;
    fresh.hostIp = s.hostIp;
    fresh.factoryResets = s.factoryResets + 1;
    fresh.confirmFactoryReset = s.confirmFactoryReset;
    fresh.reportLogoProgress = s.reportLogoProgress;
    s = fresh;
}

void logoProgress(const SimState& s, uint8_t option, Replies& replies)
{
    for (uint8_t percent : kLogoSteps)
        replies.emplace_back(kRepLogoProgress, SimState::logoProgressReport(percent, option));
    replies.emplace_back(kRepLogos, s.logoReport());
}

} // namespace

Payload SimState::resetStatusReport(uint8_t status)
{
    Payload p = blankPayload();
    p[0] = 0;
    p[1] = status;
    return p;
}

Payload SimState::testPatternStatusReport(uint8_t p1, uint8_t p2, uint8_t p3)
{
    Payload p = blankPayload();
    p[0] = 1;
    p[1] = p1;
    p[2] = p2;
    p[3] = p3;
    return p;
}

Payload SimState::logoProgressReport(uint8_t percent, uint8_t option)
{
    Payload p = blankPayload();
    p[0] = percent;
    p[1] = option;
    return p;
}

bool applySystemCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    // A frame inside a configuration upload (long frame) changes the state
    // quietly: the processor does not answer each part of an upload.
    const bool answer = !frame.inner;
    switch (frame.cmd) {
    case kCmdSetTestPattern:
        state.testPattern = frame.p(0);
        return true;
    case kCmdSetTakeMode:
        state.global.takeMode = frame.p(0);
        state.global.durationTime = frame.p(1);
        if (answer)
            replies.emplace_back(kRepGlobal, state.globalReport());
        return true;
    case kCmdSetSyncLock:
        state.global.genlock = frame.p(0);
        if (answer)
            replies.emplace_back(kRepGlobal, state.globalReport());
        return true;
    case kCmdFactoryReset:
        factoryReset(state);
        if (answer && state.confirmFactoryReset)
            replies.emplace_back(kCmdIndieStatus, SimState::resetStatusReport(1));
        return true;
    case kCmdLogoOperation: {
        const uint8_t op = frame.p(0);
        if (op == kLogoSaveOne) {
            const uint8_t slot = frame.p(1);
            if (slot > 2)
                return true; // no such slot: nothing to capture
            SimLogo& logo = state.logos[slot];
            logo.saved = 1;
            logo.hs = frame.word(3);
            logo.vs = frame.word(5);
            logo.hact = frame.word(7);
            logo.vact = frame.word(9);
            state.logoSource = frame.p(2);
            if (answer && state.reportLogoProgress)
                logoProgress(state, kProgressSaving, replies);
        } else if (op == kLogoLoadAll) {
            if (answer && state.reportLogoProgress)
                logoProgress(state, kProgressLoading, replies);
        } else if (op == kLogoClearAll) {
            for (SimLogo& logo : state.logos)
                logo.saved = 0;
            if (answer && state.reportLogoProgress)
                replies.emplace_back(kRepLogos, state.logoReport());
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace sim
