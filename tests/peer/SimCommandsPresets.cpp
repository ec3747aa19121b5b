/*
 * Applies the preset commands to the simulated processor state and queues the preset report that a
 * real processor would send back. Save, clear and clear-all change the stored preset table and are
 * answered with a preset report. A load only moves the loaded preset. The include command sets the
 * flags that a later save copies into its preset. Any other command returns false so that the
 * caller can try another command area.
 */
#include "SimCommands.h"

namespace sim {

namespace {

enum : uint8_t { kOpSave = 0, kOpLoad = 1, kOpClear = 2, kOpClearAll = 3 };

} // namespace

bool applyPresetCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    switch (frame.cmd) {
    case kCmdPresetOperation: {
        const uint8_t op = frame.p(0);
        const uint8_t index = frame.p(1);
        // Clear-all ignores p1. Every other operation needs an index inside the table before
        // anything is indexed, so an out-of-range index is accepted as handled without reaching
        // the array.
        if (op != kOpClearAll && index >= state.presets.size())
            return true; // no such preset: nothing changes, nothing is reported
        switch (op) {
        case kOpSave: {
            SimPreset& p = state.presets[index];
            p.valid = 1;
            // A save records only which parts the preset covers, taken from the flags that the
            // last kCmdPresetInclude set.
            p.hasPgmPvw = state.global.saveIncludePgmPvw ? 1 : 0;
            p.hasAux = state.global.saveIncludeAux ? 1 : 0;
            state.presetSaveSource = frame.p(2);
            break;
        }
        case kOpLoad:
            // A preset that is not stored, or not allowed to load, stays unloaded.
            if (state.presets[index].valid && !state.presets[index].disable)
                state.loadedPreset = index;
            // A load returns here and is never answered with a preset report.
            return true;
        case kOpClear:
            state.presets[index] = SimPreset();
            break;
        case kOpClearAll:
            for (SimPreset& p : state.presets)
                p = SimPreset();
            break;
        default:
            // An unknown operation code counts as handled but sends nothing.
            return true;
        }
        replies.emplace_back(kRepPresets, state.presetReport());
        return true;
    }
    case kCmdPresetInclude:
        state.global.includeAux = frame.p(0);
        state.global.saveIncludePgmPvw = frame.p(1);
        state.global.saveIncludeAux = frame.p(2);
        return true;
    default:
        return false;
    }
}

} // namespace sim
