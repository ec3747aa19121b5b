#pragma once

// Control-panel hot-plug through Windows device notifications: the main
// window registers for device-interface notifications and hands every native
// message to nativeEvent(); an arrival or removal whose interface name carries
// the panel's vendor and product identifiers attaches or detaches the panel.
// Every second attachment (counted from start-up or from the last removal)
// also asks the selected device for its whole state.

#include "WinDeviceApi.h"

#include <QByteArray>
#include <QString>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace WinMsg {
constexpr quint32 kDeviceChange = 0x0219;            // WM_DEVICECHANGE
constexpr quintptr kDeviceArrival = 0x8000;          // DBT_DEVICEARRIVAL
constexpr quintptr kDeviceRemoveComplete = 0x8004;   // DBT_DEVICEREMOVECOMPLETE
constexpr quintptr kDeviceTypeSpecific = 0x8005;     // DBT_DEVICETYPESPECIFIC
constexpr quint32 kDevTypVolume = 2;                 // DBT_DEVTYP_VOLUME
constexpr quint32 kDevTypDeviceInterface = 5;        // DBT_DEVTYP_DEVICEINTERFACE
constexpr quint32 kNotifyAllInterfaceClasses = 4;    // DEVICE_NOTIFY_ALL_INTERFACE_CLASSES

// Byte layout of the notification records.
constexpr int kHeaderSize = 12;          // DEV_BROADCAST_HDR: size, device type, reserved
constexpr int kInterfaceNameOffset = 28; // dbcc_name, after the class GUID
constexpr int kVolumeFlagsOffset = 16;   // dbcv_flags (16 bits), after the unit mask
constexpr int kVolumeSize = 18;
} // namespace WinMsg

// The message Qt hands to nativeEvent under the event type "windows_generic_MSG".
#ifdef Q_OS_WIN
using NativeMsg = MSG;
#else
// Windows' MSG, field for field, so the logic can be fed recorded messages here.
struct NativeMsg {
    void* hwnd;
    quint32 message;
    quintptr wParam;
    qintptr lParam;
    quint32 time;
    qint32 ptX;
    qint32 ptY;
};
#endif

class PanelHotPlug
{
public:
    // attach(vid, pid, removed): the main window's panel attachment routine;
    // true when it handled the panel. inquire(): the whole-state inquiry of the
    // selected device with its progress run.
    using AttachFn = std::function<bool(unsigned int vid, unsigned int pid, int removed)>;
    using InquireFn = std::function<void()>;

    PanelHotPlug(AttachFn attach, InquireFn inquire);

    // Registers the window for the notifications of every interface class.
    // A failure is only logged: the program runs without hot-plug.
    void RegisterForDeviceNotifications(quintptr window);

    // Handles WM_DEVICECHANGE; every other message is left alone. Always false
    // (Qt's own handling goes on); nothing is written through result.
    bool nativeEvent(const QByteArray& eventType, void* message, long* result);

    // 1: the next handled arrival only attaches; 0: it also inquires.
    int ArrivalToggle() const { return _arrivalToggle; }

    // The filter passed at registration: size 32, device type 5, the HID
    // interface class GUID, an empty name.
    static DeviceInterfaceFilter NotificationFilter();

    struct Identifiers {
        QString name;      // interface name without its first four characters
        unsigned int vid = 0;
        unsigned int pid = 0;
    };
    // Reads a device-interface record (header first). The name is read only
    // within the record's stated size; false when the record is too short
    // for its type.
    static bool ParseDeviceInterface(const unsigned char* record, Identifiers* out);
    // The identifiers in an interface name: the four characters after the
    // first "VID_" and "PID_" (case-sensitive) read as hexadecimal.
    static void ParseIdentifiers(const QString& name, unsigned int* vid, unsigned int* pid);

private:
    void _onRemoval(const unsigned char* record);
    void _onArrival(const unsigned char* record);

    AttachFn _attach;
    InquireFn _inquire;
    int _arrivalToggle = 1; // one hot-plug handler per program (one main window)
};
