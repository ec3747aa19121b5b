// KOV_TEST_PLATFORM: what differs between the builds is checked here
// The control panel's attachment by the main window, in the build at hand:
// the Windows build registers for device notifications and attaches or
// detaches the panel on recorded arrival and removal notifications (with its
// 200 ms pauses between the connect commands); every other build opens the
// panel once at start-up and leaves native messages alone. The Windows calls
// go to a fake that records them; the panel is the simulated one. The window
// only ever exists inside a private network of the test's own (see
// E2eNetwork.h); without root or iproute2 the test is skipped.

#include "DestinationDlg.h"
#include "E2eNetwork.h"
#include "FakeUsbPanel.h"
#include "PanelLamps.h"
#include "KovResources.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "PanelHotPlug.h"
#include "PlatformValues.h"
#include "TestSupport.h"
#include "TitleBarIcons.h"
#include "WinDeviceApi.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class FakeWinApi : public WinDeviceApi
{
public:
    bool RegisterDeviceNotification(quintptr window, const DeviceInterfaceFilter& filter, quint32 flags) override
    {
        Q_UNUSED(filter);
        windows.push_back(window);
        this->flags = flags;
        return true;
    }
    void Sleep(unsigned int ms) override
    {
        // When in the attachment the pause falls: after how many connect frames.
        sleeps.push_back({ms, connectFrames ? connectFrames() : -1});
    }
    std::vector<quintptr> windows;
    quint32 flags = 0;
    std::vector<std::pair<unsigned int, int>> sleeps;
    std::function<int()> connectFrames;
};

// A device-interface record as Windows delivers it, with the name in UTF-16.
std::vector<unsigned char> interfaceRecord(const QString& name)
{
    std::vector<unsigned char> b(28 + (name.size() + 1) * 2, 0);
    const quint32 head[2] = {quint32(b.size()), 5};
    std::memcpy(b.data(), head, sizeof head);
    for (int i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        std::memcpy(b.data() + 28 + 2 * i, &u, 2);
    }
    return b;
}

// Qt hands native messages to the protected nativeEvent(); reach it the same way.
struct NativeEventAccess : MainWindow {
    static auto handler() { return &NativeEventAccess::nativeEvent; }
};

const QString kPanel = QStringLiteral("\\\\?\\HID#VID_080A&PID_96FF#7&2f5c1a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");

} // namespace

class TestMainWindowHotPlug : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startUpAttachment();
    void notifications();

private:
    bool send(quintptr event, const std::vector<unsigned char>& record)
    {
        NativeMsg m{};
        m.message = WinMsg::kDeviceChange;
        m.wParam = event;
        m.lParam = reinterpret_cast<qintptr>(record.data());
        long result = 0;
        return (_w->*NativeEventAccess::handler())("windows_generic_MSG", &m, &result);
    }
    QImage panelIcon() const { return titlebar::statusImage(_w, 0); }

    FakeWinApi _api;
    std::shared_ptr<FakeUsbPanel> _panel;
    MainWindow* _w = nullptr;
};

void TestMainWindowHotPlug::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    KovInitResources();
    QLoggingCategory::setFilterRules(QStringLiteral("kov.platform.debug=true"));
    // These checks are about the control panel, not the search: the window
    // gets no address to search from.
    DestinationDlg::SetLocalAddressSource([](QVector<QString>&) {});
    _panel = std::make_shared<FakeUsbPanel>();
    MiddleHandler::getInstance()->SetUsbBackend(_panel);
    _api.connectFrames = [this] { return lamps::count(*_panel, 0x0001); };
    SetWinDeviceApi(&_api);
    _w = new MainWindow;
}

void TestMainWindowHotPlug::cleanupTestCase()
{
    delete _w;
    SetWinDeviceApi(nullptr);
}

void TestMainWindowHotPlug::startUpAttachment()
{
    // Opened once at start-up: three connect commands, then the lamps out, then the icon.
    QCOMPARE(_panel->openCount(), 1);
    QVERIFY(waitUntil([&] { return lamps::count(*_panel, 0x0001) == 3; }, kDeadlineMs));
    QVERIFY(!panelIcon().isNull());
    if (Platform::kPanelHotPlug) {
        // 200 ms after the first and after the second connect command, none after the third.
        QCOMPARE(_api.sleeps, (std::vector<std::pair<unsigned int, int>>{{200, 1}, {200, 2}}));
        // Registered last, once, for every interface class.
        QCOMPARE(_api.windows, std::vector<quintptr>{quintptr(_w->winId())});
        QCOMPARE(_api.flags, quint32(4));
    } else {
        QVERIFY(_api.sleeps.empty());
        QVERIFY(_api.windows.empty());
    }
}

void TestMainWindowHotPlug::notifications()
{
    const auto panel = interfaceRecord(kPanel);
    LogCapture log;
    _api.sleeps.clear();
    _panel->clearOut();

    // Native messages are never taken from Qt.
    QVERIFY(!send(WinMsg::kDeviceArrival, panel));
    if (!Platform::kPanelHotPlug) {
        // Only the start-up attachment: notifications change nothing here.
        QCOMPARE(_panel->openCount(), 1);
        QCOMPARE(lamps::count(*_panel, 0x0001), 0);
        QVERIFY(!send(WinMsg::kDeviceRemoveComplete, panel));
        QCOMPARE(_panel->closeCount(), 0);
        return;
    }

    // First arrival after start: opened again, three connects with the pauses, no inquiry.
    QCOMPARE(_panel->openCount(), 2);
    QVERIFY(waitUntil([&] { return lamps::count(*_panel, 0x0001) == 3; }, kDeadlineMs));
    QCOMPARE(_api.sleeps.size(), std::size_t(2));
    QCOMPARE(log.countContaining(QStringLiteral("inquiry not sent")), 0);

    // The second arrival also asks the selected device for its state (none is selected here).
    QVERIFY(!send(WinMsg::kDeviceArrival, panel));
    QCOMPARE(_panel->openCount(), 3);
    QCOMPARE(log.countContaining(QStringLiteral("inquiry not sent")), 1);

    // Pulled: the link is closed and the icon cleared; the next arrival does not inquire.
    QVERIFY(!send(WinMsg::kDeviceRemoveComplete, panel));
    QVERIFY(_panel->closeCount() >= 1);
    QVERIFY(!_panel->isOpen());
    QVERIFY(panelIcon().isNull());
    QVERIFY(!send(WinMsg::kDeviceArrival, panel));
    QVERIFY(_panel->isOpen());
    QVERIFY(!panelIcon().isNull());
    QCOMPARE(log.countContaining(QStringLiteral("inquiry not sent")), 1);

    // Another device's arrival is only logged.
    const int opens = _panel->openCount();
    QVERIFY(!send(WinMsg::kDeviceArrival, interfaceRecord(QStringLiteral("\\\\?\\HID#VID_046D&PID_C52B#5"))));
    QCOMPARE(_panel->openCount(), opens);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestMainWindowHotPlug>(argc, argv, {});
}

#include "tst_main_window_hotplug.moc"
