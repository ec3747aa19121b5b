/*
 * Builds the state of a processor that is mid-show: inputs with signals, configured outputs, both
 * banks with four layers, a chroma key, logos, presets and board versions. Every number it uses
 * comes from the demo constants, so tests can check the screen against those same constants. The
 * input slots are filled first, because the layer loop reads each layer's source input to size its
 * zoom window.
 */
#include "SimDemo.h"

namespace sim {

namespace {

// One input signal of the demo, placed in the input slot `slot` with port type `port`.
struct Signal {
    int slot;
    uint8_t port;
    uint16_t width, height; // height of one field for an interlaced signal
    uint8_t fps;
    bool interlaced;
};

// Slot 1 carries 1080i50, slot 9 1080i60.
constexpr Signal kSignals[] = {
    {0, 0, 1920, 1080, 60, false}, {1, 1, 1920, 540, 50, true},  {2, 2, 1280, 720, 60, false},
    {4, 4, 3840, 2160, 30, false}, {5, 5, 2560, 1440, 60, false}, {8, 8, 1920, 1080, 50, false},
    {9, 9, 1920, 540, 60, true},
};

} // namespace

SimState demoState()
{
    SimState s;

    SimGlobal& g = s.global;
    g.displaySwitch = 0; // bank 0 on the program output, bank 1 edited
    g.durationTime = demo::kDurationTime;
    g.brightLevel = demo::kBrightLevel;
    g.gammaValue = demo::kGammaValue;
    g.savePresetFrom = 1;
    g.takeMode = 0;
    for (int a = 0; a < 4; ++a)
        g.auxInput[std::size_t(a)] = demo::kAuxPort[a];
    g.genlock = 1;
    g.hdmiColorSpace = 1; // YUV444
    g.rgbLimited = 0;
    g.resoMode = 1;
    g.inputColorRange[0] = 2;
    g.inputColorRange[4] = 1;
    g.tbarEn = 1;
    // Per-AUX resolution mode for AUX 1..4.
    g.auxResoMode = {{1, 1, 0, 1}};

    for (const Signal& sig : kSignals) {
        SimInput& in = s.inputs[std::size_t(sig.slot)];
        in.portType = sig.port;
        in.cropPortType = sig.port;
        in.exists = 1;
        in.signalHact = sig.width;
        in.signalVact = sig.height;
        in.fps = sig.fps;
        in.interlace = sig.interlaced ? 1 : 0;
        in.cropHact = sig.width;
        // An interlaced signal is cropped at its full frame height: slot 1 carries 540 lines per
        // field, so it gets a crop height of 1080.
        in.cropVact = uint16_t(sig.interlaced ? 2 * sig.height : sig.height);
        // The crop origin fields are set to the crop size, so an uncropped input reports its full
        // picture.
        in.cropHorg = in.cropHact;
        in.cropVorg = in.cropVact;
    }
    // The 4K camera is cropped to its centre.
    SimInput& uhd = s.inputs[4];
    // Overrides the loop's full-picture crop for slot 4: (3840 - 1920) / 2 = 960 and (2160 - 1080)
    // / 2 = 540 put the 1920 x 1080 window in the middle.
    uhd.cropOn = 1;
    uhd.cropHs = 960;
    uhd.cropVs = 540;
    uhd.cropHact = 1920;
    uhd.cropVact = 1080;

    s.outputs[0] = SimOutput{demo::kPgmResoId, demo::kPgmWidth, demo::kPgmHeight, 6000, 4400, 88, 296, 1125, 5, 36};
    s.outputs[1] = SimOutput{0, 1920, 1080, 6000, 2200, 44, 148, 1125, 5, 36};
    s.outputs[2] = SimOutput{3, 1920, 1200, 6000, 2080, 32, 80, 1235, 6, 26};
    s.outputs[3] = SimOutput{2, 1920, 1080, 5000, 2640, 44, 148, 1125, 5, 36};
    s.outputs[4] = SimOutput{6, 3840, 2160, 3000, 4400, 88, 296, 2250, 10, 72};

    for (int b = 0; b < 2; ++b) {
        SimBank& bank = s.banks[std::size_t(b)];
        for (int l = 0; l < 4; ++l) {
            SimLayer& L = bank.layers[std::size_t(l)];
            const uint8_t port = demo::kLayerPort[l];
            // The port number also indexes the input slot, which the inputs loop must have filled
            // before this point.
            const SimInput& in = s.inputs[port];
            L.inputEnum = port;
            L.layerOn = 1;
            L.layerHs = demo::kLayerWindow[l][0];
            L.layerVs = demo::kLayerWindow[l][1];
            L.layerHact = demo::kLayerWindow[l][2];
            L.layerVact = demo::kLayerWindow[l][3];
            L.zoomHs = 0;
            L.zoomVs = 0;
            L.zoomHact = in.signalHact;
            // The zoom window covers the whole source frame. For the layer on slot 1 (interlaced,
            // 540-line fields) this gives 1080.
            L.zoomVact = uint16_t(in.interlace ? 2 * in.signalVact : in.signalVact);
            L.zoomHrange = L.zoomHact;
            L.zoomVrange = L.zoomVact;
            L.priority = uint8_t(l);
            L.brightness = demo::kLayerBrightness[l];
            // Contrast steps 50, 52, 54, 56 and saturation steps 48, 51, 54, 57 over layers 0..3,
            // so the picture pages show a different value for each layer.
            L.contrast = uint8_t(50 + 2 * l);
            L.saturation = uint8_t(48 + 3 * l);
            L.hue = 50;
            L.colorTempMode = uint8_t(l == 3 ? 8 : 2);
            L.colorTempR = 140;
            L.colorTempG = 128;
            L.colorTempB = 118;
        }
        // The picture in picture has a border; the top layer shows logo 2.
        bank.layers[2].borderOn = 1;
        bank.layers[2].borderWidth = 4;
        bank.layers[demo::kLogoLayer].logoOn = 1;
        // logoIndex is zero-based here: index 1 is s.logos[1], which holds kLogo2.
        bank.layers[demo::kLogoLayer].logoIndex = 1;
        bank.layers[demo::kLogoLayer].alpha = 32;
    }
    // The edited bank keys out the green behind the presenter.
    SimKeying& key = s.banks[demo::kEditedBank].keying;
    // Only the edited bank gets the key, so the two banks differ on the keying page.
    key.chromaOn = 1;
    key.chromaMinR = 0;
    key.chromaMaxR = 90;
    key.chromaMinG = 150;
    key.chromaMaxG = 255;
    key.chromaMinB = 0;
    key.chromaMaxB = 90;

    s.logos[0] = SimLogo{1, 0, 0, 400, 200};
    s.logos[1] = SimLogo{1, demo::kLogo2[0], demo::kLogo2[1], demo::kLogo2[2], demo::kLogo2[3]};

    s.presets[0] = SimPreset{1, 0, 1, 0}; // program and preview
    s.presets[1] = SimPreset{1, 0, 1, 1}; // program, preview and AUX
    s.presets[2] = SimPreset{1, 0, 0, 1}; // AUX only
    s.presets[5] = SimPreset{1, 0, 1, 0};

    s.boards[0] = SimBoard{demo::kMainVersion, demo::kMainText};
    s.boards[1] = SimBoard{0x0108, "UI V1.08"};
    s.boards[2] = SimBoard{0x0302, "INPUT V3.02"};
    s.boards[3] = SimBoard{0x0110, "AUX V1.10"};
    return s;
}

} // namespace sim
