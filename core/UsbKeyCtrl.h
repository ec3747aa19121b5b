#pragma once

// The wanted lamp state of every key of the control panel, and the functions
// that turn changed entries into the panel's nine lamp commands. Each key has
// two lamp channels, A and B, each set to state 0, 1 or 2. GUI thread only.

#include "FrameDef.h"

class MiddleHandler;

inline constexpr int kUsbKeyCount = 79;
inline constexpr int kUsbKeyBitmapSize = 10;

// Keys with a meaning of their own.
inline constexpr int kUsbKeySelectFirst = 0;  // 0..9: one of them lit at a time
inline constexpr int kUsbKeySelectLast = 9;
inline constexpr int kUsbKeyLock = 10;
inline constexpr int kUsbKeyLampOnlyFirst = 11; // 11 and 12: they only refresh the lamps
inline constexpr int kUsbKeyLampOnlyLast = 12;
inline constexpr int kUsbKeyPresetFirst = 13; // 13..32: the presets, one of them lit at a time
inline constexpr int kUsbKeyPresetLast = 32;
inline constexpr int kUsbKeyFreeze = 73;
inline constexpr int kUsbKeyBlack = 74;
inline constexpr int kUsbKeyShift = 75;
inline constexpr int kUsbKeyCut = 76;
inline constexpr int kUsbKeyTakeA = 77;       // held together with kUsbKeyTakeB: TAKE
inline constexpr int kUsbKeyTakeB = 78;

// Lamp modes (B_KeyMode); any other value means "colours only".
inline constexpr BYTE kUsbKeyModeSelected = 4; // selected key of an exclusive group
inline constexpr BYTE kUsbKeyMode3 = 3;
inline constexpr BYTE kUsbKeyMode5 = 5;

struct UsbKeyCtrlData {
    BYTE B_KeyColorA;      // state of channel A: 0, 1 or 2; other values light nothing
    BYTE B_KeyColorB;      // state of channel B: 0, 1 or 2; other values light nothing
    BYTE B_KeyReserved[2];
    BYTE B_KeyMode;        // see the modes above
    BYTE B_KeyChanged;     // only changed entries go into the next lamp commands
};

// One bit per key: key k is bit (k mod 8) of byte (k div 8). The panel's key
// report starts with one; so does each lamp command's payload.
struct USBKEY_BITMAP {
    BYTE B_Bits[kUsbKeyBitmapSize];
};

inline bool UsbKeyBitSet(const BYTE* bitmap, int key)
{
    return key >= 0 && key < kUsbKeyCount && (bitmap[key / 8] >> (key % 8)) & 1;
}

// Lamp commands to the panel: a set bit puts the key into the command's state.
enum : CMD_CODE {
    USBKEY_CMD_LED_A1 = 0x00B6,
    USBKEY_CMD_LED_A0 = 0x00B7,
    USBKEY_CMD_LED_A2 = 0x00B8,
    USBKEY_CMD_LED_B1 = 0x00B9,
    USBKEY_CMD_LED_B0 = 0x00BA,
    USBKEY_CMD_LED_B2 = 0x00BB,
    USBKEY_CMD_LED_MODE3 = 0x00BC,
    USBKEY_CMD_LED_MODE4 = 0x00BD,
    USBKEY_CMD_LED_MODE5 = 0x00C0,
};

// The order in which the nine lamp commands always go out.
inline constexpr CMD_CODE kUsbLampOrder[9] = {
    USBKEY_CMD_LED_MODE4, USBKEY_CMD_LED_MODE5, USBKEY_CMD_LED_A0, USBKEY_CMD_LED_A1, USBKEY_CMD_LED_B0,
    USBKEY_CMD_LED_B1,    USBKEY_CMD_LED_A2,    USBKEY_CMD_LED_B2, USBKEY_CMD_LED_MODE3,
};

// Wanted lamp state per key, all zero at start; never reset.
extern UsbKeyCtrlData UsbKeyCtrl[kUsbKeyCount];

// Mirrors of the panel's Freeze, Black and Lock keys, false at start. While
// _bLock is set the key handler ignores every key but the unlock combination.
extern bool _Freeze;
extern bool _black;
extern bool _bLock;

// `hub` is the hub whose panel link carries the commands; null means the
// program's hub.

// Sends the changed entries as the nine lamp commands (always all nine) and
// marks them unchanged.
void SetKeyState(MiddleHandler* hub = nullptr);

// Puts channels A and B of every key to state 0; the table is not touched.
void TurnoffUsbKeyBoardLight(MiddleHandler* hub = nullptr);

// When `on` differs from the toggle: stores it, lights the key's channel B,
// sends the lamps and then, when `send` is set, the device command. An
// unchanged value does nothing.
void SetFreezeValue(bool on, bool send, MiddleHandler* hub = nullptr);
void SetBlackValue(bool on, bool send, MiddleHandler* hub = nullptr);

// Always stores the value and sends the lamps; no device command.
void SetLockValue(bool on, MiddleHandler* hub = nullptr);
