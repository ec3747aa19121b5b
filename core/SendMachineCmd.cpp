/*
 * Turns a command selector into a processor frame and sends it. sendCommand builds one payload
 * from the caller's small arguments and the hub's current machine record. It then sends the
 * payload on one of three routes: to one processor address over UDP, as a broadcast, or to the
 * control panel. SendLongCmd instead packs several short frames back to back into one long frame,
 * built from a record the caller passes. Each payload starts as fill bytes, and each fill helper
 * writes only the bytes it owns. Index checks run before anything goes out, so a refused index
 * sends nothing and returns 0.
 */
#include "SendMachineCmd.h"

#include "GlobalFunc.h"
#include "LinkLog.h"
#include "MachineData.h"
#include "MiddleHandler.h"

#include <cstring>
#include <utility>

namespace {

// Selectors that pass while no device is on line.
bool passesOffLine(int type)
{
    // These four selectors are inquiry, host address, device search and panel connect; every other
    // selector is dropped while bMOnLine is false.
    return type == SCM_INQUIRE_ALL || type == SCM_SET_HOST_IP || type == SCM_SEARCH_DEVICE
        || type == SCM_USBKEY_CONNECT;
}

using Payload = BYTE[Frame::kPayloadSize];

// Inputs are used as indexes into fixed record arrays: anything outside is
// refused before a byte is built, so a bad caller cannot read past a record.
bool inRange(int value, int count, const char* what)
{
    // Bounds are half-open: a value of -1, or a value equal to count, fails. For outputs the count
    // is 1 + kAuxOutputCount, so the warning names 0..kAuxOutputCount.
    if (value >= 0 && value < count)
        return true;
    qCWarning(lcLink, "%s %d out of range (0..%d): command not sent", what, value, count - 1);
    return false;
}

// Only the first byte at the pointer is read, so a caller passing a wider value contributes just
// the byte at its lowest address.
BYTE byteAt(const void* data) { return *static_cast<const BYTE*>(data); }

// memcpy reads the two bytes without needing the caller's pointer to be aligned; the result is in
// host byte order.
quint16 wordAt(const void* data)
{
    quint16 v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

// Input crop of slot i (0x0805).
bool fillInputCrop(BYTE* p, const MachineData& d, int i)
{
    // Byte 1 and bytes 15..30 keep the fill, and byte 31 echoes the slot number. The port type is
    // cut down to its low byte.
    if (!inRange(i, kInputSlotCount, "Input slot"))
        return false;
    const InputCropData& c = d.InputCropCfg[i];
    p[0] = BYTE(c.DW_PortType);
    p[2] = c.B_CropOnOff;
    PutWordLE(p, 3, c.W_CropHs);
    PutWordLE(p, 5, c.W_CropVs);
    PutWordLE(p, 7, c.W_CropHact);
    PutWordLE(p, 9, c.W_CropVact);
    PutWordLE(p, 11, c.W_CropHorg);
    PutWordLE(p, 13, c.W_CropVorg);
    p[31] = BYTE(i);
    return true;
}

// EDID timing of slot i (0x0804).
bool fillInputEdid(BYTE* p, const MachineData& d, int i)
{
    if (!inRange(i, kInputSlotCount, "Input slot"))
        return false;
    const InputCropData& c = d.InputCropCfg[i];
    // The port type here comes from InputPortCfg, while fillInputCrop takes the copy kept in the
    // crop record.
    p[0] = BYTE(d.InputPortCfg[i].DW_PortType);
    PutWordLE(p, 16, c.W_EdidHact);
    PutWordLE(p, 18, c.W_EdidVact);
    PutWordLE(p, 20, c.W_EdidFps);
    PutWordLE(p, 22, c.W_EdidHblank);
    PutWordLE(p, 24, c.W_EdidVblank);
    p[27] = 0;
    p[31] = BYTE(i);
    return true;
}

// Timing of output o (0 PGM, 1..4 AUX 1..4) (0x080A). The AUX outputs sit at
// ResoCfg 2..5; element 1 belongs to no output.
bool fillOutputReso(BYTE* p, const MachineData& d, int o)
{
    if (!inRange(o, 1 + kAuxOutputCount, "Output"))
        return false;
    const ResoCfgData& r = d.ResoCfg[ResoCfgIndex(o)];
    // Byte 0 carries the output number o itself, not the ResoCfg index it maps to.
    p[0] = BYTE(o);
    p[1] = BYTE(r.DW_ResoId);
    PutWordLE(p, 2, r.W_Hact);
    PutWordLE(p, 4, r.W_Vact);
    PutWordLE(p, 6, r.W_Fps);
    PutWordLE(p, 8, r.W_Htotal);
    PutWordLE(p, 10, r.W_Hsync);
    PutWordLE(p, 12, r.W_Hbp);
    PutWordLE(p, 14, r.W_Vtotal);
    PutWordLE(p, 16, r.W_Vsync);
    PutWordLE(p, 18, r.W_Vbp);
    return true;
}

// Colour settings of the program output and, when withAux, of AUX 1..4 (0x081A).
void fillOutputHdmi(BYTE* p, const MachineData& d, bool withAux)
{
    // With withAux, AUX a takes bytes 3+a, 7+a and 11+a; for example, AUX index 2 fills bytes 5, 9
    // and 13. Without it, bytes 3..14 stay fill, which is how the global long frame uses it.
    p[0] = d.B_HdmiColorSpace;
    p[1] = d.B_RgbLimited;
    p[2] = d.B_ResoMode;
    if (!withAux)
        return;
    for (int a = 0; a < kAuxOutputCount; ++a) {
        p[3 + a] = d.B_AuxColorSpace[a];
        p[7 + a] = d.B_AuxRgbLimited[a];
        p[11 + a] = d.B_AuxResoMode[a];
    }
}

// Layer l of bank b in the layer layout (0x080B). While the layer shows a
// logo it carries the logo's size instead of its own.
bool fillLayer(BYTE* p, const MachineData& d, int b, int l)
{
    // Only the layer is checked here; callers pass either EditedBank or a loop index below
    // kLayerBankCount as the bank.
    if (!inRange(l, kLayersPerBank, "Layer"))
        return false;
    const MosaicLayerData& m = d.LayerCfg[b].MosaicLayer[l];
    // One rule for the logo flag bit and the size it brings: the flag byte
    // set. A logo index that names no slot leaves the layer its own size.
    quint16 hact = m.W_LayerHact;
    quint16 vact = m.W_LayerVact;
    if (const LogoData* logo = LayerLogo(d, m)) {
        hact = logo->W_Hact;
        vact = logo->W_Vact;
    }
    p[0] = BYTE(b);
    p[2] = BYTE(l);
    p[3] = BYTE(m.DW_LayerInputEnum);
    // Only the low bit of each on/off field is used. Example: zoom on, layer on and a logo shown
    // gives 1 | 2 | 4 = 7.
    p[4] = BYTE((m.B_ZoomOnOff & 1) | ((m.B_LayerOnOff & 1) << 1) | (LayerShowsLogo(m) ? 4 : 0));
    PutWordLE(p, 5, m.W_ZoomHs);
    PutWordLE(p, 7, m.W_ZoomVs);
    PutWordLE(p, 9, m.W_ZoomHact);
    PutWordLE(p, 11, m.W_ZoomVact);
    PutWordLE(p, 13, m.W_ZoomHrange);
    PutWordLE(p, 15, m.W_ZoomVrange);
    PutWordLE(p, 17, m.W_LayerHs);
    PutWordLE(p, 19, m.W_LayerVs);
    PutWordLE(p, 21, hact);
    PutWordLE(p, 23, vact);
    p[25] = m.B_Alpha;
    p[26] = m.B_LogoIndex;
    p[27] = BYTE(m.DW_LayerPriority);
    p[28] = m.B_BorderOnOff;
    p[29] = m.B_BorderWidth;
    p[30] = m.B_Clone;
    p[31] = m.B_Mirrored;
    return true;
}

// Picture of layer l of bank b (0x0808): the layer goes in p1 here, p2 stays 0x55.
bool fillPicture(BYTE* p, const MachineData& d, int b, int l)
{
    if (!inRange(l, kLayersPerBank, "Layer"))
        return false;
    // Bytes 14..31 keep the fill.
    const MosaicLayerData& m = d.LayerCfg[b].MosaicLayer[l];
    p[0] = BYTE(b);
    p[1] = BYTE(l);
    p[3] = m.B_Brightness;
    p[4] = m.B_Contrast;
    p[5] = m.B_Saturation;
    p[6] = m.B_Hue;
    p[7] = m.B_ColorTempMode;
    p[8] = m.B_ColorTempR;
    p[9] = m.B_ColorTempG;
    p[10] = m.B_ColorTempB;
    p[11] = m.B_PicReserved[0];
    p[12] = m.B_PicReserved[1];
    p[13] = m.B_PicReserved[2];
    return true;
}

// Chroma and luma key of bank b (0x080D), the twelve bytes in record order.
void fillKey(BYTE* p, const MachineData& d, int b)
{
    // The key bytes fill 0..11; bytes 12..19 and those after 20 stay fill, and byte 20 carries the
    // bank.
    const KeyingCfgData& k = d.LayerCfg[b].KeyingCfg;
    const BYTE bytes[12] = {k.B_ChromaOnOff, k.B_ChromaSwap, k.B_ChromaMaxR, k.B_ChromaMaxG,
                            k.B_ChromaMaxB,  k.B_ChromaMinR, k.B_ChromaMinG, k.B_ChromaMinB,
                            k.B_LumaLevel,   k.B_LumaBorder, k.B_LumaSwap,   k.B_LumaOnOff};
    std::memcpy(p, bytes, sizeof bytes);
    p[20] = BYTE(b);
}

// Input RGB ranges, two slots per byte, the even slot in the high nibble (0x0818).
void fillRgbRange(BYTE* p, const MachineData& d)
{
    // The pairs start at byte 19. Example: slot 0 with range 2 and slot 1 with range 1 give byte
    // 19 = 0x21.
    for (int k = 0; k < kInputSlotCount / 2; ++k)
        p[19 + k] = BYTE((d.B_InputColorRange[2 * k] << 4) | (d.B_InputColorRange[2 * k + 1] & 0x0F));
}

// The layer of the edited bank that the grab reads: the highest of layers
// 3, 2, 1 at priority 3, else layer 0.
BYTE topPriorityLayer(const LayerCfgData& bank)
{
    // The loop stops before layer 0, so layer 0 is the default rather than a tested case.
    // Priorities {3,1,3,2} for layers 0..3 give layer 2.
    for (int l = kLayersPerBank - 1; l > 0; --l)
        if (bank.MosaicLayer[l].DW_LayerPriority == 3)
            return BYTE(l);
    return 0;
}

// Inner frames of a long frame, back to back, the rest of the block 0x55.
struct InnerBlock {
    // The hub is told count, the number of inner frames. Each add writes its frame at offset count
    // * Frame::kShortSize, so the frames keep the order of the calls.
    BYTE body[Frame::kLongBodySize];
    int count = 0;

    // The fill is set up front so that the unused tail of the block goes out as fill.
    InnerBlock() { std::memset(body, Frame::kFill, sizeof body); }

    void add(CMD_CODE cmd, const BYTE* payload)
    {
        BuildShortFrame(body + count * Frame::kShortSize, cmd, payload);
        ++count;
    }
};

// Every payload is reset before reuse because the fill helpers write only some bytes; without it,
// one command's bytes would carry into the next frame.
void blank(Payload p) { std::memset(p, Frame::kFill, Frame::kPayloadSize); }

// Adds eight inner frames in a fixed order. The HDMI frame is built without the AUX bytes.
void buildGlobalCfg(InnerBlock& block, const MachineData& d)
{
    Payload p;
    blank(p);
    p[0] = BYTE(d.DW_TakeMode);
    p[1] = BYTE(d.DW_DurationTime);
    block.add(CMD_SET_TAKE_MODE, p);

    blank(p);
    p[0] = d.B_BrightLevel;
    p[1] = d.B_GammaValue;
    block.add(CMD_SET_BRIGHT_GAMMA, p);

    blank(p);
    p[0] = d.B_FreezeValue;
    block.add(CMD_SET_FREEZE, p);

    blank(p);
    p[0] = d.B_BlackValue;
    block.add(CMD_SET_BLACK, p);

    blank(p);
    for (int a = 0; a < kAuxOutputCount; ++a)
        p[a] = BYTE(d.DW_AuxInputEnum[a]);
    block.add(CMD_SET_AUX_SOURCE, p);

    blank(p);
    p[0] = d.B_Genlock;
    block.add(CMD_SET_SYNC_LOCK, p);

    blank(p);
    fillOutputHdmi(p, d, false);
    block.add(CMD_SET_OUTPUT_HDMI, p);

    blank(p);
    fillRgbRange(p, d);
    block.add(CMD_SET_INPUT_RGB_RANGE, p);
}

// Absent slots are skipped, so the number of frames depends on B_InputPortExist. The loop index is
// always in range, so fillInputCrop's result is not checked.
void buildInputCrop(InnerBlock& block, const MachineData& d)
{
    Payload p;
    for (int i = 0; i < kInputSlotCount; ++i) {
        if (d.InputPortCfg[i].B_InputPortExist == 0)
            continue;
        blank(p);
        fillInputCrop(p, d, i);
        block.add(CMD_SET_INPUT_CROP, p);
    }
}

// o runs from 0 to kAuxOutputCount inclusive, giving one frame per output and 1 + kAuxOutputCount
// frames in all.
void buildOutputReso(InnerBlock& block, const MachineData& d)
{
    Payload p;
    for (int o = 0; o <= kAuxOutputCount; ++o) {
        blank(p);
        fillOutputReso(p, d, o);
        block.add(CMD_SET_OUTPUT_RESOLUTION, p);
    }
}

// Both banks in full, bank 0 first, whichever bank the pages edit.
bool buildLayerCfg(InnerBlock& block, const MachineData& d)
{
    // Each bank adds kLayersPerBank layer frames, then as many picture frames, then one key frame.
    // A refused layer aborts the whole block, and SendLongCmd then sends nothing.
    Payload p;
    for (int b = 0; b < kLayerBankCount; ++b) {
        for (int l = 0; l < kLayersPerBank; ++l) {
            blank(p);
            if (!fillLayer(p, d, b, l))
                return false;
            block.add(CMD_SET_LAYER, p);
        }
        for (int l = 0; l < kLayersPerBank; ++l) {
            blank(p);
            fillPicture(p, d, b, l);
            block.add(CMD_SET_LAYER_PICTURE, p);
        }
        blank(p);
        fillKey(p, d, b);
        block.add(CMD_SET_LAYER_KEY, p);
    }
    return true;
}

// Only Ring hands back the hub's ticket; Broadcast, Panel and None return 0.
enum class Route { None, Ring, Broadcast, Panel };

// The selectors that need an input refuse a missing one instead of reading
// through a null pointer.
bool present(const void* input, int type, const char* what)
{
    // Logs and refuses when a selector's required argument pointer is null, so that no case reads
    // through it.
    if (input)
        return true;
    qCWarning(lcLink, "Command %d needs %s: command not sent", type, what);
    return false;
}

// SendMachineCmd; tellEnd: the hub tells the frame's end by its ticket.
quint64 sendCommand(void* data, SCM_TYPE type, void* extra, QString ip, MiddleHandler* hub, bool tellEnd)
{
    // Order of steps: fall back to the hub's instance and current address, gate on the on-line
    // state, build the payload for the selector, then send it on the chosen route. The returned
    // ticket is nonzero only for the UDP route.
    if (!hub)
        hub = MiddleHandler::getInstance();
    Payload p;
    blank(p);
    if (ip.isEmpty())
        ip = hub->GetCurrentMachineIp();

    const int selector = int(type);
    if (!bMOnLine && !passesOffLine(selector))
        return 0;
    qCDebug(lcLink, "Send CommandType:%d IPAddr:%s", selector, ip.toLocal8Bit().constData());
    // Selectors past SCM_USBKEY_CONNECT get no frame here; they return 0 after the debug line.
    if (selector > SCM_USBKEY_CONNECT)
        return 0;

    // The record read here is the hub's current machine, never the data pointer, which carries
    // only the small per-command argument.
    const MachineData& d = *hub->GetCurrentMachineData();
    const int bank = EditedBank(d);
    CMD_CODE code = 0;
    Route route = Route::Ring;

    switch (selector) {
    case SCM_INQUIRE_ALL:
        code = CMD_INQUIRE_ALL;
        break;
    case SCM_CMD_0710:
        if (!present(data, selector, "a value"))
            return 0;
        code = CMD_0710;
        p[0] = byteAt(data);
        break;
    case SCM_PRESET_LOAD:
        if (!present(data, selector, "a preset index"))
            return 0;
        code = CMD_PRESET_OPERATION;
        // In the preset operation, byte 0 selects the action (1 load, 0 save, 2 clear, 3 clear
        // all) and byte 1 holds the preset index.
        p[0] = 1;
        p[1] = byteAt(data);
        break;
    case SCM_PRESET_SAVE:
        if (!present(data, selector, "a preset index") || !present(extra, selector, "a source"))
            return 0;
        code = CMD_PRESET_OPERATION;
        p[0] = 0;
        p[1] = byteAt(data);
        p[2] = byteAt(extra);
        break;
    case SCM_PRESET_CLEAR_ALL:
        code = CMD_PRESET_OPERATION;
        p[0] = 3;
        break;
    case SCM_PRESET_CLEAR:
        if (!present(data, selector, "a preset index"))
            return 0;
        code = CMD_PRESET_OPERATION;
        p[0] = 2;
        p[1] = byteAt(data);
        break;
    case SCM_SET_TEST_PATTERN:
        if (!present(data, selector, "a pattern"))
            return 0;
        code = CMD_SET_TEST_PATTERN;
        p[0] = byteAt(data);
        break;
    case SCM_SET_INPUT_CROP:
        if (!present(data, selector, "an input slot") || !fillInputCrop(p, d, byteAt(data)))
            return 0;
        code = CMD_SET_INPUT_CROP;
        break;
    case SCM_SET_INPUT_EDID:
        if (!present(data, selector, "an input slot") || !fillInputEdid(p, d, byteAt(data)))
            return 0;
        code = CMD_SET_INPUT_EDID;
        break;
    case SCM_SET_OUTPUT_RESOLUTION:
        if (!present(data, selector, "an output") || !fillOutputReso(p, d, byteAt(data)))
            return 0;
        code = CMD_SET_OUTPUT_RESOLUTION;
        break;
    case SCM_SET_OUTPUT_HDMI:
        code = CMD_SET_OUTPUT_HDMI;
        fillOutputHdmi(p, d, true);
        break;
    case SCM_SET_LAYER_PICTURE:
        if (!present(data, selector, "a layer") || !fillPicture(p, d, bank, byteAt(data)))
            return 0;
        code = CMD_SET_LAYER_PICTURE;
        break;
    case SCM_SET_LAYER_KEY:
        code = CMD_SET_LAYER_KEY;
        fillKey(p, d, bank);
        break;
    case SCM_SET_LAYER:
        if (!present(data, selector, "a layer") || !fillLayer(p, d, bank, byteAt(data)))
            return 0;
        code = CMD_SET_LAYER;
        break;
    case SCM_TAKE:
        if (!present(data, selector, "a value"))
            return 0;
        code = CMD_TAKE;
        p[0] = byteAt(data);
        // extra is optional here; when it is null, byte 1 keeps the fill.
        if (extra)
            p[1] = byteAt(extra);
        break;
    case SCM_LOGO_OPERATION:
        if (!present(data, selector, "an operation"))
            return 0;
        code = CMD_LOGO_OPERATION;
        p[0] = byteAt(data);
        if (extra) {
            // extra points at two bytes, the slot and then the source. The slot is checked against
            // kLogoSlotCount before d.Logo is indexed.
            const BYTE* slotAndSource = static_cast<const BYTE*>(extra);
            const int s = slotAndSource[0];
            if (!inRange(s, kLogoSlotCount, "Logo slot"))
                return 0;
            p[1] = BYTE(s);
            p[2] = slotAndSource[1];
            PutWordLE(p, 3, d.Logo[s].W_Hs);
            PutWordLE(p, 5, d.Logo[s].W_Vs);
            PutWordLE(p, 7, d.Logo[s].W_Hact);
            PutWordLE(p, 9, d.Logo[s].W_Vact);
        }
        break;
    case SCM_SET_FREEZE:
        if (!present(data, selector, "a value"))
            return 0;
        code = CMD_SET_FREEZE;
        p[0] = byteAt(data);
        break;
    case SCM_SET_BLACK:
        if (!present(data, selector, "a value"))
            return 0;
        code = CMD_SET_BLACK;
        p[0] = byteAt(data);
        break;
    case SCM_FACTORY_RESET:
        code = CMD_FACTORY_RESET;
        p[0] = 0;
        break;
    case SCM_SET_HOST_IP: {
        code = CMD_SET_HOST_IP;
        QString parts[4];
        SplitIpString(ExLocalIPStr, parts);
        for (int k = 0; k < 4; ++k)
            p[k] = BYTE(parts[k].toInt(nullptr, 10)); // not a number: 0
        break;
    }
    case SCM_SET_PRESET_INCLUDE:
        code = CMD_SET_PRESET_INCLUDE;
        p[0] = d.B_IncludeAux;
        p[1] = d.B_SaveIncludePgmPvw;
        p[2] = d.B_SaveIncludeAux;
        break;
    case SCM_SET_TBAR:
        code = CMD_SET_TBAR;
        p[0] = d.B_TbarReserved[0];
        p[1] = d.B_TbarReserved[1];
        p[2] = d.B_TbarEn;
        break;
    case SCM_SET_BRIGHT_GAMMA:
        code = CMD_SET_BRIGHT_GAMMA;
        p[0] = d.B_BrightLevel;
        p[1] = d.B_GammaValue;
        break;
    case SCM_SET_INPUT_RGB_RANGE:
        code = CMD_SET_INPUT_RGB_RANGE;
        fillRgbRange(p, d);
        break;
    case SCM_SET_SYNC_LOCK:
        if (!present(data, selector, "a value"))
            return 0;
        code = CMD_SET_SYNC_LOCK;
        p[0] = byteAt(data);
        break;
    case SCM_SET_PIXEL_GRAB:
        if (!present(data, selector, "an x position") || !present(extra, selector, "a y position"))
            return 0;
        code = CMD_SET_PIXEL_GRAB;
        // x and y come from the caller as 16-bit values and go out little-endian in bytes 1..4.
        // Byte 5 holds the layer chosen from the edited bank.
        p[0] = d.B_PixelGrabOnOff;
        PutWordLE(p, 1, wordAt(data));
        PutWordLE(p, 3, wordAt(extra));
        p[5] = topPriorityLayer(d.LayerCfg[bank]);
        break;
    case SCM_SET_TAKE_MODE:
        code = CMD_SET_TAKE_MODE;
        p[0] = BYTE(d.DW_TakeMode);
        p[1] = BYTE(d.DW_DurationTime);
        break;
    case SCM_SET_LAYER_PRIORITY:
        code = CMD_SET_LAYER_PRIORITY;
        for (int l = 0; l < kLayersPerBank; ++l)
            p[l] = BYTE(d.LayerCfg[bank].MosaicLayer[l].DW_LayerPriority);
        break;
    case SCM_SET_AUX_SOURCE: {
        if (!present(data, selector, "four sources"))
            return 0;
        code = CMD_SET_AUX_SOURCE;
        // data must point at kAuxOutputCount 32-bit values; only the low byte of each is sent.
        quint32 sources[kAuxOutputCount];
        std::memcpy(sources, data, sizeof sources);
        for (int a = 0; a < kAuxOutputCount; ++a)
            p[a] = BYTE(sources[a]);
        break;
    }
    case SCM_SEARCH_DEVICE:
        if (!present(data, selector, "the PC's address"))
            return 0;
        code = CMD_SEARCH_DEVICE;
        // Byte 0 is 0xFF and is followed by the caller's four address bytes as given. The
        // broadcast is sent with an empty address.
        route = Route::Broadcast;
        p[0] = 0xFF;
        std::memcpy(p + 1, data, 4);
        break;
    case SCM_USBKEY_CONNECT:
        if (!present(data, selector, "a value"))
            return 0;
        code = USBKEY_CMD_CONNECT;
        // The panel route sends through SendCmdToUSBKeyBoard, which copies at most one payload
        // into its 64-byte transfer.
        route = Route::Panel;
        p[0] = byteAt(data);
        break;
    default: // reserved selectors and those without a frame of their own
        route = Route::None;
        break;
    }

    switch (route) {
    case Route::Ring:
        // Only this route passes the header bytes and tellEnd, and it returns the hub's ticket.
        return hub->SendUdpCmd(code, p, ip, Frame::kHead2, Frame::kHead3, tellEnd);
    case Route::Broadcast:
        hub->M_SendCommand(code, p, QString());
        break;
    case Route::Panel:
        hub->SendCmdToUSBKeyBoard(code, p, Frame::kPayloadSize);
        break;
    case Route::None:
        break;
    }
    return 0;
}

} // namespace

// Sends the frame and discards the ticket, so the caller cannot follow when the frame ends.
void SendMachineCmd(void* data, SCM_TYPE type, void* extra, QString ip, MiddleHandler* hub)
{
    sendCommand(data, type, extra, std::move(ip), hub, false);
}

// Returns the hub's ticket so the caller can match the frame's end; a return of 0 means nothing
// went out on the UDP route.
quint64 SendMachineCmdTold(void* data, SCM_TYPE type, void* extra, QString ip, MiddleHandler* hub)
{
    return sendCommand(data, type, extra, std::move(ip), hub, true);
}

// Unlike sendCommand, this reads the record the caller passes, not the hub's current machine, and
// it skips the on-line check. Selectors outside the long range, a null record or a refused layer
// all return 0.
quint64 SendLongCmd(void* data, SCM_TYPE type, QString ip, MiddleHandler* hub)
{
    if (!hub)
        hub = MiddleHandler::getInstance();
    if (ip.isEmpty())
        ip = hub->GetCurrentMachineIp();
    if (type < SCM_LONG_GLOBAL_CFG || type > SCM_LONG_LAYER_CFG)
        return 0;
    if (!data) {
        qCWarning(lcLink, "Long command %d needs a record: nothing sent", int(type));
        return 0;
    }
    const MachineData& d = *static_cast<const MachineData*>(data);

    InnerBlock block;
    switch (type) {
    case SCM_LONG_GLOBAL_CFG:
        buildGlobalCfg(block, d);
        break;
    case SCM_LONG_INPUT_CROP:
        buildInputCrop(block, d);
        break;
    case SCM_LONG_OUTPUT_RESOLUTION:
        buildOutputReso(block, d);
        break;
    case SCM_LONG_LAYER_CFG:
        if (!buildLayerCfg(block, d))
            return 0;
        break;
    default:
        return 0;
    }
    // The count of inner frames, cut down to a byte, tells the hub how much of the block to send.
    return hub->SendUdpCmd(CMD_LONG_FRAME, block.body, BYTE(block.count), ip);
}
