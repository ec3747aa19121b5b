#pragma once

// Codes of the frames a processor sends on its own: state reports, the
// heartbeat. Discovery and set-address codes, used both ways, live with the
// frame definitions; the commands the program sends with the command catalogue.

#include "FrameDef.h"

namespace ReportCode {
enum : CMD_CODE {
    PresetOpResult = 0x0000,
    IndieStatus = 0x05F1,
    AllCmdEnd = 0x0600,
    TaskData = 0x0608,
    InputCfg = 0x0612,
    InputTileCfg = 0x0617,
    InputEdidCfg = 0x0619,
    OutputWindow = 0x0633,
    OutputHdmiSetting = 0x0635,
    TakeCfg = 0x0701,
    MachineVer = 0x0900,
    AllCfg = 0x0901,
    OutputResolution = 0x0902,
    LayerData = 0x0903,
    PicData = 0x0904,
    InputCropCfg = 0x0905,
    PresetValid = 0x0906,
    ColorKeyerCfg = 0x0907,
    LogoData = 0x0908,
    PixelGrabData = 0x090A,
    InputSignalCfg = 0x090B,
    LayerPriotity = 0x090C,
    LogoPrograss = 0x090D,
    Hps = 0x8200,             // heartbeat
};
} // namespace ReportCode

// The second byte of a report that carries the end of a requested answer.
inline constexpr unsigned char kAllCmdEndMark = 0xAA;
