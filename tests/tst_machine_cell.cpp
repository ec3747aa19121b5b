// MachineCell: texts, look by focus and on-line state, heartbeat timing
// (driven by the test, not waited for), clicks and the check box.

#include "KovResources.h"
#include "MachineCell.h"
#include "TestSupport.h"
#include "WidgetLook.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Looks the frame up by object name among all of the cell's descendants, since findChild searches
// recursively by default; the tests use the result directly, so they rely on the frame always
// existing.
QFrame* frameOf(MachineCell& cell)
{
    return cell.findChild<QFrame*>("frame");
}

QLabel* labelOf(MachineCell& cell, const char* name)
{
    return cell.findChild<QLabel*>(name);
}

// The cell's four text labels: label shows the name, label_2 the IP address and label_4 the MAC
// address, while label_3 starts hidden and gets no text from any setter used here.
const char* const kLabels[] = {"label", "label_2", "label_3", "label_4"};

// A report from the device followed by silence: n expiries of the heartbeat timer.
void expire(MachineCell& cell, int n)
{
    // Calls the heartbeat slot directly, so n expiries stand for n times 6 s of silence without
    // waiting; for example, n = 2 is 12 s and is enough to take a cell off line.
    for (int i = 0; i < n; ++i)
        cell.On_HeartBeatOnLine();
}

} // namespace

// Every slot except initTestCase builds its own cells, so no cell state carries from one test to
// the next; only the resources loaded once are shared.
class TestMachineCell : public QObject
{
    Q_OBJECT

private slots:
    // Loads the compiled resources once, before the first test, for any resource paths the cell's
    // look uses.
    void initTestCase();

    void construction();
    void texts();
    void look_data();
    void look();
    void firstReportStylesAndReports();
    void silentDeviceGoesOffLine_data();
    void silentDeviceGoesOffLine();
    void reportsDoNotClearMisses();
    void regularReportsKeepItOnLine();
    void reportsRestartTheTimer();
    void timerDrivesTheCell();
    void onlyFocusedCellReports();
    void clicksAndCheckBox();
    void screenshot();
};

void TestMachineCell::initTestCase()
{
    KovInitResources();
}

void TestMachineCell::construction()
{
    // With no parent the cell is a top-level widget, which is enough for the look and the timer to
    // be checked without showing it.
    MachineCell cell(nullptr);
    QCOMPARE(cell.objectName(), QStringLiteral("MachineCell"));
    QCOMPARE(cell.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(cell.size(), QSize(662, 412));
    QCOMPARE(frameOf(cell)->frameShape(), QFrame::StyledPanel);
    QCOMPARE(frameOf(cell)->frameShadow(), QFrame::Raised);
    for (const char* name : kLabels) {
        QVERIFY(labelOf(cell, name)->text().isEmpty());
        QCOMPARE(look::border(labelOf(cell, name)), QColor(64, 64, 64));
        QCOMPARE(labelOf(cell, name)->palette().color(QPalette::WindowText), QColor(235, 235, 235));
        QCOMPARE(labelOf(cell, name)->font().pointSize(), 9);
    }
    QVERIFY(labelOf(cell, "label_3")->isHidden());
    // Grey border until the first report.
    QCOMPARE(look::background(frameOf(cell)), QColor(46, 46, 46));
    QCOMPARE(look::border(frameOf(cell)), QColor(46, 46, 46));
    QVERIFY(!cell.IsOnline());
    QVERIFY(!cell.IsFocus());
    auto* check = cell.findChild<QPushButton*>("checkBox");
    QVERIFY(check->isHidden());
    QVERIFY(check->isCheckable());
    QCOMPARE(check->size(), QSize(36, 36));

    // The heartbeat timer runs from construction and repeats every 6000 ms, so a device that never
    // reports is still checked on every period.
    QVERIFY(cell.heartbeatTimer()->isActive());
    QCOMPARE(cell.heartbeatTimer()->interval(), MachineCell::kHeartbeatMs);
    QCOMPARE(MachineCell::kHeartbeatMs, 6000);
    QVERIFY(!cell.heartbeatTimer()->isSingleShot());
}

void TestMachineCell::texts()
{
    MachineCell cell(nullptr);
    cell.SetCellName("KOV-417-1");
    cell.SetCellIpAddr("192.168.0.100");
    cell.SetCellMacAddr("00-1A-2B-3C-4D-5E");
    QCOMPARE(labelOf(cell, "label")->text(), QStringLiteral("Name:KOV-417-1"));
    QCOMPARE(labelOf(cell, "label_2")->text(), QStringLiteral("IpAddr:192.168.0.100"));
    QCOMPARE(labelOf(cell, "label_4")->text(), QStringLiteral("MacAddr:00-1A-2B-3C-4D-5E"));
    QCOMPARE(cell.GetCellName(), QStringLiteral("KOV-417-1"));
    QCOMPARE(cell.GetCellIpAddr(), QStringLiteral("192.168.0.100"));
    QCOMPARE(cell.GetCellMacAddr(), QStringLiteral("00-1A-2B-3C-4D-5E"));

    // A new address for a known device replaces the old one.
    cell.SetCellIpAddr("192.168.0.20");
    QCOMPARE(labelOf(cell, "label_2")->text(), QStringLiteral("IpAddr:192.168.0.20"));
    QCOMPARE(cell.GetCellIpAddr(), QStringLiteral("192.168.0.20"));
}

// The four rows cover focus times on-line state: focus picks the panel and text background (orange
// or dark) and the text colour (near black on orange, light grey on dark), while the on-line state
// alone picks the border (green or red).
void TestMachineCell::look_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("online");
    // The panel's colour and border, the texts' background and colour.
    QTest::addColumn<QColor>("panel");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("textBackground");
    QTest::addColumn<QColor>("text");

    const QColor orange(239, 156, 0);
    const QColor dark(46, 46, 46);
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("focused, on line") << true << true << orange << green << orange << QColor(16, 16, 16);
    QTest::newRow("focused, off line") << true << false << orange << red << orange << QColor(16, 16, 16);
    QTest::newRow("other, on line") << false << true << dark << green << dark << QColor(235, 235, 235);
    QTest::newRow("other, off line") << false << false << dark << red << dark << QColor(235, 235, 235);
}

void TestMachineCell::look()
{
    QFETCH(bool, focused);
    QFETCH(bool, online);
    QFETCH(QColor, panel);
    QFETCH(QColor, border);
    QFETCH(QColor, textBackground);
    QFETCH(QColor, text);

    // Reached through a state change and then through a focus change.
    MachineCell byState(nullptr);
    byState.SetFocus(focused);
    byState.SetOnline(!online);
    byState.SetOnline(online);
    MachineCell byFocus(nullptr);
    byFocus.SetOnline(online);
    byFocus.SetFocus(!focused);
    // The spy is attached only after byFocus went on line, so it counts what the focus change
    // alone emits, and that must be nothing.
    QSignalSpy spy(&byFocus, &MachineCell::sigMachineOnOffLine);
    byFocus.SetFocus(focused);
    QCOMPARE(spy.count(), 0);

    for (MachineCell* cell : {&byState, &byFocus}) {
        QCOMPARE(look::background(frameOf(*cell)), panel);
        QCOMPARE(look::border(frameOf(*cell)), border);
        for (const char* name : kLabels) {
            QCOMPARE(look::background(labelOf(*cell, name)), textBackground);
            QCOMPARE(look::border(labelOf(*cell, name)), textBackground);
            QCOMPARE(labelOf(*cell, name)->palette().color(QPalette::WindowText), text);
        }
        QCOMPARE(cell->IsOnline(), online);
        QCOMPARE(cell->IsFocus(), focused);
    }
}

// Before any report a focused cell already shows a red border, because IsOnline starts false; the
// first SetOnline(true) is a real change, so it emits true and turns the border green.
void TestMachineCell::firstReportStylesAndReports()
{
    // The device list focuses its first cell before the first report.
    MachineCell cell(nullptr);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    cell.SetFocus(true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(look::border(frameOf(cell)), QColor(255, 0, 0));

    cell.SetOnline(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(look::border(frameOf(cell)), QColor(0, 255, 0));

    // Further reports only restart the timer.
    cell.SetOnline(true);
    cell.SetOnline(true);
    QCOMPARE(spy.count(), 1);
}

// Each row gives expiries after one report, the expected state and the expected number of off-line
// signals: 1 expiry only counts a miss, 2 trip the cell, and later expiries find it already off
// line and emit nothing more.
void TestMachineCell::silentDeviceGoesOffLine_data()
{
    QTest::addColumn<int>("expiries");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("reports");

    // Expiries come every 6 s after the last report.
    QTest::newRow("6 s") << 1 << true << 0;
    QTest::newRow("12 s: off line") << 2 << false << 1;
    QTest::newRow("18 s") << 3 << false << 1;
    QTest::newRow("24 s: tripped again, nothing new") << 4 << false << 1;
    QTest::newRow("60 s") << 10 << false << 1;
}

void TestMachineCell::silentDeviceGoesOffLine()
{
    QFETCH(int, expiries);
    QFETCH(bool, online);
    QFETCH(int, reports);

    MachineCell cell(nullptr);
    cell.SetFocus(true);
    cell.SetOnline(true);
    // The spy is created after the first report, so that report's true signal is not in the count.
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    expire(cell, expiries);
    QCOMPARE(cell.IsOnline(), online);
    QCOMPARE(spy.count(), reports);
    if (reports)
        QCOMPARE(spy.at(0).at(0).toBool(), false);
    // The timer keeps running while the device is silent.
    QVERIFY(cell.heartbeatTimer()->isActive());

    // The next report brings it back.
    cell.SetOnline(true);
    QVERIFY(cell.IsOnline());
    QCOMPARE(spy.count(), reports ? 2 : 0);
}

// Trace: report, one expiry (miss 1, still on line), report (miss still 1), one expiry (miss 2,
// off line, one signal); the trip resets the count, so afterwards it again takes two expiries.
void TestMachineCell::reportsDoNotClearMisses()
{
    MachineCell cell(nullptr);
    cell.SetFocus(true);
    cell.SetOnline(true);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);

    // 6 to 12 s of silence leaves one miss counted ...
    expire(cell, 1);
    QVERIFY(cell.IsOnline());
    cell.SetOnline(true);
    // ... so the next silence takes the cell off line at its first expiry, 6 s.
    expire(cell, 1);
    QVERIFY(!cell.IsOnline());
    QCOMPARE(spy.count(), 1);

    // Tripping clears the count: the next silence takes 12 s again.
    cell.SetOnline(true);
    expire(cell, 1);
    QVERIFY(cell.IsOnline());
    expire(cell, 1);
    QVERIFY(!cell.IsOnline());
}

void TestMachineCell::regularReportsKeepItOnLine()
{
    // A report every few seconds restarts the timer before it expires; with a
    // driven timer that means the slot is simply never reached.
    MachineCell cell(nullptr);
    cell.SetFocus(true);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    // Only the first of the 50 reports changes the state, so exactly one signal is emitted; no
    // expiry runs between them, so the miss count stays at zero.
    for (int i = 0; i < 50; ++i)
        cell.SetOnline(true);
    QVERIFY(cell.IsOnline());
    QCOMPARE(spy.count(), 1);
    // And the count is as it was: one expiry after them is not yet off line.
    expire(cell, 1);
    QVERIFY(cell.IsOnline());
}

void TestMachineCell::reportsRestartTheTimer()
{
    MachineCell cell(nullptr);
    QTimer* timer = cell.heartbeatTimer();
    // Every call restarts the timer at 6000 ms, whether the state is true or false and whether or
    // not it changes.
    for (bool state : {true, true, false, false, true}) {
        timer->stop();
        cell.SetOnline(state);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), MachineCell::kHeartbeatMs);
    }
}

void TestMachineCell::timerDrivesTheCell()
{
    // The real timer path: two quick expiries take the cell off line, and the
    // trip restores the 6000 ms period.
    MachineCell cell(nullptr);
    cell.SetFocus(true);
    cell.SetOnline(true);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    // A 1 ms interval makes the real timer expire twice quickly; QTRY_VERIFY runs the event loop
    // until the cell goes off line or the timeout passes.
    cell.heartbeatTimer()->start(1);
    QTRY_VERIFY(!cell.IsOnline());
    QCOMPARE(spy.count(), 1);
    // The trip sets the period back to kHeartbeatMs, so the 1 ms interval used here does not
    // outlive the trip.
    QCOMPARE(cell.heartbeatTimer()->interval(), MachineCell::kHeartbeatMs);
}

void TestMachineCell::onlyFocusedCellReports()
{
    // An unfocused cell still changes state and border colour when it goes on or off line, but
    // emits no signal.
    MachineCell cell(nullptr);
    QSignalSpy spy(&cell, &MachineCell::sigMachineOnOffLine);
    cell.SetOnline(true);
    expire(cell, 2);
    QVERIFY(!cell.IsOnline());
    QCOMPARE(look::border(frameOf(cell)), QColor(255, 0, 0));
    QCOMPARE(spy.count(), 0);

    // Focus alone reports nothing; the next change does.
    cell.SetFocus(true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(look::background(frameOf(cell)), QColor(239, 156, 0));
    cell.SetOnline(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    // Unfocused again: changes stay quiet.
    cell.SetFocus(false);
    expire(cell, 2);
    QCOMPARE(spy.count(), 1);
}

void TestMachineCell::clicksAndCheckBox()
{
    MachineCell cell(nullptr);
    QSignalSpy clicks(&cell, &MachineCell::sigClickMachineCell);
    QSignalSpy checks(&cell, &MachineCell::sigMachineCheck);

    // Right and middle presses are ignored; only a left press emits sigClickMachineCell, carrying
    // the cell's own pointer.
    QTest::mousePress(&cell, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mousePress(&cell, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    QTest::mousePress(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<MachineCell*>(), &cell);

    auto* check = cell.findChild<QPushButton*>("checkBox");
    // The check box is hidden until SetBShowCheck(true). Because it is checkable, each click
    // toggles it and sigMachineCheck carries the cell and the new checked state, true and then
    // false.
    cell.SetBShowCheck(true);
    QVERIFY(!check->isHidden());
    check->click();
    check->click();
    QCOMPARE(checks.count(), 2);
    QCOMPARE(checks.at(0).at(0).value<MachineCell*>(), &cell);
    QCOMPARE(checks.at(0).at(1).toBool(), true);
    QCOMPARE(checks.at(1).at(1).toBool(), false);
    cell.SetBShowCheck(false);
    QVERIFY(check->isHidden());
}

void TestMachineCell::screenshot()
{
    // A grey row holds three cells in different states: focused and on line, on line only, and off
    // line with the check box shown. The resulting image is saved for people to look at.
    QWidget list;
    QPalette pal = list.palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    list.setPalette(pal);
    list.setAutoFillBackground(true);
    auto* row = new QHBoxLayout(&list);
    const struct {
        bool focused;
        bool online;
        bool check;
    } states[] = {{true, true, false}, {false, true, false}, {false, false, true}};
    int n = 0;
    for (const auto& s : states) {
        // The cells are children of list, so they are deleted when list leaves scope.
        auto* cell = new MachineCell(&list);
        cell->SetBShowCheck(s.check);
        cell->SetFocus(s.focused);
        cell->setMinimumWidth(220);
        cell->setMaximumSize(240, 120);
        cell->SetCellIpAddr(QStringLiteral("192.168.0.%1").arg(100 + n));
        cell->SetOnline(true);
        if (!s.online)
            expire(*cell, 2);
        cell->SetCellMacAddr(QStringLiteral("00-1A-2B-3C-4D-%1").arg(n, 2, 10, QLatin1Char('0')));
        cell->SetCellName(QStringLiteral("KOV-417-%1").arg(++n));
        row->addWidget(cell);
    }
    list.resize(760, 140);
    const QImage shot = list.grab().toImage();
    QVERIFY(!shot.isNull());
    shot.save(testArtifactDir() + "/machine_cells.png");
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared, each _data slot feeding the slot it belongs to.
QTEST_MAIN(TestMachineCell)
#include "tst_machine_cell.moc"
