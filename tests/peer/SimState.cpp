/*
 * Builds the default state of the simulated processor and the report payloads it sends from that
 * state. Each report starts from blankPayload() and writes its fields at fixed payload offsets,
 * with words going through putWord. Indexes are clamped or masked only to pick the entry, so the
 * index byte echoed in the payload is the caller's own value. wholeStateReports() calls every
 * builder in a fixed order to form the answer to the whole-state inquiry.
 */
#include "SimState.h"

#include <algorithm>

namespace sim {

namespace {

// Packs four one-bit settings into bits 6, 4, 2 and 0.
uint8_t packAuxBits(const std::array<uint8_t, 4>& v)
{
    // Only bit 0 of each entry is used: {1, 0, 1, 1} sets bits 6, 2 and 0, giving 0x45.
    uint8_t b = 0;
    for (int k = 0; k < 4; ++k)
        b |= static_cast<uint8_t>((v[k] & 1) << (6 - 2 * k));
    return b;
}

} // namespace

std::array<uint8_t, 12> SimKeying::bytes() const
{
    // The order here is the wire order: keyingReport copies these twelve bytes unchanged for each
    // bank.
    return {{chromaOn, chromaSwap, chromaMaxR, chromaMaxG, chromaMaxB, chromaMinR, chromaMinG, chromaMinB,
             lumaLevel, lumaBorder, lumaSwap, lumaOn}};
}

uint8_t SimPreset::byte() const
{
    // Each field keeps only its low two bits. For example, valid 1, disable 0, hasPgmPvw 1 and
    // hasAux 2 give 0x40 | 0x04 | 0x02 = 0x46.
    return static_cast<uint8_t>(((valid & 3) << 6) | ((disable & 3) << 4) | ((hasPgmPvw & 3) << 2) | (hasAux & 3));
}

SimState::SimState()
{
    // The port types default to the input index, so each of the twelve inputs reports a different
    // type in 0x090B and 0x0905.
    for (int i = 0; i < 12; ++i) {
        inputs[i].portType = static_cast<uint8_t>(i);
        inputs[i].cropPortType = static_cast<uint8_t>(i);
    }
    for (auto& bank : banks)
        for (int l = 0; l < 4; ++l) {
            bank.layers[l].inputEnum = static_cast<uint8_t>(l);
            bank.layers[l].priority = static_cast<uint8_t>(l);
        }
    const char* names[4] = {"MAIN V1.00", "UI V1.00", "INPUT V1.00", "AUX V1.00"};
    for (int b = 0; b < 4; ++b) {
        boards[b].version = 0x0100;
        boards[b].text = names[b];
    }
}

Payload SimState::boardReport(int slot) const
{
    Payload p = blankPayload();
    // The clamp applies to the lookup only. Slot 7 returns board 3's version and text, but p2
    // still carries 7.
    const SimBoard& b = boards[static_cast<std::size_t>(std::clamp(slot, 0, 3))];
    p[2] = static_cast<uint8_t>(slot);
    putWord(p, 3, b.version);
    // Text longer than 22 bytes is cut off. Shorter text is padded with zeros up to p26.
    for (std::size_t k = 0; k < 22; ++k)
        p[5 + k] = k < b.text.size() ? static_cast<uint8_t>(b.text[k]) : 0;
    return p;
}

Payload SimState::globalReport() const
{
    const SimGlobal& g = global;
    Payload p = blankPayload();
    p[0] = g.displaySwitch;
    p[1] = g.durationTime;
    p[2] = g.brightLevel;
    p[3] = g.gammaValue;
    p[4] = g.byte4;
    p[5] = g.byte5;
    p[6] = g.savePresetFrom;
    p[7] = g.takeMode;
    p[8] = g.black;
    p[9] = g.freeze;
    for (int k = 0; k < 4; ++k)
        p[10 + k] = g.auxInput[k];
    p[14] = g.genlock;
    p[15] = g.hdmiColorSpace;
    p[16] = g.rgbLimited;
    p[17] = g.deepColor;
    p[18] = g.resoMode;
    for (int j = 0; j < 6; ++j)
        p[19 + j] = static_cast<uint8_t>((g.inputColorRange[2 * j] << 4) | (g.inputColorRange[2 * j + 1] & 0x0F));
    p[25] = g.tbarEn;
    p[26] = packAuxBits(g.auxColorSpace);
    p[27] = packAuxBits(g.auxRgbLimited);
    p[28] = packAuxBits(g.auxResoMode);
    p[29] = g.includeAux;
    p[30] = g.saveIncludePgmPvw;
    p[31] = g.saveIncludeAux;
    return p;
}

Payload SimState::outputReport(int output) const
{
    Payload p = blankPayload();
    // Outputs outside 0..4 read the nearest end of the array, but p0 keeps the requested number.
    const SimOutput& o = outputs[static_cast<std::size_t>(std::clamp(output, 0, 4))];
    p[0] = static_cast<uint8_t>(output);
    p[1] = o.resoId;
    const uint16_t words[9] = {o.hact, o.vact, o.fps, o.htotal, o.hsync, o.hbp, o.vtotal, o.vsync, o.vbp};
    // The nine timing words fill p2 through p19, each little-endian, in the order of the words
    // array.
    for (int k = 0; k < 9; ++k)
        putWord(p, 2 + 2 * k, words[k]);
    p[20] = o.replyByte20;
    p[21] = o.replyByte21;
    return p;
}

Payload SimState::layerReport(int bank, int layer) const
{
    Payload p = blankPayload();
    // The bank is masked with & 1, so bank 2 reads bank 0, and p0 echoes the masked value. The
    // layer is clamped, while p2 keeps the raw layer.
    const SimLayer& L = banks[bank & 1].layers[static_cast<std::size_t>(std::clamp(layer, 0, 3))];
    p[0] = static_cast<uint8_t>(bank & 1);
    p[2] = static_cast<uint8_t>(layer);
    p[3] = L.inputEnum;
    // The three flags use only bit 0 each and are packed into bits 0, 1 and 2 of p4.
    p[4] = static_cast<uint8_t>((L.zoomOn & 1) | ((L.layerOn & 1) << 1) | ((L.logoOn & 1) << 2));
    const uint16_t words[10] = {L.zoomHs, L.zoomVs, L.zoomHact, L.zoomVact, L.zoomHrange, L.zoomVrange,
                                L.layerHs, L.layerVs, L.layerHact, L.layerVact};
    for (int k = 0; k < 10; ++k)
        putWord(p, 5 + 2 * k, words[k]);
    p[25] = L.alpha;
    p[26] = L.logoIndex;
    p[27] = L.priority;
    p[28] = L.borderOn;
    p[29] = L.borderWidth;
    p[30] = L.clone;
    p[31] = L.mirrored;
    return p;
}

Payload SimState::pictureReport(int bank, int layer) const
{
    Payload p = blankPayload();
    const SimLayer& L = banks[bank & 1].layers[static_cast<std::size_t>(std::clamp(layer, 0, 3))];
    p[0] = static_cast<uint8_t>(bank & 1);
    p[2] = static_cast<uint8_t>(layer);
    p[3] = L.brightness;
    p[4] = L.contrast;
    p[5] = L.saturation;
    p[6] = L.hue;
    p[7] = L.colorTempMode;
    p[8] = L.colorTempR;
    p[9] = L.colorTempG;
    p[10] = L.colorTempB;
    for (int k = 0; k < 3; ++k)
        p[11 + k] = L.picReserved[k];
    return p;
}

Payload SimState::inputCropReport(int input) const
{
    Payload p = blankPayload();
    const SimInput& in = inputs[static_cast<std::size_t>(std::clamp(input, 0, 11))];
    p[0] = in.cropPortType;
    p[1] = in.replyByte1;
    p[2] = in.cropOn;
    const uint16_t crop[6] = {in.cropHs, in.cropVs, in.cropHact, in.cropVact, in.cropHorg, in.cropVorg};
    for (int k = 0; k < 6; ++k)
        putWord(p, 3 + 2 * k, crop[k]);
    const uint16_t edid[5] = {in.edidHact, in.edidVact, in.edidFps, in.edidHblank, in.edidVblank};
    for (int k = 0; k < 5; ++k)
        putWord(p, 16 + 2 * k, edid[k]);
    // The raw input index goes in the last byte, even when the lookup was clamped.
    p[31] = static_cast<uint8_t>(input);
    return p;
}

Payload SimState::presetReport() const
{
    Payload p = blankPayload();
    for (int i = 0; i < 20; ++i)
        p[i] = presets[i].byte();
    return p;
}

Payload SimState::keyingReport() const
{
    Payload p = blankPayload();
    for (int b = 0; b < 2; ++b) {
        const auto k = banks[b].keying.bytes();
        // Bank 0 fills p0..p11 and bank 1 fills p12..p23. The rest keeps the blank payload.
        std::copy(k.begin(), k.end(), p.begin() + 12 * b);
    }
    return p;
}

Payload SimState::logoReport() const
{
    Payload p = blankPayload();
    for (int g = 0; g < 3; ++g) {
        const SimLogo& L = logos[g];
        // Slot g starts at byte 9g: slot 0 covers p0..p8, slot 1 p9..p17 and slot 2 p18..p26.
        const std::size_t b = static_cast<std::size_t>(9 * g);
        p[b] = L.saved;
        putWord(p, b + 1, L.hs);
        putWord(p, b + 3, L.vs);
        putWord(p, b + 5, L.hact);
        putWord(p, b + 7, L.vact);
    }
    return p;
}

Payload SimState::pixelGrabReport() const
{
    Payload p = blankPayload();
    p[0] = pixelGrabR;
    p[1] = pixelGrabG;
    p[2] = pixelGrabB;
    return p;
}

Payload SimState::inputSignalReport(int input) const
{
    Payload p = blankPayload();
    const SimInput& in = inputs[static_cast<std::size_t>(std::clamp(input, 0, 11))];
    p[0] = in.portType;
    // p1 echoes the raw index. Bytes that are not written here, such as p2 and p12..p18, keep
    // their blank-payload value.
    p[1] = static_cast<uint8_t>(input);
    putWord(p, 3, in.signalWord0);
    putWord(p, 5, in.signalHact);
    putWord(p, 7, in.signalWord2);
    putWord(p, 9, in.signalVact);
    p[11] = in.interlace;
    p[19] = in.fps;
    p[31] = in.exists;
    return p;
}

Payload SimState::priorityReport() const
{
    Payload p = blankPayload();
    // Only the edited bank is reported here. With displaySwitch 0 that is bank 1; with any other
    // value it is bank 0.
    const SimBank& bank = banks[static_cast<std::size_t>(editedBank())];
    for (int l = 0; l < 4; ++l)
        p[l] = bank.layers[l].priority;
    return p;
}

std::vector<Report> SimState::wholeStateReports() const
{
    // The answer is 4 board, 1 global, 5 output, 12 crop, 12 signal, 8 layer and 8 picture
    // reports, followed by priority, keying, presets and logos: 54 in all.
    std::vector<Report> r;
    for (int b = 0; b < 4; ++b)
        r.emplace_back(kRepBoardVersion, boardReport(b));
    r.emplace_back(kRepGlobal, globalReport());
    for (int o = 0; o < 5; ++o)
        r.emplace_back(kRepOutputTiming, outputReport(o));
    for (int i = 0; i < 12; ++i)
        r.emplace_back(kRepInputCrop, inputCropReport(i));
    for (int i = 0; i < 12; ++i)
        r.emplace_back(kRepInputSignal, inputSignalReport(i));
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l)
            r.emplace_back(kRepLayer, layerReport(b, l));
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 4; ++l)
            r.emplace_back(kRepPicture, pictureReport(b, l));
    r.emplace_back(kRepPriority, priorityReport());
    r.emplace_back(kRepKeying, keyingReport());
    r.emplace_back(kRepPresets, presetReport());
    // Logos last: the program treats that report as the end of a requested answer too.
    r.emplace_back(kRepLogos, logoReport());
    return r;
}

} // namespace sim
