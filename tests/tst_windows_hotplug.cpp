// KOV_TEST_LINK: kov_platform
// KOV_TEST_PLATFORM: what differs between the builds is checked here
// Control-panel hot-plug through Windows device notifications, fed with
// notification records laid out byte for byte as Windows delivers them.

#include "PanelHotPlug.h"
#include "PlatformLog.h"
#include "TestSupport.h"
#include "WinDeviceApi.h"

#include <QLoggingCategory>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// Records the calls the hot-plug makes to Windows.
class FakeWinApi : public WinDeviceApi
{
public:
    // Records each registration with its window, filter and flags, then answers with
    // registerResult, so a test can make Windows refuse.
    bool RegisterDeviceNotification(quintptr window, const DeviceInterfaceFilter& filter, quint32 flags) override
    {
        registered.push_back({window, filter, flags});
        return registerResult;
    }
    // Only records the requested delay and never sleeps, so a test runs at full speed and can
    // inspect every wait the hot-plug asked for.
    void Sleep(unsigned int ms) override { sleeps.push_back(ms); }

    struct Registration {
        quintptr window;
        DeviceInterfaceFilter filter;
        quint32 flags;
    };
    std::vector<Registration> registered;
    std::vector<unsigned int> sleeps;
    bool registerResult = true;
};

// Writes v at byte offset at in the host's byte order; the caller must have sized b to hold at + 4
// bytes.
void putU32(std::vector<unsigned char>& b, std::size_t at, quint32 v)
{
    std::memcpy(b.data() + at, &v, 4);
}

// DEV_BROADCAST_DEVICEINTERFACE_W with the name as Windows writes it (UTF-16,
// zero-terminated); the stated size is the real one unless given.
std::vector<unsigned char> interfaceRecord(const QString& name, int statedSize = -1)
{
    // The name starts at byte 28, after the 12-byte header and the 16-byte class GUID (left zero
    // here), and takes two bytes per UTF-16 unit plus two for the terminating zero the zero-filled
    // vector already holds. For an empty name this is 30 bytes.
    std::vector<unsigned char> b(28 + (name.size() + 1) * 2, 0);
    // A stated size other than the buffer's own lets the damaged-record and cut-name tests make
    // the record claim fewer bytes than it has.
    putU32(b, 0, statedSize < 0 ? quint32(b.size()) : quint32(statedSize));
    // Offset 4 is the record's device type field; the header's third field and the GUID stay zero.
    putU32(b, 4, 5);
    for (int i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        std::memcpy(b.data() + 28 + 2 * i, &u, 2);
    }
    return b;
}

// DEV_BROADCAST_VOLUME: header, unit mask, flags.
std::vector<unsigned char> volumeRecord(quint16 flags)
{
    // Twenty bytes are allocated, but the header at offset 0 states 18, so the two-byte flags at
    // offset 16 end exactly at the stated size.
    std::vector<unsigned char> b(20, 0);
    putU32(b, 0, 18);
    putU32(b, 4, 2);
    putU32(b, 12, 0x4); // drive C
    std::memcpy(b.data() + 16, &flags, 2);
    return b;
}

// Builds a device-change message whose lParam points into record's buffer, so the record must
// outlive every use of the message; a null record gives lParam 0.
NativeMsg deviceChange(quintptr event, const std::vector<unsigned char>* record)
{
    NativeMsg m{};
    m.message = WinMsg::kDeviceChange;
    m.wParam = event;
    m.lParam = record ? reinterpret_cast<qintptr>(record->data()) : 0;
    return m;
}

const QString kPanelName = QStringLiteral("\\\\?\\HID#VID_080A&PID_96FF#7&2f5c1a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");

} // namespace

class TestWindowsHotPlug : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filterAndRegistration();
    void identifiers_data();
    void identifiers();
    void attachAndInquireEverySecondArrival();
    void removalClosesAndResetsTheToggle();
    void otherMessagesAreLeftAlone();
    void damagedRecordsAreIgnored_data();
    void damagedRecordsAreIgnored();
    void nameReadOnlyWithinStatedSize();

private:
    // The result is preset to a marker value, and any change to it aborts the whole run, since
    // nativeEvent must never write through that pointer.
    bool dispatch(PanelHotPlug& hp, quintptr event, const std::vector<unsigned char>* record,
                  const QByteArray& type = "windows_generic_MSG")
    {
        NativeMsg m = deviceChange(event, record);
        long result = 12345;
        const bool handled = hp.nativeEvent(type, &m, &result);
        if (result != 12345)
            qFatal("nativeEvent wrote through the result pointer");
        return handled;
    }
    PanelHotPlug makeHandler()
    {
        // The attach callback logs every call and reports success only for the vid and pid of
        // kPanelName, and only while _attachWorks is set; the second callback only counts
        // inquiries.
        return PanelHotPlug(
            [this](unsigned vid, unsigned pid, int removed) {
                _calls.push_back({vid, pid, removed});
                return vid == 0x080A && pid == 0x96FF && _attachWorks;
            },
            [this] { ++_inquiries; });
    }

    struct Call {
        unsigned vid, pid;
        int removed;
    };
    FakeWinApi _api;
    std::vector<Call> _calls;
    int _inquiries = 0;
    bool _attachWorks = true;
};

void TestWindowsHotPlug::init()
{
    // A fresh fake per test clears the recorded registrations and sleeps and resets registerResult
    // before it is installed as the process-wide device API.
    _api = FakeWinApi();
    SetWinDeviceApi(&_api);
    _calls.clear();
    _inquiries = 0;
    _attachWorks = true;
    // Debug output of the kov.platform category is switched on so that LogCapture sees the
    // hot-plug's log lines.
    QLoggingCategory::setFilterRules(QStringLiteral("kov.platform.debug=true"));
}

void TestWindowsHotPlug::cleanup()
{
    // Uninstalls the fake, so no code after this test reaches the test object's member through the
    // global hook.
    SetWinDeviceApi(nullptr);
    QLoggingCategory::setFilterRules(QString());
}

void TestWindowsHotPlug::filterAndRegistration()
{
    const DeviceInterfaceFilter f = PanelHotPlug::NotificationFilter();
    const unsigned char expected[32] = {
        32, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0,                           // size, type, reserved
        0xA0, 0x17, 0x5A, 0x74, 0xD3, 0x74, 0xD0, 0x11,                // {745A17A0-74D3-11D0-
        0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA,                //  B6FE-00A0C90F57DA}
        0, 0, 0, 0};                                                   // empty name, padding
    // The filter is compared byte for byte against the expected layout, so any change of field
    // order, padding or GUID shows up here.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.bytes.data()), 32),
             QByteArray(reinterpret_cast<const char*>(expected), 32));

    PanelHotPlug hp = makeHandler();
    LogCapture log;
    hp.RegisterForDeviceNotifications(0x1234);
    QCOMPARE(_api.registered.size(), std::size_t(1));
    QCOMPARE(_api.registered[0].window, quintptr(0x1234));
    QCOMPARE(_api.registered[0].flags, quint32(4));
    QCOMPARE(log.count(QStringLiteral("RegisterDeviceNotification failed!!")), 0);

    // A refusal is only logged, once; there is no retry.
    _api.registerResult = false;
    hp.RegisterForDeviceNotifications(0x1234);
    // Exactly one more registration was recorded, which shows that a refused call is not retried.
    QCOMPARE(_api.registered.size(), std::size_t(2));
    QCOMPARE(log.count(QStringLiteral("RegisterDeviceNotification failed!!")), 1);
}

void TestWindowsHotPlug::identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("vid");
    QTest::addColumn<uint>("pid");
    QTest::newRow("panel") << kPanelName << 0x080Au << 0x96FFu;
    QTest::newRow("lower-case digits") << QStringLiteral("\\\\?\\HID#VID_080a&PID_96ff#1") << 0x080Au << 0x96FFu;
    // The markers are matched case-sensitively: a missing marker reads from position 3.
    QTest::newRow("lower-case markers") << QStringLiteral("\\\\?\\HID#vid_080a&pid_96ff#1") << 0u << 0u;
    QTest::newRow("other device") << QStringLiteral("\\\\?\\USB#VID_046D&PID_C52B#5") << 0x046Du << 0xC52Bu;
    // Position 3 of "12ab34" starts "b34", so vid and pid both read hex 0xB34.
    QTest::newRow("no markers: from position 3") << QStringLiteral("\\\\?\\12ab34") << 0xB34u << 0xB34u;
    // The vid reads the two digits "08" before the name ends; the pid has no marker, and position
    // 3 is '#', so it reads 0.
    QTest::newRow("cut after the marker") << QStringLiteral("\\\\?\\HID#VID_08") << 0x08u << 0u;
    QTest::newRow("empty name") << QStringLiteral("\\\\?\\") << 0u << 0u;
}

void TestWindowsHotPlug::identifiers()
{
    QFETCH(QString, name);
    QFETCH(uint, vid);
    QFETCH(uint, pid);
    const auto record = interfaceRecord(name);
    PanelHotPlug::Identifiers ids;
    QVERIFY(PanelHotPlug::ParseDeviceInterface(record.data(), &ids));
    // The parsed name drops the four-character "\\?\" prefix.
    QCOMPARE(ids.name, name.mid(4));
    QCOMPARE(ids.vid, vid);
    QCOMPARE(ids.pid, pid);
}

void TestWindowsHotPlug::attachAndInquireEverySecondArrival()
{
    PanelHotPlug hp = makeHandler();
    const auto panel = interfaceRecord(kPanelName);
    LogCapture log;

    // The toggle starts at 1: a handled arrival flips it and inquires only when it was 0, so
    // inquiries come on every second handled arrival.
    QCOMPARE(hp.ArrivalToggle(), 1);
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(_calls.size(), std::size_t(1));
    QCOMPARE(_calls[0].vid, 0x080Au);
    QCOMPARE(_calls[0].pid, 0x96FFu);
    QCOMPARE(_calls[0].removed, 0);
    QCOMPARE(_inquiries, 0);
    QCOMPARE(hp.ArrivalToggle(), 0);
    QCOMPARE(log.count(QStringLiteral("Recv Event ")), 1);
    QCOMPARE(log.count(QStringLiteral("设备插入") + kPanelName.mid(4)), 1);
    QCOMPARE(log.count(QStringLiteral("DBT_DEVICEARRIVAL")), 1);

    // The second handled arrival without a removal between also inquires.
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(_inquiries, 1);
    QCOMPARE(hp.ArrivalToggle(), 1);
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(_inquiries, 1);
    QCOMPARE(hp.ArrivalToggle(), 0);

    // Another device: asked, not handled; the toggle stays, but it is logged.
    const auto mouse = interfaceRecord(QStringLiteral("\\\\?\\HID#VID_046D&PID_C52B#5"));
    // The attach callback returns false for this vid and pid, so the arrival counts as unhandled
    // and leaves the toggle alone.
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &mouse));
    QCOMPARE(hp.ArrivalToggle(), 0);
    QCOMPARE(_inquiries, 1);
    QCOMPARE(log.count(QStringLiteral("设备插入") + QStringLiteral("HID#VID_046D&PID_C52B#5")), 1);

    // A failed open leaves the toggle unchanged.
    _attachWorks = false;
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(hp.ArrivalToggle(), 0);
    QCOMPARE(_inquiries, 1);

    // An arrival of another device type is only logged.
    const auto volume = volumeRecord(0);
    const std::size_t calls = _calls.size();
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &volume));
    // A volume record is not a device interface, so the attach callback is never called for it.
    QCOMPARE(_calls.size(), calls);
}

void TestWindowsHotPlug::removalClosesAndResetsTheToggle()
{
    PanelHotPlug hp = makeHandler();
    const auto panel = interfaceRecord(kPanelName);
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(hp.ArrivalToggle(), 0);

    LogCapture log;
    QVERIFY(!dispatch(hp, WinMsg::kDeviceRemoveComplete, &panel));
    // A removal calls the same callback with removed set to 1 and puts the toggle back to 1.
    QCOMPARE(_calls.back().removed, 1);
    QCOMPARE(hp.ArrivalToggle(), 1);
    QCOMPARE(log.count(QStringLiteral("DBT_DEVICEREMOVECOMPLETE")), 1);

    // The next arrival after a removal does not inquire.
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel));
    QCOMPARE(_inquiries, 0);

    // A volume removal with flags 0 is only logged.
    const auto volume = volumeRecord(0);
    const std::size_t calls = _calls.size();
    QVERIFY(!dispatch(hp, WinMsg::kDeviceRemoveComplete, &volume));
    QCOMPARE(_calls.size(), calls);
    QCOMPARE(log.count(QStringLiteral("USB_delete")), 1);
    // The toggle is still the 0 left by the arrival after the removal: a volume removal does not
    // reset it.
    QCOMPARE(hp.ArrivalToggle(), 0);
    const auto mediaVolume = volumeRecord(1);
    QVERIFY(!dispatch(hp, WinMsg::kDeviceRemoveComplete, &mediaVolume));
    // A volume removal with flags 1 is not logged as USB_delete, though like every removal it is
    // logged by event name, hence three in all.
    QCOMPARE(log.count(QStringLiteral("USB_delete")), 1);
    QCOMPARE(log.count(QStringLiteral("DBT_DEVICEREMOVECOMPLETE")), 3);
}

void TestWindowsHotPlug::otherMessagesAreLeftAlone()
{
    PanelHotPlug hp = makeHandler();
    const auto panel = interfaceRecord(kPanelName);
    LogCapture log;

    QVERIFY(!dispatch(hp, WinMsg::kDeviceTypeSpecific, &panel));
    QCOMPARE(log.count(QStringLiteral("DBT_DEVICETYPESPECIFIC ")), 1);
    QVERIFY(!dispatch(hp, 0x0007 /* DBT_DEVNODES_CHANGED */, nullptr));
    QVERIFY(!dispatch(hp, 0x8001 /* DBT_DEVICEQUERYREMOVE */, &panel));

    // Not a device change.
    NativeMsg paint{};
    paint.message = 0x000F;
    long result = 0;
    QVERIFY(!hp.nativeEvent("windows_generic_MSG", &paint, &result));

    // Messages of another platform are not MSG records at all.
    QVERIFY(!dispatch(hp, WinMsg::kDeviceArrival, &panel, "xcb_generic_event_t"));
    QVERIFY(!hp.nativeEvent("windows_generic_MSG", nullptr, &result));

    QVERIFY(_calls.empty());
    QCOMPARE(_inquiries, 0);
    // Only the three device-change messages are logged as received; the paint message, the other
    // platform's event and the null message are dropped without a log line.
    QCOMPARE(log.count(QStringLiteral("Recv Event ")), 3);
}

void TestWindowsHotPlug::damagedRecordsAreIgnored_data()
{
    QTest::addColumn<quintptr>("event");
    QTest::addColumn<int>("statedSize");
    QTest::addColumn<bool>("nullRecord");
    QTest::newRow("arrival, null record") << quintptr(0x8000) << -1 << true;
    QTest::newRow("removal, null record") << quintptr(0x8004) << -1 << true;
    // A stated size of 8 ends inside the 12-byte header.
    QTest::newRow("arrival, shorter than a header") << quintptr(0x8000) << 8 << false;
    QTest::newRow("arrival, header but no GUID") << quintptr(0x8000) << 20 << false;
    // A stated size of 27 ends one byte before the name starts at offset 28.
    QTest::newRow("removal, header but no GUID") << quintptr(0x8004) << 27 << false;
}

void TestWindowsHotPlug::damagedRecordsAreIgnored()
{
    QFETCH(quintptr, event);
    QFETCH(int, statedSize);
    QFETCH(bool, nullRecord);
    PanelHotPlug hp = makeHandler();
    const auto record = interfaceRecord(kPanelName, statedSize);
    LogCapture log;
    QVERIFY(!dispatch(hp, event, nullRecord ? nullptr : &record));
    QVERIFY(_calls.empty());
    // A damaged record calls nothing, leaves the toggle at its start value of 1 and logs exactly
    // one line that mentions it was ignored.
    QCOMPARE(hp.ArrivalToggle(), 1);
    QCOMPARE(log.countContaining(QStringLiteral("ignored")), 1);
}

void TestWindowsHotPlug::nameReadOnlyWithinStatedSize()
{
    // A record whose stated size ends inside the name: the name is cut there,
    // never read past it (the bytes after are not the record's).
    auto record = interfaceRecord(kPanelName);
    // 28 header bytes plus 16 UTF-16 units: the four of "\\?\" and the 12 of "HID#VID_080A", so
    // the vid marker and its four digits fit and the pid marker does not.
    const int cut = 28 + 2 * 16; // "\\?\" and the first 12 characters after
    putU32(record, 0, quint32(cut));
    PanelHotPlug::Identifiers ids;
    QVERIFY(PanelHotPlug::ParseDeviceInterface(record.data(), &ids));
    QCOMPARE(ids.name, kPanelName.mid(4, 12));
    QCOMPARE(ids.vid, 0x080Au);
    QCOMPARE(ids.pid, 0u); // "PID_" lies beyond the record

    // No terminating zero within the stated size.
    std::vector<unsigned char> unterminated = interfaceRecord(QStringLiteral("\\\\?\\HID#VID_080A&PID_96FF"));
    // Subtracting 2 leaves the terminating zero outside the stated size, so the name runs to the
    // record's stated end and still yields the full pid.
    putU32(unterminated, 0, quint32(unterminated.size() - 2));
    QVERIFY(PanelHotPlug::ParseDeviceInterface(unterminated.data(), &ids));
    QCOMPARE(ids.name, QStringLiteral("HID#VID_080A&PID_96FF"));
    QCOMPARE(ids.pid, 0x96FFu);
}

QTEST_GUILESS_MAIN(TestWindowsHotPlug)
#include "tst_windows_hotplug.moc"
