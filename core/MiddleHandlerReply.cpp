/*
 * Every short frame a device sends enters through GetCommandParam. Heartbeats go straight to
 * ReportHps. Codes with a handler in ReportHandlerOf are run through a member pointer and then
 * mark the sender alive. Search, set-address and acknowledge frames are passed to the discovery
 * and acknowledge code. Each handler finds the sender's record by its address text, decodes fixed
 * payload offsets into that record (words are read little-endian through GetWordLE), and checks
 * any array index in the payload with indexFits before it searches the list or writes.
 */
#include "GlobalFunc.h"
#include "LinkLog.h"
#include "LogThrottle.h"
#include "MiddleHandler.h"
#include "ReportCodes.h"

// Reply dispatcher and device reports. A report writes the record of the
// listed device that sent it; only the selected device's reports make the
// pages refresh. Every report that reaches a handler, and the heartbeat, tell
// the device list that the sender is alive, listed or not.

namespace {

// Payload indexes are used as array indexes: one that does not fit drops the
// whole report, so that nothing lands in the wrong slot or outside the record.
bool indexFits(CMD_CODE cmd, const QString& ip, const char* what, int index, int count)
{
    // The accepted range is half-open, 0 to count - 1, so a count of zero or less rejects every
    // index.
    if (index >= 0 && index < count)
        return true;
    // The debug line is written for every dropped report; only the warning below is rate-limited.
    qCDebug(lcLink, "Report 0x%04X from %s ignored: %s %d is out of range 0..%d", cmd, qPrintable(ip), what,
            index, count - 1);
    // Forged or corrupt reports can come by the thousand: one warning a second.
    static LogThrottle warning;
    warning.warn(lcLink(), [&] {
        // The code is shown as four lowercase hex digits: a code of 0x2a prints as 002a.
        return QStringLiteral("Device report with an index out of range dropped (0x%1 from %2)")
            .arg(QString::number(cmd, 16).rightJustified(4, QLatin1Char('0')), ip);
    });
    return false;
}

// Version text of a board: the bytes up to the first NUL. Bytes of 0x80 and
// above keep the device's own mapping to 0xFF00 + byte.
QString versionText(const unsigned char* bytes, int count)
{
    QString text;
    // The loop stops at the first NUL or after count bytes, whichever comes first, so a field with
    // no NUL still ends inside the payload. A byte such as 0x41 stays the character A, while 0xB1
    // becomes U+FFB1.
    for (int k = 0; k < count && bytes[k] != 0; ++k)
        text.append(bytes[k] < 0x80 ? QChar(bytes[k]) : QChar(0xFF00 + bytes[k]));
    return text;
}

// Bits 6, 4, 2 and 0 of a byte, one per AUX output.
void auxBits(unsigned char byte, quint8* out)
{
    // Output k reads bit 6 - 2k. For example, the byte 0x50 (0101 0000) gives 1, 1, 0, 0 for the
    // four outputs.
    for (int k = 0; k < kAuxOutputCount; ++k)
        out[k] = (byte >> (6 - 2 * k)) & 1;
}

} // namespace

// The handler of a report code; null for codes without one.
MiddleHandler::ReportHandler MiddleHandler::ReportHandlerOf(CMD_CODE cmd)
{
    // A code that maps to null falls through to the dispatcher's own switch, which handles
    // acknowledge, search and set-address frames without marking the sender alive.
    switch (cmd) {
    case ReportCode::PresetOpResult:
        return &MiddleHandler::ReportPresetOpResult;
    case ReportCode::IndieStatus:
        return &MiddleHandler::ReportIndieStatus;
    case ReportCode::AllCmdEnd:
        return &MiddleHandler::ReportAllCmdEnd;
    case ReportCode::TaskData:
        return &MiddleHandler::ReportTaskData;
    case ReportCode::InputCfg:
        return &MiddleHandler::ReportInputCfg;
    case ReportCode::InputTileCfg:
        return &MiddleHandler::ReportInputTileCfg;
    case ReportCode::InputEdidCfg:
        return &MiddleHandler::ReportInputEdidCfg;
    case ReportCode::OutputWindow:
        return &MiddleHandler::ReportOutputWindow;
    case ReportCode::OutputHdmiSetting:
        return &MiddleHandler::ReportOutputHdmiSetting;
    case ReportCode::TakeCfg:
        return &MiddleHandler::ReportTakeCfg;
    case ReportCode::MachineVer:
        return &MiddleHandler::ReportMachineVer;
    case ReportCode::AllCfg:
        return &MiddleHandler::ReportAllCfg;
    case ReportCode::OutputResolution:
        return &MiddleHandler::ReportOutputResolution;
    case ReportCode::LayerData:
        return &MiddleHandler::ReportLayerData;
    case ReportCode::PicData:
        return &MiddleHandler::ReportPicData;
    case ReportCode::InputCropCfg:
        return &MiddleHandler::ReportInputCropCfg;
    case ReportCode::PresetValid:
        return &MiddleHandler::ReportPresetValid;
    case ReportCode::ColorKeyerCfg:
        return &MiddleHandler::ReportColorKeyerCfg;
    case ReportCode::LogoData:
        return &MiddleHandler::ReportLogoData;
    case ReportCode::PixelGrabData:
        return &MiddleHandler::ReportPixelGrabData;
    case ReportCode::InputSignalCfg:
        return &MiddleHandler::ReportInputSignalCfg;
    case ReportCode::LayerPriotity:
        return &MiddleHandler::ReportLayerPriotity;
    case ReportCode::LogoPrograss:
        return &MiddleHandler::ReportLogoPrograss;
    default:
        return nullptr;
    }
}

// One call for every valid short frame a device sent.
void MiddleHandler::GetCommandParam(CMD_CODE cmd, const unsigned char* payload, const QString& ip, bool acksMatched)
{
    // The heartbeat is checked before the debug log and the table lookup, so the most frequent
    // frame costs one comparison.
    if (cmd == ReportCode::Hps) {
        ReportHps(payload, ip); // heartbeats are too frequent to log
        return;
    }
    qCDebug(lcLink, "CommandType:%x IPAddr:%s", cmd, qPrintable(ip));
    // The liveness signal is emitted after the handler returns, so a record update comes before
    // the device list hears of the sender.
    if (const ReportHandler handler = ReportHandlerOf(cmd)) {
        (this->*handler)(payload, ip);
        emit SigHpsEvent(ip);
        return;
    }
    switch (cmd) {
    case CMD_ACK:
        // When the caller reports that acknowledges were already matched, HandleAck is not called
        // a second time.
        if (!acksMatched)
            HandleAck(payload, ip);
        break;
    // Both search codes go to one function, which uses cmd to tell an inquiry reply from a
    // self-announcement.
    case CMD_SEARCH_DEVICE:
    case CMD_SEARCH_DEVICE_ALT:
        ReportMachineMacIp(cmd, payload);
        break;
    case CMD_SET_DEVICE_IP:
        ReportSetMachineIp(payload);
        break;
    default:
        break; // not a report this program reads
    }
}

// This is a linear search on exact address text, and the first match wins. selected is written
// only on a match, so callers set it to false first. The returned pointer points into a
// _MachineList element, and any change to that list can leave it dangling.
MachineData* MiddleHandler::FindTheMachineData(const QString& ip, bool& selected)
{
    for (MACHINEMACIP& m : _MachineList) {
        if (m.IpAddr == ip) {
            selected = m.bSelected;
            return &m.Data;
        }
    }
    return nullptr;
}

// This emits for every heartbeat, whether or not the sender is listed; filtering is left to the
// receiver of the signal.
void MiddleHandler::ReportHps(const unsigned char* payload, const QString& ip)
{
    Q_UNUSED(payload);
    emit SigHpsEvent(ip);
}

void MiddleHandler::ReportPresetOpResult(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    // Only the selected device's result is forwarded, and nothing is stored in the record.
    if (FindTheMachineData(ip, selected) && selected)
        emit SigUiRefreshPresetOPResult(payload[2]);
}

void MiddleHandler::ReportIndieStatus(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    if (!FindTheMachineData(ip, selected) || !selected)
        return;
    // payload[0] picks the kind of status: 0 for a factory reset, 1 for a test pattern. Any other
    // value is dropped.
    if (payload[0] == 0) {
        emit SigUIRefreshResetFactory(payload[1]);
    } else if (payload[0] == 1) {
        int status = payload[1];
        // A nonzero payload[1] is passed on as it is. A zero one becomes 2 when payload[2] is 1,
        // and 0 otherwise. For example, bytes 1 = 0 and 2 = 1 give status 2.
        if (payload[1] == 0)
            status = payload[2] == 1 ? 2 : 0;
        emit SigUIRefreshTestPattern(status, payload[3]);
    }
}

void MiddleHandler::ReportAllCmdEnd(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    // The end of a command burst is forwarded only when payload[2] carries kAllCmdEndMark.
    if (FindTheMachineData(ip, selected) && selected && payload[2] == kAllCmdEndMark)
        emit SigUIRefreshRequstCmdEnd();
}

// Reports the program acknowledges as signs of life only.
void MiddleHandler::ReportTaskData(const unsigned char*, const QString&) {}
void MiddleHandler::ReportInputCfg(const unsigned char*, const QString&) {}
void MiddleHandler::ReportInputTileCfg(const unsigned char*, const QString&) {}
void MiddleHandler::ReportInputEdidCfg(const unsigned char*, const QString&) {}
void MiddleHandler::ReportOutputWindow(const unsigned char*, const QString&) {}
void MiddleHandler::ReportOutputHdmiSetting(const unsigned char*, const QString&) {}
void MiddleHandler::ReportTakeCfg(const unsigned char*, const QString&) {}

void MiddleHandler::ReportMachineVer(const unsigned char* payload, const QString& ip)
{
    // The board index is checked before the list search, so a bad index costs no search and writes
    // nothing.
    const int board = payload[2];
    if (!indexFits(ReportCode::MachineVer, ip, "board", board, kBoardCount))
        return;
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    BoardVerData& ver = data->BoardVer[board];
    // The version word comes from bytes 3 and 4, and its text from the 22 bytes starting at 5.
    ver.W_Version = GetWordLE(payload, 3);
    ver.VerText = versionText(payload + 5, 22);
    // The record is updated for any listed device; only the refresh depends on selection.
    if (selected)
        emit SigUIRefreshMachineVer(board);
}

void MiddleHandler::ReportAllCfg(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // The bank pages edit changes with the selector: they must hear of it
    // before they see any other field of this report.
    if (data->DW_DisplaySwitch != payload[0]) {
        data->DW_DisplaySwitch = payload[0];
        if (selected) {
            emit SigUIRefreshDispChange();
            data = FindTheMachineData(ip, selected); // a slot may have changed the list
            if (!data)
                return;
        }
    }
    // The remaining fields are written into whatever record the lookup above left in data. Payload
    // bytes 4 and 5 are not read.
    data->DW_DurationTime = payload[1];
    data->B_BrightLevel = payload[2];
    data->B_GammaValue = payload[3];
    data->B_SavePresetFrom = payload[6];
    data->DW_TakeMode = payload[7];
    data->B_BlackValue = payload[8];
    data->B_FreezeValue = payload[9];
    for (int k = 0; k < kAuxOutputCount; ++k)
        data->DW_AuxInputEnum[k] = payload[10 + k];
    data->B_Genlock = payload[14];
    data->B_HdmiColorSpace = payload[15];
    data->B_RgbLimited = payload[16];
    data->B_DeepColor = payload[17];
    data->B_ResoMode = payload[18];
    // Each byte holds two inputs, the high nibble first. For example, payload[19] = 0x31 gives
    // range 3 for input 0 and range 1 for input 1.
    for (int j = 0; j < kInputSlotCount / 2; ++j) {
        data->B_InputColorRange[2 * j] = payload[19 + j] >> 4;
        data->B_InputColorRange[2 * j + 1] = payload[19 + j] & 0x0F;
    }
    data->B_TbarEn = payload[25];
    // Each of these bytes packs one flag per AUX output (see auxBits).
    auxBits(payload[26], data->B_AuxColorSpace);
    auxBits(payload[27], data->B_AuxRgbLimited);
    auxBits(payload[28], data->B_AuxResoMode);
    data->B_IncludeAux = payload[29];
    data->B_SaveIncludePgmPvw = payload[30];
    data->B_SaveIncludeAux = payload[31];
    if (selected)
        emit SigUIRefreshAllCfg();
}

void MiddleHandler::ReportOutputResolution(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // The byte is unsigned and cannot be negative, so only the upper bound needs checking.
    const int output = payload[0];
    // Output 0 is the program output; AUX output o (1..4) is element o + 1.
    if (output <= kAuxOutputCount) {
        ResoCfgData& reso = data->ResoCfg[ResoCfgIndex(output)];
        reso.DW_ResoId = payload[1];
        reso.W_Hact = GetWordLE(payload, 2);
        reso.W_Vact = GetWordLE(payload, 4);
        reso.W_Fps = GetWordLE(payload, 6);
        reso.W_Htotal = GetWordLE(payload, 8);
        reso.W_Hsync = GetWordLE(payload, 10);
        reso.W_Hbp = GetWordLE(payload, 12);
        reso.W_Vtotal = GetWordLE(payload, 14);
        reso.W_Vsync = GetWordLE(payload, 16);
        reso.W_Vbp = GetWordLE(payload, 18);
        reso.B_ReplyByte20 = payload[20];
        reso.B_ReplyByte21 = payload[21];
    } else {
        // The refresh below still fires for the selected device even though nothing was stored.
        qCDebug(lcLink, "Report 0x%04X from %s: output %d is out of range 0..%d, nothing stored",
                ReportCode::OutputResolution, qPrintable(ip), output, kAuxOutputCount);
    }
    if (selected)
        emit SigUIRefreshOutputCfg();
}

void MiddleHandler::ReportLayerData(const unsigned char* payload, const QString& ip)
{
    // A report with the high bit of byte 0 set is ignored.
    if (payload[0] & 0x80)
        return;
    // Only bit 0 is used, so bank is always 0 or 1; only the layer index needs a range check.
    const int bank = payload[0] & 1;
    const int layer = payload[2];
    // The logo index is stored as it comes: a layer without a logo may carry a
    // filler there, and users of the index treat one that names no slot as
    // "no logo" (LayerLogo).
    if (!indexFits(ReportCode::LayerData, ip, "layer", layer, kLayersPerBank))
        return;
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    MosaicLayerData& l = data->LayerCfg[bank].MosaicLayer[layer];
    l.DW_LayerInputEnum = payload[3];
    // Byte 4 packs three flags: bit 0 is zoom, bit 1 is layer on, bit 2 is logo on. For example,
    // 0x06 gives zoom 0, layer 1 and logo 1.
    l.B_ZoomOnOff = payload[4] & 1;
    l.B_LayerOnOff = (payload[4] >> 1) & 1;
    l.B_LayerLogoOnOff = (payload[4] >> 2) & 1;
    l.W_ZoomHs = GetWordLE(payload, 5);
    l.W_ZoomVs = GetWordLE(payload, 7);
    l.W_ZoomHact = GetWordLE(payload, 9);
    l.W_ZoomVact = GetWordLE(payload, 11);
    l.W_ZoomHrange = GetWordLE(payload, 13);
    l.W_ZoomVrange = GetWordLE(payload, 15);
    l.W_LayerHs = GetWordLE(payload, 17);
    l.W_LayerVs = GetWordLE(payload, 19);
    l.W_LayerHact = GetWordLE(payload, 21);
    l.W_LayerVact = GetWordLE(payload, 23);
    l.B_Alpha = payload[25];
    l.B_LogoIndex = payload[26];
    l.DW_LayerPriority = payload[27];
    l.B_BorderOnOff = payload[28];
    l.B_BorderWidth = payload[29];
    l.B_Clone = payload[30];
    l.B_Mirrored = payload[31];
    if (!selected)
        return;
    // The crop mask refreshes for either bank, while the layer and zoom pages refresh only for the
    // bank being edited.
    const bool edited = bank == EditedBank(*data);
    emit SigUIRefreshLayerCropMask(bank, layer);
    if (edited) {
        emit SigUIRefreshLayerData(layer);
        emit SigUIRefreshLayerZoomData(layer);
    }
}

void MiddleHandler::ReportPicData(const unsigned char* payload, const QString& ip)
{
    if (payload[0] & 0x80)
        return;
    const int bank = payload[0] & 1;
    const int layer = payload[2];
    if (!indexFits(ReportCode::PicData, ip, "layer", layer, kLayersPerBank))
        return;
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    MosaicLayerData& l = data->LayerCfg[bank].MosaicLayer[layer];
    l.B_Brightness = payload[3];
    l.B_Contrast = payload[4];
    l.B_Saturation = payload[5];
    l.B_Hue = payload[6];
    l.B_ColorTempMode = payload[7];
    l.B_ColorTempR = payload[8];
    l.B_ColorTempG = payload[9];
    l.B_ColorTempB = payload[10];
    for (int k = 0; k < 3; ++k)
        l.B_PicReserved[k] = payload[11 + k];
    // Like the layer report, the picture page refreshes only when the report is for the bank being
    // edited.
    if (selected && bank == EditedBank(*data))
        emit SigUIRefreshPictureData(layer);
}

void MiddleHandler::ReportInputCropCfg(const unsigned char* payload, const QString& ip)
{
    // The input index comes from the last byte, 31, not from the start of the payload.
    const int input = payload[31];
    if (!indexFits(ReportCode::InputCropCfg, ip, "input", input, kInputSlotCount))
        return;
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    InputCropData& c = data->InputCropCfg[input];
    c.DW_PortType = payload[0];
    // One byte feeds both port types. Byte 15 is skipped between the crop and EDID words.
    c.DW_EdidPortType = payload[0];
    c.DW_ReplyByte1 = payload[1];
    c.B_CropOnOff = payload[2];
    c.W_CropHs = GetWordLE(payload, 3);
    c.W_CropVs = GetWordLE(payload, 5);
    c.W_CropHact = GetWordLE(payload, 7);
    c.W_CropVact = GetWordLE(payload, 9);
    c.W_CropHorg = GetWordLE(payload, 11);
    c.W_CropVorg = GetWordLE(payload, 13);
    c.W_EdidHact = GetWordLE(payload, 16);
    c.W_EdidVact = GetWordLE(payload, 18);
    c.W_EdidFps = GetWordLE(payload, 20);
    c.W_EdidHblank = GetWordLE(payload, 22);
    c.W_EdidVblank = GetWordLE(payload, 24);
    // A single report refreshes both the crop and the EDID views of that input.
    if (selected) {
        emit SigUIRefreshInputCrop(input);
        emit SigUIRefreshInputEdid(input);
    }
}

void MiddleHandler::ReportPresetValid(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // Each preset byte packs four 2-bit fields, high bits first. For example, 0xE4 (11 10 01 00)
    // gives valid 3, disable 2, pgm/pvw 1 and aux 0.
    for (int i = 0; i < kPresetCount; ++i) {
        const unsigned char b = payload[i];
        qCDebug(lcLink, "ReportPresetValid buff[i]:%d,%d", i, b);
        PresetFlagData& f = data->PresetFlag[i];
        f.B_Valid = (b >> 6) & 3;
        f.B_Disable = (b >> 4) & 3;
        f.B_HasPgmPvw = (b >> 2) & 3;
        f.B_HasAux = b & 3;
    }
    if (selected)
        emit SigUiRefreshPresetValid();
}

void MiddleHandler::ReportColorKeyerCfg(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // Each bank takes 12 consecutive bytes, so bank 1 starts at payload[12].
    for (int bank = 0; bank < kLayerBankCount; ++bank) {
        const unsigned char* b = payload + 12 * bank;
        KeyingCfgData& k = data->LayerCfg[bank].KeyingCfg;
        k.B_ChromaOnOff = b[0];
        k.B_ChromaSwap = b[1];
        k.B_ChromaMaxR = b[2];
        k.B_ChromaMaxG = b[3];
        k.B_ChromaMaxB = b[4];
        k.B_ChromaMinR = b[5];
        k.B_ChromaMinG = b[6];
        k.B_ChromaMinB = b[7];
        k.B_LumaLevel = b[8];
        k.B_LumaBorder = b[9];
        k.B_LumaSwap = b[10];
        k.B_LumaOnOff = b[11];
    }
    if (selected) {
        emit SigUIRefreshLayerChromaKey(0);
        emit SigUIRefreshLayerLumaKey();
        emit SigUIRefreshOPResoEnd();
    }
}

void MiddleHandler::ReportLogoData(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // Each logo slot takes 9 bytes, a saved flag followed by four little-endian words, so slot 2
    // occupies bytes 18 to 26.
    for (int g = 0; g < kLogoSlotCount; ++g) {
        const int b = 9 * g;
        LogoData& logo = data->Logo[g];
        logo.B_LogoSaved = payload[b];
        logo.W_Hs = GetWordLE(payload, b + 1);
        logo.W_Vs = GetWordLE(payload, b + 3);
        logo.W_Hact = GetWordLE(payload, b + 5);
        logo.W_Vact = GetWordLE(payload, b + 7);
    }
    if (selected) {
        emit SigUIRefreshLogoData(0);
        emit SigUIRefreshRequstCmdEnd();
    }
}

void MiddleHandler::ReportPixelGrabData(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    data->B_PixelGrabR = payload[0];
    data->B_PixelGrabG = payload[1];
    data->B_PixelGrabB = payload[2];
    if (selected)
        emit SigUIRefreshPixelGrabData();
}

void MiddleHandler::ReportInputSignalCfg(const unsigned char* payload, const QString& ip)
{
    // The input index is byte 1, while byte 0 is the port type; byte 2 is not read.
    const int input = payload[1];
    if (!indexFits(ReportCode::InputSignalCfg, ip, "input", input, kInputSlotCount))
        return;
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    InputPortData& in = data->InputPortCfg[input];
    in.DW_PortType = payload[0];
    in.W_SignalWord0 = GetWordLE(payload, 3);
    in.W_SignalHact = GetWordLE(payload, 5);
    in.W_SignalWord2 = GetWordLE(payload, 7);
    in.W_SignalVact = GetWordLE(payload, 9);
    in.B_SignalInterlace = payload[11];
    in.B_SignalFps = payload[19];
    in.B_InputPortExist = payload[31];
    // A device that has no name for the input yet takes the one the operator
    // gave it before any device was selected.
    if (in.InputRename.isEmpty())
        in.InputRename = _DefaultData.InputPortCfg[input].InputRename;
    if (selected)
        emit SigUIRefreshInputSignal(input);
}

void MiddleHandler::ReportLayerPriotity(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    MachineData* data = FindTheMachineData(ip, selected);
    if (!data)
        return;
    // The bank comes from the record's EditedBank, not from the payload. One byte per layer is
    // written into that bank only.
    LayerCfgData& bank = data->LayerCfg[EditedBank(*data)];
    for (int l = 0; l < kLayersPerBank; ++l)
        bank.MosaicLayer[l].DW_LayerPriority = payload[l];
    if (selected)
        emit SigUIRefreshLayerPriorty();
}

void MiddleHandler::ReportLogoPrograss(const unsigned char* payload, const QString& ip)
{
    bool selected = false;
    // Progress is forwarded only for the selected device, and the record is left untouched.
    if (FindTheMachineData(ip, selected) && selected)
        emit SigUIRefreshLogoPrograss(payload[0], payload[1]);
}
