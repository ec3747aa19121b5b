#pragma once

// The control panel's keys as the main window handles them: each key report
// (the set of keys held) becomes device commands (TAKE, CUT, preset load,
// freeze, black) and lamp changes (panel lock, two groups of keys of which one
// at a time is lit). Also opens the panel and puts its lamps out. GUI thread.

#include "UsbKeyCtrl.h"

#include <QByteArray>

#include <functional>

class MiddleHandler;

class PanelKeyHandler
{
public:
    static constexpr unsigned kVendorId = 0x080A;
    static constexpr unsigned kProductId = 0x96FF;

    // Keys with a meaning of their own (their numbers are the panel's, UsbKeyCtrl.h).
    enum Key : unsigned {
        USBKEY_SELECT_0 = kUsbKeySelectFirst,
        USBKEY_SELECT_9 = kUsbKeySelectLast,
        USBKEY_LOCK = kUsbKeyLock,
        USBKEY_PRESET_1 = kUsbKeyPresetFirst,
        USBKEY_PRESET_20 = kUsbKeyPresetLast,
        USBKEY_FREEZE = kUsbKeyFreeze,
        USBKEY_BLACK = kUsbKeyBlack,
        USBKEY_SHIFT = kUsbKeyShift,
        USBKEY_CUT = kUsbKeyCut,
        USBKEY_TAKE_A = kUsbKeyTakeA,
        USBKEY_TAKE_B = kUsbKeyTakeB,
    };

    // Combinations HandlerKeyCombination knows.
    enum Combination : unsigned { kComboLock = 0, kComboFreeze = 2, kComboBlack = 3, kComboTake = 5 };

    // `presetLoader` gets the key number of a preset key (13..32). `hub` is the
    // hub to send through; null means the program's hub.
    using PresetLoader = std::function<void(int key)>;
    explicit PanelKeyHandler(PresetLoader presetLoader = PresetLoader(), MiddleHandler* hub = nullptr);

    // One key report: its first 10 bytes are the bitmap of the keys held (a
    // byte missing from a short report counts as no key).
    void HandleReport(const QByteArray& data);

    void HandlerKeyCombination(unsigned int combination, unsigned int unused = 0);
    void HandlerUSBKeyInTime(unsigned int key);

    static bool IsPanel(unsigned int vid, unsigned int pid) { return vid == kVendorId && pid == kProductId; }
    // Opens the panel, sends it the connect command three times and puts all
    // its lamps out; false when it cannot be opened (then nothing is sent).
    bool AttachPanel();
    void DetachPanel();

private:
    MiddleHandler* hub() const;
    static void selectInGroup(unsigned first, unsigned last, unsigned key);

    PresetLoader _presetLoader;
    MiddleHandler* _hub;
};
