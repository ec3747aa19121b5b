#pragma once

// The state of one processor as this program knows it: plain records with
// fixed-width fields (B_ 8-bit, W_ 16-bit, DW_ 32-bit) in the device's own
// order. A default-constructed record is all zero with empty texts; the
// device defaults (ApplyMachineDefaults) are applied on top of that.

#include <QString>
#include <QtGlobal>

// The twenty physical input ports of all input boards. Stored in 32-bit
// unsigned fields (DW_PortType, DW_LayerInputEnum, DW_AuxInputEnum) and sent as
// their low byte; a value above INPUT_DP_8 has no connector.
enum ALL_BOARDS_INPUT_PORT : quint32 {
    INPUT_HDMI_1 = 0,
    INPUT_HDMI_2,
    INPUT_HDMI_3,
    INPUT_HDMI_4,
    INPUT_DP_1,
    INPUT_DP_2,
    INPUT_DP_3,
    INPUT_DP_4,
    INPUT_SDI_1,
    INPUT_SDI_2,
    INPUT_SDI_3,
    INPUT_SDI_4,
    INPUT_HDMI_5,
    INPUT_HDMI_6,
    INPUT_HDMI_7,
    INPUT_HDMI_8,
    INPUT_DP_5,
    INPUT_DP_6,
    INPUT_DP_7,
    INPUT_DP_8,
};

// Number of physical ports (values 0 .. kInputPortCount - 1 have a connector).
inline constexpr int kInputPortCount = 20;

enum LANGUAGE_TYPE {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_CHINESETRAD = 2,
};

// Payload of an input tile drag: 8 bytes in machine byte order, no header.
struct dragInfo_Data {
    qint32 InputId = 0;   // input slot 0..11
    qint32 InputType = 0; // the slot's ALL_BOARDS_INPUT_PORT
};
static_assert(sizeof(dragInfo_Data) == 8, "the drag payload is exactly 8 bytes");

// MIME format under which dragInfo_Data travels.
inline constexpr char kDragInfoMimeType[] = "INFO";

// Sizes of the record arrays.
inline constexpr int kLayerBankCount = 2;
inline constexpr int kLayersPerBank = 4;
inline constexpr int kLogoSlotCount = 3;
inline constexpr int kInputSlotCount = 12;
inline constexpr int kResoCfgCount = 6; // 0 program output, 1 unused, 2..5 AUX 1..4
inline constexpr int kAuxOutputCount = 4;
inline constexpr int kPresetCount = 20;
inline constexpr int kBoardCount = 4;

// Entry of ResoCfg that holds output o (0 the program output, 1..4 AUX 1..4);
// -1 for any other output.
inline constexpr int ResoCfgIndex(int output)
{
    if (output == 0)
        return 0;
    return output >= 1 && output <= kAuxOutputCount ? output + 1 : -1;
}

// One layer of a bank.
struct MosaicLayerData {
    quint32 DW_LayerInputEnum = 0; // ALL_BOARDS_INPUT_PORT
    quint8 B_ZoomOnOff = 0;
    quint16 W_ZoomHs = 0;
    quint16 W_ZoomVs = 0;
    quint16 W_ZoomHact = 0;
    quint16 W_ZoomVact = 0;
    quint16 W_ZoomHrange = 0;
    quint16 W_ZoomVrange = 0;
    quint16 W_LayerHs = 0;
    quint16 W_LayerVs = 0;
    quint16 W_LayerHact = 0;
    quint16 W_LayerVact = 0;
    quint8 B_LayerOnOff = 0;
    quint8 B_Alpha = 0;
    quint8 B_Brightness = 0;
    quint8 B_Contrast = 0;
    quint8 B_Saturation = 0;
    quint8 B_Hue = 0;
    quint8 B_Sharpness = 0;
    quint8 B_ColorTempMode = 0; // 0 "4000K" .. 7 "11500K", 8 "Custom"
    quint8 B_ColorTempR = 0;
    quint8 B_ColorTempG = 0;
    quint8 B_ColorTempB = 0;
    quint8 B_PicReserved[3] {};
    quint8 B_LayerLogoOnOff = 0;
    quint8 B_LogoIndex = 0;
    quint32 DW_LayerPriority = 0; // 0 bottom .. 3 top
    quint8 B_BorderOnOff = 0;
    quint8 B_BorderWidth = 0;
    quint8 B_Clone = 0;
    quint8 B_Mirrored = 0;
};

// Chroma and luma key of one bank, in the device's byte order.
struct KeyingCfgData {
    quint8 B_ChromaOnOff = 0;
    quint8 B_ChromaSwap = 0;
    quint8 B_ChromaMaxR = 0;
    quint8 B_ChromaMaxG = 0;
    quint8 B_ChromaMaxB = 0;
    quint8 B_ChromaMinR = 0;
    quint8 B_ChromaMinG = 0;
    quint8 B_ChromaMinB = 0;
    quint8 B_LumaLevel = 0;
    quint8 B_LumaBorder = 0;
    quint8 B_LumaSwap = 0;
    quint8 B_LumaOnOff = 0;
};

// One layer bank: four layers and the bank's keying.
struct LayerCfgData {
    MosaicLayerData MosaicLayer[kLayersPerBank];
    KeyingCfgData KeyingCfg;
};

// One logo slot.
struct LogoData {
    quint8 B_LogoSaved = 0;
    quint16 W_Hact = 0;
    quint16 W_Vact = 0;
    quint16 W_Hs = 0;
    quint16 W_Vs = 0;
};

// One input slot: its port and the signal the device sees on it.
struct InputPortData {
    quint8 B_Reserved0 = 0;
    quint32 DW_PortType = 0; // ALL_BOARDS_INPUT_PORT
    quint16 W_SignalWord0 = 0;
    quint16 W_SignalHact = 0;
    quint16 W_SignalWord2 = 0;
    quint16 W_SignalVact = 0;
    quint8 B_SignalInterlace = 0;
    quint8 B_Reserved17[7] {};
    quint8 B_SignalFps = 0;
    quint8 B_InputPortExist = 0;
    QString InputRename; // the user's name; empty shows the connector name
};

// Longest name an operator can give an input. Names never go to the device;
// they label the input tiles, which a name of millions of characters would
// make slow to lay out on every click.
inline constexpr int kMaxInputNameLength = 256;

// `name` cut to kMaxInputNameLength characters (never through a surrogate pair).
QString BoundedInputName(const QString& name);

// Crop window and EDID timing of one input slot.
struct InputCropData {
    quint32 DW_Reserved0 = 0;
    quint32 DW_ReplyByte1 = 0;
    quint32 DW_PortType = 0;
    quint8 B_CropOnOff = 0;
    quint16 W_CropHs = 0;
    quint16 W_CropVs = 0;
    quint16 W_CropHact = 0;
    quint16 W_CropVact = 0;
    quint16 W_CropHorg = 0;
    quint16 W_CropVorg = 0;
    quint32 DW_EdidPortType = 0;
    quint16 W_EdidHact = 0;
    quint16 W_EdidVact = 0;
    quint16 W_EdidFps = 0; // frame rate x 100
    quint16 W_EdidHblank = 0;
    quint16 W_EdidVblank = 0;
};

// One output timing.
struct ResoCfgData {
    quint32 DW_ResoId = 0; // row of mResoData; 18 is a custom timing
    quint16 W_Hact = 0;
    quint16 W_Vact = 0;
    quint16 W_Fps = 0; // frame rate x 100
    quint16 W_Htotal = 0;
    quint16 W_Hsync = 0;
    quint16 W_Hbp = 0;
    quint16 W_Vtotal = 0;
    quint16 W_Vsync = 0;
    quint16 W_Vbp = 0;
    quint8 B_Reserved22 = 0;
    quint8 B_ReplyByte20 = 0;
    quint8 B_ReplyByte21 = 0;
};

// State of one preset; each field is a 2-bit value 0..3 of the preset report.
struct PresetFlagData {
    quint8 B_Valid = 0;
    quint8 B_Disable = 0;
    quint8 B_HasPgmPvw = 0;
    quint8 B_HasAux = 0;
};

// Version of one board.
struct BoardVerData {
    quint16 W_Version = 0;
    QString VerText;
};

// The whole known state of one processor.
struct MachineData {
    quint32 DW_DisplaySwitch = 0; // bank shown by the device; pages edit GetPrev() of it
    LayerCfgData LayerCfg[kLayerBankCount];
    LogoData Logo[kLogoSlotCount];
    qint32 DW_DurationTime = 0; // 0 "0 S" .. 5 "3 S"
    InputPortData InputPortCfg[kInputSlotCount];
    InputCropData InputCropCfg[kInputSlotCount];
    ResoCfgData ResoCfg[kResoCfgCount];
    quint32 DW_AuxInputEnum[kAuxOutputCount] {};
    quint8 B_BrightLevel = 0; // 0..17, 17 is "OFF"
    quint8 B_GammaValue = 0;  // gamma x 10, 0 is "OFF"
    quint8 B_TbarReserved[2] {};
    quint8 B_TbarEn = 0;
    quint8 B_SavePresetFrom = 0;
    quint8 B_IncludeAux = 0;
    quint8 B_SaveIncludePgmPvw = 0;
    quint8 B_SaveIncludeAux = 0;
    qint32 DW_TakeMode = 0; // 0 "Swap", 2 "Edit"
    quint8 B_BlackValue = 0;
    quint8 B_FreezeValue = 0;
    quint8 B_Genlock = 0;
    quint8 B_HdmiColorSpace = 0;
    quint8 B_RgbLimited = 0;
    quint8 B_DeepColor = 0;
    quint8 B_ResoMode = 0;
    quint8 B_AuxColorSpace[kAuxOutputCount] {};
    quint8 B_AuxRgbLimited[kAuxOutputCount] {};
    quint8 B_AuxResoMode[kAuxOutputCount] {};
    quint8 B_InputColorRange[kInputSlotCount] {};
    quint8 B_Reserved[24] {};
    quint8 B_PixelGrabR = 0;
    quint8 B_PixelGrabG = 0;
    quint8 B_PixelGrabB = 0;
    quint8 B_PixelGrabOnOff = 0;
    PresetFlagData PresetFlag[kPresetCount];
    BoardVerData BoardVer[kBoardCount];
};

// One entry of the hub's device list.
struct MACHINEMACIP {
    quint8 MacAddr[6] {};
    quint8 Reserved[6] {};
    QString IpAddr;         // dotted decimal; the list's sort key
    bool bNewIp = false;    // the device must be given a new address
    bool bSecondIp = false; // second address of a two-address device
    bool bAnnounce = false; // came from or refreshed by an announcement
    bool bListed = false;   // the device list page already knows it
    bool bSelected = false; // belongs to the selected device
    bool bNoFreeIp = false; // clashes, and no free address is left for it: neither moved nor shown
    MachineData Data;
};

// Resets a record to the values of a device that has not answered yet: all
// zero, empty texts, and input slot i on port i. A null record is ignored.
void ApplyMachineDefaults(MachineData* data);
