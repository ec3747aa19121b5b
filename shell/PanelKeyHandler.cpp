/*
 * Turns panel key reports into device commands and lamp state. HandleReport reads the bitmap of
 * held keys, tries the two-key combinations, then marks lamps and runs the per-key action for each
 * held key. The lamp changes are written to the shared UsbKeyCtrl table and sent in one
 * SetKeyState call. The hub is looked up at each use, and AttachPanel must run before any command
 * can reach the panel.
 */
#include "PanelKeyHandler.h"

#include "MiddleHandler.h"
#include "PlatformValues.h"
#include "SendMachineCmd.h"
#include "UsbKeyCtrl.h"
#include "WinDeviceApi.h"

PanelKeyHandler::PanelKeyHandler(PresetLoader presetLoader, MiddleHandler* hub)
    : _presetLoader(std::move(presetLoader))
    , _hub(hub)
{
}

MiddleHandler* PanelKeyHandler::hub() const
{
    // A null hub is resolved again at every call, so the program's hub is used even if it is
    // created after this handler.
    return _hub ? _hub : MiddleHandler::getInstance();
}

// Clears the selected mode of every other key in first..last and selects key, so at most one key
// of the group stays lit. For example, pressing 15 while 13 was lit turns 13 off and 15 on, and
// marks both as changed.
void PanelKeyHandler::selectInGroup(unsigned first, unsigned last, unsigned key)
{
    for (unsigned j = first; j <= last; ++j) {
        if (j != key && UsbKeyCtrl[j].B_KeyMode == kUsbKeyModeSelected) {
            UsbKeyCtrl[j].B_KeyMode = 0;
            UsbKeyCtrl[j].B_KeyChanged = 1;
        }
    }
    UsbKeyCtrl[key].B_KeyMode = kUsbKeyModeSelected;
    UsbKeyCtrl[key].B_KeyChanged = 1;
}

void PanelKeyHandler::HandleReport(const QByteArray& data)
{
    // Bytes beyond the report's length stay zero, so a short report counts as those keys not being
    // held.
    BYTE bits[kUsbKeyBitmapSize] = {};
    for (int i = 0; i < kUsbKeyBitmapSize && i < data.size(); ++i)
        bits[i] = static_cast<BYTE>(data[i]);
    auto held = [&](unsigned key) { return UsbKeyBitSet(bits, static_cast<int>(key)); };

    // A locked panel answers only the unlock combination.
    const bool lockCombo = held(USBKEY_LOCK) && held(USBKEY_SHIFT);
    // While locked, only the combination that toggles the lock gets through.
    if (_bLock && !lockCombo)
        return;

    // Only the first matching combination is acted on in one report.
    if (lockCombo)
        HandlerKeyCombination(kComboLock);
    else if (held(USBKEY_FREEZE) && held(USBKEY_SHIFT))
        HandlerKeyCombination(kComboFreeze);
    else if (held(USBKEY_BLACK) && held(USBKEY_SHIFT))
        HandlerKeyCombination(kComboBlack);
    else if (held(USBKEY_TAKE_A) && held(USBKEY_TAKE_B))
        HandlerKeyCombination(kComboTake);

    bool refresh = false;
    for (unsigned k = 0; k < unsigned(kUsbKeyCount); ++k) {
        if (!held(k))
            continue;
        if (k <= USBKEY_SELECT_9) {
            selectInGroup(USBKEY_SELECT_0, USBKEY_SELECT_9, k);
            refresh = true;
        } else if (k >= USBKEY_PRESET_1 && k <= USBKEY_PRESET_20) {
            selectInGroup(USBKEY_PRESET_1, USBKEY_PRESET_20, k);
            refresh = true;
        } else if (k == USBKEY_LOCK || (k >= unsigned(kUsbKeyLampOnlyFirst) && k <= unsigned(kUsbKeyLampOnlyLast))
                   || k == USBKEY_FREEZE || k == USBKEY_BLACK) {
            refresh = true;
        }
        // This runs for every held key, including select keys, so preset keys also reach the
        // preset loader here.
        HandlerUSBKeyInTime(k);
    }
    if (refresh)
        SetKeyState(hub());
}

void PanelKeyHandler::HandlerKeyCombination(unsigned int combination, unsigned int unused)
{
    Q_UNUSED(unused);
    MiddleHandler* h = hub();
    switch (combination) {
    case kComboLock:
        SetLockValue(!_bLock, h);
        break;
    case kComboFreeze:
        SetFreezeValue(!_Freeze, true, h);
        // The toggled state is also stored in the current machine's data, so the rest of the
        // program sees the new freeze value.
        h->GetCurrentMachineData()->B_FreezeValue = _Freeze ? 1 : 0;
        break;
    case kComboBlack:
        SetBlackValue(!_black, true, h);
        h->GetCurrentMachineData()->B_BlackValue = _black ? 1 : 0;
        break;
    case kComboTake: {
        BYTE take = 1;
        // TAKE sends 1 on SCM_TAKE, while CUT sends 0 on the same command.
        SendMachineCmd(&take, SCM_TAKE, nullptr, QString(), h);
        break;
    }
    default:
        break;
    }
}

void PanelKeyHandler::HandlerUSBKeyInTime(unsigned int key)
{
    if (key >= USBKEY_PRESET_1 && key <= USBKEY_PRESET_20) {
        if (_presetLoader)
            _presetLoader(static_cast<int>(key));
    } else if (key == USBKEY_CUT) {
        BYTE cut = 0;
        SendMachineCmd(&cut, SCM_TAKE, nullptr, QString(), hub());
    }
}

bool PanelKeyHandler::AttachPanel()
{
    MiddleHandler* h = hub();
    if (!h->OpenUsb(kVendorId, kProductId))
        return false;
    for (int i = 0; i < 3; ++i) {
        // The pause comes only between sends, never before the first one.
        if (i > 0 && Platform::kPanelConnectPauseMs > 0)
            winDeviceApi().Sleep(Platform::kPanelConnectPauseMs);
        BYTE on = 1;
        SendMachineCmd(&on, SCM_USBKEY_CONNECT, nullptr, QString(), h);
    }
    TurnoffUsbKeyBoardLight(h);
    return true;
}

void PanelKeyHandler::DetachPanel()
{
    hub()->CloseUsb();
}
