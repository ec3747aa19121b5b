// KOV_TEST_LINK: kov_core Qt5::Network
// The control-panel link: key reports from a simulated panel through the
// receive ring and dispatch thread to the hub's signal, the frames the hub
// sends to the panel, the lamp state functions, and the libusb backend (on
// this machine and over a stand-in for the library that fails at each step).

#include "FakeUsbPanel.h"
#include "PanelLamps.h"
#include "GlobalFunc.h"
#include "LibUsbBackend.h"
#include "MiddleHandler.h"
#include "SendMachineCmd.h"
#include "TestSupport.h"
#include "UsbKeyCtrl.h"

#include <QtTest>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr unsigned short kVid = 0x080A;
constexpr unsigned short kPid = 0x96FF;

// A hub of its own (no send thread) on a simulated panel. Its UDP links are
// never bound, so nothing it might queue can leave the machine.
struct Rig {
    // The panel is shared so the test keeps its own handle while the hub also uses it through
    // SetUsbBackend. The test queues incoming transfers on it and inspects the frames written to
    // it.
    std::shared_ptr<FakeUsbPanel> panel = std::make_shared<FakeUsbPanel>();
    // It is declared after panel, so it is destroyed before panel once ~Rig has run. The hub
    // therefore never outlives the simulated device it reads from.
    std::unique_ptr<MiddleHandler> hub = std::make_unique<MiddleHandler>(nullptr, nullptr, false);

    // Rig(false) leaves the link closed, so a test can set up the panel first (absent, overstated
    // transfers, queued input) and call OpenUsb itself. When open is true, a failed opening aborts
    // the whole program rather than letting a test run against a half-open link.
    explicit Rig(bool open = true)
    {
        hub->SetUsbBackend(panel);
        if (open && !hub->OpenUsb(kVid, kPid))
            qFatal("the simulated panel did not open");
    }
    // Closing stops the receive and dispatch threads before the members are destroyed. CloseUsb is
    // also called on a rig that never opened, which openCloseLifecycle shows to be harmless.
    ~Rig() { hub->CloseUsb(); }
};

// The text must be pairs of hex digits without spaces. The tests use it to spell expected frames
// byte for byte, so "edcb2838010001" becomes seven bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Ten distinct payload bytes tagged with n.
QByteArray keyBitmap(int n)
{
    // Bytes 0 and 1 hold n as low byte then high byte, and bytes 2 to 9 always hold 0x12 to 0x19.
    // For example, keyBitmap(0xBEEF) is EF BE 12 13 14 15 16 17 18 19. Values of n below 65536
    // therefore give distinct bitmaps.
    QByteArray p(10, 0);
    p[0] = char(n & 0xFF);
    p[1] = char(n >> 8);
    for (int i = 2; i < 10; ++i)
        p[i] = char(0x10 + i);
    return p;
}

QByteArray payloadOf(const QSignalSpy& spy, int i)
{
    // This reads the first argument of the i-th recorded emission as bytes. The spy must already
    // hold more than i entries.
    return spy.at(i).at(0).toByteArray();
}

using lamps::PanelFrame;

// Expected lamp bitmaps: "B7=0000e0" sets the first bytes of command 0xB7's
// payload; commands not named carry 32 zero bytes.
QVector<QByteArray> expectedLamps(const QStringList& spec)
{
    // lamps::order() gives the lamp command codes in the order the hub sends them. Each expected
    // payload starts as 32 zero bytes at the same index.
    const QVector<quint16>& order = lamps::order();
    QVector<QByteArray> out(order.size(), QByteArray(32, 0));
    for (const QString& item : spec) {
        const QStringList kv = item.split('=');
        // For "B7=0000e0", kv[0] "B7" is read as hex 0xB7 to find its index in the order. kv[1]
        // becomes the bytes 00 00 E0, which overwrite the first three of that command's 32 zero
        // bytes.
        const int at = order.indexOf(kv[0].toUShort(nullptr, 16));
        const QByteArray bytes = QByteArray::fromHex(kv[1].toLatin1());
        out[at].replace(0, bytes.size(), bytes);
    }
    return out;
}

// Compares one round of nine lamp commands starting at frames[first].
bool sameLamps(const QVector<PanelFrame>& frames, int first, const QVector<QByteArray>& expected)
{
    const QVector<quint16>& order = lamps::order();
    // Too few frames counts as a mismatch without a warning, so frames[first + i] below stays in
    // range.
    if (frames.size() < first + order.size())
        return false;
    for (int i = 0; i < order.size(); ++i) {
        const PanelFrame& f = frames[first + i];
        if (f.cmd != order[i] || f.payload != expected[i]) {
            // Only the first differing command is logged, with its index, command and payload as
            // hex. A failing test therefore names the lamp that went wrong.
            qWarning("lamp %d: got 0x%02X %s, want 0x%02X %s", i, f.cmd, f.payload.toHex().constData(),
                     order[i], expected[i].toHex().constData());
            return false;
        }
    }
    return true;
}

void resetLampState()
{
    // UsbKeyCtrl and the three toggles are globals shared by every test. init() clears them before
    // each test, so entries marked changed in one test cannot leak into the next test's frames.
    std::memset(UsbKeyCtrl, 0, sizeof UsbKeyCtrl);
    _Freeze = _black = _bLock = false;
}

// ---------------------------------------------------------------------------
// A stand-in for libusb: three devices, the panel in the middle, and a
// failure wherever a test asks for one. Counts every take and release.

struct FakeLib {
    // Each ...Rc field set below zero makes the matching library call return that code. config1Rc
    // starts as not-found, so reading configuration 1 fails unless a test changes it.
    int initRc = 0;
    ssize_t listRc = 0;          // < 0: the list call fails
    int descRc = 0;
    bool panelPresent = true;
    int openRc = 0;
    int kernelActive = 0;
    int claimRc = 0;
    int config0Rc = 0;
    int config1Rc = LIBUSB_ERROR_NOT_FOUND;

    // Each take and its release are counted separately, and libBalanced() compares the pairs.
    int inits = 0, exits = 0, lists = 0, listFrees = 0, opens = 0, closes = 0;
    int detaches = 0, claims = 0, releases = 0, configs = 0, configFrees = 0;
    // These record the arguments of the last bulk transfer, so libusbOpening can check what the
    // backend passed on.
    unsigned char lastEndpoint = 0;
    unsigned int lastTimeout = 0;
    int lastLength = 0;
} gLib;

// Only the addresses of these tags matter. They serve as distinct opaque pointers for devices, the
// handle and the context, and no function here reads through them.
int gDeviceTag[3];
int gHandleTag;
int gContextTag;

libusb_device* fakeDevice(int i)
{
    return reinterpret_cast<libusb_device*>(&gDeviceTag[i]);
}

// Aggregate initialisation binds these lambdas to LibUsbApi's members by position. The order must
// therefore follow that struct's declaration order.
const LibUsbApi kFakeApi = {
    [](libusb_context** ctx) {
        // A failing init returns before counting, so a failed take needs no matching exit for
        // libBalanced() to hold.
        if (gLib.initRc < 0)
            return gLib.initRc;
        ++gLib.inits;
        *ctx = reinterpret_cast<libusb_context*>(&gContextTag);
        return 0;
    },
    [](libusb_context*) { ++gLib.exits; },
    [](libusb_context*, libusb_device*** list) -> ssize_t {
        if (gLib.listRc < 0)
            return gLib.listRc;
        ++gLib.lists;
        *list = new libusb_device* [4] { fakeDevice(0), fakeDevice(1), fakeDevice(2), nullptr };
        return 3;
    },
    [](libusb_device** list, int) {
        ++gLib.listFrees;
        delete[] list;
    },
    [](libusb_device* dev, libusb_device_descriptor* desc) {
        // Only the middle device can fail here. When the descriptor succeeds, devices 0 and 2, and
        // device 1 with panelPresent false, report an id pair other than kVid/kPid.
        if (gLib.descRc < 0 && dev == fakeDevice(1))
            return gLib.descRc;
        std::memset(desc, 0, sizeof *desc);
        desc->idVendor = 0x1234;
        desc->idProduct = 0x0001;
        if (dev == fakeDevice(1) && gLib.panelPresent) {
            desc->idVendor = kVid;
            desc->idProduct = kPid;
        }
        return 0;
    },
    [](libusb_device* dev, libusb_device_handle** handle) {
        // Opening any device other than the panel fails with an access error. A backend that opens
        // the wrong match therefore cannot succeed here.
        if (dev != fakeDevice(1))
            return int(LIBUSB_ERROR_ACCESS); // only the panel may be opened
        if (gLib.openRc < 0)
            return gLib.openRc;
        ++gLib.opens;
        *handle = reinterpret_cast<libusb_device_handle*>(&gHandleTag);
        return 0;
    },
    [](libusb_device_handle*) { ++gLib.closes; },
    [](libusb_device_handle*, int) { return gLib.kernelActive; },
    [](libusb_device_handle*, int) {
        ++gLib.detaches;
        return 0;
    },
    [](libusb_device_handle*, int) {
        if (gLib.claimRc < 0)
            return gLib.claimRc;
        ++gLib.claims;
        return 0;
    },
    [](libusb_device_handle*, int) {
        ++gLib.releases;
        return 0;
    },
    [](libusb_device_handle*) { return fakeDevice(1); },
    [](libusb_device*, libusb_config_descriptor** config) {
        ++gLib.configs;
        *config = new libusb_config_descriptor{};
        return 0;
    },
    [](libusb_device*, uint8_t index, libusb_config_descriptor** config) {
        // Index 0 follows config0Rc and every other index follows config1Rc. With the defaults,
        // configuration 0 reads and configuration 1 reports not-found.
        const int rc = index == 0 ? gLib.config0Rc : gLib.config1Rc;
        if (rc < 0)
            return rc;
        ++gLib.configs;
        *config = new libusb_config_descriptor{};
        return 0;
    },
    [](libusb_config_descriptor* config) {
        ++gLib.configFrees;
        delete config;
    },
    [](libusb_device_handle*, unsigned char endpoint, unsigned char*, int length, int* transferred,
       unsigned int timeout) {
        // The transfer always succeeds and reports all length bytes as transferred, while
        // recording endpoint, timeout and length.
        gLib.lastEndpoint = endpoint;
        gLib.lastTimeout = timeout;
        gLib.lastLength = length;
        *transferred = length;
        return 0;
    },
};

// Every take has had its release.
bool libBalanced()
{
    // The check holds only when every take counted above has been released exactly once.
    return gLib.inits == gLib.exits && gLib.lists == gLib.listFrees && gLib.opens == gLib.closes
        && gLib.claims == gLib.releases && gLib.configs == gLib.configFrees;
}

// These are line prefixes for the ways an opening can fail. The counter adds one per log line
// starting with any of them; since no prefix begins another, each failing line is counted once.
const QStringList kOpenFailureLines = {"init error:", "get device list error:", "get device descriptor error:",
                                       "find dev error", "open device error:", "claim interface error:",
                                       "get config descriptor error:"};

int openFailureLines(const LogCapture& log)
{
    int n = 0;
    for (const QString& line : log.lines())
        for (const QString& prefix : kOpenFailureLines)
            if (line.startsWith(prefix))
                ++n;
    return n;
}

} // namespace

class TestUsbPanel : public QObject
{
    Q_OBJECT

private slots:
    // init() runs before every test function and every data row, and cleanup() after. cleanup()
    // takes bMOnLine back down after the tests that set it.
    void init() { resetLampState(); }
    void cleanup() { bMOnLine = false; }

    // --- key reports through the link ---------------------------------

    void keyReports_data()
    {
        QTest::addColumn<QByteArray>("transfer");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::addColumn<int>("checksumErrors");

        const QByteArray r1 = FakeUsbPanel::keyReport(keyBitmap(1));
        const QByteArray r2 = FakeUsbPanel::keyReport(keyBitmap(2));
        QByteArray bad = r1;
        // The last byte of a report is flipped in its lowest bit, which is enough to break the
        // checksum. The "bad checksum" rows expect exactly one checksum log line.
        bad[bad.size() - 1] = char(bad.back() ^ 0x01);
        QByteArray padded = r1;
        padded.append(QByteArray(64 - r1.size(), 0));
        // This builds a report header whose length byte claims more than the 20 bytes that follow
        // it in the transfer.
        const QByteArray longLength = hex("edcb2838ac00ff") + QByteArray(20, 0x11);

        QTest::newRow("one report L=10") << r1 << QByteArrayList{keyBitmap(1)} << 0;
        QTest::newRow("report in a zero-padded 64-byte transfer") << padded << QByteArrayList{keyBitmap(1)} << 0;
        QTest::newRow("two reports in order") << r1 + r2 << QByteArrayList{keyBitmap(1), keyBitmap(2)} << 0;
        QTest::newRow("noise before the report") << hex("0011ed22") + r2 << QByteArrayList{keyBitmap(2)} << 0;
        QTest::newRow("bad checksum") << bad << QByteArrayList{} << 1;
        QTest::newRow("bad checksum, then a valid report") << bad + r2 << QByteArrayList{keyBitmap(2)} << 1;
        QTest::newRow("other command dropped silently")
            << FakeUsbPanel::keyReport(keyBitmap(3), 0x00AD) << QByteArrayList{} << 0;
        QTest::newRow("report cut short") << r1.left(r1.size() - 1) << QByteArrayList{} << 1;
        QTest::newRow("length byte beyond the transfer") << longLength << QByteArrayList{} << 1;
        // A header ending the transfer with nothing after it is still counted as one checksum
        // error, not ignored.
        QTest::newRow("magic as the last bytes") << hex("0102edcb2838") << QByteArrayList{} << 1;
        // An empty bitmap still makes a report that is passed on, as one empty payload.
        QTest::newRow("empty report") << FakeUsbPanel::keyReport(QByteArray()) << QByteArrayList{QByteArray()} << 0;
    }

    // Each transfer is followed by a marker report: once the marker arrives,
    // everything before it has been handled.
    void keyReports()
    {
        QFETCH(QByteArray, transfer);
        QFETCH(QByteArrayList, expected);
        QFETCH(int, checksumErrors);

        Rig rig;
        LogCapture log;
        QSignalSpy spy(rig.hub.get(), &MiddleHandler::SigUsbNormalToPc);
        // The marker uses n = 0xBEEF, which no row's bitmap uses, so the wait ends only on the
        // marker itself.
        const QByteArray marker = keyBitmap(0xBEEF);
        rig.panel->queueIn(transfer);
        rig.panel->queueIn(FakeUsbPanel::keyReport(marker));
        QVERIFY(waitUntil([&] { return !spy.isEmpty() && payloadOf(spy, spy.size() - 1) == marker; }, kDeadlineMs));

        // Everything the transfer yields comes before the marker, so the spy holds the expected
        // payloads plus one.
        QCOMPARE(spy.size(), expected.size() + 1);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(payloadOf(spy, i), expected[i]);
        // This is an exact match on the whole log line, including its spelling and newline.
        QCOMPARE(log.count("chech Sum Error\n"), checksumErrors);
    }

    // With the dispatch thread held up, the receive thread fills the 200 slots
    // and then leaves further transfers in the panel; once released, every
    // report arrives, in order, across the wrap of the ring.
    void fullRingHoldsBackThePanel()
    {
        Rig rig;
        QSignalSpy spy(rig.hub.get(), &MiddleHandler::SigUsbNormalToPc);

        std::mutex m;
        std::condition_variable cv;
        bool released = false;
        bool blocked = false;
        QObject::connect(
            &rig.hub->UsbPort(), &SyncUSBport::sigUsbReadData, rig.hub.get(),
            [&](const QByteArray&) {
                // With a direct connection, this lambda runs on the thread that emits
                // sigUsbReadData. The dispatch thread stalls here until release() sets released,
                // while the receive thread keeps filling slots.
                std::unique_lock<std::mutex> lock(m);
                blocked = true;
                cv.wait(lock, [&] { return released; });
            },
            Qt::DirectConnection);
        auto release = [&] {
            {
                std::lock_guard<std::mutex> lock(m);
                released = true;
            }
            cv.notify_all();
        };
        // The guard is declared after rig, so it is destroyed first. A failed QVERIFY that returns
        // early still releases the stalled thread before ~Rig closes the link.
        struct Guard {
            std::function<void()> f;
            ~Guard() { f(); }
        } guard{release};

        const int total = 250;
        for (int i = 0; i < total; ++i)
            rig.panel->queueIn(FakeUsbPanel::keyReport(keyBitmap(i)));

        // With 250 reports and kPacketSlots slots (200 per the test's own comment), 50 transfers
        // must stay queued in the panel.
        const int left = total - SyncUSBport::kPacketSlots;
        QVERIFY(waitUntil([&] { return rig.panel->pendingIn() <= left; }, kDeadlineMs));
        // The condition is never true, so this just waits the full 50 ms. A receive thread that
        // kept taking transfers past the limit would show up in the next check.
        waitUntil([] { return false; }, 50); // give a wrongly reading thread the chance to take more
        QCOMPARE(rig.panel->pendingIn(), left);
        {
            std::lock_guard<std::mutex> lock(m);
            QVERIFY(blocked);
        }

        release();
        // All 250 reports must arrive in the order they were queued, including the ones taken
        // after slots freed up and the ring wrapped.
        QVERIFY(waitUntil([&] { return spy.size() == total; }, kDeadlineMs));
        for (int i = 0; i < total; ++i)
            QCOMPARE(payloadOf(spy, i), keyBitmap(i));
        QCOMPARE(rig.panel->pendingIn(), 0);
    }

    // A backend that claims more than a transfer holds: the packet handed on
    // is still one 64-byte transfer, and its report still arrives.
    void inTransferNeverLongerThan64()
    {
        // The link is opened only after the panel is told to claim 36 bytes more than each
        // transfer holds.
        Rig rig(false);
        rig.panel->setInOverstated(36);
        std::mutex m;
        // The size list is guarded by m because the lambda runs on the link's thread while the
        // test reads the list.
        QVector<int> sizes;
        QObject::connect(&rig.hub->UsbPort(), &SyncUSBport::sigUsbReadData, rig.hub.get(),
                         [&](const QByteArray& d) {
                             std::lock_guard<std::mutex> lock(m);
                             sizes << d.size();
                         },
                         Qt::DirectConnection);
        QSignalSpy spy(rig.hub.get(), &MiddleHandler::SigUsbNormalToPc);
        QByteArray transfer = FakeUsbPanel::keyReport(keyBitmap(7));
        // The transfer is padded to exactly kTransferSize, so any packet longer than that could
        // only come from the overstated count.
        transfer.append(QByteArray(SyncUSBport::kTransferSize - transfer.size(), 0));
        rig.panel->queueIn(transfer);
        QVERIFY(rig.hub->OpenUsb(kVid, kPid));
        QVERIFY(waitUntil([&] { return spy.size() == 1; }, kDeadlineMs));
        QCOMPARE(payloadOf(spy, 0), keyBitmap(7));
        std::lock_guard<std::mutex> lock(m);
        QCOMPARE(sizes, QVector<int>{SyncUSBport::kTransferSize});
    }

    // --- opening and closing -------------------------------------------

    void openCloseLifecycle()
    {
        Rig rig(false);
        SyncUSBport& port = rig.hub->UsbPort();
        QVERIFY(!port.IsOpen());
        QVERIFY(!port.ThreadsRunning());

        QVERIFY(rig.hub->OpenUsb(kVid, kPid));
        QCOMPARE(rig.panel->lastVid(), kVid);
        QCOMPARE(rig.panel->lastPid(), kPid);
        QVERIFY(port.IsOpen());
        QVERIFY(port.ThreadsRunning());

        // A second opening closes the first one before it opens again.
        QVERIFY(rig.hub->OpenUsb(kVid, kPid));
        // Reopening an open link calls the panel's close first, so there are two opens and one
        // close at this point.
        QCOMPARE(rig.panel->openCount(), 2);
        QCOMPARE(rig.panel->closeCount(), 1);
        QVERIFY(port.ThreadsRunning());

        // Reports still flow after the reopening.
        QSignalSpy spy(rig.hub.get(), &MiddleHandler::SigUsbNormalToPc);
        rig.panel->queueIn(FakeUsbPanel::keyReport(keyBitmap(7)));
        QVERIFY(waitUntil([&] { return spy.size() == 1; }, kDeadlineMs));

        rig.hub->CloseUsb();
        QCOMPARE(rig.panel->closeCount(), 2);
        QVERIFY(!port.IsOpen());
        QVERIFY(!port.ThreadsRunning());
        // The panel counts input transfers attempted while it was closed. Zero shows the threads
        // had stopped before the device closed.
        QCOMPARE(rig.panel->inWhileClosed(), 0); // no transfer ran on a closed device

        unsigned char payload[32] = {};
        // On a closed link the send reports false and writes nothing to the panel.
        QVERIFY(!rig.hub->SendCmdToUSBKeyBoard(0x00B7, payload, 32));
        QVERIFY(rig.panel->outTransfers().isEmpty());
        rig.hub->CloseUsb(); // closing a closed link is harmless
    }

    void openWithoutPanel()
    {
        Rig rig(false);
        rig.panel->setPresent(false);
        // When no matching panel is found, no threads start and later sends fail without touching
        // the device.
        QVERIFY(!rig.hub->OpenUsb(kVid, kPid));
        QVERIFY(!rig.hub->UsbPort().IsOpen());
        QVERIFY(!rig.hub->UsbPort().ThreadsRunning());
        unsigned char payload[32] = {};
        QVERIFY(!rig.hub->SendCmdToUSBKeyBoard(0x0001, payload, 32));
        QVERIFY(rig.panel->outTransfers().isEmpty());
    }

    // --- frames to the panel -------------------------------------------

    void panelFrames_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QByteArray>("payload"); // null: no payload pointer
        QTest::addColumn<int>("len");
        QTest::addColumn<QByteArray>("frame");   // the 39 bytes expected

        const QByteArray fill31(31, 0x55);
        // Worked checksum: 0x38 + 0x01 + 0x01 + 31 * 0x55 (= 0xA4B) = 0xA85, of which the low byte
        // 0x85 is kept. Each frame is six header bytes, 32 payload bytes and one checksum, 39 in
        // all.
        QTest::newRow("connect, checksum 0x85")
            << 0x0001 << QByteArray(1, 0x01) + fill31 << 32 << hex("edcb2838010001") + fill31 + hex("85");

        QByteArray ramp(32, 0);
        for (int i = 0; i < 32; ++i)
            ramp[i] = char(i);
        // 0x38 + 0xB7 + (0 + 1 + ... + 31 = 496) = 0x2DF -> 0xDF
        QTest::newRow("lamp 0xB7, 32 bytes") << 0xB7 << ramp << 32 << hex("edcb2838b700") + ramp + hex("df");

        // Only three bytes given: the rest of the payload stays 0x55.
        // 0x38 + 0x01 + 0x01 + 0x02 + 0x03 + 29 * 0x55 (= 0x9A1) = 0x9E0 -> 0xE0
        QTest::newRow("short payload") << 0x0001 << hex("010203") << 3
                                       << hex("edcb2838010001020355") + QByteArray(28, 0x55) + hex("e0");

        // A caller asking for more than a payload holds gets 32 bytes, no more.
        QByteArray oversized = ramp + hex("a1a2a3a4a5a6a7a8");
        // Here len is 40, and the eight bytes past the ramp are left out of the frame. The frame
        // is the same as the 32-byte ramp row.
        QTest::newRow("length above 32") << 0xB7 << oversized << oversized.size()
                                         << hex("edcb2838b700") + ramp + hex("df");

        // 0x38 + 0xBA + 32 * 0x55 (= 0xAA0) = 0xB92 -> 0x92
        QTest::newRow("no payload") << 0xBA << QByteArray() << 32 << hex("edcb2838ba00") + QByteArray(32, 0x55) + hex("92");
    }

    void panelFrames()
    {
        QFETCH(int, cmd);
        QFETCH(QByteArray, payload);
        QFETCH(int, len);
        QFETCH(QByteArray, frame);

        Rig rig;
        // The hub's buffer is exactly as long as the caller says.
        std::unique_ptr<unsigned char[]> buffer;
        // A null payload leaves buffer empty, so the hub receives a null pointer. Otherwise the
        // buffer holds exactly payload.size() bytes, so reading past len would overrun it.
        if (!payload.isNull()) {
            buffer.reset(new unsigned char[payload.size()]);
            std::memcpy(buffer.get(), payload.constData(), payload.size());
        }
        // len is narrowed to unsigned char. The largest row value, 40, fits.
        QVERIFY(rig.hub->SendCmdToUSBKeyBoard(cmd, buffer.get(), static_cast<unsigned char>(len)));

        const auto out = rig.panel->outTransfers();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].endpoint, SyncUSBport::kEndpointOut);
        QCOMPARE(out[0].timeoutMs, SyncUSBport::kTimeoutMs);
        QCOMPARE(out[0].bytes.size(), 64);
        QCOMPARE(out[0].bytes.left(39).toHex(), frame.toHex());
        // Bytes 39 to 63 of the 64-byte transfer are all kFiller, which makes 25 bytes.
        QCOMPARE(out[0].bytes.mid(39), QByteArray(25, char(SyncUSBport::kFiller)));
    }

    // The program connects the panel through the command catalogue.
    void connectCommandFromCatalogue()
    {
        Rig rig;
        unsigned char one = 1;
        // cleanup() has left bMOnLine false, and the connect command still reaches the panel.
        SendMachineCmd(&one, SCM_USBKEY_CONNECT, nullptr, QString(), rig.hub.get()); // passes while off line
        const auto out = rig.panel->outTransfers();
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].bytes.left(39).toHex(), (hex("edcb2838010001") + QByteArray(31, 0x55) + hex("85")).toHex());
        QVERIFY(rig.hub->queuedFrames().isEmpty()); // nothing for the devices
    }

    void failedTransferReportsFalse()
    {
        Rig rig;
        rig.panel->setOutResult(UsbBackend::kUsbTimeout);
        unsigned char payload[32] = {};
        QVERIFY(!rig.hub->SendCmdToUSBKeyBoard(0x00B7, payload, 32));
        // A timed-out transfer is reported as false after a single write. Exactly one transfer is
        // recorded.
        QCOMPARE(rig.panel->outTransfers().size(), 1); // tried once, no retry
    }

    // --- lamp state ----------------------------------------------------

    void setKeyState_data()
    {
        QTest::addColumn<QString>("entries");       // "key:A:B:mode:changed;..."
        QTest::addColumn<QStringList>("expected");  // see expectedLamps()

        // Every call sends the full round of lamp commands; an empty table just leaves every
        // payload zero.
        QTest::newRow("nothing changed") << QString() << QStringList{};
        QTest::newRow("unchanged entry named nowhere") << "5:1:1:0:0" << QStringList{};
        QTest::newRow("colours 0 and 1")
            << "0:0:0:0:1;78:1:1:0:1" << QStringList{"B7=01", "BA=01", "B6=00000000000000000040", "B9=00000000000000000040"};
        QTest::newRow("colours 2") << "9:2:2:0:1" << QStringList{"B8=0002", "BB=0002"};
        QTest::newRow("mode 4 only in 0xBD") << "5:1:2:4:1" << QStringList{"BD=20"};
        QTest::newRow("mode 3 only in 0xBC") << "6:2:1:3:1" << QStringList{"BC=40"};
        QTest::newRow("mode 5 adds 0xC0") << "7:2:0:5:1" << QStringList{"B8=80", "BA=80", "C0=80"};
        // Key 20 has channel A colour 3, which lights nothing. Channel B colour 1 puts byte 2 bit
        // 4 (0x10) in 0xB9.
        QTest::newRow("colour out of range lights nothing on its channel") << "20:3:1:0:1" << QStringList{"B9=000010"};

        // Preset keys 13..32: presets 1..4 stored (channel B lit), the rest empty.
        QString presets;
        for (int k = 13; k <= 32; ++k)
            presets += QString("%1:0:%2:0:1;").arg(k).arg(k <= 16 ? 1 : 0);
        presets.chop(1);
        // Keys 13 to 15 fill byte 1 with 0xE0, keys 16 to 31 fill bytes 2 and 3, and key 32 is
        // byte 4 bit 0. Keys 13 to 16 go to 0xB9 and keys 17 to 32 to 0xBA, giving 00e001 and
        // 0000feff01.
        QTest::newRow("preset keys") << presets
                                     << QStringList{"B7=00e0ffff01", "B9=00e001", "BA=0000feff01"};

        // Exclusive group: the selected key in mode 4, the others coloured.
        QTest::newRow("exclusive group")
            << "0:1:0:4:1;1:0:0:0:1;2:0:0:0:1" << QStringList{"BD=01", "B7=06", "BA=06"};
    }

    void setKeyState()
    {
        QFETCH(QString, entries);
        QFETCH(QStringList, expected);

        for (const QString& e : entries.split(';', Qt::SkipEmptyParts)) {
            const QStringList f = e.split(':');
            // Each entry is written straight into the global table before the rig exists, as the
            // program's own state would be.
            UsbKeyCtrlData& d = UsbKeyCtrl[f[0].toInt()];
            d.B_KeyColorA = BYTE(f[1].toInt());
            d.B_KeyColorB = BYTE(f[2].toInt());
            d.B_KeyMode = BYTE(f[3].toInt());
            d.B_KeyChanged = BYTE(f[4].toInt());
        }

        Rig rig;
        SetKeyState(rig.hub.get());
        auto frames = lamps::panelFrames(*rig.panel);
        QCOMPARE(frames.size(), 9);
        QVERIFY(sameLamps(frames, 0, expectedLamps(expected)));

        // The entries are no longer changed: the next call names no key.
        rig.panel->clearOut();
        SetKeyState(rig.hub.get());
        frames = lamps::panelFrames(*rig.panel);
        QCOMPARE(frames.size(), 9);
        // The second call sends an all-zero round, so SetKeyState must have cleared the changed
        // marks of the entries it sent.
        QVERIFY(sameLamps(frames, 0, expectedLamps({})));
    }

    void toggles_data()
    {
        QTest::addColumn<int>("which");       // 0 freeze, 1 black
        QTest::addColumn<QString>("bitOn");   // the key's bit in a 10-byte bitmap
        QTest::addColumn<int>("code");        // device command

        QTest::newRow("freeze, key 73") << 0 << "00000000000000000002" << 0x0812;
        QTest::newRow("black, key 74") << 1 << "00000000000000000004" << 0x0811;
    }

    void toggles()
    {
        QFETCH(int, which);
        QFETCH(QString, bitOn);
        QFETCH(int, code);
        // Both toggles share one body. which picks between freeze and black, and toggle aliases
        // the matching global flag.
        auto set = [which](bool on, bool send, MiddleHandler* hub) {
            which == 0 ? SetFreezeValue(on, send, hub) : SetBlackValue(on, send, hub);
        };
        bool& toggle = which == 0 ? _Freeze : _black;

        Rig rig;
        // bMOnLine is raised here and lowered again by cleanup().
        bMOnLine = true;

        // On, without the device command: channel A to 0, channel B to 1.
        set(true, false, rig.hub.get());
        QVERIFY(toggle);
        auto frames = lamps::panelFrames(*rig.panel);
        QCOMPARE(frames.size(), 9);
        QVERIFY(sameLamps(frames, 0, expectedLamps({"B7=" + bitOn, "B9=" + bitOn})));
        QVERIFY(rig.hub->queuedFrames().isEmpty());

        // The same value again does nothing, even with send.
        rig.panel->clearOut();
        set(true, true, rig.hub.get());
        QVERIFY(rig.panel->outTransfers().isEmpty());
        QVERIFY(rig.hub->queuedFrames().isEmpty());

        // Off with send: the lamps go out first, then the device command.
        QVector<int> queuedAtEachLamp;
        MiddleHandler* hub = rig.hub.get();
        // The hook runs at each lamp transfer and records how many device frames were queued so
        // far. Nine zeros show every lamp went out before the command was queued.
        rig.panel->setOutHook([&] { queuedAtEachLamp.append(hub->queuedFrames().size()); });
        set(false, true, hub);
        QVERIFY(!toggle);
        frames = lamps::panelFrames(*rig.panel);
        QCOMPARE(frames.size(), 9);
        QVERIFY(sameLamps(frames, 0, expectedLamps({"B7=" + bitOn, "BA=" + bitOn})));
        QCOMPARE(queuedAtEachLamp, QVector<int>(9, 0));
        const auto queued = hub->queuedFrames();
        QCOMPARE(queued.size(), 1);
        const QByteArray f = queued[0].bytes;
        // The device code sits little-endian in bytes 4 and 5 of the queued frame.
        QCOMPARE(int(BYTE(f[4]) | (BYTE(f[5]) << 8)), code);
        QCOMPARE(int(BYTE(f[6])), 0); // p0: the new value
    }

    void lockAlwaysSends()
    {
        Rig rig;
        bMOnLine = true;
        SetLockValue(true, rig.hub.get());
        SetLockValue(true, rig.hub.get());
        QVERIFY(_bLock);
        const auto frames = lamps::panelFrames(*rig.panel);
        // Setting the same value twice still sends two full rounds of nine lamp commands, unlike
        // the freeze and black toggles. Key 10 is byte 1 bit 2, which is 0x0004.
        QCOMPARE(frames.size(), 18);
        const auto lit = expectedLamps({"B7=0004", "B9=0004"});
        QVERIFY(sameLamps(frames, 0, lit));
        QVERIFY(sameLamps(frames, 9, lit));
        QVERIFY(rig.hub->queuedFrames().isEmpty()); // no device command

        rig.panel->clearOut();
        SetLockValue(false, rig.hub.get());
        QVERIFY(!_bLock);
        QVERIFY(sameLamps(lamps::panelFrames(*rig.panel), 0, expectedLamps({"B7=0004", "BA=0004"})));
    }

    void turnOffLeavesTheTable()
    {
        // The last field of the aggregate is B_KeyChanged, set to 1. Both colours are 1, so key 13
        // later shows in 0xB6 and 0xB9 as byte 1 bit 5, which is 0x20.
        UsbKeyCtrl[13] = {1, 1, {0, 0}, 0, 1};
        Rig rig;
        TurnoffUsbKeyBoardLight(rig.hub.get());
        // 64 hex 'f's make 32 bytes of 0xFF, so every key is lit on 0xB7 and 0xBA.
        const QString ff = QString(64, 'f');
        QVERIFY(sameLamps(lamps::panelFrames(*rig.panel), 0, expectedLamps({"B7=" + ff, "BA=" + ff})));
        QCOMPARE(int(UsbKeyCtrl[13].B_KeyChanged), 1);

        // The entry changed before still goes out with the next lamp update.
        rig.panel->clearOut();
        SetKeyState(rig.hub.get());
        QVERIFY(sameLamps(lamps::panelFrames(*rig.panel), 0, expectedLamps({"B6=0020", "B9=0020"})));
    }

    // --- libusb ----------------------------------------------------------

    // This machine has no panel (and may have no USB bus at all): opening
    // fails with one of the opening's log lines, keeps nothing, and the
    // program carries on.
    void libusbWithoutPanel()
    {
        LogCapture log;
        {
            LibUsbBackend backend;
            QVERIFY(!backend.open(kVid, kPid));
            // Which of the opening lines appears depends on this machine's USB setup, but exactly
            // one does.
            QCOMPARE(openFailureLines(log), 1);
            const auto held = backend.held();
            QVERIFY(!held.context && !held.handle && !held.interfaceClaimed);
            QVERIFY(!backend.isOpen());
            int n = 0;
            unsigned char buf[64] = {};
            // Before a successful open, a bulk transfer returns kUsbNoDevice instead of reaching
            // the library.
            QCOMPARE(backend.bulkOut(0x01, buf, 64, &n, 10), UsbBackend::kUsbNoDevice);
        }

        log.clear();
        MiddleHandler hub(nullptr, nullptr, false); // on libusb, as in the program
        QVERIFY(!hub.OpenUsb(kVid, kPid));
        QCOMPARE(openFailureLines(log), 1);
        QVERIFY(!hub.UsbPort().IsOpen());
        QVERIFY(!hub.UsbPort().ThreadsRunning());
        unsigned char payload[32] = {};
        QVERIFY(!hub.SendCmdToUSBKeyBoard(0x0001, payload, 32));
        QVERIFY(!hub.OpenUsb(kVid, kPid)); // and again
        hub.CloseUsb();

        QSignalSpy spy(&hub, &MiddleHandler::SigUsbNormalToPc);
        QByteArray report = FakeUsbPanel::keyReport(keyBitmap(5));
        // Received data can be fed to the hub directly with no link open. The signal is emitted
        // before the call returns, so no wait is needed.
        hub.HandlerUsbRecvData(reinterpret_cast<unsigned char*>(report.data()), report.size());
        QCOMPARE(spy.size(), 1);
    }

    void libusbOpening_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("opens");

        QTest::newRow("init fails") << "init" << "init error:-99" << false;
        QTest::newRow("device list fails") << "list" << "get device list error:-1" << false;
        QTest::newRow("descriptor fails") << "desc" << "get device descriptor error:-5" << false;
        QTest::newRow("no panel") << "absent" << "find dev error" << false;
        QTest::newRow("open fails") << "open" << "open device error:-3" << false;
        QTest::newRow("claim fails") << "claim" << "claim interface error:-6" << false;
        QTest::newRow("configuration 0 unreadable") << "config0" << "get config descriptor error:-5" << false;
        // Detaching a kernel driver logs "driver error" yet the opening succeeds. This line is not
        // among the failure prefixes.
        QTest::newRow("kernel driver detached") << "kernel" << "driver error" << true;
        QTest::newRow("opens") << "" << QString() << true;
    }

    void libusbOpening()
    {
        QFETCH(QString, fault);
        QFETCH(QString, line);
        QFETCH(bool, opens);

        // gLib is a global, so each row starts from default values and zero counters.
        gLib = FakeLib{};
        if (fault == "init")
            gLib.initRc = -99;
        else if (fault == "list")
            gLib.listRc = -1;
        else if (fault == "desc")
            gLib.descRc = -5;
        else if (fault == "absent")
            gLib.panelPresent = false;
        else if (fault == "open")
            gLib.openRc = -3;
        else if (fault == "claim")
            gLib.claimRc = -6;
        else if (fault == "config0")
            gLib.config0Rc = -5;
        else if (fault == "kernel")
            gLib.kernelActive = 1;

        LogCapture log;
        LibUsbBackend backend(kFakeApi);
        QCOMPARE(backend.open(kVid, kPid), opens);
        if (!line.isEmpty())
            QCOMPARE(log.count(line), 1);
        // On failure exactly one opening line is logged, and on success none.
        QCOMPARE(openFailureLines(log), opens ? 0 : 1);
        QCOMPARE(gLib.detaches, fault == "kernel" ? 1 : 0);

        const auto held = backend.held();
        if (!opens) {
            QVERIFY(!held.context && !held.handle && !held.interfaceClaimed);
            // Every failure path must release whatever it had already taken, down to the context
            // from init.
            QVERIFY(libBalanced());
            return;
        }
        QVERIFY(held.context && held.handle && held.interfaceClaimed);
        // After a successful opening the device list and configuration descriptors have been
        // freed, while context, handle and claimed interface stay held.
        QCOMPARE(gLib.lists, gLib.listFrees); // the device list is not kept
        QCOMPARE(gLib.configs, gLib.configFrees);

        unsigned char buf[64] = {};
        int n = 0;
        QCOMPARE(backend.bulkOut(SyncUSBport::kEndpointOut, buf, 64, &n, SyncUSBport::kTimeoutMs), 0);
        QCOMPARE(gLib.lastEndpoint, SyncUSBport::kEndpointOut);
        QCOMPARE(gLib.lastTimeout, SyncUSBport::kTimeoutMs);
        QCOMPARE(gLib.lastLength, 64);

        backend.close();
        QVERIFY(!backend.isOpen());
        QVERIFY(libBalanced());
        // close() releases the handle, the claimed interface and the context. The counts balance
        // after a single init.
        QCOMPARE(gLib.inits, 1);
    }
};

QTEST_GUILESS_MAIN(TestUsbPanel)
#include "tst_usb_panel.moc"
