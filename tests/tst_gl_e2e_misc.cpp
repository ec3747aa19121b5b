// End to end: the real program window (under Xvfb) beside two simulated
// processors in a private device network that this test makes for itself
// (see E2eNetwork.h). The MISC, status and LOGO pages are driven with real
// mouse and key events; the processors record every frame they receive and
// answer with their own reports, which close the progress runs. Screenshots of
// the three pages in English and Simplified Chinese are kept as artefacts.
// The LOGO editors are also followed through program outputs of another size,
// chosen on the OUTPUT page or reported by the processor.
// Without root or iproute2 the test is skipped.

#include "DestinationDlg.h"
#include "E2eWindow.h"
#include "FieldTyping.h"
#include "GlobalFunc.h"
#include "KOV_OpSetDlg.h"
#include "KOV_OutputParamSet.h"
#include "LogoSettingDlg.h"
#include "MachineCell.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MsgBoxDriver.h"
#include "OutputResoDlg.h"
#include "PgmOutput.h"
#include "PosSizeDlg.h"
#include "ProgramPages.h"
#include "SimProcessor.h"
#include "SliderComb.h"
#include "StatusInfoDlg.h"
#include "TestSupport.h"
#include "TimedProgress.h"
#include "TitleBar.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

using e2e::kPcAddress;
const int kHostA = 100; // selected first (".100" sorts before ".20")
// Each host number is handed to e2e::peerOptions, startInNamespace, hostAddress and runTest, so
// one number names one processor everywhere; device-list cell 0 is A and cell 1 is B, which is
// what select(0) and select(1) rely on.
const int kHostB = 20;

// Speeds a running progress up: the same ticks, 5 ms apart.
void hurry(TimedProgress* progress)
{
    // Only the interval changes, not the number of ticks still to run, so a progress that waits
    // for its last tick still reaches it and shows its timeout notice, just sooner.
    // QTimer::setInterval on a running timer restarts it with the new interval.
    progress->timer()->setInterval(5);
}

} // namespace

// The slots run in their declared order against one window and two processors that stay up for the
// whole run, so later slots inherit earlier ones' results. anotherDeviceClearsTheStatusLines
// expects the status lines already filled. languageRetranslatesEveryPage expects logo slot 1
// Invalid, which the Clear All at the end of each logoFollowsTheProgramOutput row restores.
// silentDeviceTimeOuts stops processor A and has to stay last.
class TestE2EMisc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function, and before each data row, so frame counts and "sent
    // nothing" checks start from zero.
    void init();
    void cleanupTestCase();

    void deviceStateShownOnMiscStatusAndLogo();
    void miscControlsReachTheDevice();
    void logoControlsReachTheDevice();
    // Each row is run once per output source, switching the program output between 1920 x 1080 and
    // 3840 x 2160 in both directions.
    void logoFollowsTheProgramOutput_data();
    void logoFollowsTheProgramOutput();
    void inquiryClosedByTheDevice();
    void uploadSendsFourLongFrames();
    void factoryResetClosedByTheDevice();
    void languageRetranslatesEveryPage();
    void anotherDeviceClearsTheStatusLines();
    void silentDeviceTimeOuts();

private:
    // QVERIFY and QCOMPARE here return only from this helper: a failure is recorded, but the
    // calling test goes on.
    void select(int cellIndex);
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QPushButton* miscButton(const char* name) const { return _misc->findChild<QPushButton*>(name); }
    QPushButton* logoButton(const char* name) const { return _logo->findChild<QPushButton*>(name); }
    program::Pages pages() const { return program::Pages(_window); }
    QTabWidget* logoTabs() const { return _logo->findChild<QTabWidget*>("tabWidget"); }
    MachinePageDlg* deviceList() const { return pages().deviceList(); }
    QLabel* statusLine(const char* name) const { return _misc->statusPanel()->findChild<QLabel*>(name); }
    void screenshot(const QString& name);
    // Counts every frame with this code, inner frames and bad checksums included; use outer() when
    // only top-level frames should count.
    static std::size_t count(const sim::SimProcessor& peer, uint16_t cmd)
    {
        return peer.framesWithCmd(cmd).size();
    }
    // Top-level (not inner) frames of a code, in arrival order.
    static std::vector<sim::ReceivedFrame> outer(const sim::SimProcessor& peer, uint16_t cmd)
    {
        std::vector<sim::ReceivedFrame> out;
        for (const sim::ReceivedFrame& f : peer.framesWithCmd(cmd))
            if (!f.inner && f.checksumOk)
                out.push_back(f);
        return out;
    }

    std::unique_ptr<sim::SimProcessor> _peerA;
    std::unique_ptr<sim::SimProcessor> _peerB;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
    MiscDlg* _misc = nullptr;
    LogoSettingDlg* _logo = nullptr;
};

// Processor A starts with values the MISC, status and LOGO pages can be checked against: take mode
// 2 shows as Edit, duration 4 as "2 S" and genlock 1 as Lock To Layer1. Board b's version 0x0120 +
// b shows as "B0120" to "B0123", and logo slot 1 as "LOGO 2  Valid". Inputs 2 and 5 are the two
// with a signal, whose crops the upload sends.
void TestE2EMisc::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();

    _peerA = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHostA, 0xA1));
    _peerA->editState([](sim::SimState& s) {
        s.global.takeMode = 2;
        s.global.durationTime = 4;
        s.global.genlock = 1;
        s.inputs[2].exists = 1;
        s.inputs[5].exists = 1;
        s.logos[1] = sim::SimLogo{1, 100, 50, 400, 200};
        const char* texts[4] = {"MAIN A1.02", "UI A1.00", "IN A2.10", "AUX A0.99"};
        for (int b = 0; b < 4; ++b) {
            s.boards[std::size_t(b)].version = uint16_t(0x0120 + b);
            s.boards[std::size_t(b)].text = texts[b];
        }
    });
    _peerB = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHostB, 0xB2));
    // Only B's main board is set; its other board lines come from the simulator's own state and
    // are checked as the simulator has them.
    _peerB->editState([](sim::SimState& s) { s.boards[0] = sim::SimBoard{0x0B00, "MAIN B"}; });
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peerA, kHostA, &why), qPrintable(why));
    QVERIFY2(e2e::startInNamespace(*_peerB, kHostB, &why), qPrintable(why));

    _window = e2e::showWindow();
    _hub = MiddleHandler::getInstance();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    _misc = _window->findChild<MiscDlg*>();
    _logo = _window->findChild<LogoSettingDlg*>();
    QVERIFY(_misc && _logo);
    QCOMPARE(pages().tabs()->widget(MainWindow::kTabMisc), static_cast<QWidget*>(_misc));
    QCOMPARE(pages().tabs()->widget(MainWindow::kTabLogo), static_cast<QWidget*>(_logo));

    // The start-up search finds both; the first is selected and read.
    QVERIFY(e2e::endSearchOnceFound(2, 8000));
    // Exactly one whole-state request reaches A, the one that follows the start-up selection.
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == 1; }, kDeadlineMs));
    // The device list's progress must have ended and the program count as online before any page
    // is driven.
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive() && bMOnLine; }, kDeadlineMs));
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHostA));
    // The reads after selection must have drained, or their frames would land in the first test's
    // logs after init() cleared them.
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
}

// Clearing the frame logs here is why the tests compare absolute counts such as count(...) == 1.
void TestE2EMisc::init()
{
    if (_peerA)
        _peerA->clear();
    if (_peerB)
        _peerB->clear();
    boxes::closeAll();
}

void TestE2EMisc::cleanupTestCase()
{
    boxes::closeAll();
    delete _window;
    _window = nullptr;
    if (_peerA)
        _peerA->stop();
    if (_peerB)
        _peerB->stop();
}

// The click raises a message box, so Ok is queued for it before the click. The selection itself is
// synchronous, but the reads it starts are awaited through the list's progress timer and the hub.
void TestE2EMisc::select(int cellIndex)
{
    MachineCell* cell = deviceList()->Cells().value(cellIndex);
    QVERIFY(cell);
    pages().showTab(MainWindow::kTabDestination);
    boxes::answerNext(this, QMessageBox::Ok);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(_hub->GetCurrentMachineIp(), cell->GetCellIpAddr());
    QVERIFY(waitUntil([&] { return !deviceList()->progressTimer()->isActive(); }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
}

// processEvents lets pending repaints land first. grab() renders the window's widgets rather than
// reading the screen.
void TestE2EMisc::screenshot(const QString& name)
{
    QCoreApplication::processEvents();
    QVERIFY(shots::save(_window->grab().toImage(), QStringLiteral("%1.png").arg(name)));
}

void TestE2EMisc::deviceStateShownOnMiscStatusAndLogo()
{
    // MISC: the device's global report.
    pages().showTab(MainWindow::kTabMisc);
    // The checked buttons and the "2 S" text come from the global state set on A in initTestCase,
    // as read at start-up.
    QVERIFY(miscButton("pushButton_6")->isChecked());  // Edit
    QVERIFY(miscButton("pushButton_9")->isChecked());  // Lock To Layer1
    QCOMPARE(_misc->findChild<QComboBox*>("comboBox")->currentText(), QStringLiteral("2 S"));
    screenshot(QStringLiteral("misc_en"));

    // The status panel in place of the controls, with the boards' versions.
    click(miscButton("pushButton"));
    QVERIFY(_misc->statusPanel()->isVisible());
    QVERIFY(!_misc->findChild<QGroupBox*>("groupBox")->isVisible());
    // "B0120" is A's main board version 0x0120, followed by the text set for that board.
    QCOMPARE(statusLine("label")->text(), QStringLiteral("Main Board: B0120   MAIN A1.02"));
    QCOMPARE(statusLine("label_2")->text(), QStringLiteral("UI Board: B0121   UI A1.00"));
    QCOMPARE(statusLine("label_3")->text(), QStringLiteral("IN Board: B0122   IN A2.10"));
    QCOMPARE(statusLine("label_4")->text(), QStringLiteral("AUX Board: B0123   AUX A0.99"));
    QCOMPARE(statusLine("label_5")->text(), QStringLiteral("KOV-417 Ver:1.02"));
    screenshot(QStringLiteral("status_en"));
    // The status panel's title bar carries exactly one button, its close button.
    QList<QPushButton*> close = _misc->statusPanel()->findChild<TitleBar*>()->findChildren<QPushButton*>();
    QCOMPARE(close.size(), 1);
    click(close.front());
    QVERIFY(!_misc->statusPanel()->isVisible());
    QVERIFY(_misc->findChild<QGroupBox*>("groupBox")->isVisible());

    // LOGO: the device's logo slots inside its 1920 x 1080 program output.
    pages().showTab(MainWindow::kTabLogo);
    QCOMPARE(logoTabs()->tabText(0), QStringLiteral("LOGO 1  Invalid"));
    QCOMPARE(logoTabs()->tabText(1), QStringLiteral("LOGO 2  Valid"));
    QCOMPARE(_logo->editor(1)->GetPosSize(), QRect(100, 50, 400, 200));
    // The editor's bound is the program output the processor reported at start-up.
    QCOMPARE(_logo->editor(1)->bound(), QRect(0, 0, 1920, 1080));
    QTest::mouseClick(logoTabs()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      logoTabs()->tabBar()->tabRect(1).center());
    QCOMPARE(logoTabs()->currentIndex(), 1);
    screenshot(QStringLiteral("logo_en"));
    // Showing sends nothing.
    QCOMPARE(_peerA->frames().size(), std::size_t(0));
}

void TestE2EMisc::miscControlsReachTheDevice()
{
    pages().showTab(MainWindow::kTabMisc);
    // Swap and the duration combo each send one 0x080F frame, so the count climbs to 1, then 2.
    click(miscButton("pushButton_5")); // Swap
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x080F) == 1; }, kDeadlineMs));
    auto* combo = _misc->findChild<QComboBox*>("comboBox");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down); // "2 S" -> "3 S"
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x080F) == 2; }, kDeadlineMs));
    // Genlock, then FreeRun: two 0x0817 frames carrying 2, then 0.
    click(miscButton("pushButton_10")); // Genlock
    click(miscButton("pushButton_8"));  // FreeRun
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0817) == 2; }, kDeadlineMs));
    QSlider* slider = _misc->testPatternSlider()->findChild<QSlider*>();
    slider->setFocus();
    // The Right key moves the test pattern to 1 and sends it. Typing 42 sends the second 0x0803
    // and typing 0 the third, after which the field reads "OFF".
    QTest::keyClick(slider, Qt::Key_Right);
    auto* field = _misc->testPatternSlider()->findChild<QLineEdit*>();
    typeInto(field, QStringLiteral("42"));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0803) == 2; }, kDeadlineMs));
    typeInto(field, QStringLiteral("0"));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0803) == 3; }, kDeadlineMs));
    QCOMPARE(field->text(), QStringLiteral("OFF"));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));

    // The bytes the processor received, each acknowledged.
    const auto take = outer(*_peerA, 0x080F);
    QCOMPARE(take.size(), std::size_t(2));
    // Each take frame carries the whole take setting: Swap sends mode 0 with the unchanged
    // duration 4, and the combo sends mode 0 with duration 5.
    QCOMPARE((std::array<uint8_t, 2>{{take[0].p(0), take[0].p(1)}}), (std::array<uint8_t, 2>{{0, 4}}));
    QCOMPARE((std::array<uint8_t, 2>{{take[1].p(0), take[1].p(1)}}), (std::array<uint8_t, 2>{{0, 5}}));
    const auto sync = outer(*_peerA, 0x0817);
    QCOMPARE(sync[0].p(0), uint8_t(2));
    QCOMPARE(sync[1].p(0), uint8_t(0));
    const auto pattern = outer(*_peerA, 0x0803);
    QCOMPARE((std::array<uint8_t, 3>{{pattern[0].p(0), pattern[1].p(0), pattern[2].p(0)}}),
             (std::array<uint8_t, 3>{{1, 42, 0}}));
    for (const auto& f : {take[0], take[1], sync[0], sync[1], pattern[0], pattern[1], pattern[2]})
        QVERIFY(f.acked);
    // Only the selected processor is addressed; B saw none of these codes.
    QCOMPARE(count(*_peerB, 0x080F) + count(*_peerB, 0x0817) + count(*_peerB, 0x0803), std::size_t(0));

    // The processor took them, and its own global reports (its answer to the
    // take mode and sync lock) showed them again without a frame going back.
    QVERIFY(waitUntil([&] { return combo->currentText() == QStringLiteral("3 S"); }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    const sim::SimState s = _peerA->stateCopy();
    // A's final state matches the last value sent for each control, so the page, the frames and
    // the processor agree.
    QCOMPARE(int(s.global.takeMode), 0);
    QCOMPARE(int(s.global.durationTime), 5);
    QCOMPARE(int(s.global.genlock), 0);
    QCOMPARE(int(s.testPattern), 0);
    QVERIFY(miscButton("pushButton_5")->isChecked());
    QVERIFY(miscButton("pushButton_8")->isChecked());
    QCOMPARE(combo->currentText(), QStringLiteral("3 S"));
    QCOMPARE(outer(*_peerA, 0x080F).size(), std::size_t(2));
}

void TestE2EMisc::logoControlsReachTheDevice()
{
    pages().showTab(MainWindow::kTabLogo);
    // The spy is attached before Save so none of the three progress reports is missed.
    QSignalSpy progress(_hub, &MiddleHandler::SigUIRefreshLogoPrograss);
    QProgressDialog* bar = _logo->progressDialog();

    // Tab 3, a rectangle typed in (Hpos 1800 is pulled back to 1920 - 400),
    // captured from Program.
    QTest::mouseClick(logoTabs()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      logoTabs()->tabBar()->tabRect(2).center());
    PosSizeDlg* editor = _logo->editor(2);
    // Width and height are typed before the position: with 400 already in place, Hpos 1800 is
    // clamped to 1920 - 400 = 1520.
    typeInto(editor->findChild<QLineEdit*>("lineEdit_3"), QStringLiteral("400"));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_4"), QStringLiteral("120"));
    typeInto(editor->findChild<QLineEdit*>("lineEdit"), QStringLiteral("1800"));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_2"), QStringLiteral("30"));
    QCOMPARE(editor->GetPosSize(), QRect(1520, 30, 400, 120));
    click(logoButton("pushButton_8")); // Program
    click(logoButton("pushButton_6")); // Save
    QCOMPARE(logoTabs()->tabText(2), QStringLiteral("LOGO 3  Valid"));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0813) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame save = outer(*_peerA, 0x0813).front();
    // p(0) 3 is the save request; p(1) 2 is the third slot, the editor used here (a save from
    // editor 0 carries 0 there); p(2) is 0 after Program was chosen, and A's logoSource ends at 0
    // too.
    QCOMPARE((std::array<uint8_t, 3>{{save.p(0), save.p(1), save.p(2)}}), (std::array<uint8_t, 3>{{3, 2, 0}}));
    // Each field travels as two bytes, low byte first: 0xF0, 0x05 is 1520, 30 is 30, 0x90, 0x01 is
    // 400, and 120 is 120.
    QCOMPARE((std::array<uint8_t, 8>{{save.p(3), save.p(4), save.p(5), save.p(6), save.p(7), save.p(8), save.p(9),
                                      save.p(10)}}),
             (std::array<uint8_t, 8>{{0xF0, 0x05, 30, 0, 0x90, 0x01, 120, 0}}));

    // The processor's progress reports (saving 0, 40, 100) drive the bar and
    // its slot report follows.
    QVERIFY(waitUntil([&] { return progress.size() == 3; }, kDeadlineMs));
    QCOMPARE(bar->labelText(), QStringLiteral("Logo Saving"));
    // The bar counts as finished once its value is back at -1 and it is hidden.
    QVERIFY(waitUntil([&] { return bar->value() == -1 && !bar->isVisible(); }, kDeadlineMs));
    const sim::SimState s = _peerA->stateCopy();
    QCOMPARE(int(s.logos[2].saved), 1);
    QCOMPARE(int(s.logos[2].hs), 1520);
    QCOMPARE(int(s.logoSource), 0);
    QCOMPARE(logoTabs()->tabText(2), QStringLiteral("LOGO 3  Valid"));

    // "Clear All Logo": every tab Invalid at once, the processor agrees.
    click(logoButton("pushButton_9"));
    // The tabs turn Invalid as soon as the button is clicked, before the processor answers.
    for (int g = 0; g < 3; ++g)
        QCOMPARE(logoTabs()->tabText(g), QStringLiteral("LOGO %1  Invalid").arg(g + 1));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0813) == 2; }, kDeadlineMs));
    // The Clear All request is the same code with p(0) 0; Load All below uses p(0) 2.
    QCOMPARE(outer(*_peerA, 0x0813)[1].p(0), uint8_t(0));
    QVERIFY(waitUntil([&] { return _peerA->stateCopy().logos[1].saved == 0; }, kDeadlineMs));
    QCOMPARE(_logo->editor(2)->GetPosSize(), QRect(1520, 30, 400, 120)); // the rectangles stay

    // "Load All Logo": loading progress, then the slots as the processor has them.
    progress.clear();
    click(logoButton("pushButton"));
    QVERIFY(waitUntil([&] { return progress.size() == 3; }, kDeadlineMs));
    QCOMPARE(outer(*_peerA, 0x0813)[2].p(0), uint8_t(2));
    QCOMPARE(bar->labelText(), QStringLiteral("Logo Loading"));
    // The second argument of the first progress report is 1 for loading.
    QCOMPARE(progress[0][1].toInt(), 1);
    QVERIFY(waitUntil([&] { return bar->value() == -1; }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    QVERIFY(boxes::visible().isEmpty());
}

void TestE2EMisc::logoFollowsTheProgramOutput_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QRect>("typed");     // at `from`: Hact, Vact, then Hpos, Vpos
    QTest::addColumn<QRect>("shown");     // after the change
    QTest::addColumn<int>("hposAfter");   // typed after the change; -1 none
    QTest::addColumn<QRect>("saved");

    const QSize hd(1920, 1080);
    const QSize uhd(3840, 2160);
    // The three ways a new program output size reaches the LOGO editors: a report from the
    // processor, a mode button on the OUTPUT page, or a custom timing typed there.
    const struct {
        const char* name;
        OutputSource source;
    } sources[] = {
        {"processor's report", OutputSource::Report},
        {"PGM Resolution mode", OutputSource::Mode},
        {"custom timing", OutputSource::Custom},
    };
    for (const auto& src : sources) {
        // Wider: Hpos 5000 goes up to the new edge (3840 - 320), not the old.
        QTest::addRow("%s, wider", src.name) << int(src.source) << hd << uhd << QRect(5000, 0, 320, 180)
                                             << QRect(1600, 0, 320, 180) << 5000 << QRect(3520, 0, 320, 180);
        // Narrower: a logo at the right and bottom of the wide output is pulled inside.
        QTest::addRow("%s, narrower", src.name) << int(src.source) << uhd << hd << QRect(3440, 1260, 400, 900)
                                                << QRect(1520, 180, 400, 900) << -1 << QRect(1520, 180, 400, 900);
    }
}

void TestE2EMisc::logoFollowsTheProgramOutput()
{
    QFETCH(int, source);
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QRect, typed);
    QFETCH(QRect, shown);
    QFETCH(int, hposAfter);
    QFETCH(QRect, saved);

    OutputResoDlg* reso = pages().output()->GetOutputParamSet()->GetOutputResoDlg();
    PosSizeDlg* editor = _logo->editor(0);
    // Changes A's program output, sends its output timing report and waits until the first
    // editor's bound has the new size; false if either step fails.
    const auto reportPgm = [&](const QSize& size) {
        _peerA->editState([&](sim::SimState& s) { s.outputs[0] = pgmOutput(size); });
        return _peerA->sendReport(sim::kRepOutputTiming, _peerA->stateCopy().outputReport(0))
            && waitUntil([&] { return editor->bound().size() == size; }, kDeadlineMs);
    };
    // Opens the resolution dialog for output 0 only when it is not already showing, since the
    // dialog stays open between rows until its title bar button closes it.
    const auto openPgmResolution = [&] {
        pages().showTab(MainWindow::kTabOutput);
        if (!reso->isVisible())
            click(pages().output()->GetOutputParamSet()->ResoButton(0));
        return reso->isVisible() && reso->ResoOption() == 0;
    };

    // The processor's output at the start; a logo typed in as far right and
    // down as that output lets it be.
    QVERIFY(reportPgm(from));
    pages().showTab(MainWindow::kTabLogo);
    pages().clickTab(logoTabs(), 0);
    // The position is zeroed first, so a position left by the previous row cannot hold back the
    // width and height typed next.
    typeInto(editor->findChild<QLineEdit*>("lineEdit"), QStringLiteral("0"));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_2"), QStringLiteral("0"));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_3"), QString::number(typed.width()));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_4"), QString::number(typed.height()));
    typeInto(editor->findChild<QLineEdit*>("lineEdit"), QString::number(typed.x()));
    typeInto(editor->findChild<QLineEdit*>("lineEdit_2"), QString::number(typed.y()));
    // The narrow output's edge holds the logo back; the wide one takes it as typed.
    QCOMPARE(editor->GetPosSize(), from.width() < to.width() ? shown : typed);
    // The Report path sends no resolution command; the other two send exactly one more, which is
    // checked against this count.
    const std::size_t resolutionsBefore = count(*_peerA, sim::kCmdSetOutputResolution);

    switch (OutputSource(source)) {
    case OutputSource::Report:
        QVERIFY(reportPgm(to));
        break;
    case OutputSource::Mode:
        QVERIFY(openPgmResolution());
        click(reso->ModeButton(pgmOutput(to).resoId));
        break;
    case OutputSource::Custom:
        QVERIFY(openPgmResolution());
        // The custom path sends 18 in p(1) (checked below), not the button's 14.
        click(reso->ModeButton(14)); // Custom Reso.
        typeInto(reso->findChild<QLineEdit*>("lineEdit"), QString::number(to.width()), FocusBy::Click);
        typeInto(reso->findChild<QLineEdit*>("lineEdit_2"), QString::number(to.height()), FocusBy::Click);
        click(reso->findChild<QPushButton*>("pushButton")); // Set
        break;
    }
    // The editors take the new size at once, before the processor answers.
    for (int g = 0; g < 3; ++g)
        QCOMPARE(_logo->editor(g)->bound(), QRect(QPoint(0, 0), to));
    if (OutputSource(source) != OutputSource::Report) {
        QVERIFY(waitUntil([&] { return count(*_peerA, sim::kCmdSetOutputResolution) == resolutionsBefore + 1; },
                          kDeadlineMs));
        const sim::ReceivedFrame sent = outer(*_peerA, sim::kCmdSetOutputResolution).back();
        QCOMPARE(int(sent.p(0)), 0);
        QCOMPARE(int(sent.p(1)), OutputSource(source) == OutputSource::Custom ? 18 : int(pgmOutput(to).resoId));
        // The dialog's progress has to finish before it is closed through its title bar, or the
        // LOGO page would be checked while the change is still running.
        QVERIFY(waitUntil([&] { return !reso->progress()->timer()->isActive(); }, kDeadlineMs));
        QTest::mouseClick(reso->GetTitleBar()->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(reso->isHidden());
    }

    pages().showTab(MainWindow::kTabLogo);
    QCOMPARE(editor->GetPosSize(), shown);
    // The preview and the fields agree, so the moved logo is drawn whole within the new output.
    QCOMPARE(editor->previewRect(), shown); // the preview shows the whole logo
    if (from.width() > to.width())
        screenshot(QStringLiteral("logo_after_narrower_output"));
    if (hposAfter >= 0)
        typeInto(editor->findChild<QLineEdit*>("lineEdit"), QString::number(hposAfter));
    QCOMPARE(editor->GetPosSize(), saved);

    // "Save": the processor gets a logo inside its output.
    QSignalSpy logoReports(_hub, &MiddleHandler::SigUIRefreshLogoData);
    click(logoButton("pushButton_6"));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0813) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame save = outer(*_peerA, 0x0813).front();
    QVERIFY(save.acked);
    QCOMPARE((std::array<uint8_t, 2>{{save.p(0), save.p(1)}}), (std::array<uint8_t, 2>{{3, 0}}));
    // Position and size come from words at p(3), p(5), p(7) and p(9), the same layout as the
    // three-slot save above.
    const QRect sent(save.word(3), save.word(5), save.word(7), save.word(9));
    QCOMPARE(sent, saved);
    QVERIFY(sent.x() + sent.width() <= to.width() && sent.y() + sent.height() <= to.height());
    const sim::SimLogo stored = _peerA->stateCopy().logos[0];
    QCOMPARE(QRect(stored.hs, stored.vs, stored.hact, stored.vact), saved);
    // The processor's slot report after the save shows what was sent.
    QVERIFY(waitUntil([&] { return !logoReports.isEmpty(); }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    QCOMPARE(editor->GetPosSize(), saved);
    QCOMPARE(logoTabs()->tabText(0), QStringLiteral("LOGO 1  Valid"));
    QVERIFY(boxes::visible().isEmpty());

    // The processor's slots as they were: none holds a logo.
    click(logoButton("pushButton_9")); // Clear All Logo
    QVERIFY(waitUntil([&] { return _peerA->stateCopy().logos[0].saved == 0; }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
}

void TestE2EMisc::inquiryClosedByTheDevice()
{
    pages().showTab(MainWindow::kTabMisc);
    boxes::answerNext(this, QMessageBox::Ok);
    // The box this raises is answered Ok ahead of time. The inquiry sends a host frame and a
    // whole-state request, and its progress starts synchronously.
    click(miscButton("pushButton_16"));
    QVERIFY(_misc->progress()->timer()->isActive());
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0800) == 1; }, kDeadlineMs));
    const sim::ReceivedFrame host = outer(*_peerA, 0x0401).front();
    QCOMPARE((std::array<uint8_t, 4>{{host.p(0), host.p(1), host.p(2), host.p(3)}}),
             (std::array<uint8_t, 4>{{10, 78, 0, 1}}));
    // The host frame has to arrive no later than the whole-state request.
    QVERIFY(host.at <= outer(*_peerA, 0x0800).front().at);
    // The whole state and its end report close the bar: no notice.
    QVERIFY(waitUntil([&] { return !_misc->progress()->timer()->isActive(); }, kDeadlineMs));
    // A count of 100 means the run reached its end; the 100 ms wait gives any notice time to
    // appear before none is expected.
    QCOMPARE(_misc->progress()->count(), 100);
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    QTest::qWait(100);
    QVERIFY(boxes::visible().isEmpty());
}

void TestE2EMisc::uploadSendsFourLongFrames()
{
    // The record is written directly rather than through the page: 2, 1 and 1 differ from A's
    // state after the MISC test (0, 5, 0), so A's final state shows the upload delivered them.
    MachineData* record = _hub->GetCurrentMachineData();
    record->DW_TakeMode = 2;
    record->DW_DurationTime = 1;
    record->B_Genlock = 1;
    pages().showTab(MainWindow::kTabMisc);
    boxes::answerNext(this, QMessageBox::Ok);
    click(miscButton("pushButton_17"));
    QVERIFY(waitUntil([&] { return outer(*_peerA, 0x0402).size() == 4; }, kDeadlineMs));
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));

    // Global settings, the crops of the two inputs with a signal, the five
    // output timings, the two layer banks: one acknowledged long frame each.
    const auto longs = outer(*_peerA, 0x0402);
    // How many inner frames each long frame packs, in sending order: globals, input crops, output
    // timings, layer banks.
    const int counts[] = {8, 2, 5, 18};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(longs[std::size_t(i)].isLong);
        QCOMPARE(int(longs[std::size_t(i)].bytes.size()), 1359);
        QCOMPARE(int(longs[std::size_t(i)].bytes[sim::kLongCountOffset]), counts[i]);
        QVERIFY(longs[std::size_t(i)].acked);
    }
    std::vector<sim::ReceivedFrame> inner;
    for (const sim::ReceivedFrame& f : _peerA->frames())
        if (f.inner)
            inner.push_back(f);
    // The inner frames appear in the same order as their long frames, so index 8 is the first crop
    // (inputs 2 and 5, in p(31)), index 10 the first output timing and index 15 (10 + 5) the first
    // layer frame.
    QCOMPARE(int(inner.size()), 8 + 2 + 5 + 18);
    QCOMPARE(inner[0].cmd, uint16_t(0x080F));
    QCOMPARE(inner[8].cmd, uint16_t(0x0805));
    QCOMPARE(inner[8].p(31), uint8_t(2));
    QCOMPARE(inner[9].p(31), uint8_t(5));
    QCOMPARE(inner[10].cmd, uint16_t(0x080A));
    QCOMPARE(inner[15].cmd, uint16_t(0x080B));
    QCOMPARE(inner.back().cmd, uint16_t(0x080D));
    // The processor took the uploaded settings quietly.
    const sim::SimState s = _peerA->stateCopy();
    QCOMPARE(int(s.global.takeMode), 2);
    QCOMPARE(int(s.global.durationTime), 1);
    QCOMPARE(int(s.global.genlock), 1);
    // An upload triggers no whole-state read, and B receives nothing.
    QCOMPARE(count(*_peerA, 0x0800), std::size_t(0));
    QCOMPARE(count(*_peerB, 0x0402), std::size_t(0));
    QVERIFY(!_misc->progress()->timer()->isActive());
}

void TestE2EMisc::factoryResetClosedByTheDevice()
{
    pages().showTab(MainWindow::kTabMisc);
    const int before = _peerA->stateCopy().factoryResets;
    QString question;
    // The question text is captured so the right box is known to have been answered.
    boxes::answerNext(this, QMessageBox::Ok, &question);
    click(miscButton("pushButton_4"));
    QVERIFY(question.contains(QStringLiteral("Factory Reset?")));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0806) == 1; }, kDeadlineMs));
    QCOMPARE(outer(*_peerA, 0x0806).front().p(0), uint8_t(0));
    // Its status report ends the bar before the 8 s: no notice.
    QVERIFY(waitUntil([&] { return !_misc->progress()->timer()->isActive(); }, kDeadlineMs));
    // The device's status report ended the progress (count 100) well before its own timeout.
    QCOMPARE(_misc->progress()->count(), 100);
    QCOMPARE(_peerA->stateCopy().factoryResets, before + 1);
    QTest::qWait(100);
    QVERIFY(boxes::visible().isEmpty());
}

void TestE2EMisc::languageRetranslatesEveryPage()
{
    pages().showTab(MainWindow::kTabMisc);
    click(miscButton("pushButton_12")); // 简体中文
    // The main tab bar changes synchronously; the pages follow through queued events, hence the
    // wait that follows.
    QCOMPARE(pages().tabs()->tabText(MainWindow::kTabMisc), QStringLiteral("其他"));
    // The pages hear of it through the event queue.
    QVERIFY(waitUntil([&] { return miscButton("pushButton")->text() != QLatin1String("Status Info"); }, kDeadlineMs));
    QCOMPARE(pages().tabs()->tabText(MainWindow::kTabLogo), QStringLiteral("台标"));
    QCOMPARE(miscButton("pushButton")->text(), QStringLiteral("状态信息"));
    QCOMPARE(miscButton("pushButton_14")->text(), QStringLiteral("打开工程"));
    QCOMPARE(_misc->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("切换模式"));
    QCOMPARE(_logo->findChild<QGroupBox*>("groupBox")->title(), QStringLiteral("保存台标"));
    QCOMPARE(logoTabs()->tabText(0), QStringLiteral("台标 1  无效"));
    QCOMPARE(_logo->editor(0)->findChild<QLabel*>("label_2")->text(), QStringLiteral("水平位置"));
    // Pages built before these ones follow too.
    QCOMPARE(_window->findChild<DestinationDlg*>()->findChild<QPushButton*>("pushButton")->text(),
             QStringLiteral("搜索目标设备"));
    // The title bar shows the current tab's name, so it must change with the language too.
    QCOMPARE(_window->findChild<TitleBar*>()->findChild<QLabel*>("titleLabel1")->text(), QStringLiteral("其他"));
    screenshot(QStringLiteral("misc_zh"));
    click(miscButton("pushButton"));
    screenshot(QStringLiteral("status_zh"));
    click(_misc->statusPanel()->findChild<TitleBar*>()->findChild<QPushButton*>());
    pages().showTab(MainWindow::kTabLogo);
    screenshot(QStringLiteral("logo_zh"));

    pages().showTab(MainWindow::kTabMisc);
    // Switching back to English leaves the following tests with English texts.
    click(miscButton("pushButton_11")); // English
    QCOMPARE(pages().tabs()->tabText(MainWindow::kTabMisc), QStringLiteral("MISC."));
    QVERIFY(waitUntil([&] { return miscButton("pushButton")->text() == QLatin1String("Status Info"); }, kDeadlineMs));
    QCOMPARE(miscButton("pushButton")->text(), QStringLiteral("Status Info"));
    QCOMPARE(miscButton("pushButton_14")->text(), QStringLiteral("Open Project"));
    QCOMPARE(logoTabs()->tabText(0), QStringLiteral("LOGO 1  Invalid"));
    // Choosing a language sends nothing.
    QCOMPARE(_peerA->frames().size(), std::size_t(0));
}

void TestE2EMisc::anotherDeviceClearsTheStatusLines()
{
    // Relies on the status lines that earlier tests left filled for A.
    QVERIFY(!statusLine("label")->text().isEmpty());
    select(1);
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHostB));
    QVERIFY(waitUntil([&] { return count(*_peerB, 0x0800) == 1; }, kDeadlineMs));
    // Cleared at the selection, then filled by the new device's reports.
    QVERIFY(waitUntil([&] { return statusLine("label")->text() == QLatin1String("Main Board: B0B00   MAIN B"); },
                      5000));
    QCOMPARE(statusLine("label_2")->text(), QStringLiteral("UI Board: B0100   UI V1.00"));

    // A is selected again and read anew, so the timeout test below runs against A.
    select(0);
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHostA));
    QVERIFY(waitUntil([&] { return statusLine("label")->text().startsWith(QLatin1String("Main Board: B0120")); },
                      5000));
}

void TestE2EMisc::silentDeviceTimeOuts()
{
    pages().showTab(MainWindow::kTabMisc);

    // A processor that takes the factory reset but never confirms it: after
    // the 100th tick the bar closes with the completion notice.
    _peerA->editState([](sim::SimState& s) { s.confirmFactoryReset = false; });
    boxes::answerNext(this, QMessageBox::Ok);
    click(miscButton("pushButton_4"));
    QVERIFY(waitUntil([&] { return count(*_peerA, 0x0806) == 1; }, kDeadlineMs));
    // Sped up only after the reset frame went out, so the request itself is not rushed.
    hurry(_misc->progress());
    const QString resetNotice = QStringLiteral("Factory Reset Completed, Please Restart The Machine");
    QVERIFY(waitUntil([&] { return boxes::showing(resetNotice); }, kDeadlineMs));
    QVERIFY(!_misc->progress()->timer()->isActive());
    boxes::closeAll();

    // A processor that is gone: the inquiry runs out with its notice.
    QVERIFY(waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs));
    // A stops for good: nothing answers the inquiry, and no later test can use A.
    _peerA->stop();
    boxes::answerNext(this, QMessageBox::Ok);
    click(miscButton("pushButton_16"));
    hurry(_misc->progress());
    QVERIFY(waitUntil([&] { return boxes::showing(QStringLiteral("Inquire Machine Data Timeout.")); }, kDeadlineMs));
    QVERIFY(!_misc->progress()->timer()->isActive());
    // The selection stays.
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHostA));
}

int main(int argc, char** argv)
{
    // Both hosts are passed so both processors' addresses exist in the private network.
    return e2e::runTest<TestE2EMisc>(argc, argv, {kHostA, kHostB});
}

#include "tst_gl_e2e_misc.moc"
