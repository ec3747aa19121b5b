#pragma once

// The device command catalogue: every edit a page makes reaches the processor
// through SendMachineCmd, which turns a selector and the selected device's
// record into one short frame and hands it to the right route (send ring,
// discovery broadcast or control panel). SendLongCmd packs whole parts of a
// configuration into one long frame for an upload. GUI thread only.

#include "FrameDef.h"

#include <QString>

class MiddleHandler;

// Command selectors; the values are fixed (callers and the project code pass
// them as plain integers).
enum SCM_TYPE : int {
    SCM_INQUIRE_ALL = 0,
    SCM_RESERVED_1 = 1,
    SCM_CMD_0710 = 2,
    SCM_RESERVED_3 = 3,
    SCM_PRESET_LOAD = 4,
    SCM_PRESET_SAVE = 5,
    SCM_PRESET_CLEAR_ALL = 6,
    SCM_PRESET_CLEAR = 7,
    SCM_RESERVED_8 = 8,
    SCM_SET_TEST_PATTERN = 9,
    SCM_AUTO_CONNECT = 10,
    SCM_RESERVED_11 = 11,
    SCM_SET_INPUT_CROP = 12,
    SCM_RESERVED_13 = 13,
    SCM_SET_INPUT_EDID = 14,
    SCM_SET_OUTPUT_RESOLUTION = 15,
    SCM_RESERVED_16 = 16,
    SCM_RESERVED_17 = 17,
    SCM_SET_OUTPUT_HDMI = 18,
    SCM_SET_LAYER_PICTURE = 19,
    SCM_SET_LAYER_KEY = 20,
    SCM_SET_LAYER = 21,
    SCM_TAKE = 22,
    SCM_RESERVED_23 = 23,
    SCM_LOGO_OPERATION = 24,
    SCM_SET_FREEZE = 25,
    SCM_SET_BLACK = 26,
    SCM_FACTORY_RESET = 27,
    SCM_REBUILD_TEST_PATTERN = 28,
    SCM_RESERVED_29 = 29,
    SCM_RESERVED_30 = 30,
    SCM_RESERVED_31 = 31,
    SCM_RESERVED_32 = 32,
    SCM_SET_HOST_IP = 33,
    SCM_SET_PRESET_INCLUDE = 34,
    SCM_SET_TBAR = 35,
    SCM_SET_BRIGHT_GAMMA = 36,
    SCM_SET_INPUT_RGB_RANGE = 37,
    SCM_SET_SYNC_LOCK = 38,
    SCM_SET_PIXEL_GRAB = 39,
    SCM_SET_TAKE_MODE = 40,
    SCM_SET_LAYER_PRIORITY = 41,
    SCM_SET_AUX_SOURCE = 42,
    SCM_SEARCH_DEVICE = 43,
    SCM_RESERVED_44 = 44,
    SCM_RESERVED_45 = 45,
    SCM_USBKEY_CONNECT = 46,
    SCM_RESERVED_47 = 47,
    SCM_RESERVED_48 = 48,
    SCM_LONG_GLOBAL_CFG = 49,
    SCM_LONG_INPUT_CROP = 50,
    SCM_LONG_OUTPUT_RESOLUTION = 51,
    SCM_LONG_LAYER_CFG = 52,
};

// Command codes the PC sends to a processor (CMD_INQUIRE_ALL, CMD_LONG_FRAME
// and the discovery codes live with the frame definitions).
enum : CMD_CODE {
    CMD_0710 = 0x0710,
    CMD_SET_AUX_SOURCE = 0x0801,
    CMD_PRESET_OPERATION = 0x0802,
    CMD_SET_TEST_PATTERN = 0x0803,
    CMD_SET_INPUT_EDID = 0x0804,
    CMD_SET_INPUT_CROP = 0x0805,
    CMD_FACTORY_RESET = 0x0806,
    CMD_SET_BRIGHT_GAMMA = 0x0807,
    CMD_SET_LAYER_PICTURE = 0x0808,
    CMD_SET_OUTPUT_RESOLUTION = 0x080A,
    CMD_SET_LAYER = 0x080B,
    CMD_SET_LAYER_KEY = 0x080D,
    CMD_SET_LAYER_PRIORITY = 0x080E,
    CMD_SET_TAKE_MODE = 0x080F,
    CMD_TAKE = 0x0810,
    CMD_SET_BLACK = 0x0811,
    CMD_SET_FREEZE = 0x0812,
    CMD_LOGO_OPERATION = 0x0813,
    CMD_SET_PIXEL_GRAB = 0x0814,
    CMD_SET_TBAR = 0x0815,
    CMD_SET_SYNC_LOCK = 0x0817,
    CMD_SET_INPUT_RGB_RANGE = 0x0818,
    CMD_SET_OUTPUT_HDMI = 0x081A,
    CMD_SET_PRESET_INCLUDE = 0x081C,
    CMD_SET_HOST_IP = 0x0401,
    USBKEY_CMD_CONNECT = 0x0001, // to the control panel, over USB
};

// Builds the command `type` from the selected device's record (and from data /
// extra where the command takes an input) and sends it. A null ip means the
// selected device. While no device is on line only the whole-state inquiry,
// the host address, discovery and the panel connect go out. An input that
// would index past a record array (slot, output, layer, logo) sends nothing.
// `hub` is the hub to read and send through; null means the program's hub.
void SendMachineCmd(void* data, SCM_TYPE type, void* extra = nullptr, QString ip = QString(),
                    MiddleHandler* hub = nullptr);
// The same for a command whose outcome the caller shows (the answer to a
// question): the hub tells the frame's end by the ticket returned
// (MiddleHandler::SigShortFrameAcked / SigShortFramesGivenUp). 0 when no frame
// was queued: the on-line gate held it back, an input was refused, the ring
// was full, or the command does not go through the send ring.
quint64 SendMachineCmdTold(void* data, SCM_TYPE type, void* extra = nullptr, QString ip = QString(),
                           MiddleHandler* hub = nullptr);

// Queues one long frame carrying a whole part of the configuration of `data`
// (a MachineData) for SCM_LONG_GLOBAL_CFG .. SCM_LONG_LAYER_CFG; other
// selectors do nothing. A null ip means the selected device. No on-line gate.
// Returns the frame's ticket from the hub, by which its end is told (0:
// nothing was queued).
quint64 SendLongCmd(void* data, SCM_TYPE type, QString ip = QString(), MiddleHandler* hub = nullptr);
