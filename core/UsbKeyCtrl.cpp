/*
 * Turns the key table UsbKeyCtrl into the panel's nine lamp bitmaps and sends them through a hub,
 * and keeps the Freeze, Black and Lock mirrors in step with their keys. Callers set entries and
 * their changed flags, then call SetKeyState. It folds every changed entry into one bitmap row per
 * lamp command, indexed by the command's place in kUsbLampOrder, and sends all rows in that order.
 * The toggle setters mark their key through markToggleKey before calling SetKeyState.
 */
#include "UsbKeyCtrl.h"
#include "MiddleHandler.h"
#include "SendMachineCmd.h"

#include <cstring>

UsbKeyCtrlData UsbKeyCtrl[kUsbKeyCount] = {};
bool _Freeze = false;
bool _black = false;
bool _bLock = false;

namespace {

// A null hub falls back to the program's hub, so callers can pass their optional argument straight
// through.
MiddleHandler* hubOr(MiddleHandler* hub)
{
    return hub ? hub : MiddleHandler::getInstance();
}

// Gives the code's position in kUsbLampOrder, which is also the row of the bitmaps array that
// holds that command's bits; -1 when the code is not in the order.
int lampIndex(CMD_CODE code)
{
    for (int i = 0; i < 9; ++i)
        if (kUsbLampOrder[i] == code)
            return i;
    return -1;
}

// Key k sets bit (k mod 8) of byte (k div 8) in the command's row; for example key 74 sets bit 2
// of byte 9.
void setBit(BYTE (&bitmaps)[9][Frame::kPayloadSize], CMD_CODE code, int key)
{
    bitmaps[lampIndex(code)][key / 8] |= static_cast<BYTE>(1u << (key % 8));
}

// Every row goes out, including all-zero ones, in kUsbLampOrder order.
void sendLamps(MiddleHandler* hub, BYTE (&bitmaps)[9][Frame::kPayloadSize])
{
    for (int i = 0; i < 9; ++i)
        hub->SendCmdToUSBKeyBoard(kUsbLampOrder[i], bitmaps[i], Frame::kPayloadSize);
}

// Lights channel B of a toggle key for `on`, channel A off.
void markToggleKey(int key, bool on)
{
    // Mode 0 routes the key through the colour branch of SetKeyState, so it gets the A0 bit plus
    // B1 when on or B0 when off.
    UsbKeyCtrlData& e = UsbKeyCtrl[key];
    e.B_KeyColorB = on ? 1 : 0;
    e.B_KeyColorA = 0;
    e.B_KeyMode = 0;
    e.B_KeyChanged = 1;
}

void setToggle(bool& toggle, int key, SCM_TYPE command, bool on, bool send, MiddleHandler* hub)
{
    // An unchanged value returns before any lamp or device traffic.
    if (on == toggle)
        return;
    toggle = on;
    markToggleKey(key, on);
    SetKeyState(hub);
    // The device command is handed a pointer to the toggle itself, which already holds the new
    // value.
    if (send)
        SendMachineCmd(&toggle, command, nullptr, QString(), hub);
}

} // namespace

void SetKeyState(MiddleHandler* hub)
{
    static constexpr CMD_CODE kColourA[3] = {USBKEY_CMD_LED_A0, USBKEY_CMD_LED_A1, USBKEY_CMD_LED_A2};
    static constexpr CMD_CODE kColourB[3] = {USBKEY_CMD_LED_B0, USBKEY_CMD_LED_B1, USBKEY_CMD_LED_B2};

    BYTE bitmaps[9][Frame::kPayloadSize] = {};
    // Keys without the changed flag get no bit in any command.
    for (int k = 0; k < kUsbKeyCount; ++k) {
        UsbKeyCtrlData& e = UsbKeyCtrl[k];
        if (!e.B_KeyChanged)
            continue;
        // Modes 4 and 3 override the colours: such a key gets only that one mode bit.
        if (e.B_KeyMode == kUsbKeyModeSelected) {
            setBit(bitmaps, USBKEY_CMD_LED_MODE4, k);
        } else if (e.B_KeyMode == kUsbKeyMode3) {
            setBit(bitmaps, USBKEY_CMD_LED_MODE3, k);
        } else {
            // Colour states 0, 1 and 2 select the A0, A1 or A2 command (B likewise); mode 5 adds
            // its own bit on top of the colours.
            if (e.B_KeyColorA < 3)
                setBit(bitmaps, kColourA[e.B_KeyColorA], k);
            if (e.B_KeyColorB < 3)
                setBit(bitmaps, kColourB[e.B_KeyColorB], k);
            if (e.B_KeyMode == kUsbKeyMode5)
                setBit(bitmaps, USBKEY_CMD_LED_MODE5, k);
        }
        // Cleared so the next call includes this key only if it is marked again.
        e.B_KeyChanged = 0;
    }
    sendLamps(hubOr(hub), bitmaps);
}

void TurnoffUsbKeyBoardLight(MiddleHandler* hub)
{
    BYTE bitmaps[9][Frame::kPayloadSize] = {};
    // Every key's bit is set in the A0 and B0 rows and all other rows stay zero; changed flags in
    // the table are left as they are.
    std::memset(bitmaps[lampIndex(USBKEY_CMD_LED_A0)], 0xFF, Frame::kPayloadSize);
    std::memset(bitmaps[lampIndex(USBKEY_CMD_LED_B0)], 0xFF, Frame::kPayloadSize);
    sendLamps(hubOr(hub), bitmaps);
}

void SetFreezeValue(bool on, bool send, MiddleHandler* hub)
{
    setToggle(_Freeze, kUsbKeyFreeze, SCM_SET_FREEZE, on, send, hub);
}

void SetBlackValue(bool on, bool send, MiddleHandler* hub)
{
    setToggle(_black, kUsbKeyBlack, SCM_SET_BLACK, on, send, hub);
}

void SetLockValue(bool on, MiddleHandler* hub)
{
    // Unlike setToggle, there is no early return on an unchanged value and no device command.
    _bLock = on;
    markToggleKey(kUsbKeyLock, on);
    SetKeyState(hub);
}
