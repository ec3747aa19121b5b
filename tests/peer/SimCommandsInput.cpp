#include "SimCommands.h"

namespace sim {

namespace {

// Input slot in p31; the processor has twelve.
bool inputSlot(const ReceivedFrame& f, std::size_t* slot)
{
    *slot = f.p(31);
    return *slot < 12;
}

} // namespace

// Input names are never sent: the PC keeps them. Each command that changes
// something is answered with the report that shows the new state, as the
// processor's reports are what the PC's pages follow.
bool applyInputCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    const ReceivedFrame& f = frame;
    switch (f.cmd) {
    case kCmdSetInputCrop: {
        std::size_t i = 0;
        if (inputSlot(f, &i)) {
            SimInput& in = state.inputs[i];
            in.cropPortType = f.p(0);
            in.cropOn = f.p(2);
            in.cropHs = f.word(3);
            in.cropVs = f.word(5);
            in.cropHact = f.word(7);
            in.cropVact = f.word(9);
            in.cropHorg = f.word(11);
            in.cropVorg = f.word(13);
            replies.emplace_back(kRepInputCrop, state.inputCropReport(static_cast<int>(i)));
        }
        return true;
    }
    case kCmdSetInputEdid: {
        std::size_t i = 0;
        if (inputSlot(f, &i)) {
            SimInput& in = state.inputs[i];
            in.edidHact = f.word(16);
            in.edidVact = f.word(18);
            in.edidFps = f.word(20);
            in.edidHblank = f.word(22);
            in.edidVblank = f.word(24);
            replies.emplace_back(kRepInputCrop, state.inputCropReport(static_cast<int>(i)));
        }
        return true;
    }
    case kCmdSetInputRgbRange:
        // Two inputs per byte: the even one in the high nibble.
        for (std::size_t k = 0; k < 6; ++k) {
            state.global.inputColorRange[2 * k] = static_cast<uint8_t>(f.p(19 + k) >> 4);
            state.global.inputColorRange[2 * k + 1] = static_cast<uint8_t>(f.p(19 + k) & 0x0F);
        }
        replies.emplace_back(kRepGlobal, state.globalReport());
        return true;
    case kCmdSetBrightGamma:
        state.global.brightLevel = f.p(0);
        state.global.gammaValue = f.p(1);
        replies.emplace_back(kRepGlobal, state.globalReport());
        return true;
    case kCmdSetLayerPicture: {
        // The bank in p0 and the layer in p1 (the picture report carries it in p2).
        const int bank = f.p(0);
        const int layer = f.p(1);
        if (bank < 2 && layer < 4) {
            SimLayer& L = state.banks[static_cast<std::size_t>(bank)].layers[static_cast<std::size_t>(layer)];
            L.brightness = f.p(3);
            L.contrast = f.p(4);
            L.saturation = f.p(5);
            L.hue = f.p(6);
            L.colorTempMode = f.p(7);
            L.colorTempR = f.p(8);
            L.colorTempG = f.p(9);
            L.colorTempB = f.p(10);
            for (std::size_t k = 0; k < 3; ++k)
                L.picReserved[k] = f.p(11 + k);
            replies.emplace_back(kRepPicture, state.pictureReport(bank, layer));
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace sim
