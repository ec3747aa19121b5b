// KOV_TEST_PLATFORM: what differs between the builds is checked here
// Control-panel keys: key reports from a simulated panel, through the USB
// link and the hub, turned into device commands (read from the hub's send
// ring) and lamp commands (read from what the panel received); and the
// panel's start-up: three connect frames, then every lamp out.

#include "FakeUsbPanel.h"
#include "GlobalFunc.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "PanelKeyHandler.h"
#include "PanelLamps.h"
#include "TestSupport.h"
#include "UsbKeyCtrl.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Bitmap of the keys held, as the panel reports it (10 bytes).
QByteArray keysHeld(const QList<int>& keys, int size = kUsbKeyBitmapSize)
{
    QByteArray b(size, 0);
    // Key k sets bit k % 8 of byte k / 8, so key 75 lands in byte 9 as 0x08 and key 10 in byte 1
    // as 0x04. Keys whose byte lies past size are dropped rather than growing the array, which is
    // how keysHeld({13}, 2) builds a two-byte report.
    for (int k : keys)
        if (k / 8 < size)
            b[k / 8] = char(b[k / 8] | (1 << (k % 8)));
    return b;
}

// "0810:01": the command and p0 of each frame waiting in the hub's send ring.
QStringList deviceCommands(const MiddleHandler& hub)
{
    return pagehub::commandTexts(hub, 1);
}

// Wires one simulated panel to a fresh hub and key handler. Members initialise in declaration
// order, so panel and hub exist before keys is built from hub.get(), and keys is destroyed before
// the hub.
struct Rig {
    // Shared so the test keeps a handle on the panel after handing it to the hub, to queue reports
    // and to read what the panel received.
    std::shared_ptr<FakeUsbPanel> panel = std::make_shared<FakeUsbPanel>();
    std::unique_ptr<MiddleHandler> hub = std::make_unique<MiddleHandler>(nullptr, nullptr, false);
    QList<int> presetKeys; // what the preset page was asked to load
    // The preset callback only records the key, so the presets column is compared with presetKeys
    // instead of with a loaded page.
    PanelKeyHandler keys{[this](int key) { presetKeys << key; }, hub.get()};

    Rig()
    {
        // Set before any OpenUsb call, so opening uses the fake panel.
        hub->SetUsbBackend(panel);
        // Every report the hub emits goes to HandleReport. The connection has no context object,
        // so it lasts until the hub is destroyed, and the lambda's this must stay valid that long.
        QObject::connect(hub.get(), &MiddleHandler::SigUsbNormalToPc,
                         [this](const QByteArray& data) { keys.HandleReport(data); });
    }
    // The link is closed while panel, hub and handler all still exist.
    ~Rig() { hub->CloseUsb(); }

    // Sends one key report through the panel and waits until it was handled.
    bool report(const QByteArray& payload)
    {
        // The spy is connected before the report is queued, so an emission during queueIn is not
        // missed. The handler's connection was made earlier, so with a direct connection
        // HandleReport has already run when the spy records.
        QSignalSpy spy(hub.get(), &MiddleHandler::SigUsbNormalToPc);
        panel->queueIn(FakeUsbPanel::keyReport(payload));
        // Returns false after kDeadlineMs with no emission. Callers wrap it in QVERIFY, so a lost
        // report fails the row instead of comparing empty results.
        return waitUntil([&] { return !spy.isEmpty(); }, kDeadlineMs);
    }
};

// The lamp table and the three toggles are globals shared by every test; init clears them so one
// row's presses never carry into the next.
void resetLamps()
{
    std::memset(UsbKeyCtrl, 0, sizeof UsbKeyCtrl);
    _Freeze = _black = _bLock = false;
}

} // namespace

class TestPanelKeys : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetLamps(); }
    // bMOnLine is a global set by the report tests; clearing it keeps the !bMOnLine check in
    // startUpOpensThePanelWithLampsOut independent of test order.
    void cleanup() { bMOnLine = false; }

    void keyReports_data();
    void keyReports();
    void heldKeyActsInEveryReport();
    void startUpOpensThePanelWithLampsOut();
    void noPanelNoFrames();
};

void TestPanelKeys::keyReports_data()
{
    QTest::addColumn<QString>("before");       // "locked", "frozen", "13 lit", "3 lit" or ""
    QTest::addColumn<bool>("online");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("commands"); // device commands queued, "code:p0"
    // One string per lamp round, as lamps::describe renders the panel's frames. The whole list is
    // compared, so the number of rounds counts as well.
    QTest::addColumn<QStringList>("lampRounds");
    QTest::addColumn<QList<int>>("presets");   // preset keys handed to the preset page
    QTest::addColumn<QString>("after");        // toggles and record afterwards

    // The state string with nothing toggled, in the format keyReports builds from the toggles and
    // the record.
    const QString plain = QStringLiteral("lock 0 freeze 0/0 black 0/0");
    QTest::newRow("locked: CUT alone does nothing")
        << "locked" << true << keysHeld({76}) << QStringList{} << QStringList{} << QList<int>{}
        << "lock 1 freeze 0/0 black 0/0";
    // Keys 10 and 75 held together flip the lock either way. The lamp frames carry key 10's bit
    // (byte 1, bit 2) as 0004: on B9 when locking and on BA when unlocking.
    QTest::newRow("locked: LOCK+SHIFT unlocks")
        << "locked" << true << keysHeld({10, 75}) << QStringList{} << QStringList{"B7=0004 BA=0004", ""}
        << QList<int>{} << plain;
    QTest::newRow("LOCK+SHIFT locks") << "" << true << keysHeld({10, 75}) << QStringList{}
                                      << QStringList{"B7=0004 B9=0004", ""} << QList<int>{}
                                      << "lock 1 freeze 0/0 black 0/0";
    QTest::newRow("locked: FREEZE+SHIFT does nothing")
        << "locked" << true << keysHeld({73, 75}) << QStringList{} << QStringList{} << QList<int>{}
        << "lock 1 freeze 0/0 black 0/0";
    // Key 73 is byte 9 bit 1, hence the trailing 02 in a ten-byte mask. The device gets 0812 with
    // p0 1, and both toggle and record become 1.
    QTest::newRow("FREEZE+SHIFT freezes")
        << "" << true << keysHeld({73, 75}) << QStringList{"0812:01"}
        << QStringList{"B7=00000000000000000002 B9=00000000000000000002", ""} << QList<int>{}
        << "lock 0 freeze 1/1 black 0/0";
    QTest::newRow("FREEZE+SHIFT unfreezes")
        << "frozen" << true << keysHeld({73, 75}) << QStringList{"0812:00"}
        << QStringList{"B7=00000000000000000002 BA=00000000000000000002", ""} << QList<int>{} << plain;
    // Key 74 is byte 9 bit 2, giving the trailing 04; the command is 0811.
    QTest::newRow("BLACK+SHIFT") << "" << true << keysHeld({74, 75}) << QStringList{"0811:01"}
                                 << QStringList{"B7=00000000000000000004 B9=00000000000000000004", ""}
                                 << QList<int>{} << "lock 0 freeze 0/0 black 1/1";
    // Without key 75 a lamp round is still produced, but no toggle moves.
    QTest::newRow("FREEZE alone: lamps only") << "" << true << keysHeld({73}) << QStringList{} << QStringList{""}
                                              << QList<int>{} << plain;
    // Off line, the toggle, record and lamps change exactly as in the on-line row; only the device
    // command is withheld.
    QTest::newRow("off line: toggles and lamps change, nothing is sent")
        << "" << false << keysHeld({73, 75}) << QStringList{}
        << QStringList{"B7=00000000000000000002 B9=00000000000000000002", ""} << QList<int>{}
        << "lock 0 freeze 1/1 black 0/0";
    // Keys 77 and 78 together send 0810 with p0 1; 77 alone, in the next row, sends nothing.
    QTest::newRow("TAKE A+B") << "" << true << keysHeld({77, 78}) << QStringList{"0810:01"} << QStringList{}
                              << QList<int>{} << plain;
    QTest::newRow("TAKE A alone") << "" << true << keysHeld({77}) << QStringList{} << QStringList{} << QList<int>{}
                                  << plain;
    QTest::newRow("CUT") << "" << true << keysHeld({76}) << QStringList{"0810:00"} << QStringList{} << QList<int>{}
                         << plain;
    // Key 76 has the lowest bit of the three, yet the expected order puts the 0810:01 of 77+78
    // before CUT's 0810:00.
    QTest::newRow("CUT with TAKE A+B: TAKE first") << "" << true << keysHeld({76, 77, 78})
                                                   << QStringList{"0810:01", "0810:00"} << QStringList{}
                                                   << QList<int>{} << plain;
    // Unlike the off-line FREEZE row, these keys leave nothing at all: no command and no lamp
    // round.
    QTest::newRow("off line: TAKE and CUT dropped")
        << "" << false << keysHeld({76, 77, 78}) << QStringList{} << QStringList{} << QList<int>{} << plain;
    QTest::newRow("key 50: nothing") << "" << true << keysHeld({50}) << QStringList{} << QStringList{}
                                     << QList<int>{} << plain;
    // Key 15 is byte 1 bit 7, so BD=0080 lights it, while B7 and BA carry 0020, the bit of key 13
    // that was lit before.
    QTest::newRow("preset key 15 after 13 was lit")
        << "13 lit" << true << keysHeld({15}) << QStringList{} << QStringList{"BD=0080 B7=0020 BA=0020"}
        << QList<int>{15} << plain;
    // Key 32 is byte 4 bit 0, so BD=0000000001 carries it, while 13's 0020 goes on B7 and BA. Both
    // keys reach the preset page, lower first.
    QTest::newRow("preset keys 13 and 32") << "" << true << keysHeld({13, 32}) << QStringList{}
                                           << QStringList{"BD=0000000001 B7=0020 BA=0020"} << QList<int>{13, 32} << plain;
    // Key 5 is byte 0 bit 5 (BD=20) and key 3 is bit 3 (08). Keys in this range light lamps but
    // load no preset.
    QTest::newRow("select key 5 after 3 was lit")
        << "3 lit" << true << keysHeld({5}) << QStringList{} << QStringList{"BD=20 B7=08 BA=08"} << QList<int>{}
        << plain;
    QTest::newRow("keys 11 and 12: lamps only")
        << "" << true << keysHeld({11, 12}) << QStringList{} << QStringList{""} << QList<int>{} << plain;
    // Two bytes only: key 13 sits in byte 1, so BD=0020, and the absent bytes 2 to 9 must count as
    // released.
    QTest::newRow("short report: the missing bytes hold no key")
        << "" << true << keysHeld({13}, 2) << QStringList{} << QStringList{"BD=0020"} << QList<int>{13} << plain;
    QTest::newRow("empty report") << "" << true << QByteArray() << QStringList{} << QStringList{} << QList<int>{}
                                  << plain;
    // The twenty 0xFF bytes would stand for keys 80 upward if they were read; only CUT's 0810:00
    // may result.
    QTest::newRow("longer report: bytes past the bitmap ignored")
        << "" << true << keysHeld({76}) + QByteArray(20, char(0xFF)) << QStringList{"0810:00"} << QStringList{}
        << QList<int>{} << plain;
}

void TestPanelKeys::keyReports()
{
    QFETCH(QString, before);
    QFETCH(bool, online);
    QFETCH(QByteArray, report);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, lampRounds);
    QFETCH(QList<int>, presets);
    QFETCH(QString, after);

    Rig rig;
    QVERIFY(rig.hub->OpenUsb(PanelKeyHandler::kVendorId, PanelKeyHandler::kProductId));
    MachineData* data = rig.hub->GetCurrentMachineData();
    if (before == QLatin1String("locked"))
        _bLock = true;
    if (before == QLatin1String("frozen")) {
        _Freeze = true;
        // The record is set too, because the after string prints toggle and record side by side
        // and must show 0/0 once unfrozen.
        data->B_FreezeValue = 1;
    }
    if (before == QLatin1String("13 lit"))
        UsbKeyCtrl[13].B_KeyMode = kUsbKeyModeSelected;
    if (before == QLatin1String("3 lit"))
        UsbKeyCtrl[3].B_KeyMode = kUsbKeyModeSelected;
    // Set last; the on-line and off-line rows differ only here.
    bMOnLine = online;

    QVERIFY(rig.report(report));
    QCOMPARE(deviceCommands(*rig.hub), commands);
    QCOMPARE(lamps::describe(lamps::panelFrames(*rig.panel)), lampRounds);
    QCOMPARE(rig.presetKeys, presets);
    // Format: lock, then freeze and black, each as toggle/record.
    QCOMPARE(QStringLiteral("lock %1 freeze %2/%3 black %4/%5")
                 .arg(int(_bLock))
                 .arg(int(_Freeze))
                 .arg(int(data->B_FreezeValue))
                 .arg(int(_black))
                 .arg(int(data->B_BlackValue)),
             after);
}

void TestPanelKeys::heldKeyActsInEveryReport()
{
    Rig rig;
    QVERIFY(rig.hub->OpenUsb(PanelKeyHandler::kVendorId, PanelKeyHandler::kProductId));
    bMOnLine = true;
    // FREEZE+SHIFT held over three reports toggles three times.
    for (int i = 0; i < 3; ++i)
        QVERIFY(rig.report(keysHeld({73, 75})));
    // There is no edge detection: each report with 73 and 75 held toggles again. Starting from the
    // reset false, three reports give 01, 00, 01 and leave _Freeze true.
    QCOMPARE(deviceCommands(*rig.hub), (QStringList{"0812:01", "0812:00", "0812:01"}));
    QVERIFY(_Freeze);
    // The same preset key twice: loaded twice.
    QVERIFY(rig.report(keysHeld({20})));
    QVERIFY(rig.report(keysHeld({20})));
    // Preset key 20 in two consecutive reports reaches the preset page twice.
    QCOMPARE(rig.presetKeys, (QList<int>{20, 20}));
}

void TestPanelKeys::startUpOpensThePanelWithLampsOut()
{
    Rig rig;
    // Entry 40 is given a colour before start-up and checked afterwards, to show the all-out
    // frames are sent without clearing the table.
    UsbKeyCtrl[40].B_KeyColorA = 2; // the table is not touched
    // Both ids must match exactly; one off in either is rejected.
    QVERIFY(PanelKeyHandler::IsPanel(0x080A, 0x96FF));
    QVERIFY(!PanelKeyHandler::IsPanel(0x080A, 0x96FE));
    QVERIFY(!PanelKeyHandler::IsPanel(0x080B, 0x96FF));

    QVERIFY(rig.keys.AttachPanel());
    QCOMPARE(rig.panel->lastVid(), quint16(0x080A));
    QCOMPARE(rig.panel->lastPid(), quint16(0x96FF));
    const QVector<lamps::PanelFrame> frames = lamps::panelFrames(*rig.panel);
    // Three connect frames, then the nine frames that describe renders as the single all-out round
    // below.
    QCOMPARE(frames.size(), 12);
    // Three connect commands (they pass the on-line gate: no device is on line here).
    QVERIFY(!bMOnLine);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(frames[i].cmd, quint16(0x0001));
        // Each connect payload is 32 bytes: a 1, then 31 bytes of 0x55.
        QCOMPARE(frames[i].payload, QByteArray(1, 1) + QByteArray(31, char(0x55)));
    }
    // Then every lamp out: 0xB7 and 0xBA with every bit set, the others empty.
    const QString all = QString::fromLatin1(QByteArray(32, char(0xFF)).toHex());
    QCOMPARE(lamps::describe(frames.mid(3)), QStringList{"B7=" + all + " BA=" + all});
    QCOMPARE(int(UsbKeyCtrl[40].B_KeyColorA), 2);
    // Start-up frames go to the panel only; nothing is queued in the hub for the device.
    QVERIFY(rig.hub->queuedFrames().isEmpty());

    rig.keys.DetachPanel();
    // Detaching closes the panel exactly once.
    QCOMPARE(rig.panel->closeCount(), 1);
}

void TestPanelKeys::noPanelNoFrames()
{
    Rig rig;
    // With no panel present, AttachPanel fails before any transfer, so not even the connect frames
    // are sent.
    rig.panel->setPresent(false);
    QVERIFY(!rig.keys.AttachPanel());
    QVERIFY(rig.panel->outTransfers().isEmpty());
}

QTEST_MAIN(TestPanelKeys)
#include "tst_panel_keys.moc"
