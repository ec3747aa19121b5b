#include "SimCommands.h"

namespace sim {

namespace {

// The colour under (x, y): the layer's picture inside its window of the
// edited bank, black elsewhere and for a layer the processor does not have.
std::array<uint8_t, 3> sampleColour(const SimState& state, int layer, int x, int y)
{
    if (layer < 0 || layer > 3)
        return {{0, 0, 0}};
    const SimLayer& l = state.banks[static_cast<std::size_t>(state.editedBank())].layers[static_cast<std::size_t>(layer)];
    const bool inside = x >= l.layerHs && x < l.layerHs + l.layerHact && y >= l.layerVs && y < l.layerVs + l.layerVact;
    return inside ? state.layerColour[static_cast<std::size_t>(layer)] : std::array<uint8_t, 3>{{0, 0, 0}};
}

} // namespace

bool applyKeyCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    switch (frame.cmd) {
    case kCmdSetLayerKey: {
        // p0..p11 the bank's twelve key bytes, p20 the bank; another bank
        // number changes nothing.
        const uint8_t bank = frame.p(20);
        if (bank > 1)
            return true;
        SimKeying& k = state.banks[bank].keying;
        uint8_t* const fields[12] = {&k.chromaOn,   &k.chromaSwap, &k.chromaMaxR, &k.chromaMaxG,
                                     &k.chromaMaxB, &k.chromaMinR, &k.chromaMinG, &k.chromaMinB,
                                     &k.lumaLevel,  &k.lumaBorder, &k.lumaSwap,   &k.lumaOn};
        for (std::size_t n = 0; n < 12; ++n)
            *fields[n] = frame.p(n);
        // A key set on its own is answered with both banks' keys; the key
        // frames of an upload are not answered one by one.
        if (!frame.inner)
            replies.emplace_back(kRepKeying, state.keyingReport());
        return true;
    }
    case kCmdSetPixelGrab: {
        state.pixelGrabOn = frame.p(0);
        state.pixelGrabX = frame.word(1);
        state.pixelGrabY = frame.word(3);
        state.pixelGrabLayer = frame.p(5);
        // While the grab is on, every grab command samples and reports the colour.
        if (state.pixelGrabOn != 0) {
            const auto c = sampleColour(state, state.pixelGrabLayer, state.pixelGrabX, state.pixelGrabY);
            state.pixelGrabR = c[0];
            state.pixelGrabG = c[1];
            state.pixelGrabB = c[2];
            replies.emplace_back(kRepPixelGrab, state.pixelGrabReport());
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace sim
