#pragma once

// What the simulated processor knows about itself, and the report payloads it
// builds from that. Field names are the processor's own; each comment gives the
// report bytes the field fills.

#include "SimFrame.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct SimLayer {
    // 0x0903
    uint8_t inputEnum = 0;                       // p3
    uint8_t zoomOn = 0;                          // p4 bit 0
    uint8_t layerOn = 0;                         // p4 bit 1
    uint8_t logoOn = 0;                          // p4 bit 2
    uint16_t zoomHs = 0, zoomVs = 0;             // p5..p8
    uint16_t zoomHact = 1920, zoomVact = 1080;   // p9..p12
    uint16_t zoomHrange = 1920, zoomVrange = 1080; // p13..p16
    uint16_t layerHs = 0, layerVs = 0;           // p17..p20
    uint16_t layerHact = 1920, layerVact = 1080; // p21..p24
    uint8_t alpha = 0;                           // p25
    uint8_t logoIndex = 0;                       // p26
    uint8_t priority = 0;                        // p27 (and 0x090C for the edited bank)
    uint8_t borderOn = 0, borderWidth = 0;       // p28, p29
    uint8_t clone = 0, mirrored = 0;             // p30, p31
    // 0x0904
    uint8_t brightness = 50, contrast = 50, saturation = 50, hue = 50; // p3..p6
    uint8_t colorTempMode = 2;                   // p7
    uint8_t colorTempR = 128, colorTempG = 128, colorTempB = 128; // p8..p10
    std::array<uint8_t, 3> picReserved{{0, 0, 0}}; // p11..p13
};

// 0x0907: twelve bytes per bank in this order.
struct SimKeying {
    uint8_t chromaOn = 0, chromaSwap = 0;
    uint8_t chromaMaxR = 255, chromaMaxG = 255, chromaMaxB = 255;
    uint8_t chromaMinR = 0, chromaMinG = 0, chromaMinB = 0;
    uint8_t lumaLevel = 0, lumaBorder = 0, lumaSwap = 0, lumaOn = 0;
    std::array<uint8_t, 12> bytes() const;
};

struct SimBank {
    std::array<SimLayer, 4> layers;
    SimKeying keying;
};

// 0x0908: nine bytes per slot: saved, x, y, width, height.
struct SimLogo {
    uint8_t saved = 0;
    uint16_t hs = 0, vs = 0, hact = 0, vact = 0;
};

struct SimInput {
    // 0x090B
    uint8_t portType = 0;                         // p0
    uint16_t signalWord0 = 0, signalHact = 0;     // p3..p6
    uint16_t signalWord2 = 0, signalVact = 0;     // p7..p10
    uint8_t interlace = 0;                        // p11
    uint8_t fps = 0;                              // p19
    uint8_t exists = 0;                           // p31
    // 0x0905
    uint8_t cropPortType = 0;                     // p0
    uint8_t replyByte1 = 0;                       // p1
    uint8_t cropOn = 0;                           // p2
    uint16_t cropHs = 0, cropVs = 0, cropHact = 1920, cropVact = 1080; // p3..p10
    uint16_t cropHorg = 1920, cropVorg = 1080;    // p11..p14
    uint16_t edidHact = 1920, edidVact = 1080, edidFps = 6000; // p16..p21
    uint16_t edidHblank = 280, edidVblank = 45;   // p22..p25
};

// 0x0902, one output: index 0 the program output, 1..4 AUX 1..4 (the wire number).
struct SimOutput {
    uint8_t resoId = 0;                           // p1
    uint16_t hact = 1920, vact = 1080, fps = 6000; // p2..p7
    uint16_t htotal = 2200, hsync = 44, hbp = 148; // p8..p13
    uint16_t vtotal = 1125, vsync = 5, vbp = 36;  // p14..p19
    uint8_t replyByte20 = 0, replyByte21 = 0;     // p20, p21
};

// 0x0906: one byte per preset, four 2-bit fields from the top.
struct SimPreset {
    uint8_t valid = 0, disable = 0, hasPgmPvw = 0, hasAux = 0;
    uint8_t byte() const;
};

// 0x0900: p2 slot, p3..p4 version, p5..p26 text (22 bytes, zero padded).
struct SimBoard {
    uint16_t version = 0;
    std::string text;
};

// 0x0901.
struct SimGlobal {
    uint8_t displaySwitch = 0;                    // p0
    uint8_t durationTime = 0;                     // p1
    uint8_t brightLevel = 17;                     // p2
    uint8_t gammaValue = 0;                       // p3
    uint8_t byte4 = kFill, byte5 = kFill;         // p4, p5 (the program reads neither)
    uint8_t savePresetFrom = 0;                   // p6
    uint8_t takeMode = 0;                         // p7
    uint8_t black = 0, freeze = 0;                // p8, p9
    std::array<uint8_t, 4> auxInput{{0, 1, 2, 3}}; // p10..p13
    uint8_t genlock = 0, hdmiColorSpace = 0, rgbLimited = 0, deepColor = 0, resoMode = 1; // p14..p18
    std::array<uint8_t, 12> inputColorRange{};    // p19..p24, two nibbles per byte
    uint8_t tbarEn = 0;                           // p25
    std::array<uint8_t, 4> auxColorSpace{};       // p26 bits 6, 4, 2, 0
    std::array<uint8_t, 4> auxRgbLimited{};       // p27 bits 6, 4, 2, 0
    std::array<uint8_t, 4> auxResoMode{{1, 1, 1, 1}}; // p28 bits 6, 4, 2, 0
    uint8_t includeAux = 0, saveIncludePgmPvw = 0, saveIncludeAux = 0; // p29..p31
};

using Report = std::pair<uint16_t, Payload>;

struct SimState {
    SimState();

    SimGlobal global;
    std::array<SimBank, 2> banks;
    std::array<SimLogo, 3> logos;
    std::array<SimInput, 12> inputs;
    std::array<SimOutput, 5> outputs;
    std::array<SimPreset, 20> presets;
    std::array<SimBoard, 4> boards;
    uint8_t pixelGrabR = 0, pixelGrabG = 0, pixelGrabB = 0;
    std::array<uint8_t, 4> hostIp{};              // last 0x0401 received
    // Pixel grab: the last 0x0814 received (on/off p0, x p1..p2, y p3..p4,
    // layer p5), and the flat colour of each layer's picture as the grab
    // samples it inside that layer's window of the edited bank.
    uint8_t pixelGrabOn = 0;
    uint16_t pixelGrabX = 0, pixelGrabY = 0;
    uint8_t pixelGrabLayer = 0;
    std::array<std::array<uint8_t, 3>, 4> layerColour{{{{0, 177, 64}}, {{0, 71, 187}}, {{128, 64, 250}}, {{5, 0, 255}}}};
    int loadedPreset = -1;                        // last preset loaded by 0x0802 (none: -1)
    uint8_t presetSaveSource = 0xFF;              // p2 of the last preset save (1 Preview, 0 Program)

    // The bank the operator edits: the one not on the program output.
    int editedBank() const { return global.displaySwitch == 0 ? 1 : 0; }

    Payload boardReport(int slot) const;          // 0x0900
    Payload globalReport() const;                 // 0x0901
    Payload outputReport(int output) const;       // 0x0902, output 0..4
    Payload layerReport(int bank, int layer) const;   // 0x0903
    Payload pictureReport(int bank, int layer) const; // 0x0904
    Payload inputCropReport(int input) const;     // 0x0905
    Payload presetReport() const;                 // 0x0906
    Payload keyingReport() const;                 // 0x0907
    Payload logoReport() const;                   // 0x0908
    Payload pixelGrabReport() const;              // 0x090A
    Payload inputSignalReport(int input) const;   // 0x090B
    Payload priorityReport() const;               // 0x090C, edited bank

    // The answer to the whole-state inquiry, in sending order (without the
    // closing 0x0600, which the processor adds on its own).
    std::vector<Report> wholeStateReports() const;

    // System area: test pattern, factory reset, logo operations.
    uint8_t testPattern = 0;                      // last 0x0803 p0
    int factoryResets = 0;                        // 0x0806 frames acted on
    bool confirmFactoryReset = true;              // answer a reset with its status 1 (0x05F1)
    bool reportLogoProgress = true;               // answer logo operations with 0x090D and 0x0908
    uint8_t logoSource = 0;                       // p2 of the last logo save (1 preview, 0 program)

    // 0x05F1 p0 = 0: factory-reset status (1 done).
    static Payload resetStatusReport(uint8_t status);
    // 0x05F1 p0 = 1: test-pattern status p1, p2 (1 with p1 = 0: rebuilding), p3 (rebuild percent).
    static Payload testPatternStatusReport(uint8_t p1, uint8_t p2, uint8_t p3);
    // 0x090D: logo progress, option 0 saving, 1 loading.
    static Payload logoProgressReport(uint8_t percent, uint8_t option);
};

} // namespace sim
