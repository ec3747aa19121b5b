#pragma once

// The few Windows calls the control-panel hot-plug needs, behind an interface
// of our own: the Windows build talks to user32/kernel32 through it, every
// other build (and the tests) through a stand-in, so the hot-plug logic is
// built and tested on any host.

#include <QtGlobal>

#include <array>

// DEV_BROADCAST_DEVICEINTERFACE_W as the notification filter: size, device
// type, reserved, class GUID and an empty name, 32 bytes with its padding.
struct DeviceInterfaceFilter {
    static constexpr quint32 kSize = 32;
    std::array<unsigned char, kSize> bytes{};
};

class WinDeviceApi
{
public:
    virtual ~WinDeviceApi() = default;

    // RegisterDeviceNotificationW(window, filter, flags); false when Windows
    // answered a null handle (the handle itself is not kept).
    virtual bool RegisterDeviceNotification(quintptr window, const DeviceInterfaceFilter& filter,
                                            quint32 flags) = 0;
    // Sleep(ms): pauses the calling (GUI) thread.
    virtual void Sleep(unsigned int ms) = 0;
};

// The interface in use: the real one in the Windows build on Windows, else a
// stand-in that registers nothing and pauses with the C library.
WinDeviceApi& winDeviceApi();
// Tests put their own in place (nullptr restores the default); not owned.
void SetWinDeviceApi(WinDeviceApi* api);
