/*
 * Supplies the WinDeviceApi the hot-plug code calls through. The Windows build copies the filter
 * bytes into the native broadcast struct and calls RegisterDeviceNotificationW. Other builds use a
 * variant whose registration always fails and whose pause goes through QThread. winDeviceApi
 * returns the override installed by SetWinDeviceApi when one is set, and otherwise a
 * function-local static that is created on first use and lives until exit.
 */
#include "WinDeviceApi.h"

#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dbt.h>
#endif

namespace {

#ifdef Q_OS_WIN
class NativeWinDeviceApi : public WinDeviceApi
{
public:
    bool RegisterDeviceNotification(quintptr window, const DeviceInterfaceFilter& filter, quint32 flags) override
    {
        DEV_BROADCAST_DEVICEINTERFACE_W native;
        static_assert(sizeof native <= DeviceInterfaceFilter::kSize, "filter layout");
        // The static_assert guarantees this copy reads no more bytes than the filter array holds.
        memcpy(&native, filter.bytes.data(), sizeof native);
        return RegisterDeviceNotificationW(reinterpret_cast<HANDLE>(window), &native, flags) != nullptr;
    }
    void Sleep(unsigned int ms) override { ::Sleep(ms); }
};
#else
// Not on Windows: nothing to register with; pauses are real.
class HostWinDeviceApi : public WinDeviceApi
{
public:
    bool RegisterDeviceNotification(quintptr, const DeviceInterfaceFilter&, quint32) override { return false; }
    void Sleep(unsigned int ms) override { QThread::msleep(ms); }
};
#endif

// Not owned: whoever installs an override keeps it alive until it is replaced or cleared with
// nullptr.
WinDeviceApi* s_override = nullptr;

WinDeviceApi& defaultApi()
{
#ifdef Q_OS_WIN
    static NativeWinDeviceApi api;
#else
    static HostWinDeviceApi api;
#endif
    return api;
}

} // namespace

WinDeviceApi& winDeviceApi()
{
    return s_override ? *s_override : defaultApi();
}

void SetWinDeviceApi(WinDeviceApi* api)
{
    s_override = api;
}
