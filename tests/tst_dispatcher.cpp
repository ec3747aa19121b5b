// KOV_TEST_LINK: kov_core Qt5::Network
// The reply dispatcher and the device reports: for every report, the fields
// it fills and the signals it raises, sent by the selected device, by another
// listed device and by an unlisted sender. Frames are built by the simulated
// processor's own frame code, so the program's scanner is checked against an
// independent encoder. Last, a whole-state answer from the processor over
// loopback must leave the record as the processor's state says.

#include "HubSignalLog.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "SimProcessor.h"
#include "TestSupport.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <vector>

// Registers the simulator's payload type with Qt's meta-type system, which
// QTest::addColumn<sim::Payload> and QFETCH in indexOutOfRange need to carry whole payloads as
// data rows.
Q_DECLARE_METATYPE(sim::Payload)

namespace {

const QString kPc = QStringLiteral("127.0.4.1");
// Listed in the fixture and made the current device; only reports from this sender raise refresh
// signals.
const QString kSelected = QStringLiteral("127.0.4.2");
// Listed in the fixture but never selected: its reports must land in its own record with no
// refresh signal.
const QString kOther = QStringLiteral("127.0.4.3");
// Never listed. A report from it must change neither record, yet it still produces SigHpsEvent.
const QString kStranger = QStringLiteral("127.0.4.9");

// The bytes of a record as it sits in memory: any field a report writes to a
// new value (a text included, as it gets a new buffer) changes them.
QByteArray snapshot(const MachineData& d)
{
    // A byte copy of the whole record, including the pointers held by its QString members.
    // Comparing a before and after copy of the same object detects any write without naming
    // fields.
    return QByteArray(reinterpret_cast<const char*>(&d), int(sizeof d));
}

// A hub with two listed devices, the first selected, both records at their
// defaults with the given bank selector, both already shown in the list.
struct Fixture {
    // Declared before the log on purpose: members are built in declaration order and destroyed in
    // reverse, so the log attaches to a live hub and goes away first.
    MiddleHandler hub{nullptr, nullptr, false};
    HubSignalLog log{&hub};

    // The default selector 0 is what reportCases assumes: with it, bank 1 is the edited bank and
    // bank 0 is the program output bank.
    explicit Fixture(quint32 displaySwitch = 0)
    {
        for (const QString& ip : {kSelected, kOther}) {
            // Devices are added in this order, so MachineList()[0] is kSelected and [1] is kOther.
            // selected() and other() depend on that.
            MACHINEMACIP& m = pagehub::addDevice(hub, ip);
            m.bListed = true;
            m.Data.DW_DisplaySwitch = displaySwitch;
        }
        // Makes kSelected's record the current one. Without this call every sender would count as
        // unselected and no case would expect refresh signals.
        hub.SelectMachine(kSelected);
    }
    MachineData& selected() { return hub.MachineList()[0].Data; }
    MachineData& other() { return hub.MachineList()[1].Data; }

    // Builds the frame with the simulator's encoder, not the hub's, and hands it to the dispatcher
    // as if it came from `from`. A failing QVERIFY here returns only from feed; QtTest still
    // records the failure, and the calling test then checks its results against a record that got
    // no report.
    void feed(uint16_t cmd, const sim::Payload& payload, const QString& from)
    {
        std::vector<uint8_t> frame = sim::makeShortFrame(cmd, payload);
        QVERIFY(hub.HandlerRecvData(frame.data(), int(frame.size()), from));
    }
};

// Starts from the simulator's blank payload and overwrites only the listed (index, value) pairs,
// each truncated to a byte. For example, payload({{0, 1}, {2, 9}}) sets p[0] = 1 and p[2] = 9. The
// program-bank layer case leaves p[25] unset and expects an alpha of 0x55, so unset bytes read as
// that filler.
sim::Payload payload(std::initializer_list<std::pair<int, int>> bytes)
{
    sim::Payload p = sim::blankPayload();
    for (const auto& b : bytes)
        p[size_t(b.first)] = uint8_t(b.second);
    return p;
}

// Writes consecutive 16-bit words two bytes apart in putWord's byte order. For example,
// putWords(p, 2, {3840, 2160}) fills bytes 2–3 and 4–5.
void putWords(sim::Payload& p, int at, std::initializer_list<uint16_t> words)
{
    for (uint16_t w : words) {
        sim::putWord(p, size_t(at), w);
        at += 2;
    }
}

// One report scenario. reports() runs each scenario three times: from the selected device, from
// the other listed device and from the stranger.
struct ReportCase {
    QString name;
    uint16_t cmd;
    // Sets the payload bytes on top of the blank payload before the frame is built.
    std::function<void(sim::Payload&)> fill;
    // When set, it must be false on a freshly initialised record (reports() checks this). It is
    // true only once the report's fields have been stored.
    std::function<bool(const MachineData&)> written; // null: the report stores nothing
    // Expected in this order, and always followed by SigHpsEvent(sender), which reports() appends
    // itself.
    QStringList refresh;                              // signals when the selected device sent it
};

// Built once and kept in a function-local static. reports_data stores indices into this vector,
// and reports reads the same vector back by those indices.
const std::vector<ReportCase>& reportCases()
{
    // Records start with bank selector 0: bank 1 is the edited one.
    static const std::vector<ReportCase> cases = {
        {"preset operation result", 0x0000, [](sim::Payload& p) { p[2] = 7; }, nullptr,
         {"SigUiRefreshPresetOPResult(7)"}},
        {"factory reset status", 0x05F1, [](sim::Payload& p) { p[0] = 0, p[1] = 3; }, nullptr,
         {"SigUIRefreshResetFactory(3)"}},
        {"test pattern on", 0x05F1, [](sim::Payload& p) { p[0] = 1, p[1] = 1, p[3] = 9; }, nullptr,
         {"SigUIRefreshTestPattern(1,9)"}},
        {"test pattern off, p2 = 1", 0x05F1, [](sim::Payload& p) { p[0] = 1, p[1] = 0, p[2] = 1, p[3] = 7; },
         nullptr, {"SigUIRefreshTestPattern(2,7)"}},
        {"test pattern off, p2 = 0", 0x05F1, [](sim::Payload& p) { p[0] = 1, p[1] = 0, p[2] = 0, p[3] = 4; },
         nullptr, {"SigUIRefreshTestPattern(0,4)"}},
        {"test pattern, other status", 0x05F1, [](sim::Payload& p) { p[0] = 1, p[1] = 6, p[3] = 2; }, nullptr,
         {"SigUIRefreshTestPattern(6,2)"}},
        {"status of another kind", 0x05F1, [](sim::Payload& p) { p[0] = 2; }, nullptr, {}},
        {"end of an answer", 0x0600, [](sim::Payload& p) { p[2] = 0xAA; }, nullptr, {"SigUIRefreshRequstCmdEnd"}},
        {"0x0600 without the end mark", 0x0600, [](sim::Payload&) {}, nullptr, {}},
        {"task data", 0x0608, [](sim::Payload&) {}, nullptr, {}},
        {"input configuration", 0x0612, [](sim::Payload&) {}, nullptr, {}},
        {"input tile", 0x0617, [](sim::Payload&) {}, nullptr, {}},
        {"input EDID", 0x0619, [](sim::Payload&) {}, nullptr, {}},
        {"output window", 0x0633, [](sim::Payload&) {}, nullptr, {}},
        {"output HDMI setting", 0x0635, [](sim::Payload&) {}, nullptr, {}},
        {"take", 0x0701, [](sim::Payload&) {}, nullptr, {}},
        {"board version", 0x0900,
         [](sim::Payload& p) {
             // p[2] picks the board (element 2 of BoardVer), the word at p[3] is its version, and
             // bytes 5 to 26 hold the 22-byte text.
             p[2] = 2;
             sim::putWord(p, 3, 0x0123);
             const char text[] = "MAIN V2.05";
             // Zeroes the whole text field first, then copies the text without its terminating NUL
             // (sizeof text - 1, here 10 bytes), so the NUL-padding of the field ends the text.
             std::memset(p.data() + 5, 0, 22);
             std::memcpy(p.data() + 5, text, sizeof text - 1);
         },
         [](const MachineData& d) {
             return d.BoardVer[2].W_Version == 0x0123 && d.BoardVer[2].VerText == QLatin1String("MAIN V2.05");
         },
         {"SigUIRefreshMachineVer(2)"}},
        {"global configuration, same bank", 0x0901,
         [](sim::Payload& p) {
             // p[0] is 0, the fixture's bank selector, so no SigUIRefreshDispChange comes before
             // SigUIRefreshAllCfg. The remaining bytes feed the fields the check below compares.
             const int bytes[32] = {0,    3,    12,   22,   0x77, 0x77, 1,    2,    1,    1,    5,
                                    6,    7,    8,    1,    2,    1,    1,    0,    0x12, 0x21, 0x00,
                                    0x12, 0x20, 0x01, 1,    0x41, 0x14, 0x50, 1,    1,    0};
             for (int k = 0; k < 32; ++k)
                 p[size_t(k)] = uint8_t(bytes[k]);
         },
         [](const MachineData& d) {
             const quint8 range[12] = {1, 2, 2, 1, 0, 0, 1, 2, 2, 0, 0, 1};
             const quint8 space[4] = {1, 0, 0, 1}, limited[4] = {0, 1, 1, 0}, mode[4] = {1, 1, 0, 0};
             const quint32 aux[4] = {5, 6, 7, 8};
             // B_SaveIncludeAux is expected to stay 0 even though the payload has a byte for every
             // offset up to 31.
             return d.DW_DisplaySwitch == 0 && d.DW_DurationTime == 3 && d.B_BrightLevel == 12
                 && d.B_GammaValue == 22 && d.B_SavePresetFrom == 1 && d.DW_TakeMode == 2 && d.B_BlackValue == 1
                 && d.B_FreezeValue == 1 && !std::memcmp(d.DW_AuxInputEnum, aux, sizeof aux) && d.B_Genlock == 1
                 && d.B_HdmiColorSpace == 2 && d.B_RgbLimited == 1 && d.B_DeepColor == 1 && d.B_ResoMode == 0
                 && !std::memcmp(d.B_InputColorRange, range, 12) && d.B_TbarEn == 1
                 && !std::memcmp(d.B_AuxColorSpace, space, 4) && !std::memcmp(d.B_AuxRgbLimited, limited, 4)
                 && !std::memcmp(d.B_AuxResoMode, mode, 4) && d.B_IncludeAux == 1 && d.B_SaveIncludePgmPvw == 1
                 && d.B_SaveIncludeAux == 0;
         },
         {"SigUIRefreshAllCfg"}},
        {"program output timing", 0x0902,
         [](sim::Payload& p) {
             // p[0] selects the output (0 is the program output) and p[1] the timing id. Nine
             // words follow from p[2] to p[19], and p[20] and p[21] are stored as single bytes.
             p[0] = 0, p[1] = 18, p[20] = 0x21, p[21] = 0x22;
             putWords(p, 2, {3840, 2160, 5994, 4400, 88, 296, 2250, 10, 72});
         },
         [](const MachineData& d) {
             const ResoCfgData& r = d.ResoCfg[0];
             // Output 0 lands in ResoCfg[0]. recordLines uses the same mapping.
             return r.DW_ResoId == 18 && r.W_Hact == 3840 && r.W_Vact == 2160 && r.W_Fps == 5994
                 && r.W_Htotal == 4400 && r.W_Hsync == 88 && r.W_Hbp == 296 && r.W_Vtotal == 2250
                 && r.W_Vsync == 10 && r.W_Vbp == 72 && r.B_ReplyByte20 == 0x21 && r.B_ReplyByte21 == 0x22;
         },
         {"SigUIRefreshOutputCfg"}},
        {"AUX 2 timing goes to element 3", 0x0902,
         [](sim::Payload& p) {
             // Output 2 is stored in element 3: every output above 0 goes one element further, so
             // element 1 is never written. The check below confirms that elements 1, 2 and 4 stay
             // empty.
             p[0] = 2, p[1] = 5;
             putWords(p, 2, {1280, 720, 6000, 1650, 40, 220, 750, 5, 20});
         },
         [](const MachineData& d) {
             // Checks the target element and that the neighbouring elements were not written.
             return d.ResoCfg[3].DW_ResoId == 5 && d.ResoCfg[3].W_Hact == 1280 && d.ResoCfg[3].W_Vbp == 20
                 && d.ResoCfg[2].W_Hact == 0 && d.ResoCfg[4].W_Hact == 0 && d.ResoCfg[1].W_Hact == 0;
         },
         {"SigUIRefreshOutputCfg"}},
        {"output 5 writes nothing", 0x0902, [](sim::Payload& p) { p[0] = 5, p[1] = 3; }, nullptr,
         {"SigUIRefreshOutputCfg"}},
        {"output 7 writes nothing", 0x0902, [](sim::Payload& p) { p[0] = 7, p[1] = 3; }, nullptr,
         {"SigUIRefreshOutputCfg"}},
        {"layer of the edited bank", 0x0903,
         [](sim::Payload& p) {
             // p[0] is the bank, p[2] the layer and p[3] the input. p[4] is a flag byte: with 0x05
             // the check expects zoom on, layer off and logo on; the program-bank case sends 0x02
             // and expects only the layer on. So the flags are bit 0 zoom, bit 1 layer, bit 2
             // logo.
             p[0] = 1, p[1] = 0x77, p[2] = 2, p[3] = 9, p[4] = 0x05;
             // Ten words from p[5] to p[24]: zoom start, size and range, then layer start and
             // size, in the order the check lists them.
             putWords(p, 5, {10, 20, 300, 400, 1920, 1080, 100, 200, 640, 480});
             // p[25] to p[31] are alpha, logo index, priority, border on, border width, clone and
             // mirrored.
             p[25] = 0xAB, p[26] = 2, p[27] = 3, p[28] = 1, p[29] = 6, p[30] = 1, p[31] = 1;
         },
         [](const MachineData& d) {
             // Bank 1 is the edited bank under selector 0, so all three layer signals are
             // expected. The check also proves that the same layer of bank 0 stayed untouched.
             const MosaicLayerData& l = d.LayerCfg[1].MosaicLayer[2];
             return l.DW_LayerInputEnum == 9 && l.B_ZoomOnOff == 1 && l.B_LayerOnOff == 0
                 && l.B_LayerLogoOnOff == 1 && l.W_ZoomHs == 10 && l.W_ZoomVs == 20 && l.W_ZoomHact == 300
                 && l.W_ZoomVact == 400 && l.W_ZoomHrange == 1920 && l.W_ZoomVrange == 1080 && l.W_LayerHs == 100
                 && l.W_LayerVs == 200 && l.W_LayerHact == 640 && l.W_LayerVact == 480 && l.B_Alpha == 0xAB
                 && l.B_LogoIndex == 2 && l.DW_LayerPriority == 3 && l.B_BorderOnOff == 1
                 && l.B_BorderWidth == 6 && l.B_Clone == 1 && l.B_Mirrored == 1
                 && d.LayerCfg[0].MosaicLayer[2].DW_LayerInputEnum == 0;
         },
         {"SigUIRefreshLayerCropMask(1,2)", "SigUIRefreshLayerData(2)", "SigUIRefreshLayerZoomData(2)"}},
        {"layer of the bank on the program output", 0x0903,
         [](sim::Payload& p) {
             // Bank 0 is the program output bank under selector 0: the layer is stored but only
             // the crop/mask signal is raised. p[25] is left to the filler.
             p[0] = 0, p[2] = 3, p[3] = 4, p[4] = 0x02, p[26] = 0;
             putWords(p, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
         },
         [](const MachineData& d) {
             const MosaicLayerData& l = d.LayerCfg[0].MosaicLayer[3];
             return l.DW_LayerInputEnum == 4 && l.B_ZoomOnOff == 0 && l.B_LayerOnOff == 1
                 && l.B_LayerLogoOnOff == 0 && l.B_Alpha == 0x55;
         },
         {"SigUIRefreshLayerCropMask(0,3)"}},
        // A layer without a logo may carry a filler logo index: the report is
        // stored as it came.
        {"layer with a filler logo index", 0x0903,
         [](sim::Payload& p) {
             // Logo flag off (0x02 sets only the layer bit) while p[26] carries 0xFF; the check
             // expects that 0xFF stored unchanged.
             p[0] = 1, p[2] = 0, p[3] = 6, p[4] = 0x02, p[26] = 0xFF;
             putWords(p, 5, {0, 0, 0, 0, 0, 0, 16, 32, 1280, 720});
         },
         [](const MachineData& d) {
             const MosaicLayerData& l = d.LayerCfg[1].MosaicLayer[0];
             return l.DW_LayerInputEnum == 6 && l.B_LayerOnOff == 1 && l.B_LayerLogoOnOff == 0
                 && l.B_LogoIndex == 0xFF && l.W_LayerHact == 1280 && l.W_LayerVact == 720;
         },
         {"SigUIRefreshLayerCropMask(1,0)", "SigUIRefreshLayerData(0)", "SigUIRefreshLayerZoomData(0)"}},
        {"layer report with p0 bit 7", 0x0903, [](sim::Payload& p) { p[0] = 0x81, p[2] = 1, p[26] = 0; }, nullptr,
         {}},
        {"picture of the edited bank", 0x0904,
         [](sim::Payload& p) {
             // Eleven bytes from p[3]: brightness, contrast, saturation, hue, colour-temperature
             // mode, R, G, B, then the three reserved bytes.
             const int v[11] = {11, 22, 33, 44, 8, 200, 150, 100, 7, 8, 9};
             // p[0] is the bank and p[2] the layer. p[1] is not checked.
             p[0] = 1, p[1] = 0x66, p[2] = 1;
             for (int k = 0; k < 11; ++k)
                 p[size_t(3 + k)] = uint8_t(v[k]);
         },
         [](const MachineData& d) {
             // Sharpness has to keep its default: the report does not set it.
             const MosaicLayerData& l = d.LayerCfg[1].MosaicLayer[1];
             return l.B_Brightness == 11 && l.B_Contrast == 22 && l.B_Saturation == 33 && l.B_Hue == 44
                 && l.B_ColorTempMode == 8 && l.B_ColorTempR == 200 && l.B_ColorTempG == 150
                 && l.B_ColorTempB == 100 && l.B_PicReserved[0] == 7 && l.B_PicReserved[1] == 8
                 && l.B_PicReserved[2] == 9 && l.B_Sharpness == 0;
         },
         {"SigUIRefreshPictureData(1)"}},
        {"picture of the bank on the program output", 0x0904,
         [](sim::Payload& p) { p[0] = 0, p[2] = 0, p[3] = 77; },
         [](const MachineData& d) { return d.LayerCfg[0].MosaicLayer[0].B_Brightness == 77; }, {}},
        {"picture report with p0 bit 7", 0x0904, [](sim::Payload& p) { p[0] = 0x80, p[2] = 0; }, nullptr, {}},
        {"input crop and EDID", 0x0905,
         [](sim::Payload& p) {
             // p[0] goes into both port-type fields and p[1] into the reply byte. p[2] switches
             // crop on. p[15] (0x99) must not reach DW_Reserved0. p[31] selects the input, here
             // element 5.
             p[0] = 6, p[1] = 0x42, p[2] = 1, p[15] = 0x99, p[31] = 5;
             // Six crop words from p[3] to p[14]: start, size, then the original frame size.
             putWords(p, 3, {8, 16, 1904, 1064, 1920, 1080});
             // Five EDID words from p[16] to p[25]: active size, rate and both blanking values.
             putWords(p, 16, {1920, 1200, 5000, 160, 35});
         },
         [](const MachineData& d) {
             const InputCropData& c = d.InputCropCfg[5];
             return c.DW_PortType == 6 && c.DW_EdidPortType == 6 && c.DW_ReplyByte1 == 0x42 && c.B_CropOnOff == 1
                 && c.W_CropHs == 8 && c.W_CropVs == 16 && c.W_CropHact == 1904 && c.W_CropVact == 1064
                 && c.W_CropHorg == 1920 && c.W_CropVorg == 1080 && c.W_EdidHact == 1920 && c.W_EdidVact == 1200
                 && c.W_EdidFps == 5000 && c.W_EdidHblank == 160 && c.W_EdidVblank == 35 && c.DW_Reserved0 == 0;
         },
         {"SigUIRefreshInputCrop(5)", "SigUIRefreshInputEdid(5)"}},
        {"preset states", 0x0906, [](sim::Payload& p) { p[0] = 0xC5, p[1] = 0xE4, p[19] = 0x3F; },
         [](const MachineData& d) {
             auto is = [&d](int i, int v, int dis, int pp, int aux) {
                 const PresetFlagData& f = d.PresetFlag[i];
                 return f.B_Valid == v && f.B_Disable == dis && f.B_HasPgmPvw == pp && f.B_HasAux == aux;
             };
             return is(0, 3, 0, 1, 1) && is(1, 3, 2, 1, 0) && is(5, 1, 1, 1, 1) && is(19, 0, 3, 3, 3);
         },
         {"SigUiRefreshPresetValid"}},
        {"keying of both banks", 0x0907,
         [](sim::Payload& p) {
             // Bytes 1 to 24: the first twelve go to bank 0 and the next twelve to bank 1, field
             // by field in the order the check lists them. So field i of bank b must equal 12 * b
             // + i + 1.
             for (int k = 0; k < 24; ++k)
                 p[size_t(k)] = uint8_t(k + 1);
         },
         [](const MachineData& d) {
             for (int b = 0; b < 2; ++b) {
                 const KeyingCfgData& k = d.LayerCfg[b].KeyingCfg;
                 const quint8 got[12] = {k.B_ChromaOnOff, k.B_ChromaSwap, k.B_ChromaMaxR, k.B_ChromaMaxG,
                                         k.B_ChromaMaxB,  k.B_ChromaMinR, k.B_ChromaMinG, k.B_ChromaMinB,
                                         k.B_LumaLevel,   k.B_LumaBorder, k.B_LumaSwap,   k.B_LumaOnOff};
                 for (int i = 0; i < 12; ++i)
                     if (got[i] != 12 * b + i + 1)
                         return false;
             }
             return true;
         },
         {"SigUIRefreshLayerChromaKey(0)", "SigUIRefreshLayerLumaKey", "SigUIRefreshOPResoEnd"}},
        {"logos", 0x0908,
         [](sim::Payload& p) {
             // Three groups of nine bytes: a saved flag at 9 * g and four words after it. Logo 1
             // is marked unsaved, so a flag copied from the wrong group would fail.
             for (int g = 0; g < 3; ++g) {
                 p[size_t(9 * g)] = uint8_t(g == 1 ? 0 : 1);
                 putWords(p, 9 * g + 1, {uint16_t(10 + g), uint16_t(20 + g), uint16_t(300 + g), uint16_t(400 + g)});
             }
         },
         [](const MachineData& d) {
             for (int g = 0; g < 3; ++g) {
                 const LogoData& l = d.Logo[g];
                 if (l.B_LogoSaved != (g == 1 ? 0 : 1) || l.W_Hs != 10 + g || l.W_Vs != 20 + g
                     || l.W_Hact != 300 + g || l.W_Vact != 400 + g)
                     return false;
             }
             return true;
         },
         {"SigUIRefreshLogoData(0)", "SigUIRefreshRequstCmdEnd"}},
        {"pixel grab", 0x090A, [](sim::Payload& p) { p[0] = 10, p[1] = 20, p[2] = 30; },
         [](const MachineData& d) { return d.B_PixelGrabR == 10 && d.B_PixelGrabG == 20 && d.B_PixelGrabB == 30; },
         {"SigUIRefreshPixelGrabData"}},
        {"input signal", 0x090B,
         [](sim::Payload& p) {
             // p[0] is the port type and p[1] the input index. Four words run from p[3]; p[11] is
             // interlace, p[19] the frame rate and p[31] the exists flag. B_Reserved0 must stay 0.
             p[0] = 14, p[1] = 7, p[11] = 1, p[19] = 50, p[31] = 1;
             putWords(p, 3, {0x1111, 1280, 0x2222, 720});
         },
         [](const MachineData& d) {
             const InputPortData& in = d.InputPortCfg[7];
             return in.DW_PortType == 14 && in.W_SignalWord0 == 0x1111 && in.W_SignalHact == 1280
                 && in.W_SignalWord2 == 0x2222 && in.W_SignalVact == 720 && in.B_SignalInterlace == 1
                 && in.B_SignalFps == 50 && in.B_InputPortExist == 1 && in.B_Reserved0 == 0;
         },
         {"SigUIRefreshInputSignal(7)"}},
        {"layer priorities of the edited bank", 0x090C, [](sim::Payload& p) { p[0] = 3, p[1] = 1, p[2] = 2, p[3] = 0; },
         [](const MachineData& d) {
             const MosaicLayerData* e = d.LayerCfg[1].MosaicLayer;
             const MosaicLayerData* o = d.LayerCfg[0].MosaicLayer;
             return e[0].DW_LayerPriority == 3 && e[1].DW_LayerPriority == 1 && e[2].DW_LayerPriority == 2
                 && e[3].DW_LayerPriority == 0 && o[0].DW_LayerPriority == 0 && o[1].DW_LayerPriority == 0;
         },
         {"SigUIRefreshLayerPriorty"}},
        {"logo progress", 0x090D, [](sim::Payload& p) { p[0] = 40, p[1] = 2; }, nullptr,
         {"SigUIRefreshLogoPrograss(40,2)"}},
    };
    return cases;
}

// Record and processor state as "field=value" lines, in one order, so that a
// difference shows as the first line that differs.
class Lines
{
public:
    template <typename T>
    void add(const QString& name, T value)
    {
        // Each entry becomes one "name=value" line, formatted by QString::arg for the value's
        // type.
        list << QStringLiteral("%1=%2").arg(name).arg(value);
    }
    QStringList list;
};

// For example, at("AuxInput", 2) gives "AuxInput[2]" and at2("Output", 1, 3) gives "Output[1][3]".
QString at(const char* base, int i) { return QStringLiteral("%1[%2]").arg(QLatin1String(base)).arg(i); }
QString at2(const char* base, int i, int j)
{
    return QStringLiteral("%1[%2][%3]").arg(QLatin1String(base)).arg(i).arg(j);
}

// Must list the same names in the same order as peerLines, so that the QStringList comparison in
// wholeStateFromPeer points at the first field that differs.
QStringList recordLines(const MachineData& d)
{
    Lines o;
    o.add("DisplaySwitch", d.DW_DisplaySwitch);
    o.add("DurationTime", d.DW_DurationTime);
    o.add("BrightLevel", d.B_BrightLevel);
    o.add("GammaValue", d.B_GammaValue);
    o.add("SavePresetFrom", d.B_SavePresetFrom);
    o.add("TakeMode", d.DW_TakeMode);
    o.add("Black", d.B_BlackValue);
    o.add("Freeze", d.B_FreezeValue);
    for (int k = 0; k < 4; ++k)
        o.add(at("AuxInput", k), d.DW_AuxInputEnum[k]);
    o.add("Genlock", d.B_Genlock);
    o.add("HdmiColorSpace", d.B_HdmiColorSpace);
    o.add("RgbLimited", d.B_RgbLimited);
    o.add("DeepColor", d.B_DeepColor);
    o.add("ResoMode", d.B_ResoMode);
    for (int k = 0; k < 12; ++k)
        o.add(at("InputColorRange", k), d.B_InputColorRange[k]);
    o.add("TbarEn", d.B_TbarEn);
    for (int k = 0; k < 4; ++k) {
        o.add(at("AuxColorSpace", k), d.B_AuxColorSpace[k]);
        o.add(at("AuxRgbLimited", k), d.B_AuxRgbLimited[k]);
        o.add(at("AuxResoMode", k), d.B_AuxResoMode[k]);
    }
    o.add("IncludeAux", d.B_IncludeAux);
    o.add("SaveIncludePgmPvw", d.B_SaveIncludePgmPvw);
    o.add("SaveIncludeAux", d.B_SaveIncludeAux);
    for (int b = 0; b < 4; ++b) {
        o.add(at("BoardVersion", b), d.BoardVer[b].W_Version);
        o.add(at("BoardText", b), d.BoardVer[b].VerText);
    }
    for (int out = 0; out < 5; ++out) {
        // Output 0 reads element 0 and outputs 1 to 4 read elements 2 to 5, the same element
        // mapping the dispatcher cases check. peerLines reads the processor's outputs straight by
        // index.
        const ResoCfgData& r = d.ResoCfg[out == 0 ? 0 : out + 1];
        const quint32 v[12] = {r.DW_ResoId, r.W_Hact,  r.W_Vact,  r.W_Fps,   r.W_Htotal,      r.W_Hsync,
                               r.W_Hbp,     r.W_Vtotal, r.W_Vsync, r.W_Vbp, r.B_ReplyByte20, r.B_ReplyByte21};
        for (int k = 0; k < 12; ++k)
            o.add(at2("Output", out, k), v[k]);
    }
    for (int i = 0; i < 12; ++i) {
        const InputCropData& c = d.InputCropCfg[i];
        const quint32 v[16] = {c.DW_PortType, c.DW_EdidPortType, c.DW_ReplyByte1, c.B_CropOnOff,
                               c.W_CropHs,    c.W_CropVs,        c.W_CropHact,    c.W_CropVact,
                               c.W_CropHorg,  c.W_CropVorg,      c.W_EdidHact,    c.W_EdidVact,
                               c.W_EdidFps,   c.W_EdidHblank,    c.W_EdidVblank,  0};
        // Only the first fifteen values are compared, matching the fifteen crop lines that
        // peerLines writes.
        for (int k = 0; k < 15; ++k)
            o.add(at2("InputCrop", i, k), v[k]);
        const InputPortData& s = d.InputPortCfg[i];
        const quint32 w[9] = {s.DW_PortType,  s.W_SignalWord0,     s.W_SignalHact, s.W_SignalWord2,
                              s.W_SignalVact, s.B_SignalInterlace, s.B_SignalFps,  s.B_InputPortExist, 0};
        // Eight signal values per input are compared, as in peerLines.
        for (int k = 0; k < 8; ++k)
            o.add(at2("InputSignal", i, k), w[k]);
    }
    for (int b = 0; b < 2; ++b) {
        for (int l = 0; l < 4; ++l) {
            const MosaicLayerData& m = d.LayerCfg[b].MosaicLayer[l];
            // Thirty-one values per layer. Only reserved bytes 0 and 2 of the picture values
            // appear, and sharpness does not; peerLines leaves out the same ones, so those fields
            // are not compared.
            const quint32 v[31] = {m.DW_LayerInputEnum, m.B_ZoomOnOff,    m.B_LayerOnOff,    m.B_LayerLogoOnOff,
                                   m.W_ZoomHs,          m.W_ZoomVs,       m.W_ZoomHact,      m.W_ZoomVact,
                                   m.W_ZoomHrange,      m.W_ZoomVrange,   m.W_LayerHs,       m.W_LayerVs,
                                   m.W_LayerHact,       m.W_LayerVact,    m.B_Alpha,         m.B_LogoIndex,
                                   m.DW_LayerPriority,  m.B_BorderOnOff,  m.B_BorderWidth,   m.B_Clone,
                                   m.B_Mirrored,        m.B_Brightness,   m.B_Contrast,      m.B_Saturation,
                                   m.B_Hue,             m.B_ColorTempMode, m.B_ColorTempR,   m.B_ColorTempG,
                                   m.B_ColorTempB,      m.B_PicReserved[0], m.B_PicReserved[2]};
            for (int k = 0; k < 31; ++k)
                o.add(QStringLiteral("Layer[%1][%2][%3]").arg(b).arg(l).arg(k), v[k]);
        }
        const KeyingCfgData& k = d.LayerCfg[b].KeyingCfg;
        const quint32 v[12] = {k.B_ChromaOnOff, k.B_ChromaSwap, k.B_ChromaMaxR, k.B_ChromaMaxG,
                               k.B_ChromaMaxB,  k.B_ChromaMinR, k.B_ChromaMinG, k.B_ChromaMinB,
                               k.B_LumaLevel,   k.B_LumaBorder, k.B_LumaSwap,   k.B_LumaOnOff};
        for (int i = 0; i < 12; ++i)
            o.add(at2("Keying", b, i), v[i]);
    }
    for (int i = 0; i < 20; ++i) {
        const PresetFlagData& f = d.PresetFlag[i];
        // The four flags of a preset share one line, so a preset with one wrong flag shows as a
        // single differing line.
        o.add(at("Preset", i), QStringLiteral("%1 %2 %3 %4").arg(f.B_Valid).arg(f.B_Disable).arg(f.B_HasPgmPvw).arg(f.B_HasAux));
    }
    for (int g = 0; g < 3; ++g) {
        const LogoData& l = d.Logo[g];
        o.add(at("Logo", g), QStringLiteral("%1 %2 %3 %4 %5").arg(l.B_LogoSaved).arg(l.W_Hs).arg(l.W_Vs).arg(l.W_Hact).arg(l.W_Vact));
    }
    return o.list;
}

// Mirrors recordLines line for line, naming each processor field after the record field it should
// end up in.
QStringList peerLines(const sim::SimState& s)
{
    Lines o;
    const sim::SimGlobal& g = s.global;
    o.add("DisplaySwitch", g.displaySwitch);
    o.add("DurationTime", g.durationTime);
    o.add("BrightLevel", g.brightLevel);
    o.add("GammaValue", g.gammaValue);
    o.add("SavePresetFrom", g.savePresetFrom);
    o.add("TakeMode", g.takeMode);
    o.add("Black", g.black);
    o.add("Freeze", g.freeze);
    for (int k = 0; k < 4; ++k)
        o.add(at("AuxInput", k), g.auxInput[k]);
    o.add("Genlock", g.genlock);
    o.add("HdmiColorSpace", g.hdmiColorSpace);
    o.add("RgbLimited", g.rgbLimited);
    o.add("DeepColor", g.deepColor);
    o.add("ResoMode", g.resoMode);
    for (int k = 0; k < 12; ++k)
        o.add(at("InputColorRange", k), g.inputColorRange[k]);
    o.add("TbarEn", g.tbarEn);
    for (int k = 0; k < 4; ++k) {
        o.add(at("AuxColorSpace", k), g.auxColorSpace[k]);
        o.add(at("AuxRgbLimited", k), g.auxRgbLimited[k]);
        o.add(at("AuxResoMode", k), g.auxResoMode[k]);
    }
    o.add("IncludeAux", g.includeAux);
    o.add("SaveIncludePgmPvw", g.saveIncludePgmPvw);
    o.add("SaveIncludeAux", g.saveIncludeAux);
    for (int b = 0; b < 4; ++b) {
        o.add(at("BoardVersion", b), s.boards[b].version);
        // Cut to 22 bytes, the size of the text field in a board version report. distinctiveState
        // gives board 3 a longer text, so this cut is what the record must match.
        o.add(at("BoardText", b), QString::fromStdString(s.boards[b].text.substr(0, 22)));
    }
    for (int out = 0; out < 5; ++out) {
        const sim::SimOutput& r = s.outputs[out];
        const quint32 v[12] = {r.resoId, r.hact, r.vact, r.fps, r.htotal, r.hsync,
                               r.hbp,    r.vtotal, r.vsync, r.vbp, r.replyByte20, r.replyByte21};
        for (int k = 0; k < 12; ++k)
            o.add(at2("Output", out, k), v[k]);
    }
    for (int i = 0; i < 12; ++i) {
        const sim::SimInput& in = s.inputs[i];
        // cropPortType appears twice because one payload byte fills both DW_PortType and
        // DW_EdidPortType, as the 0x0905 case shows.
        const quint32 v[15] = {in.cropPortType, in.cropPortType, in.replyByte1, in.cropOn,   in.cropHs,
                               in.cropVs,       in.cropHact,     in.cropVact,   in.cropHorg, in.cropVorg,
                               in.edidHact,     in.edidVact,     in.edidFps,    in.edidHblank, in.edidVblank};
        for (int k = 0; k < 15; ++k)
            o.add(at2("InputCrop", i, k), v[k]);
        const quint32 w[8] = {in.portType,   in.signalWord0, in.signalHact, in.signalWord2,
                              in.signalVact, in.interlace,   in.fps,        in.exists};
        for (int k = 0; k < 8; ++k)
            o.add(at2("InputSignal", i, k), w[k]);
    }
    for (int b = 0; b < 2; ++b) {
        for (int l = 0; l < 4; ++l) {
            const sim::SimLayer& m = s.banks[b].layers[l];
            const quint32 v[31] = {m.inputEnum,  m.zoomOn,       m.layerOn,     m.logoOn,      m.zoomHs,
                                   m.zoomVs,     m.zoomHact,     m.zoomVact,    m.zoomHrange,  m.zoomVrange,
                                   m.layerHs,    m.layerVs,      m.layerHact,   m.layerVact,   m.alpha,
                                   m.logoIndex,  m.priority,     m.borderOn,    m.borderWidth, m.clone,
                                   m.mirrored,   m.brightness,   m.contrast,    m.saturation,  m.hue,
                                   m.colorTempMode, m.colorTempR, m.colorTempG, m.colorTempB,
                                   m.picReserved[0], m.picReserved[2]};
            for (int k = 0; k < 31; ++k)
                o.add(QStringLiteral("Layer[%1][%2][%3]").arg(b).arg(l).arg(k), v[k]);
        }
        // The twelve keying values, compared in the order recordLines uses, from chroma on through
        // luma on.
        const auto k = s.banks[b].keying.bytes();
        for (int i = 0; i < 12; ++i)
            o.add(at2("Keying", b, i), k[i]);
    }
    for (int i = 0; i < 20; ++i) {
        const sim::SimPreset& f = s.presets[i];
        o.add(at("Preset", i), QStringLiteral("%1 %2 %3 %4").arg(f.valid).arg(f.disable).arg(f.hasPgmPvw).arg(f.hasAux));
    }
    for (int g2 = 0; g2 < 3; ++g2) {
        const sim::SimLogo& l = s.logos[g2];
        o.add(at("Logo", g2), QStringLiteral("%1 %2 %3 %4 %5").arg(l.saved).arg(l.hs).arg(l.vs).arg(l.hact).arg(l.vact));
    }
    return o.list;
}

// A processor state in which nearly every field differs from a fresh record
// and from its neighbours, so that a byte taken from the wrong place shows.
void distinctiveState(sim::SimState& s)
{
    sim::SimGlobal& g = s.global;
    // The fixture's records start at 0, so the whole-state answer must change the selector as
    // well.
    g.displaySwitch = 1; // the pages edit bank 0
    g.durationTime = 3;
    g.brightLevel = 12;
    g.gammaValue = 22;
    g.savePresetFrom = 1;
    g.takeMode = 2;
    g.black = 1;
    g.freeze = 1;
    g.auxInput = {{5, 6, 7, 8}};
    g.genlock = 1;
    g.hdmiColorSpace = 2;
    g.rgbLimited = 1;
    g.deepColor = 1;
    g.resoMode = 0;
    g.inputColorRange = {{1, 2, 0, 1, 2, 0, 2, 1, 0, 2, 1, 1}};
    g.tbarEn = 1;
    g.auxColorSpace = {{1, 0, 1, 1}};
    g.auxRgbLimited = {{0, 1, 0, 1}};
    g.auxResoMode = {{1, 1, 0, 0}};
    g.includeAux = 1;
    g.saveIncludePgmPvw = 1;
    for (int b = 0; b < 4; ++b) {
        s.boards[b].version = uint16_t(0x0200 + b);
        s.boards[b].text = "BOARD " + std::to_string(b) + " V2";
    }
    // Longer than the 22-byte text field, to check the cut on both sides.
    s.boards[3].text = "A VERSION TEXT OF MORE THAN 22 BYTES";
    // Every timing value is offset by the output index, so a value taken from a neighbouring
    // output shows up as a wrong number.
    for (int out = 0; out < 5; ++out) {
        sim::SimOutput& r = s.outputs[out];
        r.resoId = uint8_t(out + 3);
        r.hact = uint16_t(1000 + out);
        r.vact = uint16_t(700 + out);
        r.fps = uint16_t(5000 + out);
        r.htotal = uint16_t(1200 + out);
        r.hsync = uint16_t(30 + out);
        r.hbp = uint16_t(60 + out);
        r.vtotal = uint16_t(800 + out);
        r.vsync = uint16_t(4 + out);
        r.vbp = uint16_t(20 + out);
        r.replyByte20 = uint8_t(0x20 + out);
        r.replyByte21 = uint8_t(0x30 + out);
    }
    // Each input gets values offset by its index, several counting down, so that crop, EDID and
    // signal fields of different inputs never coincide.
    for (int i = 0; i < 12; ++i) {
        sim::SimInput& in = s.inputs[i];
        in.portType = uint8_t(19 - i);
        in.signalWord0 = uint16_t(0x100 + i);
        in.signalHact = uint16_t(1900 + i);
        in.signalWord2 = uint16_t(0x200 + i);
        in.signalVact = uint16_t(1000 + i);
        in.interlace = uint8_t(i & 1);
        in.fps = uint8_t(50 + i);
        in.exists = uint8_t(i % 3 == 0);
        in.cropPortType = uint8_t(i + 2);
        in.replyByte1 = uint8_t(0x40 + i);
        in.cropOn = uint8_t((i + 1) & 1);
        in.cropHs = uint16_t(2 * i);
        in.cropVs = uint16_t(3 * i);
        in.cropHact = uint16_t(1800 + i);
        in.cropVact = uint16_t(900 + i);
        in.cropHorg = uint16_t(1920 - i);
        in.cropVorg = uint16_t(1080 - i);
        in.edidHact = uint16_t(3840 - i);
        in.edidVact = uint16_t(2160 - i);
        in.edidFps = uint16_t(6000 - i);
        in.edidHblank = uint16_t(280 + i);
        in.edidVblank = uint16_t(45 + i);
    }
    for (int b = 0; b < 2; ++b) {
        for (int l = 0; l < 4; ++l) {
            sim::SimLayer& m = s.banks[b].layers[l];
            // n runs from 0 to 7 over both banks, so every one of the eight layers gets its own
            // values. The three on/off flags take bits 0, 1 and 2 of n, so together the layers
            // cover all eight combinations of those flags.
            const int n = 4 * b + l;
            m.inputEnum = uint8_t(11 - n);
            m.zoomOn = uint8_t(n & 1);
            m.layerOn = uint8_t((n >> 1) & 1);
            m.logoOn = uint8_t((n >> 2) & 1);
            m.zoomHs = uint16_t(10 + n);
            m.zoomVs = uint16_t(20 + n);
            m.zoomHact = uint16_t(300 + n);
            m.zoomVact = uint16_t(400 + n);
            m.zoomHrange = uint16_t(1900 + n);
            m.zoomVrange = uint16_t(1000 + n);
            m.layerHs = uint16_t(500 + n);
            m.layerVs = uint16_t(600 + n);
            m.layerHact = uint16_t(700 + n);
            m.layerVact = uint16_t(800 + n);
            m.alpha = uint8_t(0x80 + n);
            m.logoIndex = uint8_t(n % 3);
            m.priority = uint8_t(3 - l);
            m.borderOn = uint8_t((n + 1) & 1);
            m.borderWidth = uint8_t(n + 1);
            m.clone = uint8_t(l == 2);
            m.mirrored = uint8_t(l == 3);
            m.brightness = uint8_t(40 + n);
            m.contrast = uint8_t(60 + n);
            m.saturation = uint8_t(70 + n);
            m.hue = uint8_t(80 + n);
            m.colorTempMode = uint8_t(n);
            m.colorTempR = uint8_t(100 + n);
            m.colorTempG = uint8_t(120 + n);
            m.colorTempB = uint8_t(140 + n);
            m.picReserved = {{uint8_t(n), uint8_t(n + 1), uint8_t(n + 2)}};
        }
        sim::SimKeying& k = s.banks[b].keying;
        k.chromaOn = 1;
        // The two banks differ in every keying byte except the two on flags, so a bank swap would
        // show.
        k.chromaSwap = uint8_t(b);
        k.chromaMaxR = uint8_t(200 + b);
        k.chromaMaxG = uint8_t(210 + b);
        k.chromaMaxB = uint8_t(220 + b);
        k.chromaMinR = uint8_t(10 + b);
        k.chromaMinG = uint8_t(20 + b);
        k.chromaMinB = uint8_t(30 + b);
        k.lumaLevel = uint8_t(128 + b);
        k.lumaBorder = uint8_t(2 + b);
        k.lumaSwap = uint8_t(1 - b);
        k.lumaOn = 1;
    }
    // Each preset flag cycles through 0 to 3, a different cycle for each flag, so every 2-bit
    // value of every field is exercised.
    for (int i = 0; i < 20; ++i)
        s.presets[i] = sim::SimPreset{uint8_t(i % 4), uint8_t((i / 4) % 4), uint8_t((i + 1) % 4), uint8_t((i + 2) % 4)};
    // Logo 1 is unsaved and the others saved; the positions differ per logo.
    for (int g2 = 0; g2 < 3; ++g2)
        s.logos[g2] = sim::SimLogo{uint8_t(g2 != 1), uint16_t(11 + g2), uint16_t(22 + g2), uint16_t(333 + g2),
                                   uint16_t(444 + g2)};
}

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    // Three rows per report case; each row carries the index into reportCases and the sender
    // address.
    void reports_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<QString>("sender");
        const auto& cases = reportCases();
        for (int i = 0; i < int(cases.size()); ++i) {
            QTest::newRow(qPrintable(cases[i].name + QStringLiteral(", selected device"))) << i << kSelected;
            QTest::newRow(qPrintable(cases[i].name + QStringLiteral(", other listed device"))) << i << kOther;
            QTest::newRow(qPrintable(cases[i].name + QStringLiteral(", unlisted sender"))) << i << kStranger;
        }
    }

    // Fields go into the sender's record only; refresh signals only for the
    // selected device; SigHpsEvent for everybody, last.
    void reports()
    {
        QFETCH(int, caseIndex);
        QFETCH(QString, sender);
        // The index names the same case in this run because reportCases() always returns the one
        // static vector.
        const ReportCase& c = reportCases()[size_t(caseIndex)];
        if (c.written) {
            MachineData fresh;
            MiddleHandler::InitMachineData(&fresh);
            // Guards against a check that would pass without any write.
            QVERIFY2(!c.written(fresh), "the case's check must fail on an untouched record");
        }
        Fixture fx;
        const QByteArray selectedBefore = snapshot(fx.selected());
        const QByteArray otherBefore = snapshot(fx.other());
        sim::Payload p = sim::blankPayload();
        c.fill(p);
        fx.feed(c.cmd, p, sender);

        // Refresh signals are expected only when the selected device sent the report. SigHpsEvent
        // with the sender's address comes last for every sender, the stranger included.
        QStringList expected = sender == kSelected ? c.refresh : QStringList();
        expected << QStringLiteral("SigHpsEvent(%1)").arg(sender);
        QCOMPARE(fx.log.lines, expected);

        // A record that is not the sender's, and any record of a report that stores nothing, must
        // be byte for byte what it was.
        if (sender == kSelected && c.written)
            QVERIFY(c.written(fx.selected()));
        else
            QCOMPARE(snapshot(fx.selected()), selectedBefore);
        if (sender == kOther && c.written)
            QVERIFY(c.written(fx.other()));
        else
            QCOMPARE(snapshot(fx.other()), otherBefore);
    }

    // The pages hear of a new bank selector before any other field of the
    // report is stored, then once more when all are.
    void globalConfigBankChange()
    {
        Fixture fx(0);
        // A value the report will overwrite, so the slot can tell whether the other fields had
        // been stored yet when the signal arrived.
        fx.selected().B_BrightLevel = 3;
        // 99 is neither old nor new selector, so the comparison below fails if the slot never ran.
        quint32 switchSeen = 99;
        int brightSeen = -1;
        QObject::connect(&fx.hub, &MiddleHandler::SigUIRefreshDispChange, [&] {
            switchSeen = fx.hub.GetCurrentMachineData()->DW_DisplaySwitch;
            brightSeen = fx.hub.GetCurrentMachineData()->B_BrightLevel;
        });
        // Sets the selector to 1 and brightness to 9. The slot must then see selector 1 with
        // brightness still 3, and after the call brightness is 9.
        fx.feed(0x0901, payload({{0, 1}, {2, 9}}), kSelected);
        QCOMPARE(fx.log.lines, QStringList({"SigUIRefreshDispChange", "SigUIRefreshAllCfg",
                                            "SigHpsEvent(127.0.4.2)"}));
        QCOMPARE(switchSeen, quint32(1));
        QCOMPARE(brightSeen, 3);
        QCOMPARE(int(fx.selected().B_BrightLevel), 9);

        // Another listed device changes its selector silently.
        fx.log.clear();
        // No SigUIRefreshDispChange or SigUIRefreshAllCfg here: those are only for the selected
        // device.
        fx.feed(0x0901, payload({{0, 1}}), kOther);
        QCOMPARE(fx.log.lines, QStringList({"SigHpsEvent(127.0.4.3)"}));
        QCOMPARE(fx.other().DW_DisplaySwitch, quint32(1));

        // With the selector now 1, bank 0 is the edited one.
        fx.log.clear();
        // Bank 0, layer 1: with selector 1 this is the edited bank, so all three layer signals
        // come, unlike the program-bank case in reportCases.
        fx.feed(0x0903, payload({{0, 0}, {2, 1}, {26, 0}}), kSelected);
        QCOMPARE(fx.log.lines, QStringList({"SigUIRefreshLayerCropMask(0,1)", "SigUIRefreshLayerData(1)",
                                            "SigUIRefreshLayerZoomData(1)", "SigHpsEvent(127.0.4.2)"}));
    }

    void boardVersionText_data()
    {
        // The payload's text field is zeroed before the bytes are copied in, so a row of fewer
        // than 22 bytes ends in NULs.
        QTest::addColumn<QByteArray>("bytes"); // p5 onwards; the rest of the 22 bytes is 0
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("V1.0") << QStringLiteral("V1.0");
        QTest::newRow("stops at the first NUL") << QByteArray("AB\0CD", 5) << QStringLiteral("AB");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("all 22 bytes") << QByteArray("0123456789ABCDEFGHIJKL") << QStringLiteral("0123456789ABCDEFGHIJKL");
        // For example, the bytes 'A', 0xC8, 0x80 are expected as 'A', U+FFC8 and U+FF80.
        QTest::newRow("bytes from 0x80 map to 0xFF00 + byte")
            << QByteArray("A\xC8\x80", 3) << (QStringLiteral("A") + QChar(0xFFC8) + QChar(0xFF80));
    }

    void boardVersionText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Fixture fx;
        // The old text must be replaced in every row, by an empty text as well.
        fx.selected().BoardVer[1].VerText = QStringLiteral("OLD TEXT");
        sim::Payload p = sim::blankPayload();
        // The text goes to board 1, so the record's BoardVer[1] is what the row checks.
        p[2] = 1;
        std::memset(p.data() + 5, 0, 22);
        std::memcpy(p.data() + 5, bytes.constData(), size_t(bytes.size()));
        fx.feed(0x0900, p, kSelected);
        QCOMPARE(fx.selected().BoardVer[1].VerText, text);
        QCOMPARE(fx.selected().BoardVer[1].VerText.size(), text.size());
    }

    void indexOutOfRange_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<sim::Payload>("payload");
        QTest::addColumn<QString>("log");
        // Bank 1, layer 4; p[26] is zeroed as in the valid layer cases.
        QTest::newRow("layer 4") << 0x0903 << payload({{0, 1}, {2, 4}, {26, 0}}) << "layer 4 is out of range 0..3";
        QTest::newRow("layer 255") << 0x0903 << payload({{0, 0}, {2, 255}, {26, 0}}) << "layer 255";
        QTest::newRow("picture of layer 4") << 0x0904 << payload({{0, 1}, {2, 4}}) << "layer 4";
        // The crop report takes its input from p[31], the signal report from p[1] and the board
        // report from p[2].
        QTest::newRow("crop of input 12") << 0x0905 << payload({{31, 12}}) << "input 12 is out of range 0..11";
        QTest::newRow("signal of input 12") << 0x090B << payload({{1, 12}}) << "input 12";
        QTest::newRow("signal of input 200") << 0x090B << payload({{1, 200}}) << "input 200";
        QTest::newRow("board 4") << 0x0900 << payload({{2, 4}}) << "board 4 is out of range 0..3";
        QTest::newRow("board 6") << 0x0900 << payload({{2, 6}}) << "board 6";
    }

    // Such a report changes nothing at all, says why in the log, and still
    // counts as a sign of life.
    void indexOutOfRange()
    {
        QFETCH(int, cmd);
        QFETCH(sim::Payload, payload);
        QFETCH(QString, log);
        Fixture fx;
        const QByteArray before = snapshot(fx.selected());
        // Captures the log from here on, so only lines caused by this one report are counted.
        LogCapture capture;
        fx.feed(uint16_t(cmd), payload, kSelected);
        QCOMPARE(snapshot(fx.selected()), before);
        QCOMPARE(fx.log.lines, QStringList({"SigHpsEvent(127.0.4.2)"}));
        // Exactly one line names the bad index, and exactly one names the sender as ignored.
        QCOMPARE(capture.countContaining(log), 1);
        QCOMPARE(capture.countContaining(QStringLiteral("from 127.0.4.2 ignored")), 1);
    }

    // An input without a name of its own takes the name the operator gave it
    // before any device was selected; a name of its own stays.
    void inputSignalTakesDefaultName()
    {
        Fixture fx;
        // With no device selected, GetCurrentMachineData returns the record of defaults that the
        // operator's names are written into.
        fx.hub.SelectMachine(QString());
        MachineData* defaults = fx.hub.GetCurrentMachineData();
        defaults->InputPortCfg[3].InputRename = QStringLiteral("Camera");
        defaults->InputPortCfg[4].InputRename = QStringLiteral("Stage");
        // The pointer to the defaults is kept and read again after the selection changes; the last
        // check relies on it still pointing at that record.
        fx.hub.SelectMachine(kSelected);
        fx.selected().InputPortCfg[4].InputRename = QStringLiteral("Lectern");

        // Input 3 has no name of its own and takes "Camera". Input 4 keeps "Lectern", although the
        // defaults say "Stage".
        fx.feed(0x090B, payload({{1, 3}}), kSelected);
        fx.feed(0x090B, payload({{1, 4}}), kSelected);
        QCOMPARE(fx.selected().InputPortCfg[3].InputRename, QStringLiteral("Camera"));
        QCOMPARE(fx.selected().InputPortCfg[4].InputRename, QStringLiteral("Lectern"));
        // The defaults themselves must stay as they were.
        QCOMPARE(defaults->InputPortCfg[3].InputRename, QStringLiteral("Camera"));
    }

    void framesWithoutReportHandler_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QStringList>("raised");
        QTest::addColumn<bool>("logged");
        // Only the heartbeat raises SigHpsEvent, even from an unlisted sender, and it is the only
        // row with no log line.
        QTest::newRow("heartbeat") << 0x8200 << QStringList({"SigHpsEvent(127.0.4.9)"}) << false;
        QTest::newRow("acknowledgement") << 0x0400 << QStringList() << true;
        QTest::newRow("0x0909 has no handler") << 0x0909 << QStringList() << true;
        QTest::newRow("0x090E is unknown") << 0x090E << QStringList() << true;
        QTest::newRow("discovery reply") << 0x8080 << QStringList() << true;
        QTest::newRow("announcement") << 0x8081 << QStringList() << true;
        QTest::newRow("set-address reply") << 0x8100 << QStringList() << true;
    }

    // Only reports and the heartbeat count as signs of life; everything but
    // the heartbeat leaves the dispatcher's log line.
    void framesWithoutReportHandler()
    {
        QFETCH(int, cmd);
        QFETCH(QStringList, raised);
        QFETCH(bool, logged);
        Fixture fx;
        const QByteArray before = snapshot(fx.selected());
        LogCapture capture;
        // A discovery reply from a processor: the hub's broadcast link is not
        // bound, so nothing is listed and nothing goes out.
        fx.feed(uint16_t(cmd), payload({{0, 3}, {1, 9}, {9, 127}, {10, 0}, {11, 4}, {12, 9}}), kStranger);
        QCOMPARE(fx.log.lines, raised);
        QCOMPARE(capture.count(QStringLiteral("CommandType:%1 IPAddr:127.0.4.9").arg(cmd, 0, 16)), logged ? 1 : 0);
        // No other dispatcher line may appear, whatever its command.
        QCOMPARE(capture.countContaining(QStringLiteral("CommandType:")), logged ? 1 : 0);
        QCOMPARE(snapshot(fx.selected()), before);
        // The stranger was not added to the list, not even by the discovery reply or the
        // announcement.
        QCOMPARE(fx.hub.MachineList().size(), 2);
    }

    // Several reports in one datagram, and a corrupt one between them: each
    // valid frame is dispatched in order.
    void severalReportsInOneDatagram()
    {
        Fixture fx;
        std::vector<uint8_t> datagram;
        auto append = [&datagram](const std::vector<uint8_t>& f) { datagram.insert(datagram.end(), f.begin(), f.end()); };
        // A pixel-grab report, a damaged logo-progress report, and a sound logo-progress report,
        // all in one datagram.
        append(sim::makeShortFrame(0x090A, payload({{0, 1}, {1, 2}, {2, 3}})));
        std::vector<uint8_t> bad = sim::makeShortFrame(0x090D, payload({{0, 50}}));
        // Flipping the last byte damages the middle frame. Its progress 50 must not appear, and
        // the scan must go on to the frame after it.
        bad.back() ^= 0xFF;
        append(bad);
        append(sim::makeShortFrame(0x090D, payload({{0, 60}, {1, 1}})));
        QVERIFY(fx.hub.HandlerRecvData(datagram.data(), int(datagram.size()), kSelected));
        // The damaged frame leaves no SigHpsEvent either: two reports, two signs of life.
        QCOMPARE(fx.log.lines,
                 QStringList({"SigUIRefreshPixelGrabData", "SigHpsEvent(127.0.4.2)", "SigUIRefreshLogoPrograss(60,1)",
                              "SigHpsEvent(127.0.4.2)"}));
    }

    // The processor's answer to the whole-state inquiry, over loopback, leaves
    // the selected record exactly as the processor's state says.
    void wholeStateFromPeer()
    {
        sim::PeerOptions options;
        options.bindIp = kSelected.toStdString();
        // Several reports per datagram, so the answer also exercises the scan over frames that
        // follow each other.
        options.reportsPerDatagram = 4;
        sim::SimProcessor peer(options);
        // Set before start(), so the processor answers from this state from the first inquiry on.
        distinctiveState(peer.state());
        QVERIFY2(peer.start(), peer.lastError().c_str());

        Fixture fx;
        // Binds the hub's unicast link to the PC address on loopback; the inquiry below goes to
        // the processor bound to kSelected.
        QVERIFY(fx.hub.SetUdpLocalIpPort(kPc, MiddleHandler::kLocalUnicastPort));
        unsigned char inquiry[32];
        std::memset(inquiry, 0x55, sizeof inquiry);
        fx.hub.SendUdpCmd(CMD_INQUIRE_ALL, inquiry, kSelected, 0x28, 0x38);
        // Called directly right after SendUdpCmd, without waiting for anything else to call it.
        fx.hub.HandlerSendCmdBuff();
        // 0x0908 and the closing 0x0600 both end an answer.
        QVERIFY(waitUntil([&] { return fx.log.lines.count(QStringLiteral("SigUIRefreshRequstCmdEnd")) >= 2; }, kDeadlineMs));

        const sim::SimState state = peer.stateCopy();
        QCOMPARE(recordLines(fx.selected()), peerLines(state));
        // One SigHpsEvent for each report in the processor's whole-state answer, plus one more.
        QCOMPARE(fx.log.lines.count(QStringLiteral("SigHpsEvent(127.0.4.2)")),
                 int(state.wholeStateReports().size()) + 1);
        QVERIFY(!fx.hub.sendState().frameOut); // the inquiry was acknowledged
        // The other listed device heard nothing.
        MachineData fresh;
        MiddleHandler::InitMachineData(&fresh);
        // Compared field by field against a freshly initialised record, not by bytes.
        QCOMPARE(recordLines(fx.other()), recordLines(fresh));
    }
};

// Runs the test with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
