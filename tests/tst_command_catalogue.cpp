// KOV_TEST_LINK: kov_core Qt5::Network
// The command catalogue: every selector's command code, payload bytes and
// route, the on-line gate, refused indexes, and the four configuration upload
// frames byte for byte. Expected frames are written out by hand and built with
// the simulated processor's own frame code, never with the program's.
//
// Addresses: 127.0.5.x only. The hub's broadcast link is bound to 127.0.5.1
// and aimed at a simulated processor on 127.0.5.2 straight after the bind, so
// the discovery inquiry never leaves the machine.

#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "SendMachineCmd.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "FakeUsbPanel.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {
const QString kPc = QStringLiteral("127.0.5.1");
const QString kBroadcastPeer = QStringLiteral("127.0.5.2");
const QString kDevice = QStringLiteral("127.0.5.20");
const QString kOtherDevice = QStringLiteral("127.0.5.33");
// No row may use this code: broadcastsUntilBarrier stops at the first datagram whose first frame
// carries it, so a case's own frame with this code would end the capture early.
constexpr uint16_t kBarrierCmd = 0x7E7E; // marks the end of what one case broadcast

// Where a catalogue row expects its single frame: the hub's queued frames (RouteRing), a datagram
// at the simulated processor (RouteBroadcast), a transfer to the simulated panel (RoutePanel), or
// nowhere (RouteNone).
enum Route { RouteNone, RouteRing, RouteBroadcast, RoutePanel };

// Payload written as "N=HEX..." groups over a 0x55 payload: the bytes of one
// group go to pN, pN+1, ... in the order written (so a word 0x1234 at p5 is
// "5=3412").
sim::Payload payloadOf(const QString& spec)
{
    // Bytes that no group names keep blankPayload's filler, so the expected frame also pins every
    // untouched byte.
    sim::Payload p = sim::blankPayload();
    // Example: "0=2B 2=4B10" splits into "0=2B" and "2=4B10", giving p0 = 0x2B, p2 = 0x4B, p3 =
    // 0x10. An empty spec yields the plain blank payload, as the inquiry rows use.
    for (const QString& group : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = group.indexOf(QLatin1Char('='));
        int at = group.left(eq).toInt();
        const QString hex = group.mid(eq + 1);
        // The loop needs two digits per byte, so an odd trailing digit is dropped.
        for (int k = 0; k + 1 < hex.size(); k += 2)
            p.at(size_t(at++)) = uint8_t(hex.midRef(k, 2).toUInt(nullptr, 16));
    }
    return p;
}

// Copies the bytes so the sim:: helpers (toHex, scanDatagram, makeLongFrame) can compare them with
// their own frames.
std::vector<uint8_t> bytesOf(const QByteArray& a)
{
    return std::vector<uint8_t>(a.begin(), a.end());
}

// The qint32 in host byte order, standing for an int argument that SendMachineCmd reads through
// the data or extra pointer; on a little-endian host i32(19) is 13 00 00 00.
QByteArray i32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// One byte per value, for selectors whose argument is a byte array: the 0710 code, logo operation,
// sync lock and the search address.
QByteArray u8s(std::initializer_list<int> values)
{
    QByteArray a;
    for (int v : values)
        a.append(char(v));
    return a;
}

// The record every case reads. Each field of each layer, slot, output and
// logo gets a value of its own, so reading the wrong element, bank or field
// shows in the bytes; 32-bit fields carry high bits the wire must drop.
//   layer (bank b, layer l), n = 4b + l: source 0xA5000030 + n, zoom and layer
//   on, logo off with slot 0x40 + n, the ten words (n + 1) << 8 | 0x10 + j,
//   alpha 0x20 + n, priority 0x100 + (l in bank 0, 3 - l in bank 1), border
//   0x50 + n / 0x58 + n, clone 0x60 + n, mirror 0x68 + n, picture bytes
//   0x70 + n, 0x78 + n, ... 0xC0 + n (sharpness 0xEE, never sent);
//   keying of bank b: byte k = 0xC0 + 0x10 b + k;
//   logo s: x, y, w, h = (0x21 + s) << 8 | 1, 2, 3, 4;
//   input slot i: port 0x10000 + 19 - i, signal on slots 1 and 7 only;
//     crop: port 0x20020 + i, on 0x40 + i, words (0x30 + i) << 8 | 0x10 + j;
//     EDID words (0x60 + i) << 8 | 0x20 + j; RGB range i + 1;
//   output timing e: id 0x10A + e, words (0x80 + e) << 8 | 0x10 + j.
void fillDistinct(MachineData& d)
{
    d.DW_DisplaySwitch = 0; // the pages edit bank 1
    for (int b = 0; b < kLayerBankCount; ++b) {
        for (int l = 0; l < kLayersPerBank; ++l) {
            // n numbers the eight layers 0..7 across both banks; bank 1 layer 2 gives n = 6, so
            // its source is 0xA5000036 and expectLayer puts 0x36 at p3.
            const int n = 4 * b + l;
            MosaicLayerData& m = d.LayerCfg[b].MosaicLayer[l];
            m.DW_LayerInputEnum = 0xA5000030u + quint32(n);
            m.B_ZoomOnOff = 1;
            m.B_LayerOnOff = 1;
            m.B_LayerLogoOnOff = 0;
            m.B_LogoIndex = quint8(0x40 + n);
            // Pointers in wire order: expectLayer puts word j at p5 + 2j.
            quint16* words[10] = {&m.W_ZoomHs,  &m.W_ZoomVs,  &m.W_ZoomHact,  &m.W_ZoomVact,  &m.W_ZoomHrange,
                                  &m.W_ZoomVrange, &m.W_LayerHs, &m.W_LayerVs, &m.W_LayerHact, &m.W_LayerVact};
            for (int j = 0; j < 10; ++j)
                *words[j] = quint16(((n + 1) << 8) | (0x10 + j));
            m.B_Alpha = quint8(0x20 + n);
            // Bank 0 counts up 0..3 and bank 1 down 3..0, each with 0x100 above, so the priority
            // rows expect 00010203 and 03020100 once the high bits are dropped.
            m.DW_LayerPriority = 0x100u + quint32(b == 0 ? l : 3 - l);
            m.B_BorderOnOff = quint8(0x50 + n);
            m.B_BorderWidth = quint8(0x58 + n);
            m.B_Clone = quint8(0x60 + n);
            m.B_Mirrored = quint8(0x68 + n);
            m.B_Brightness = quint8(0x70 + n);
            m.B_Contrast = quint8(0x78 + n);
            m.B_Saturation = quint8(0x80 + n);
            m.B_Hue = quint8(0x88 + n);
            m.B_Sharpness = 0xEE;
            m.B_ColorTempMode = quint8(0x90 + n);
            m.B_ColorTempR = quint8(0x98 + n);
            m.B_ColorTempG = quint8(0xA0 + n);
            m.B_ColorTempB = quint8(0xA8 + n);
            m.B_PicReserved[0] = quint8(0xB0 + n);
            m.B_PicReserved[1] = quint8(0xB8 + n);
            m.B_PicReserved[2] = quint8(0xC0 + n);
        }
        // The twelve keying bytes are written through one pointer starting at B_ChromaOnOff, in
        // the order expectKey expects them at p0..p11; bank 1 gives D0..DB.
        quint8* key = &d.LayerCfg[b].KeyingCfg.B_ChromaOnOff;
        for (int k = 0; k < 12; ++k)
            key[k] = quint8(0xC0 + 0x10 * b + k);
    }
    for (int s = 0; s < kLogoSlotCount; ++s) {
        d.Logo[s].B_LogoSaved = 1;
        // Slot 2 gets x, y, w, h = 0x2301..0x2304, which the logo rows expect at p21/p23 of a
        // layer frame and in the logo save payload.
        d.Logo[s].W_Hs = quint16(((0x21 + s) << 8) | 1);
        d.Logo[s].W_Vs = quint16(((0x21 + s) << 8) | 2);
        d.Logo[s].W_Hact = quint16(((0x21 + s) << 8) | 3);
        d.Logo[s].W_Vact = quint16(((0x21 + s) << 8) | 4);
    }
    for (int i = 0; i < kInputSlotCount; ++i) {
        // Kept apart from the crop record's port type (0x20020 + i). The crop frames expect the
        // crop value's low byte at p0, e.g. 0x2B for slot 11, so taking the input port value
        // instead would show.
        d.InputPortCfg[i].DW_PortType = 0x10000u + quint32(19 - i);
        // Only slots 1 and 7 have a signal, so the default "50 input crop" row expects exactly two
        // crop frames, for those slots.
        d.InputPortCfg[i].B_InputPortExist = (i == 1 || i == 7) ? 1 : 0;
        InputCropData& c = d.InputCropCfg[i];
        c.DW_PortType = 0x20020u + quint32(i);
        c.DW_EdidPortType = 0x99;
        c.B_CropOnOff = quint8(0x40 + i);
        quint16* crop[6] = {&c.W_CropHs, &c.W_CropVs, &c.W_CropHact, &c.W_CropVact, &c.W_CropHorg, &c.W_CropVorg};
        for (int j = 0; j < 6; ++j)
            *crop[j] = quint16(((0x30 + i) << 8) | (0x10 + j));
        quint16* edid[5] = {&c.W_EdidHact, &c.W_EdidVact, &c.W_EdidFps, &c.W_EdidHblank, &c.W_EdidVblank};
        for (int j = 0; j < 5; ++j)
            *edid[j] = quint16(((0x60 + i) << 8) | (0x20 + j));
        // Ranges 1..12 pack two per byte, the lower slot in the high nibble: slots 0 and 1 give
        // 0x12, hence "19=123456789ABC". With ranges 0x21, 0x35 the rows expect 0x15, the low
        // nibbles only.
        d.B_InputColorRange[i] = quint8(i + 1);
    }
    for (int e = 0; e < kResoCfgCount; ++e) {
        ResoCfgData& r = d.ResoCfg[e];
        // The rows expect the id's low byte at p1. Output 0 reads element 0 (0x0A); output k ≥ 1
        // reads element k + 1 (AUX 2 gives 0x0D, AUX 4 gives 0x0F), so element 1 appears in no
        // expected frame.
        r.DW_ResoId = 0x10Au + quint32(e);
        quint16* words[9] = {&r.W_Hact, &r.W_Vact, &r.W_Fps, &r.W_Htotal, &r.W_Hsync,
                             &r.W_Hbp,  &r.W_Vtotal, &r.W_Vsync, &r.W_Vbp};
        for (int j = 0; j < 9; ++j)
            *words[j] = quint16(((0x80 + e) << 8) | (0x10 + j));
        // No expected payload contains 0x77, so this byte must never reach the wire.
        r.B_ReplyByte20 = 0x77;
    }
    for (int a = 0; a < kAuxOutputCount; ++a) {
        // Only the low byte of each AUX source reaches the global upload: "0801:0=11121314".
        d.DW_AuxInputEnum[a] = 0xFF00u + 0x11u + quint32(a);
        // The "18 output HDMI" row expects these twelve AUX bytes after D1 D2 D4: four colour
        // spaces, four RGB-limited flags, four resolution modes.
        d.B_AuxColorSpace[a] = quint8(0xE1 + a);
        d.B_AuxRgbLimited[a] = quint8(0xE5 + a);
        d.B_AuxResoMode[a] = quint8(0xE9 + a);
    }
    // Take mode 0x202 and duration 0x105 appear as "0205", each reduced to its low byte, take mode
    // first.
    d.DW_DurationTime = 0x105;
    d.DW_TakeMode = 0x202;
    d.B_BrightLevel = 0x0C;
    d.B_GammaValue = 0x1F;
    d.B_TbarReserved[0] = 0xA1;
    d.B_TbarReserved[1] = 0xA2;
    d.B_TbarEn = 0xA3;
    d.B_SavePresetFrom = 0xA4;
    d.B_IncludeAux = 0xB1;
    d.B_SaveIncludePgmPvw = 0xB2;
    d.B_SaveIncludeAux = 0xB3;
    d.B_BlackValue = 0xC1;
    d.B_FreezeValue = 0xC2;
    d.B_Genlock = 0xC3;
    d.B_HdmiColorSpace = 0xD1;
    d.B_RgbLimited = 0xD2;
    // No expected frame carries D3, so deep colour must stay off both the HDMI frame and the
    // global upload.
    d.B_DeepColor = 0xD3;
    d.B_ResoMode = 0xD4;
    d.B_PixelGrabOnOff = 0xF1;
}

QList<int> intsOf(const QString& text)
{
    QList<int> out;
    // Base 0 lets "0x21" parse as hex. An empty value yields an empty list, which "exist=" uses to
    // clear every slot's signal.
    for (const QString& v : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << v.toInt(nullptr, 0);
    return out;
}

// Changes of a case to the distinct record, written "key=value;...":
//   switch=N        DW_DisplaySwitch
//   logo=b.l.s      layer l of bank b shows logo slot s
//   prio=a,b,c,d    priorities of the four layers of the edited bank
//   ranges=...      RGB range of slots 0.. (others 0)
//   exist=...       slots with a signal (others none)
//   hostip=TEXT     ExLocalIPStr
void applyTweaks(MachineData& d, const QString& tweaks)
{
    // Reset on every call so one row's hostip tweak cannot carry into the next. The default must
    // give C0A80114 in the "33 host address" row.
    ExLocalIPStr = QStringLiteral("192.168.1.20");
    for (const QString& t : tweaks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = t.section(QLatin1Char('='), 0, 0);
        // section(..., 1) keeps everything after the first '=', so the value may be empty, as in
        // "exist=".
        const QString value = t.section(QLatin1Char('='), 1);
        if (key == QLatin1String("switch")) {
            d.DW_DisplaySwitch = value.toUInt();
        } else if (key == QLatin1String("logo")) {
            const QStringList bls = value.split(QLatin1Char('.'));
            // "logo=1.2.2" shows logo slot 2 on bank 1 layer 2, and the row expects the flag byte
            // 0x07 and slot 2's w and h at p21/p23.
            MosaicLayerData& m = d.LayerCfg[bls[0].toInt()].MosaicLayer[bls[1].toInt()];
            m.B_LayerLogoOnOff = 1;
            m.B_LogoIndex = quint8(bls[2].toInt());
        } else if (key == QLatin1String("prio")) {
            const QList<int> v = intsOf(value);
            for (int l = 0; l < kLayersPerBank; ++l)
                d.LayerCfg[GetPrev(int(d.DW_DisplaySwitch))].MosaicLayer[l].DW_LayerPriority = quint32(v[l]);
        } else if (key == QLatin1String("ranges")) {
            const QList<int> v = intsOf(value);
            for (int i = 0; i < kInputSlotCount; ++i)
                d.B_InputColorRange[i] = quint8(i < v.size() ? v[i] : 0);
        } else if (key == QLatin1String("exist")) {
            const QList<int> v = intsOf(value);
            for (int i = 0; i < kInputSlotCount; ++i)
                d.InputPortCfg[i].B_InputPortExist = v.contains(i) ? 1 : 0;
        } else if (key == QLatin1String("hostip")) {
            ExLocalIPStr = value;
        } else {
            // Aborts the run, so a misspelt key cannot quietly test the untweaked record.
            qFatal("unknown tweak %s", qPrintable(t));
        }
    }
}

// Expected payloads of the layer, picture and keying frames, from the fill
// rules above (not from the record).
sim::Payload expectLayer(int b, int l, int logoSlot = -1)
{
    // Built from the fill rules rather than the record, so the expectation cannot copy a wrong
    // read. A negative logoSlot means no logo; p1 keeps its filler.
    const int n = 4 * b + l;
    sim::Payload p = sim::blankPayload();
    p[0] = uint8_t(b);
    p[2] = uint8_t(l);
    p[3] = uint8_t(0x30 + n);
    // 0x03 without a logo and 0x07 with one. layerLogo shows that any non-zero flag byte in the
    // record gives 0x07.
    p[4] = logoSlot < 0 ? 0x03 : 0x07;
    for (int j = 0; j < 10; ++j)
        sim::putWord(p, size_t(5 + 2 * j), uint16_t(((n + 1) << 8) | (0x10 + j)));
    if (logoSlot >= 0) {
        // While a logo is shown, words 8 and 9 (p21, p23) carry the logo's w and h in place of the
        // layer's own.
        sim::putWord(p, 21, uint16_t(((0x21 + logoSlot) << 8) | 3));
        sim::putWord(p, 23, uint16_t(((0x21 + logoSlot) << 8) | 4));
    }
    p[25] = uint8_t(0x20 + n);
    // The record's own index when no logo is shown, else the slot number.
    p[26] = logoSlot < 0 ? uint8_t(0x40 + n) : uint8_t(logoSlot);
    // Only the low byte of DW_LayerPriority, so the 0x100 set by fillDistinct must be dropped.
    p[27] = uint8_t(b == 0 ? l : 3 - l);
    p[28] = uint8_t(0x50 + n);
    p[29] = uint8_t(0x58 + n);
    p[30] = uint8_t(0x60 + n);
    p[31] = uint8_t(0x68 + n);
    return p;
}

sim::Payload expectPicture(int b, int l)
{
    const int n = 4 * b + l;
    sim::Payload p = sim::blankPayload();
    p[0] = uint8_t(b);
    p[1] = uint8_t(l);
    // Eleven bytes from brightness to the last reserved byte, skipping sharpness (0xEE). For n = 7
    // they run 77 7F 87 ... C7, as in the "19 picture bank 1 layer 3" row; p2 keeps its filler.
    for (int k = 0; k < 11; ++k)
        p[size_t(3 + k)] = uint8_t(0x70 + 8 * k + n);
    return p;
}

sim::Payload expectKey(int b)
{
    sim::Payload p = sim::blankPayload();
    for (int k = 0; k < 12; ++k)
        p[size_t(k)] = uint8_t(0xC0 + 0x10 * b + k);
    // The bank number goes at p20 after the twelve keying bytes.
    p[20] = uint8_t(b);
    return p;
}

// Payload as one run of hex digits, for the "0=..." notation.
QString hexOf(const sim::Payload& p)
{
    // toHex writes lower case; payloadOf parses either case, so hexOf output can be fed back as a
    // "0=..." group.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(p.data()), int(p.size())).toHex());
}

// A fresh hub without a send thread, its broadcast link bound to the PC
// address and aimed at the simulated processor, a simulated panel, and two
// listed devices: the selected one holds the distinct record, the other the
// default record.
struct Rig {
    HubClock clock;
    // The third argument false leaves the hub without a send thread (see the struct comment), so
    // frames stay in queuedFrames for the test to read.
    MiddleHandler hub{nullptr, &clock, false};
    std::shared_ptr<FakeUsbPanel> panel = std::make_shared<FakeUsbPanel>();

    Rig()
    {
        // Failing to bind is fatal: a broadcast case would then have nothing to test.
        if (!hub.SetBroadcastLocalIpPort(kPc, MiddleHandler::kLocalBroadcastPort))
            qFatal("cannot bind %s", qPrintable(kPc));
        // A new socket sends to 255.255.255.255: aim it before anything can send.
        hub.SetBroadcastServerIpPort(kBroadcastPeer, MiddleHandler::kDevicePort);
        // The fake panel is installed before OpenUsb, so the panel route writes into its
        // outTransfers.
        hub.SetUsbBackend(panel);
        if (!hub.OpenUsb(0x1234, 0x5678))
            qFatal("the simulated panel did not open");
        // The other device is listed first, so a lookup that took the first entry instead of the
        // selected one would read the default record and show in the bytes.
        pagehub::addDevice(hub, kOtherDevice);
        pagehub::addDevice(hub, kDevice);
        hub.SelectMachine(kDevice);
        // Filled after the selection, so only the selected device holds the distinct record.
        fillDistinct(*hub.GetCurrentMachineData());
    }

    // Closes the simulated panel before the hub and panel members are destroyed.
    ~Rig() { hub.CloseUsb(); }

    MachineData& record() { return *hub.GetCurrentMachineData(); }
};

void* ptrOf(QByteArray& a)
{
    // A null QByteArray (the rows' "none") becomes a null pointer, so refusal on missing input is
    // tested. Any other array passes its bytes.
    return a.isNull() ? nullptr : a.data();
}
} // namespace

class TestCommandCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<sim::SimProcessor> _peer;

    // Sends a barrier frame on the broadcast link and returns every datagram
    // the processor got before it: loopback keeps the order of one socket's
    // datagrams, so nothing still in flight is missed and nothing waits on time.
    std::vector<sim::ReceivedDatagram> broadcastsUntilBarrier(MiddleHandler& hub)
    {
        // Goes out through the same broadcast socket as the case's frames, so loopback delivers it
        // after them.
        hub.SendBroadcastCmd(kBarrierCmd, nullptr, 0x28, 0x38);
        if (!_peer->waitForFrames(kBarrierCmd, 1, kDeadlineMs))
            qFatal("the barrier frame did not arrive");
        std::vector<sim::ReceivedDatagram> before;
        // Datagrams are kept up to the first whose first frame is the barrier. Anything after it
        // belongs to no case and is dropped by clear().
        for (const sim::ReceivedDatagram& d : _peer->datagrams()) {
            const auto frames = sim::scanDatagram(d.bytes.data(), d.bytes.size());
            if (!frames.empty() && frames[0].cmd == kBarrierCmd)
                break;
            before.push_back(d);
        }
        // Leaves the processor empty for the next barrier round.
        _peer->clear();
        return before;
    }

private slots:
    void initTestCase()
    {
        sim::PeerOptions options;
        // The processor listens on the address the Rig aims its broadcast link at.
        options.bindIp = kBroadcastPeer.toStdString();
        // Its answering options are switched off, so it only records what arrives and no reply can
        // reach the hub.
        options.answerDiscovery = false;
        options.answerInquiry = false;
        options.neverAck = true;
        _peer = std::make_unique<sim::SimProcessor>(options);
        QVERIFY2(_peer->start(), _peer->lastError().c_str());
    }

    // bMOnLine is process-wide, so it is reset after each test, keeping one case's gate state out
    // of the next.
    void cleanup() { bMOnLine = false; }

    void catalogue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("tweaks");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("payload");

        const QByteArray none;
        // An empty address: the row expects kDevice, the selected device, in both the log line and
        // the queued frame.
        const QString sel; // the selected device
        // A row for the ring route; tweaks and address default to empty, meaning the distinct
        // record and the selected device.
        auto ring = [&](const char* name, int type, QByteArray data, QByteArray extra, int code, const char* payload,
                        const QString& tweaks = QString(), const QString& ip = QString()) {
            QTest::newRow(name) << type << data << extra << ip << tweaks << int(RouteRing) << code
                                << QString::fromLatin1(payload);
        };
        auto nothing = [&](const char* name, int type) {
            // Passes i32(1) as data, so the selector must send nothing even with an argument
            // present.
            QTest::newRow(name) << type << i32(1) << none << sel << QString() << int(RouteNone) << 0 << QString();
        };

        ring("0 inquire all", SCM_INQUIRE_ALL, none, none, 0x0800, "");
        ring("0 inquire all, named device", SCM_INQUIRE_ALL, none, none, 0x0800, "", QString(), kOtherDevice);
        nothing("1 reserved", SCM_RESERVED_1);
        ring("2 0710", SCM_CMD_0710, u8s({0x5A, 0x99}), none, 0x0710, "0=5A");
        nothing("3 reserved", SCM_RESERVED_3);
        // Preset 20 is index 19, which the row expects as 0x13 after the 01 at p0.
        ring("4 preset load 20", SCM_PRESET_LOAD, i32(19), none, 0x0802, "0=0113");
        // Index 7 from the extra value 1: the row expects 00 07 01.
        ring("5 preset save 8 from preview", SCM_PRESET_SAVE, i32(7), i32(1), 0x0802, "0=000701");
        ring("6 preset clear all", SCM_PRESET_CLEAR_ALL, none, none, 0x0802, "0=03");
        ring("7 preset clear 13", SCM_PRESET_CLEAR, i32(12), none, 0x0802, "0=020C");
        nothing("8 reserved", SCM_RESERVED_8);
        ring("9 test pattern 111", SCM_SET_TEST_PATTERN, i32(111), none, 0x0803, "0=6F");
        nothing("10 auto connect", SCM_AUTO_CONNECT);
        nothing("11 reserved", SCM_RESERVED_11);
        // Slot 11: p0 = 0x2B (crop port low byte), p2 = 0x4B (crop on), six words 0x3B10..0x3B15,
        // and the slot number at p31.
        ring("12 input crop slot 11", SCM_SET_INPUT_CROP, i32(11), none, 0x0805,
             "0=2B 2=4B103B113B123B133B143B153B 31=0B");
        ring("12 input crop slot 0", SCM_SET_INPUT_CROP, i32(0), none, 0x0805,
             "0=20 2=40103011301230133014301530 31=00");
        nothing("13 reserved", SCM_RESERVED_13);
        // Slot 5: the EDID words 0x6520..0x6524 from p16, 00 at p27, and the slot at p31.
        ring("14 input EDID slot 5", SCM_SET_INPUT_EDID, i32(5), none, 0x0804,
             "0=0E 16=20652165226523652465 27=00 31=05");
        ring("15 output PGM", SCM_SET_OUTPUT_RESOLUTION, i32(0), none, 0x080A,
             "0=000A108011801280138014801580168017801880");
        ring("15 output AUX 2 from element 3", SCM_SET_OUTPUT_RESOLUTION, i32(2), none, 0x080A,
             "0=020D108311831283138314831583168317831883");
        ring("15 output AUX 4 from element 5", SCM_SET_OUTPUT_RESOLUTION, i32(4), none, 0x080A,
             "0=040F108511851285138514851585168517851885");
        nothing("16 reserved", SCM_RESERVED_16);
        nothing("17 reserved", SCM_RESERVED_17);
        // Uses the PGM bytes D1, D2 and D4, then the twelve AUX bytes; D3 (deep colour) is left
        // out.
        ring("18 output HDMI", SCM_SET_OUTPUT_HDMI, none, none, 0x081A, "0=D1D2D4E1E2E3E4E5E6E7E8E9EAEBEC");
        ring("19 picture bank 1 layer 3", SCM_SET_LAYER_PICTURE, i32(3), none, 0x0808,
             "0=0103 3=777F878F979FA7AFB7BFC7");
        // With switch=5 the row expects bank 0, where n = 0 gives bytes 70 78 ... C0.
        ring("19 picture bank 0 layer 0", SCM_SET_LAYER_PICTURE, i32(0), none, 0x0808,
             "0=0000 3=707880889098A0A8B0B8C0", "switch=5");
        ring("20 key bank 1", SCM_SET_LAYER_KEY, none, none, 0x080D, "0=D0D1D2D3D4D5D6D7D8D9DADB 20=01");
        ring("20 key bank 0", SCM_SET_LAYER_KEY, none, none, 0x080D, "0=C0C1C2C3C4C5C6C7C8C9CACB 20=00",
             "switch=1");
        // n = 6: source 0x36, flag 0x03, words 0x0710..0x0719, alpha 0x26, logo index 0x46,
        // priority 01 (3 - 2 in bank 1), then 56 5E 66 6E.
        ring("21 layer 2 of bank 1", SCM_SET_LAYER, i32(2), none, 0x080B,
             "0=01550236031007110712071307140715071607170718071907 25=264601565E666E");
        ring("21 layer 2 of bank 0", SCM_SET_LAYER, i32(2), none, 0x080B,
             "0=00550232031003110312031303140315031603170318031903 25=224202525A626A", "switch=1");
        // Same layer with logo slot 2: flag 07, p21/p23 become 0x2303/0x2304, and p26 holds slot
        // 2.
        ring("21 layer 2 showing logo 2", SCM_SET_LAYER, i32(2), none, 0x080B,
             "0=01550236071007110712071307140715071607170703230423 25=260201565E666E", "logo=1.2.2");
        nothing("23 reserved", SCM_RESERVED_23);
        ring("22 cut", SCM_TAKE, i32(0), none, 0x0810, "0=00");
        // The extra value 9 follows the take value at p1.
        ring("22 take with extra", SCM_TAKE, i32(1), i32(9), 0x0810, "0=0109");
        // Operation 3, slot 2, source 1, then slot 2's x, y, w, h (0x2301..0x2304) low byte first
        // from p3 to p10.
        ring("24 logo save slot 2 from source 1", SCM_LOGO_OPERATION, u8s({3}), u8s({2, 1}), 0x0813,
             "0=030201012302230323 9=0423");
        ring("24 logo clear all", SCM_LOGO_OPERATION, u8s({0}), none, 0x0813, "0=00");
        ring("24 logo load all", SCM_LOGO_OPERATION, u8s({2}), none, 0x0813, "0=02");
        ring("25 freeze", SCM_SET_FREEZE, i32(1), none, 0x0812, "0=01");
        ring("26 black", SCM_SET_BLACK, i32(0), none, 0x0811, "0=00");
        ring("27 factory reset", SCM_FACTORY_RESET, none, none, 0x0806, "0=00");
        nothing("28 rebuild test pattern", SCM_REBUILD_TEST_PATTERN);
        nothing("29 reserved", SCM_RESERVED_29);
        nothing("30 reserved", SCM_RESERVED_30);
        nothing("31 reserved", SCM_RESERVED_31);
        nothing("32 reserved", SCM_RESERVED_32);
        ring("33 host address", SCM_SET_HOST_IP, none, none, 0x0401, "0=C0A80114");
        // The rows expect 0 for the non-numeric part and the low byte of 300 (0x2C).
        ring("33 host address, odd parts", SCM_SET_HOST_IP, none, none, 0x0401, "0=0A00072C",
             "hostip=10.abc.7.300");
        ring("33 host address, short text", SCM_SET_HOST_IP, none, none, 0x0401, "0=0A000101", "hostip=10.0.1");
        ring("34 preset include", SCM_SET_PRESET_INCLUDE, none, none, 0x081C, "0=B1B2B3");
        ring("35 T-bar", SCM_SET_TBAR, none, none, 0x0815, "0=A1A2A3");
        ring("36 brightness and gamma", SCM_SET_BRIGHT_GAMMA, none, none, 0x0807, "0=0C1F");
        ring("37 RGB ranges", SCM_SET_INPUT_RGB_RANGE, none, none, 0x0818, "19=123456789ABC");
        ring("37 RGB ranges 1 and 2", SCM_SET_INPUT_RGB_RANGE, none, none, 0x0818, "19=120000000000",
             "ranges=1,2");
        ring("37 RGB ranges wider than a nibble", SCM_SET_INPUT_RGB_RANGE, none, none, 0x0818, "19=150000000000",
             "ranges=0x21,0x35");
        ring("38 sync lock", SCM_SET_SYNC_LOCK, u8s({2}), none, 0x0817, "0=02");
        // x = 0x10345 and y = 0x211 go as their low 16 bits ("4503", "1102"), after the on/off
        // byte F1. The last byte names the layer on top: default priorities 3,2,1,0 give layer 0.
        ring("39 pixel grab", SCM_SET_PIXEL_GRAB, i32(0x10345), i32(0x211), 0x0814, "0=F14503110200");
        // Layers 1 and 2 tie at priority 3, and the row expects 02, so a tie goes to the higher
        // layer index; all equal gives 03.
        ring("39 pixel grab, priorities 0 3 3 1", SCM_SET_PIXEL_GRAB, i32(5), i32(6), 0x0814, "0=F10500060002",
             "prio=0,3,3,1");
        ring("39 pixel grab, layer 3 on top", SCM_SET_PIXEL_GRAB, i32(5), i32(6), 0x0814, "0=F10500060003",
             "prio=3,3,3,3");
        ring("40 take mode", SCM_SET_TAKE_MODE, none, none, 0x080F, "0=0205");
        ring("41 layer priority bank 1", SCM_SET_LAYER_PRIORITY, none, none, 0x080E, "0=03020100");
        ring("41 layer priority bank 0", SCM_SET_LAYER_PRIORITY, none, none, 0x080E, "0=00010203", "switch=1");
        {
            // The sources come from the data argument, not the record, and only each value's low
            // byte is expected: 01 13 02 07.
            QByteArray sources = i32(qint32(0xAA000001)) + i32(0x13) + i32(0x0102) + i32(7);
            ring("42 AUX sources", SCM_SET_AUX_SOURCE, sources, none, 0x0801, "0=01130207");
        }
        // Broadcast with FF followed by the four address bytes given in the data. The test also
        // checks that it leaves from kPc.
        QTest::newRow("43 search") << int(SCM_SEARCH_DEVICE) << u8s({127, 0, 5, 1}) << none << sel << QString()
                                   << int(RouteBroadcast) << 0x8080 << QStringLiteral("0=FF7F000501");
        // Naming a device does not change the route: the search still goes out as a broadcast.
        QTest::newRow("43 search, named device") << int(SCM_SEARCH_DEVICE) << u8s({10, 1, 2, 3}) << none
                                                 << kOtherDevice << QString() << int(RouteBroadcast) << 0x8080
                                                 << QStringLiteral("0=FF0A010203");
        nothing("44 reserved", SCM_RESERVED_44);
        nothing("45 reserved", SCM_RESERVED_45);
        // The only panel-route row; its frame gets the panel checksum (see catalogue).
        QTest::newRow("46 panel connect") << int(SCM_USBKEY_CONNECT) << i32(1) << none << sel << QString()
                                          << int(RoutePanel) << 0x0001 << QStringLiteral("0=01");
        nothing("47 reserved", SCM_RESERVED_47);
        nothing("48 reserved", SCM_RESERVED_48);
        // The upload selectors are refused here; SendLongCmd sends them (see longFrames).
        nothing("49 long only", SCM_LONG_GLOBAL_CFG);
        nothing("50 long only", SCM_LONG_INPUT_CROP);
        nothing("51 long only", SCM_LONG_OUTPUT_RESOLUTION);
        nothing("52 long only", SCM_LONG_LAYER_CFG);
        nothing("53 beyond the catalogue", 53);
        nothing("-1 beyond the catalogue", -1);
    }

    // Every selector on line and off line: its log line, its route and the
    // exact frame, or nothing at all when the gate holds it back.
    void catalogue()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, extra);
        QFETCH(QString, ip);
        QFETCH(QString, tweaks);
        QFETCH(int, route);
        QFETCH(int, code);
        QFETCH(QString, payload);

        // These four selectors bypass the on-line gate and are sent even off line.
        const bool passesGate =
            type == SCM_INQUIRE_ALL || type == SCM_SET_HOST_IP || type == SCM_SEARCH_DEVICE || type == SCM_USBKEY_CONNECT;
        // An empty address means the selected device in both the log line and the frame.
        const QString logIp = ip.isEmpty() ? kDevice : ip;
        const QString logLine = QStringLiteral("Send CommandType:%1 IPAddr:%2").arg(type).arg(logIp);
        const std::vector<uint8_t> frame = sim::makeShortFrame(uint16_t(code), payloadOf(payload));

        // Each row runs twice with a fresh Rig, so the on-line run's queued frame cannot appear in
        // the off-line run.
        for (const bool onLine : {true, false}) {
            const QByteArray tag = onLine ? "on line" : "off line";
            Rig rig;
            applyTweaks(rig.record(), tweaks);
            // Empties the processor before the send, so the barrier capture holds only this case's
            // datagrams.
            _peer->clear();
            bMOnLine = onLine;
            LogCapture log;
            SendMachineCmd(ptrOf(data), SCM_TYPE(type), ptrOf(extra), ip, &rig.hub);

            const bool sent = onLine || passesGate;
            const auto queued = rig.hub.queuedFrames();
            const auto broadcasts = broadcastsUntilBarrier(rig.hub);
            const auto panelOut = rig.panel->outTransfers();
            const QByteArray seen = tag + ": " + log.lines().join(" | ").toUtf8();
            // Exactly one "Send CommandType" line when the frame goes. Off line a held-back
            // selector writes no log line at all.
            QVERIFY2(log.count(logLine) == (sent ? 1 : 0), seen.constData());
            if (!sent)
                QVERIFY2(log.lines().isEmpty(), seen.constData());
            // No catalogue row is a refusal: those are covered in refusedInputs.
            QVERIFY2(log.countContaining("not sent") == 0, seen.constData());

            const int want = sent ? route : RouteNone;
            // Exactly one of the three routes carries a frame, and only the one the row names.
            QCOMPARE(queued.size(), want == RouteRing ? 1 : 0);
            QCOMPARE(int(broadcasts.size()), want == RouteBroadcast ? 1 : 0);
            QCOMPARE(int(panelOut.size()), want == RoutePanel ? 1 : 0);

            if (want == RouteRing) {
                QVERIFY(!queued[0].isLong);
                QCOMPARE(queued[0].ip, logIp);
                const std::vector<uint8_t> got = bytesOf(queued[0].bytes);
                QCOMPARE(QString::fromStdString(sim::toHex(got)), QString::fromStdString(sim::toHex(frame)));
                // The processor's scanner must see one short frame with a valid checksum and the
                // row's code.
                const auto scanned = sim::scanDatagram(got.data(), got.size());
                QCOMPARE(int(scanned.size()), 1);
                QVERIFY(scanned[0].checksumOk && !scanned[0].isLong);
                QCOMPARE(int(scanned[0].cmd), code);
            } else if (want == RouteBroadcast) {
                QCOMPARE(QString::fromStdString(sim::toHex(broadcasts[0].bytes)),
                         QString::fromStdString(sim::toHex(frame)));
                QCOMPARE(QString::fromStdString(broadcasts[0].fromIp), kPc);
            } else if (want == RoutePanel) {
                // The panel's checksum covers bytes 3..37 only.
                std::vector<uint8_t> expected = frame;
                // Byte 38 is recomputed as the 8-bit sum of bytes 3..37. Only the first 39 bytes
                // of the transfer are compared.
                expected[38] = sim::sum8(expected.data() + 3, 35);
                const std::vector<uint8_t> got = bytesOf(panelOut[0].bytes.left(39));
                QCOMPARE(QString::fromStdString(sim::toHex(got)), QString::fromStdString(sim::toHex(expected)));
            }
        }
    }

    void inquiryFrameLiteral()
    {
        // The whole-state inquiry as it goes on the wire, written out in full.
        Rig rig;
        // Off line on purpose: the inquiry passes the gate.
        bMOnLine = false;
        SendMachineCmd(nullptr, SCM_INQUIRE_ALL, nullptr, QString(), &rig.hub);
        const auto queued = rig.hub.queuedFrames();
        QCOMPARE(queued.size(), 1);
        // A 39-byte frame: a six-byte header ending in the code, 32 filler bytes of 0x55 (the
        // empty payload), then one checksum byte.
        QByteArray expected = QByteArray::fromHex("EDCB28380008") + QByteArray(32, 0x55) + QByteArray(1, char(0xC0));
        QCOMPARE(queued[0].bytes.toHex(' '), expected.toHex(' '));
    }

    void noSelectedDevice()
    {
        // Without a selection the default record is read and the frame keeps a
        // null address (the send step resolves it).
        Rig rig;
        // No listed device has this address, so GetCurrentMachineData returns the default record,
        // which this test edits.
        rig.hub.SelectMachine(QStringLiteral("127.0.5.99"));
        MachineData* defaults = rig.hub.GetCurrentMachineData();
        defaults->B_BrightLevel = 3;
        defaults->B_GammaValue = 22;
        bMOnLine = true;
        LogCapture log;
        SendMachineCmd(nullptr, SCM_SET_BRIGHT_GAMMA, nullptr, QString(), &rig.hub);
        // The log line ends with an empty address.
        QCOMPARE(log.count(QStringLiteral("Send CommandType:36 IPAddr:")), 1);
        const auto queued = rig.hub.queuedFrames();
        QCOMPARE(queued.size(), 1);
        QVERIFY(queued[0].ip.isEmpty());
        // Brightness 3 and gamma 22 from the default record: 03 16.
        const std::vector<uint8_t> expected = sim::makeShortFrame(0x0807, payloadOf("0=0316"));
        QCOMPARE(bytesOf(queued[0].bytes), expected);
    }

    void layerLogo_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("shown");
        QTest::newRow("logo 2 shown") << 1 << 2 << true;
        QTest::newRow("no logo") << 0 << 2 << false;
        // Any non-zero flag byte shows the logo: the flag bit and the logo's
        // size go together.
        QTest::newRow("flag byte 2") << 2 << 1 << true;
        // Any non-zero flag byte yields the wire flag 0x07 with the logo's size.
        QTest::newRow("flag byte 0x80") << 0x80 << 0 << true;
        // A filler index (a device may report one for a layer without a logo)
        // names no slot: the layer keeps its own size and the command goes.
        QTest::newRow("logo index 3") << 1 << 3 << false;
        QTest::newRow("logo index 0xFF") << 1 << 0xFF << false;
    }

    // The layer command carries the logo flag and, while a logo is shown, the
    // logo's size in place of the layer's.
    void layerLogo()
    {
        QFETCH(int, flag);
        QFETCH(int, index);
        QFETCH(bool, shown);
        Rig rig;
        // Bank 1 layer 2 is the layer SCM_SET_LAYER reads with the record's switch at 0.
        MosaicLayerData& m = rig.record().LayerCfg[1].MosaicLayer[2];
        m.B_LayerLogoOnOff = quint8(flag);
        m.B_LogoIndex = quint8(index);
        bMOnLine = true;
        LogCapture log;
        int layer = 2;
        SendMachineCmd(&layer, SCM_SET_LAYER, nullptr, QString(), &rig.hub);
        QCOMPARE(log.countContaining("not sent"), 0);
        const auto queued = rig.hub.queuedFrames();
        QCOMPARE(queued.size(), 1);

        // The logo's size appears only when the index names a slot. The wire flag follows the
        // record's flag, and p26 always carries the record's raw index.
        sim::Payload p = expectLayer(1, 2, shown ? index : -1);
        p[4] = flag != 0 ? 0x07 : 0x03;
        p[26] = uint8_t(index);
        QCOMPARE(QString::fromStdString(sim::toHex(bytesOf(queued[0].bytes))),
                 QString::fromStdString(sim::toHex(sim::makeShortFrame(0x080B, p))));
    }

    void refusedInputs_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("tweaks");
        QTest::addColumn<QString>("warning");

        const QByteArray none;
        // Each row's warning must contain one of these substrings exactly once.
        const QString range = QStringLiteral("out of range");
        const QString missing = QStringLiteral("needs");
        QTest::newRow("crop slot 12") << int(SCM_SET_INPUT_CROP) << i32(12) << none << QString() << range;
        QTest::newRow("crop slot 255") << int(SCM_SET_INPUT_CROP) << i32(255) << none << QString() << range;
        QTest::newRow("EDID slot 12") << int(SCM_SET_INPUT_EDID) << i32(12) << none << QString() << range;
        QTest::newRow("output 5") << int(SCM_SET_OUTPUT_RESOLUTION) << i32(5) << none << QString() << range;
        QTest::newRow("picture layer 4") << int(SCM_SET_LAYER_PICTURE) << i32(4) << none << QString() << range;
        QTest::newRow("layer 4") << int(SCM_SET_LAYER) << i32(4) << none << QString() << range;
        // Slot 3 of the extra bytes is out of range for the logo save.
        QTest::newRow("logo save slot 3") << int(SCM_LOGO_OPERATION) << u8s({3}) << u8s({3, 0}) << QString() << range;
        QTest::newRow("crop without slot") << int(SCM_SET_INPUT_CROP) << none << none << QString() << missing;
        QTest::newRow("layer without layer") << int(SCM_SET_LAYER) << none << none << QString() << missing;
        QTest::newRow("freeze without value") << int(SCM_SET_FREEZE) << none << none << QString() << missing;
        // Preset save needs the extra source value too; the data alone is refused.
        QTest::newRow("preset save without source") << int(SCM_PRESET_SAVE) << i32(1) << none << QString() << missing;
        QTest::newRow("grab without y") << int(SCM_SET_PIXEL_GRAB) << i32(1) << none << QString() << missing;
        QTest::newRow("AUX without sources") << int(SCM_SET_AUX_SOURCE) << none << none << QString() << missing;
        QTest::newRow("search without address") << int(SCM_SEARCH_DEVICE) << none << none << QString() << missing;
        QTest::newRow("panel without value") << int(SCM_USBKEY_CONNECT) << none << none << QString() << missing;
    }

    // An index past a record array, or a missing input, sends nothing and says
    // so after the usual log line.
    void refusedInputs()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, extra);
        QFETCH(QString, tweaks);
        QFETCH(QString, warning);

        Rig rig;
        applyTweaks(rig.record(), tweaks);
        _peer->clear();
        bMOnLine = true;
        LogCapture log;
        SendMachineCmd(ptrOf(data), SCM_TYPE(type), ptrOf(extra), QString(), &rig.hub);
        // The usual log line is still written once before the refusal.
        QCOMPARE(log.countContaining(QStringLiteral("Send CommandType:%1 ").arg(type)), 1);
        QVERIFY2(log.countContaining(warning) == 1, qPrintable(log.lines().join(" | ")));
        QVERIFY(log.countContaining("not sent") == 1);
        // A refusal sends nothing on any route; the barrier confirms no broadcast went out.
        QCOMPARE(rig.hub.queuedFrames().size(), 0);
        QCOMPARE(int(broadcastsUntilBarrier(rig.hub).size()), 0);
        QCOMPARE(rig.panel->outTransfers().size(), 0);
    }

    void longFrames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tweaks");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("queued");
        // Inner frames as "CODE:payload" (payload as in the catalogue table).
        QTest::addColumn<QStringList>("inner");

        // Nine inner frames per bank (four layer, four picture, one key), so after bank 0 bank 1
        // layer l sits at index 9 + l.
        auto layerBank = [](int b, int logoLayer = -1, int logoSlot = -1) {
            QStringList out;
            for (int l = 0; l < 4; ++l)
                out << QStringLiteral("080B:0=%1").arg(hexOf(expectLayer(b, l, l == logoLayer ? logoSlot : -1)));
            for (int l = 0; l < 4; ++l)
                out << QStringLiteral("0808:0=%1").arg(hexOf(expectPicture(b, l)));
            out << QStringLiteral("080D:0=%1").arg(hexOf(expectKey(b)));
            return out;
        };

        // Eight inner frames from the upload record: take mode, bright/gamma, freeze C2, black C1,
        // AUX source low bytes, genlock C3, PGM HDMI D1 D2 D4 without the AUX bytes, and the
        // packed RGB ranges.
        QTest::newRow("49 global") << int(SCM_LONG_GLOBAL_CFG) << QString() << QString() << true
                                   << QStringList{"080F:0=0205",     "0807:0=0C1F", "0812:0=C2",
                                                  "0811:0=C1",       "0801:0=11121314", "0817:0=C3",
                                                  "081A:0=D1D2D4",   "0818:19=123456789ABC"};
        // Only slots 1 and 7 have a signal, so there are two crop frames. The named address must
        // appear as the frame's address.
        QTest::newRow("50 input crop, signals on 1 and 7")
            << int(SCM_LONG_INPUT_CROP) << QString() << kOtherDevice << true
            << QStringList{"0805:0=21 2=41103111311231133114311531 31=01",
                           "0805:0=27 2=47103711371237133714371537 31=07"};
        QTest::newRow("50 input crop, every slot")
            << int(SCM_LONG_INPUT_CROP) << QStringLiteral("exist=0,1,2,3,4,5,6,7,8,9,10,11") << QString() << true
            << [] {
                   QStringList out;
                   for (int i = 0; i < 12; ++i) {
                       QString words;
                       for (int j = 0; j < 6; ++j)
                           words += QStringLiteral("%1%2").arg(0x10 + j, 2, 16, QLatin1Char('0')).arg(0x30 + i, 2, 16,
                                                                                                    QLatin1Char('0'));
                       out << QStringLiteral("0805:0=%1 2=%2%3 31=%4")
                                  .arg(0x20 + i, 2, 16, QLatin1Char('0'))
                                  .arg(0x40 + i, 2, 16, QLatin1Char('0'))
                                  .arg(words)
                                  .arg(i, 2, 16, QLatin1Char('0'));
                   }
                   return out;
               }();
        // With no signal anywhere the upload still goes, with zero inner frames.
        QTest::newRow("50 input crop, no signal") << int(SCM_LONG_INPUT_CROP) << QStringLiteral("exist=") << QString()
                                                  << true << QStringList();
        QTest::newRow("51 output timings")
            << int(SCM_LONG_OUTPUT_RESOLUTION) << QString() << QString() << true
            << QStringList{"080A:0=000A108011801280138014801580168017801880",
                           "080A:0=010C108211821282138214821582168217821882",
                           "080A:0=020D108311831283138314831583168317831883",
                           "080A:0=030E108411841284138414841584168417841884",
                           "080A:0=040F108511851285138514851585168517851885"};
        // Both banks go in bank order whatever DW_DisplaySwitch says, as the next row shows.
        QTest::newRow("52 layers, pages on bank 1") << int(SCM_LONG_LAYER_CFG) << QString() << QString() << true
                                                    << layerBank(0) + layerBank(1);
        QTest::newRow("52 layers, pages on bank 0") << int(SCM_LONG_LAYER_CFG) << QStringLiteral("switch=1")
                                                    << QString() << true << layerBank(0) + layerBank(1);
        QTest::newRow("52 layers, logo in bank 0 layer 1")
            << int(SCM_LONG_LAYER_CFG) << QStringLiteral("logo=0.1.0") << QString() << true
            << layerBank(0, 1, 0) + layerBank(1);
        // A logo index that names no slot: the layer keeps its own size.
        QTest::newRow("52 layers, logo slot 3") << int(SCM_LONG_LAYER_CFG) << QStringLiteral("logo=1.3.3") << QString()
                                                << true << [&] {
                                                       // Index 12 is bank 1 layer 3: flag 07 and index 3,
                                                       // but the layer keeps its own w and h.
                                                       QStringList out = layerBank(0) + layerBank(1);
                                                       sim::Payload p = expectLayer(1, 3);
                                                       p[4] = 0x07;
                                                       p[26] = 3;
                                                       out[9 + 3] = QStringLiteral("080B:0=%1").arg(hexOf(p));
                                                       return out;
                                                   }();
        // Not an upload selector: nothing is queued.
        QTest::newRow("48 not a long selector") << int(SCM_RESERVED_48) << QString() << QString() << false
                                                << QStringList();
        QTest::newRow("21 not a long selector") << int(SCM_SET_LAYER) << QString() << QString() << false
                                                << QStringList();
        QTest::newRow("53 not a long selector") << 53 << QString() << QString() << false << QStringList();
    }

    // The upload frames byte for byte: inner frames, count, 0x55 after the
    // last inner frame, checksum. They read the record handed to them (here
    // not the selected device's), pass while off line and write no log line.
    void longFrames()
    {
        QFETCH(int, type);
        QFETCH(QString, tweaks);
        QFETCH(QString, ip);
        QFETCH(bool, queued);
        QFETCH(QStringList, inner);

        Rig rig;
        MachineData upload;
        // A separate record, so the upload must read the one handed to it.
        MiddleHandler::InitMachineData(&upload);
        fillDistinct(upload);
        applyTweaks(upload, tweaks);
        // The selected record is reset to defaults, so reading it instead would change the bytes.
        MiddleHandler::InitMachineData(rig.hub.GetCurrentMachineData()); // the selected record must not be read
        // Off line on purpose: uploads are expected to pass the gate.
        bMOnLine = false;
        LogCapture log;
        SendLongCmd(&upload, SCM_TYPE(type), ip, &rig.hub);

        const auto frames = rig.hub.queuedFrames();
        QCOMPARE(log.countContaining(QStringLiteral("CommandType")), 0);
        if (!queued) {
            QCOMPARE(frames.size(), 0);
            QCOMPARE(log.countContaining("out of range"), tweaks.isEmpty() ? 0 : 1);
            return;
        }
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(" | ")));
        QCOMPARE(frames.size(), 1);
        QVERIFY(frames[0].isLong);
        // An empty address resolves to the selected device.
        QCOMPARE(frames[0].ip, ip.isEmpty() ? kDevice : ip);

        std::vector<std::vector<uint8_t>> expectedInner;
        for (const QString& f : inner)
            expectedInner.push_back(sim::makeShortFrame(uint16_t(f.section(':', 0, 0).toUInt(nullptr, 16)),
                                                        payloadOf(f.section(':', 1))));
        const std::vector<uint8_t> expected = sim::makeLongFrame(expectedInner);
        const std::vector<uint8_t> got = bytesOf(frames[0].bytes);
        QCOMPARE(got.size(), expected.size());
        // Byte 10 of the long frame holds the inner-frame count.
        QCOMPARE(int(got[10]), inner.size());
        // Frame by frame first, so a failure names the inner frame.
        for (int k = 0; k < inner.size(); ++k) {
            // Inner frames start at byte 14, each 39 bytes long.
            const auto at = got.begin() + 14 + 39 * k;
            QCOMPARE(QString::fromStdString(sim::toHex(std::vector<uint8_t>(at, at + 39))),
                     QString::fromStdString(sim::toHex(expectedInner[size_t(k)])));
        }
        // The whole-frame comparison also covers the filler after the last inner frame and the
        // long-frame checksum.
        QVERIFY2(got == expected, "block filler or long-frame checksum differs");

        // The processor's scanner accepts it: a valid long frame, then its inner frames.
        const auto scanned = sim::scanDatagram(got.data(), got.size());
        // The scanner reports the long frame first, then each inner frame.
        QCOMPARE(int(scanned.size()), 1 + inner.size());
        QVERIFY(scanned[0].isLong && scanned[0].checksumOk);
        for (int k = 1; k <= inner.size(); ++k)
            QVERIFY(scanned[size_t(k)].inner && scanned[size_t(k)].checksumOk);
    }

    void longFrameWithoutRecord()
    {
        Rig rig;
        LogCapture log;
        // A null record must queue nothing and log "needs a record" once.
        SendLongCmd(nullptr, SCM_LONG_GLOBAL_CFG, QString(), &rig.hub);
        QCOMPARE(rig.hub.queuedFrames().size(), 0);
        QCOMPARE(log.countContaining("needs a record"), 1);
    }

    void cleanupTestCase() { _peer.reset(); }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCommandCatalogue)
#include "tst_command_catalogue.moc"
