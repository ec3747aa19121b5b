// The whole program end to end, under X: the real window beside a simulated
// processor in a private device network that this test makes for itself (see
// E2eNetwork.h). It starts with a settings file naming a project (whose values
// every page shows, while nothing goes to the processor), the first search
// selects the processor and its whole state (a show in progress, as the demo
// shows it) appears on every page, the tabs show and hide the side input list,
// another project chosen on MISC fills every page without reaching the
// processor, one control per page changes the processor, and leaving with Ok
// writes the project (Cancel writes nothing). The demo's project is checked
// against the demo processor's state. A picture of each of the nine tabs is kept
// as an artefact (program_<n>_<tab>.png).
//
// Leaving is also tried twenty times in a row beside a processor that reports
// fast: each time the program runs as a process of its own (this program,
// started again), every question it asks is answered Ok at once, and a process
// that does not end within its time limit is killed and fails the test, so the
// test itself cannot hang. Without root or iproute2 the test is skipped.

#define QTEST_QPA_MOUSE_HANDLING

#include "AnswerWatch.h"
#include "BoxAnswer.h"
#include "CustomMsgBox.h"
#include "E2eWindow.h"
#include "GlobalFunc.h"
#include "KovResources.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "PageHub.h"
#include "ProgramPages.h"
#include "ProjectFile.h"
#include "SettingsFile.h"
#include "SimDemo.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "WindowPlacement.h"
#include "WindowShot.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <set>
#include <thread>

namespace {

const int kHost = 2;     // the processor of the show
const int kFastHost = 3; // the processor beside which the program is left twenty times

// Set in a leaving run: its number.
const char* const kCycleEnv = "KOV_CLOSE_CYCLE";
constexpr int kCycles = 20;
constexpr int kCycleTimeLimitMs = 30000;

const char* const kTabNames[MainWindow::kTabCount] = {"picture", "output", "input", "layers", "aux",
                                                      "saveload", "logo", "destination", "misc"};
const char* const kTakeTimes[] = {"0 S", "0.35 S", "0.5 S", "1 S", "2 S", "3 S"};

// The project the program starts with: values the processor does not have.
MachineData projectRecord()
{
    MachineData d;
    ApplyMachineDefaults(&d);
    d.B_BrightLevel = 9;
    d.B_GammaValue = 18;
    d.DW_DurationTime = 4;
    d.B_SavePresetFrom = 0;
    d.InputPortCfg[0].InputRename = QStringLiteral("Stage left");
    d.InputPortCfg[1].InputRename = QStringLiteral("Lectern");
    d.InputPortCfg[0].B_InputPortExist = 1;
    d.B_InputColorRange[0] = 1;
    d.ResoCfg[0].DW_ResoId = 3;
    d.ResoCfg[0].W_Hact = 1920;
    d.ResoCfg[0].W_Vact = 1200;
    MosaicLayerData& layer = d.LayerCfg[1].MosaicLayer[0];
    layer.B_LayerOnOff = 1;
    layer.W_LayerHs = 100;
    layer.W_LayerVs = 80;
    layer.W_LayerHact = 960;
    layer.W_LayerVact = 540;
    layer.B_Brightness = 61;
    d.DW_AuxInputEnum[0] = 8;
    d.Logo[1] = LogoData{1, 320, 90, 40, 30}; // saved, width, height, x, y
    return d;
}

// The names the demo's project gives the inputs that carry a signal.
const char* const kDemoNames[kInputSlotCount] = {"Stage cam", "Lectern", "Slides", nullptr, "Drone 4K", "Playback",
                                                 nullptr, nullptr, "Audience", "Backstage", nullptr, nullptr};

QString demoProjectPath()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../scripts/demo.KPro"));
}

bool writeSettings(const QString& docs, const QString& project)
{
    QFile f(docs + "/Config417.xml");
    return f.open(QIODevice::WriteOnly) && f.write("<PROJECTPATH>" + project.toUtf8() + "</PROJECTPATH>\n") > 0;
}

// One leaving run: the program as main() runs it, left after a while with
// every question answered Ok. Prints one line on how it went.
int leaveOnce(int argc, char** argv)
{
    QApplication app(argc, argv);
    KovInitResources();
    const int cycle = qEnvironmentVariableIntValue(kCycleEnv);

    MainWindow window;
    PlaceOnPrimaryScreen(&window);
    window.show();

    // Any question, the exit question first, gets Ok at once.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CustomMsgBox*>(w);
            if (!box || !box->isVisible() || !box->isModal())
                continue;
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (QAbstractButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
                ok->click();
        }
    });
    answer.start();

    // Even runs leave during the start and the search, odd ones once the
    // processor's state is in and its reports stream.
    const bool afterOnLine = cycle % 2 == 1;
    const int delayMs = afterOnLine ? 40 * cycle : 150 * cycle;
    QElapsedTimer clock;
    clock.start();
    qint64 readyAt = afterOnLine ? -1 : 0;
    bool closed = false;
    bool onLineAtClose = false;
    QTimer leave;
    leave.setInterval(10);
    QObject::connect(&leave, &QTimer::timeout, [&] {
        MiddleHandler* hub = MiddleHandler::getInstance();
        if (!hub->MachineList().isEmpty())
            hub->FinishInquiryWindow(); // no need to wait out the search's 3 s
        if (readyAt < 0 && (bMOnLine || clock.elapsed() > 8000))
            readyAt = clock.elapsed();
        if (readyAt < 0 || closed || clock.elapsed() < readyAt + delayMs)
            return;
        onLineAtClose = bMOnLine;
        closed = window.close();
    });
    leave.start();

    const int rc = app.exec();
    std::printf("leaving run %d: closed %s after %lld ms, %s\n", cycle, closed ? "with Ok" : "NOT",
                static_cast<long long>(clock.elapsed()), onLineAtClose ? "on line" : "not yet on line");
    std::fflush(stdout);
    return rc == 0 && closed ? 0 : 3;
}

} // namespace

class TestE2EProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs first: no window of this process may hold the program's ports.
    void leavingTwentyTimesBesideAFastProcessor();
    void startShowsTheProjectAndSendsNothing();
    void processorStateOnEveryPage();
    void tabsShowAndHideTheSideList();
    void anotherProjectFromMiscFillsEveryPage();
    void oneControlPerPageReachesTheProcessor();
    void cancelWritesNothingOkSavesTheProject();
    void demoProjectIsTheDemoShow();

private:
    program::Pages pages() const { return program::Pages(_window); }
    MachineData& record() const { return *_hub->GetCurrentMachineData(); }
    void clickCell(PicVideoCell* cell);
    // A click on the processor's cell on DESTINATION: its state is read again.
    void readProcessorAgain();
    void screenshot(const QString& name);
    std::size_t count(uint16_t cmd) const { return _peer->framesWithCmd(cmd).size(); }
    // The last acknowledged frame of a code, after every frame went out and the
    // processor's answer to it came back.
    bool waitFor(uint16_t cmd, std::size_t n, sim::ReceivedFrame* got);

    QTemporaryDir _dir;
    QString _docs;
    QString _project;
    std::unique_ptr<sim::SimProcessor> _peer;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
    std::unique_ptr<AnswerWatch> _answers;
};

void TestE2EProgram::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: run under Xvfb (xvfb-run ctest ...)");
    QVERIFY(_dir.isValid());
    KovInitResources();

    // The settings file of this run's HOME names the show's project.
    _docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(_docs.startsWith(QDir::homePath()));
    QVERIFY(QDir().mkpath(_docs));
    _project = _docs + "/show.KPro";
    QVERIFY(ProjectFile::Save(projectRecord(), _project).ok);
    QVERIFY(writeSettings(_docs, _project));
    QCOMPARE(GetCurProjectFile(), _project);
}

void TestE2EProgram::cleanupTestCase()
{
    boxes::closeAll();
    delete _window;
    _window = nullptr;
    if (_peer)
        _peer->stop();
}

void TestE2EProgram::clickCell(PicVideoCell* cell)
{
    QVERIFY(cell && cell->isVisible());
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
}

bool TestE2EProgram::waitFor(uint16_t cmd, std::size_t n, sim::ReceivedFrame* got)
{
    if (!waitUntil([&] { return count(cmd) >= n; }, kDeadlineMs))
        return false;
    if (!waitUntil([] { return e2e::hubIdle(true); }, kDeadlineMs))
        return false;
    const sim::ReceivedFrame f = _peer->framesWithCmd(cmd).back();
    // The processor's report follows its acknowledgement.
    if (!_answers->waitAnswered(*_peer, f))
        return false;
    if (got)
        *got = f;
    return count(cmd) == n && f.acked && f.checksumOk;
}

void TestE2EProgram::screenshot(const QString& name)
{
    QTest::qWait(150);
    QVERIFY(shots::save(shots::composed(_window), name));
}

void TestE2EProgram::readProcessorAgain()
{
    const program::Pages p = pages();
    pages().showTab(MainWindow::kTabDestination);
    MachineCell* cell = p.deviceList()->Cells().value(0);
    QVERIFY(cell);
    const std::size_t inquiries = count(sim::kCmdInquireAll);
    boxes::answerNext(this, QMessageBox::Ok);
    QTest::mouseClick(cell, Qt::LeftButton);
    sim::ReceivedFrame f;
    QVERIFY(waitFor(sim::kCmdInquireAll, inquiries + 1, &f));
    const sim::ReceivedFrame host = _peer->framesWithCmd(sim::kCmdSetHostIp).back();
    QCOMPARE((QList<int>{host.p(0), host.p(1), host.p(2), host.p(3)}), (QList<int>{10, 78, 0, 1}));
    QVERIFY(host.at <= f.at);
    QVERIFY(waitUntil([&] { return !p.deviceList()->progressTimer()->isActive(); }, kDeadlineMs));
}

void TestE2EProgram::leavingTwentyTimesBesideAFastProcessor()
{
    QVERIFY2(!_window, "the leaving runs need the program's ports: they run before this process builds a window");

    // A processor of the show that heartbeats every 20 ms, and reports of its
    // state (global settings, a layer, an input) every 5 ms on top.
    sim::PeerOptions options = e2e::peerOptions(kFastHost, 0xF3);
    options.heartbeatMs = 20;
    sim::SimProcessor fast(options);
    fast.state() = sim::demoState();
    QString why;
    QVERIFY2(e2e::startInNamespace(fast, kFastHost, &why), qPrintable(why));
    std::atomic<bool> reporting{true};
    std::atomic<int> reports{0};
    std::thread reporter([&] {
        const sim::SimState s = fast.stateCopy();
        for (int tick = 0; reporting; ++tick) {
            if (fast.hasSender()) {
                fast.sendReport(sim::kRepGlobal, s.globalReport());
                fast.sendReport(sim::kRepLayer, s.layerReport(1, tick % 4));
                fast.sendReport(sim::kRepInputSignal, s.inputSignalReport(tick % 12));
                reports += 3;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    // The runs share a HOME whose settings name a project of their own.
    const QString home = _dir.filePath("leaving");
    const QString docs = home + "/Documents";
    const QString project = docs + "/leaving.KPro";
    QVERIFY(QDir().mkpath(docs));
    QVERIFY(ProjectFile::Save(projectRecord(), project).ok);
    QVERIFY(writeSettings(docs, project));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);

    QStringList failures;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // An old file: leaving with Ok must write it again.
        {
            QFile f(project);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        }
        env.insert(kCycleEnv, QString::number(cycle));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
        const bool ended = run.waitForFinished(kCycleTimeLimitMs);
        if (!ended) {
            run.kill();
            run.waitForFinished(5000);
        }
        const QByteArray output = run.readAll();
        const bool ok = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        const bool saved = QFileInfo(project).lastModified().date().year() > 2001;
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("leaving run") || (!ok && !line.isEmpty() && !line.startsWith("QDEBUG")))
                qInfo("%s", line.constData());
        if (!ended)
            failures << QStringLiteral("run %1 did not end within %2 s").arg(cycle).arg(kCycleTimeLimitMs / 1000);
        else if (!ok)
            failures << QStringLiteral("run %1 ended badly (%2, code %3)")
                            .arg(cycle)
                            .arg(run.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
                            .arg(run.exitCode());
        else if (!saved)
            failures << QStringLiteral("run %1 left without writing its project").arg(cycle);
    }
    reporting = false;
    reporter.join();
    fast.stop();
    qInfo("the processor sent %d reports besides its heartbeats", reports.load());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    QVERIFY(reports > 0);
    // The project those runs left is whole.
    MachineData loaded;
    QVERIFY(ProjectFile::Load(loaded, project).ok);
}

void TestE2EProgram::startShowsTheProjectAndSendsNothing()
{
    _peer = std::make_unique<sim::SimProcessor>(e2e::peerOptions(kHost, 0xA2));
    _peer->state() = sim::demoState();
    QString why;
    QVERIFY2(e2e::startInNamespace(*_peer, kHost, &why), qPrintable(why));

    _window = new MainWindow;
    _hub = MiddleHandler::getInstance();
    _answers = std::make_unique<AnswerWatch>(_hub);
    // Before any reply can arrive: the project is in the record and on the pages.
    const program::Pages p = pages();
    QCOMPARE(p.title(1), QStringLiteral("OUTPUT"));
    QCOMPARE(p.title(2), _project);
    QCOMPARE(p.brightLevel(), QStringLiteral("9"));
    QCOMPARE(p.gamma(), QStringLiteral("1.8"));
    QCOMPARE(p.layerBrightness(0), QStringLiteral("61"));
    QCOMPARE(p.outputFrame(), QRect(0, 0, 1920, 1200));
    QCOMPARE(p.inputRange(), 1);
    QCOMPARE(p.layerCell(0), QRect(100, 80, 960, 540));
    QCOMPARE(p.layerCell(1), QRect());
    QCOMPARE(p.auxCaption(0), QStringLiteral("AUX 1: Input 9:SDI"));
    QCOMPARE(p.logoTitle(1), QStringLiteral("LOGO 2  Valid"));
    QCOMPARE(p.logoRect(1), QRect(40, 30, 320, 90));
    QCOMPARE(p.devices(), QStringList());
    QCOMPARE(p.takeTime(), QStringLiteral("2 S"));

    PlaceOnPrimaryScreen(_window);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(!p.sideList()->isVisible());

    // The first search finds the one processor and selects it.
    QVERIFY(waitUntil([&] { return _hub->MachineList().size() == 1; }, kDeadlineMs));
    _hub->FinishInquiryWindow(); // no need to wait out the search's 3 s
    QVERIFY(waitUntil([&] { return count(sim::kCmdInquireAll) == 1; }, kDeadlineMs));
    QVERIFY(waitUntil([&] { return record().Logo[1].W_Hact == sim::demo::kLogo2[2]; }, kDeadlineMs)); // the last report
    QVERIFY(waitUntil([&] { return bMOnLine; }, kDeadlineMs));
    QCOMPARE(_hub->GetCurrentMachineIp(), e2e::hostAddress(kHost));

    // The processor heard the search and the inquiry of its state, nothing of the project.
    std::set<uint16_t> heard;
    for (const sim::ReceivedFrame& f : _peer->frames())
        heard.insert(f.cmd);
    QCOMPARE(heard, (std::set<uint16_t>{sim::kCmdSearch, sim::kCmdInquireAll}));
    QCOMPARE(count(sim::kCmdInquireAll), std::size_t(1));
    QCOMPARE(_peer->stateCopy().global.brightLevel, sim::demo::kBrightLevel);
}

void TestE2EProgram::processorStateOnEveryPage()
{
    QVERIFY(_window);
    const program::Pages p = pages();
    using namespace sim::demo;

    // PICTURE: the levels and the edited bank's layers.
    QCOMPARE(p.brightLevel(), QString::number(kBrightLevel));
    QCOMPARE(p.gamma(), QStringLiteral("2.2"));
    for (int l = 0; l < 4; ++l)
        QCOMPARE(p.layerBrightness(l), QString::number(kLayerBrightness[l]));
    // OUTPUT: the wide program output, YUV 4:4:4.
    QCOMPARE(p.outputFrame(), QRect(0, 0, kPgmWidth, kPgmHeight));
    QVERIFY(p.outputButton("pushButton_2"));
    // INPUT: the signals, the interlaced one too, under the project's names.
    QCOMPARE(p.inputSignal(0), QStringLiteral("1920 X 1080 60Hz"));
    QCOMPARE(p.inputSignal(1), QStringLiteral("1080 i 50Hz"));
    QCOMPARE(p.inputSignal(3), QStringLiteral("NO SIGNAL"));
    QCOMPARE(p.inputSignal(4), QStringLiteral("3840 X 2160 30Hz"));
    QCOMPARE(p.inputName(0), QStringLiteral("Stage left"));
    QCOMPARE(p.inputName(1), QStringLiteral("Lectern"));
    QCOMPARE(p.inputName(4), QStringLiteral("DP"));
    QCOMPARE(p.inputRange(), 2);
    // LAYERS: four layers on, each in its window.
    for (int l = 0; l < 4; ++l)
        QCOMPARE(p.layerCell(l),
                 QRect(kLayerWindow[l][0], kLayerWindow[l][1], kLayerWindow[l][2], kLayerWindow[l][3]));
    // AUX: the routing.
    QCOMPARE(p.auxCaption(0), QStringLiteral("AUX 1: Input 5:DP"));
    QCOMPARE(p.auxCaption(2), QStringLiteral("AUX 3: Input 9:SDI"));
    // SAVE/LOAD: the stored presets and where a save takes its picture from.
    for (int i = 0; i < kPresetCount; ++i) {
        const bool stored = std::count(std::begin(kStoredPresets), std::end(kStoredPresets), i) > 0;
        QVERIFY2(p.presetStored(i) == stored, qPrintable(QStringLiteral("preset %1").arg(i + 1)));
    }
    QCOMPARE(p.presetContents(2), QStringLiteral("AUX"));
    QVERIFY(p.presetFromPreview());
    // LOGO: two logos captured.
    QCOMPARE(p.logoTitle(0), QStringLiteral("LOGO 1  Valid"));
    QCOMPARE(p.logoTitle(2), QStringLiteral("LOGO 3  Invalid"));
    QCOMPARE(p.logoRect(1), QRect(kLogo2[0], kLogo2[1], kLogo2[2], kLogo2[3]));
    // DESTINATION: the processor, selected.
    QCOMPARE(p.devices(), QStringList{"KOV-417-1 " + e2e::hostAddress(kHost)});
    // MISC.: the take time and the main board's version.
    QCOMPARE(p.takeTime(), QString::fromLatin1(kTakeTimes[kDurationTime]));
    QCOMPARE(p.mainBoard(), QStringLiteral("Main Board: B%1   %2").arg(kMainVersion, 4, 16, QLatin1Char('0')).arg(kMainText));
    // The transition panel: neither frozen nor black.
    QVERIFY(!p.freeze());
    QVERIFY(!p.black());
    // Showing all of it sent nothing.
    QCOMPARE(count(sim::kCmdInquireAll), std::size_t(1));
    QCOMPARE(_peer->frames().size(), _peer->framesWithCmd(sim::kCmdSearch).size() + 1);
}

void TestE2EProgram::tabsShowAndHideTheSideList()
{
    QVERIFY(_window);
    const program::Pages p = pages();
    // Every tab through the tab bar, with its picture; the side input list
    // stands beside LAYERS and AUX only.
    for (int t = 0; t < MainWindow::kTabCount; ++t) {
        pages().showTab(t);
        QCOMPARE(p.title(1), QString::fromLatin1(MainWindow::TabText(t)));
        const bool beside = t == MainWindow::kTabLayers || t == MainWindow::kTabAux;
        QVERIFY2(p.sideList()->isVisible() == beside, MainWindow::TabText(t));
        if (beside)
            QVERIFY(p.sideList()->geometry().left() >= p.tabs()->geometry().right());
        screenshot(QStringLiteral("program_%1_%2.png").arg(t).arg(QLatin1String(kTabNames[t])));
    }
    // Back on LAYERS the page announces its focused cell: the list selects its input.
    pages().showTab(MainWindow::kTabLayers);
    PicVideoCell* focused = p.layers()->GetPaintCellCtrl()->GetFocusCell();
    QVERIFY(focused);
    QCOMPARE(p.sideList()->SelectedInput(), focused->mInputId);
    pages().showTab(MainWindow::kTabOutput);
    QVERIFY(!p.sideList()->isVisible());
    QCOMPARE(count(sim::kCmdInquireAll), std::size_t(1));
    QCOMPARE(_peer->frames().size(), _peer->framesWithCmd(sim::kCmdSearch).size() + 1);
}

void TestE2EProgram::anotherProjectFromMiscFillsEveryPage()
{
    QVERIFY(_window);
    const program::Pages p = pages();
    // The MISC page chose another project (what its open button does with
    // the file chosen: the settings file names it, and the window opens it):
    // the window opens it into the processor's record and every page shows
    // it, while the processor hears nothing of it.
    MachineData other = projectRecord();
    other.B_BrightLevel = 5;
    other.LayerCfg[1].MosaicLayer[0].W_LayerHs = 640;
    other.DW_AuxInputEnum[0] = INPUT_HDMI_3;
    const QString otherProject = _docs + "/other.KPro";
    QVERIFY(ProjectFile::Save(other, otherProject).ok);
    const std::size_t heard = _peer->frames().size();
    p.misc()->OpenAsCurrentProject(otherProject);
    QCOMPARE(GetCurProjectFile(), otherProject);

    QCOMPARE(p.title(2), otherProject);
    QCOMPARE(int(record().B_BrightLevel), 5);
    QCOMPARE(p.brightLevel(), QStringLiteral("5"));
    QCOMPARE(p.outputFrame(), QRect(0, 0, 1920, 1200));
    QCOMPARE(p.inputRange(), 1);
    QCOMPARE(p.inputName(0), QStringLiteral("Stage left"));
    QCOMPARE(p.layerCell(0), QRect(640, 80, 960, 540));
    QCOMPARE(p.auxCaption(0), QStringLiteral("AUX 1: Input 3:HDMI"));
    QCOMPARE(p.logoRect(1), QRect(40, 30, 320, 90));
    QCOMPARE(p.takeTime(), QString::fromLatin1(kTakeTimes[4]));
    QTest::qWait(300);
    QCOMPARE(_peer->frames().size(), heard);
    QCOMPARE(int(_peer->stateCopy().global.brightLevel), int(sim::demo::kBrightLevel));

    // Back to the show's project, and the processor's state read again.
    p.misc()->OpenAsCurrentProject(_project);
    QCOMPARE(p.title(2), _project);
    readProcessorAgain();
    QCOMPARE(p.brightLevel(), QString::number(sim::demo::kBrightLevel));
    QCOMPARE(p.layerCell(0), QRect(0, 0, 1920, 1080));
}

void TestE2EProgram::oneControlPerPageReachesTheProcessor()
{
    QVERIFY(_window);
    const program::Pages p = pages();
    sim::ReceivedFrame f;

    // PICTURE: one step of the brightness level.
    pages().showTab(MainWindow::kTabPicture);
    QTest::keyClick(p.picture()->LevelSlider(KOV_PicSetDlg::kBrightLevel)->findChild<QSlider*>(), Qt::Key_Right);
    QVERIFY(waitFor(sim::kCmdSetBrightGamma, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1)}), (QList<int>{sim::demo::kBrightLevel + 1, sim::demo::kGammaValue}));
    QCOMPARE(int(_peer->stateCopy().global.brightLevel), sim::demo::kBrightLevel + 1);

    // OUTPUT: the program output back to RGB 4:4:4.
    pages().showTab(MainWindow::kTabOutput);
    QTest::mouseClick(p.output()->GetOutputParamSet()->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdSetOutputHdmi, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1), f.p(2)}), (QList<int>{0, 0, 1}));
    QCOMPARE(int(_peer->stateCopy().global.hdmiColorSpace), 0);

    // INPUT: input 9 (SDI) to 0-255, sent with the other inputs' ranges.
    pages().showTab(MainWindow::kTabInput);
    program::Pages::clickTile(p.input()->Tile(8));
    auto* range = p.input()->GetInputSetDlg()->findChild<QWidget*>("groupBox", Qt::FindDirectChildrenOnly);
    QTest::mouseClick(range->findChild<QPushButton*>("pushButton_2"), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdSetInputRgbRange, 1, &f));
    QCOMPARE((QList<int>{f.p(19), f.p(20), f.p(21), f.p(22), f.p(23), f.p(24)}),
             (QList<int>{0x20, 0x00, 0x10, 0x00, 0x20, 0x00}));
    QCOMPARE(p.inputRange(), 2);

    // LAYERS: layer 3 takes input 6 from the side list.
    pages().showTab(MainWindow::kTabLayers);
    clickCell(p.layers()->GetPaintCellCtrl()->GetLayerCell(2));
    QCOMPARE(p.sideList()->SelectedInput(), int(sim::demo::kLayerPort[2]));
    program::Pages::clickTile(p.sideList()->Tile(5));
    QVERIFY(waitFor(sim::kCmdSetLayer, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(2), f.p(3)}), (QList<int>{sim::demo::kEditedBank, 2, 5}));
    QCOMPARE(int(_peer->stateCopy().banks[sim::demo::kEditedBank].layers[2].inputEnum), 5);

    // AUX: AUX 4 takes input 10 from the side list.
    pages().showTab(MainWindow::kTabAux);
    clickCell(p.aux()->GetPaintCellCtrl()->GetLayerCell(3));
    program::Pages::clickTile(p.sideList()->Tile(9));
    QVERIFY(waitFor(sim::kCmdSetAuxSource, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1), f.p(2), f.p(3)}), (QList<int>{4, 0, 8, 9}));
    QCOMPARE(p.auxCaption(3), QStringLiteral("AUX 4: Input 10:SDI"));

    // SAVE/LOAD: preset 2 loaded.
    pages().showTab(MainWindow::kTabSaveLoad);
    QTest::mouseClick(p.presets()->loadButton(1), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdPresetOperation, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1)}), (QList<int>{1, 1}));
    QCOMPARE(_peer->stateCopy().loadedPreset, 1);

    // LOGO: "Load All Logo".
    pages().showTab(MainWindow::kTabLogo);
    QTest::mouseClick(p.logo()->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdLogoOperation, 1, &f));
    QCOMPARE(int(f.p(0)), 2);

    // MISC.: the take mode to Edit.
    pages().showTab(MainWindow::kTabMisc);
    QTest::mouseClick(p.misc()->findChild<QPushButton*>("pushButton_6"), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdSetTakeMode, 1, &f));
    QCOMPARE((QList<int>{f.p(0), f.p(1)}), (QList<int>{2, sim::demo::kDurationTime}));
    QCOMPARE(int(_peer->stateCopy().global.takeMode), 2);

    // The transition panel: Freeze.
    QTest::mouseClick(p.transition()->findChild<QPushButton*>("FreezeBtn"), Qt::LeftButton);
    QVERIFY(waitFor(sim::kCmdSetFreeze, 1, &f));
    QCOMPARE(int(f.p(0)), 1);
    QVERIFY(waitUntil([&] { return _peer->stateCopy().global.freeze == 1; }, kDeadlineMs));

    // DESTINATION: a click on the processor's cell gives it this PC's address
    // and reads its state again.
    readProcessorAgain();
    // Its state shows again, the changes above in it.
    QCOMPARE(p.brightLevel(), QString::number(sim::demo::kBrightLevel + 1));
    QVERIFY(p.freeze());
}

void TestE2EProgram::cancelWritesNothingOkSavesTheProject()
{
    QVERIFY(_window);
    const QByteArray before = readAll(_project);
    QVERIFY(!before.isEmpty());
    const QDateTime modified = QFileInfo(_project).lastModified();
    const QStringList files = QDir(_docs).entryList(QDir::Files);

    // Cancel: the window stays and nothing is written.
    {
        BoxAnswer box(QDialogButtonBox::Cancel);
        QVERIFY(!_window->close());
        QCOMPARE(box.questions().size(), 1);
        QVERIFY(box.questions()[0].contains(QStringLiteral("Exit System?")));
    }
    QVERIFY(_window->isVisible());
    QCOMPARE(readAll(_project), before);
    QCOMPARE(QFileInfo(_project).lastModified(), modified);
    QCOMPARE(QDir(_docs).entryList(QDir::Files), files);

    // Ok: the processor's state, as the pages left it, goes into the project.
    {
        BoxAnswer box(QDialogButtonBox::Ok);
        QVERIFY(_window->close());
        QCOMPARE(box.questions().size(), 1);
    }
    QVERIFY(!_window->isVisible());
    MachineData saved;
    QVERIFY(ProjectFile::Load(saved, _project).ok);
    QCOMPARE(int(saved.B_BrightLevel), sim::demo::kBrightLevel + 1);
    QCOMPARE(int(saved.ResoCfg[0].W_Hact), int(sim::demo::kPgmWidth));
    QCOMPARE(saved.InputPortCfg[0].InputRename, QStringLiteral("Stage left"));
    QCOMPARE(int(saved.LayerCfg[sim::demo::kEditedBank].MosaicLayer[2].DW_LayerInputEnum), 5);
    QCOMPARE(QDir(_docs).entryList(QDir::Files), files);
}

void TestE2EProgram::demoProjectIsTheDemoShow()
{
    // The demo (scripts/demo.sh) starts the program with scripts/demo.KPro:
    // the demo processor's whole state as the program records it, with the
    // names of its inputs. Built here from the processor's own reports.
    const QString ip = QStringLiteral("10.78.0.2");
    MiddleHandler hub(nullptr, nullptr, false);
    pagehub::addDevice(hub, ip);
    hub.SelectMachine(ip);
    for (const sim::Report& r : sim::demoState().wholeStateReports())
        hub.GetCommandParam(CMD_CODE(r.first), r.second.data(), ip);
    MachineData* show = hub.GetCurrentMachineData();
    QCOMPARE(int(show->ResoCfg[0].W_Hact), int(sim::demo::kPgmWidth));
    for (int i = 0; i < kInputSlotCount; ++i) {
        QCOMPARE(show->InputPortCfg[i].B_InputPortExist != 0, kDemoNames[i] != nullptr);
        show->InputPortCfg[i].InputRename = QString::fromUtf8(kDemoNames[i]);
    }
    const QString built = testArtifactDir() + QStringLiteral("/demo.KPro");
    QVERIFY(ProjectFile::Save(*show, built).ok);
    QVERIFY2(readAll(built) == readAll(demoProjectPath()),
             qPrintable("scripts/demo.KPro is not the demo processor's show: copy " + built + " there"));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(kCycleEnv))
        return leaveOnce(argc, argv);
    return e2e::runTest<TestE2EProgram>(argc, argv, {kHost, kFastHost});
}

#include "tst_gl_e2e_program.moc"
