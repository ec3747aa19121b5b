// The status panel on the offscreen platform with a hub of its own: board
// version reports (fed through the hub's dispatcher as frames built by the
// simulated processor) rewrite one line each; another selected device clears
// the lines.

#include "KovResources.h"
#include "MiddleHandler.h"
#include "PageHub.h"
#include "SimFrame.h"
#include "SimState.h"
#include "StatusInfoDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Two devices are registered so that one can stay selected while the other sends reports that must
// not reach the panel.
const QString kDeviceA = QStringLiteral("10.78.9.5");
const QString kDeviceB = QStringLiteral("10.78.9.6");

// A fresh simulated state gives every other board its defaults, so only the given board carries
// the version and text. The board index goes straight into boards, so it must name an existing
// entry; the report tests use only 0 to 3.
sim::Payload versionReport(int board, uint16_t version, const std::string& text)
{
    sim::SimState s;
    s.boards[std::size_t(board)].version = version;
    s.boards[std::size_t(board)].text = text;
    return s.boardReport(board);
}

} // namespace

class TestStatusPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boardLines_data();
    void boardLines();
    void panelAtStart();
    void versionReportsRewriteTheirLine();
    void reportsOfAnotherDeviceAreNotShown();
    void anotherSelectedDeviceClearsTheLines();
    void languageChangeKeepsTheLines();

private:
    // Maps a board index to its label: 0 is "label" and 4 is "label_5". Index 4 holds a fixed text
    // rather than a board line, and indices outside 0 to 4 have no name.
    QLabel* line(int board) const
    {
        const char* names[] = {"label", "label_2", "label_3", "label_4", "label_5"};
        return _panel->findChild<QLabel*>(names[board]);
    }
    void report(int board, uint16_t version, const std::string& text, const QString& ip = kDeviceA)
    {
        // The payload goes through the hub's dispatcher as the board version report, so the panel
        // gets it by the same path as a device frame.
        pagehub::report(*_hub, sim::kRepBoardVersion, versionReport(board, version, text), ip);
    }

    std::unique_ptr<MiddleHandler> _hub;
    std::unique_ptr<StatusInfoDlg> _panel;
};

void TestStatusPage::initTestCase()
{
    // Loads the resources once for the whole run, before any panel is built.
    KovInitResources();
}

// Runs before every row, so each case starts with a new hub and panel. Device A is selected before
// the panel is made, so the panel starts bound to it.
void TestStatusPage::init()
{
    _hub = std::make_unique<MiddleHandler>(nullptr, nullptr, false);
    pagehub::addDevice(*_hub, kDeviceA);
    pagehub::addDevice(*_hub, kDeviceB);
    _hub->SelectMachine(kDeviceA);
    _panel = std::make_unique<StatusInfoDlg>(nullptr, _hub.get());
    // Shown so that visibility checks mean something: a child of a hidden window is never visible,
    // whatever its own state.
    _panel->show();
}

void TestStatusPage::cleanup()
{
    // The panel goes first because it was built with the hub's pointer, so it never outlives that
    // hub.
    _panel.reset();
    _hub.reset();
}

void TestStatusPage::boardLines_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    // 0x0105 is padded to four digits, giving "B0105". Three spaces follow it, and with empty text
    // they end the line.
    QTest::newRow("input board, no text") << 2 << 0x0105 << "" << "IN Board: B0105   ";
    QTest::newRow("main board with its text") << 0 << 0x1A2B << "MAIN V2.3" << "Main Board: B1A2B   MAIN V2.3";
    QTest::newRow("UI board, upper-case digits") << 1 << 0x00ff << "" << "UI Board: B00FF   ";
    // 0xFFFF is the largest value a quint16 holds, so it prints unchanged as "BFFFF".
    QTest::newRow("AUX board, largest number") << 3 << 0xFFFF << "x" << "AUX Board: BFFFF   x";
    // Every board's line pads with zeros and writes its letters in upper case.
    QTest::newRow("main board, hex letters") << 0 << 0x0A1F << "" << "Main Board: B0A1F   ";
    QTest::newRow("input board, hex letters") << 2 << 0x0A1F << "" << "IN Board: B0A1F   ";
    QTest::newRow("AUX board, hex letters") << 3 << 0x0A1F << "" << "AUX Board: B0A1F   ";
    // Indices outside the four boards give an empty string rather than a line.
    QTest::newRow("no such board") << 4 << 0x0100 << "y" << "";
    QTest::newRow("negative board") << -1 << 0x0100 << "y" << "";
}

void TestStatusPage::boardLines()
{
    QFETCH(int, board);
    QFETCH(int, version);
    QFETCH(QString, text);
    QFETCH(QString, line);

    BoardVerData ver;
    ver.W_Version = quint16(version);
    ver.VerText = text;
    // BoardLine is called as a static function, so the format is checked apart from report
    // dispatch.
    QCOMPARE(StatusInfoDlg::BoardLine(board, ver), line);
}

void TestStatusPage::panelAtStart()
{
    QCOMPARE(_panel->objectName(), QStringLiteral("StatusInfoDlg"));
    for (int b = 0; b < 4; ++b)
        QVERIFY(line(b)->text().isEmpty());
    QCOMPARE(line(4)->text(), QStringLiteral("KOV-417 Ver:1.02"));
    auto* table = _panel->findChild<QTableView*>("tableView");
    // The table exists but is hidden.
    QVERIFY(table && !table->isVisible());
    QCOMPARE(table->model()->rowCount(), 7);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Electrical state"));
}

void TestStatusPage::versionReportsRewriteTheirLine()
{
    // Empty text still leaves the three separating spaces at the end.
    report(2, 0x0105, "");
    QCOMPARE(line(2)->text(), QStringLiteral("IN Board: B0105   "));
    report(0, 0x0200, "MAIN V2.00");
    QCOMPARE(line(0)->text(), QStringLiteral("Main Board: B0200   MAIN V2.00"));
    // The latest report wins; the other lines stay as they were.
    report(2, 0x0106, "IN V1.06");
    QCOMPARE(line(2)->text(), QStringLiteral("IN Board: B0106   IN V1.06"));
    QCOMPARE(line(0)->text(), QStringLiteral("Main Board: B0200   MAIN V2.00"));
    QVERIFY(line(1)->text().isEmpty());
    QVERIFY(line(3)->text().isEmpty());
}

void TestStatusPage::reportsOfAnotherDeviceAreNotShown()
{
    report(3, 0x0300, "AUX", kDeviceB);
    QVERIFY(line(3)->text().isEmpty());
    // Its record has them, for when it is selected.
    QCOMPARE(int(_hub->FindTheMachineData(kDeviceB)->BoardVer[3].W_Version), 0x0300);
}

void TestStatusPage::anotherSelectedDeviceClearsTheLines()
{
    for (int b = 0; b < 4; ++b)
        report(b, quint16(0x0100 + b), "A");
    QCOMPARE(line(3)->text(), QStringLiteral("AUX Board: B0103   A"));

    _hub->SelectMachine(kDeviceB);
    for (int b = 0; b < 4; ++b)
        QVERIFY2(line(b)->text().isEmpty(), qPrintable(line(b)->text()));
    QCOMPARE(line(4)->text(), QStringLiteral("KOV-417 Ver:1.02"));

    // The newly selected device's reports fill them again.
    report(1, 0x0777, "B", kDeviceB);
    QCOMPARE(line(1)->text(), QStringLiteral("UI Board: B0777   B"));

    // Selecting the same device again is no change.
    _hub->SelectMachine(kDeviceB);
    // The second selection of B must not clear the line that B's own report filled.
    QCOMPARE(line(1)->text(), QStringLiteral("UI Board: B0777   B"));
}

void TestStatusPage::languageChangeKeepsTheLines()
{
    report(0, 0x0101, "MAIN");
    QEvent change(QEvent::LanguageChange);
    // The event is sent directly, so retranslation runs before the checks below. Both the board
    // line and the table header must survive it.
    QCoreApplication::sendEvent(_panel.get(), &change);
    QCOMPARE(line(0)->text(), QStringLiteral("Main Board: B0101   MAIN"));
    QCOMPARE(line(4)->text(), QStringLiteral("KOV-417 Ver:1.02"));
    auto* table = _panel->findChild<QTableView*>("tableView");
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Electrical state"));
}

// Supplies main and the application the widgets need. The moc include follows because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestStatusPage)
#include "tst_status_page.moc"
