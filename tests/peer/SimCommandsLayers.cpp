#include "SimCommands.h"

namespace sim {

namespace {

// 0x080B: one layer in the layout of its report 0x0903, bank in p0 and layer
// in p2. The processor takes it and reports the layer back (the layer frames
// of an upload are not answered one by one).
void setLayer(SimState& state, const ReceivedFrame& f, Replies& replies)
{
    const int bank = f.p(0);
    const int layer = f.p(2);
    if (bank > 1 || layer > 3)
        return; // not a layer of this processor: nothing changes, nothing is reported
    SimLayer& L = state.banks[static_cast<std::size_t>(bank)].layers[static_cast<std::size_t>(layer)];
    L.inputEnum = f.p(3);
    L.zoomOn = f.p(4) & 1;
    L.layerOn = (f.p(4) >> 1) & 1;
    L.logoOn = (f.p(4) >> 2) & 1;
    uint16_t* words[10] = {&L.zoomHs, &L.zoomVs, &L.zoomHact, &L.zoomVact, &L.zoomHrange, &L.zoomVrange,
                           &L.layerHs, &L.layerVs, &L.layerHact, &L.layerVact};
    for (int k = 0; k < 10; ++k)
        *words[k] = f.word(static_cast<std::size_t>(5 + 2 * k));
    L.alpha = f.p(25);
    L.logoIndex = f.p(26);
    L.priority = f.p(27);
    L.borderOn = f.p(28);
    L.borderWidth = f.p(29);
    L.clone = f.p(30);
    L.mirrored = f.p(31);
    if (!f.inner)
        replies.emplace_back(kRepLayer, state.layerReport(bank, layer));
}

// 0x080E: the four priorities of the edited bank in p0..p3, reported back.
void setPriorities(SimState& state, const ReceivedFrame& f, Replies& replies)
{
    SimBank& bank = state.banks[static_cast<std::size_t>(state.editedBank())];
    for (int l = 0; l < 4; ++l)
        bank.layers[static_cast<std::size_t>(l)].priority = f.p(static_cast<std::size_t>(l));
    if (!f.inner)
        replies.emplace_back(kRepPriority, state.priorityReport());
}

} // namespace

bool applyLayerCommand(SimState& state, const ReceivedFrame& frame, Replies& replies)
{
    switch (frame.cmd) {
    case kCmdSetLayer:
        setLayer(state, frame, replies);
        return true;
    case kCmdSetLayerPriority:
        setPriorities(state, frame, replies);
        return true;
    default:
        return false;
    }
}

} // namespace sim
