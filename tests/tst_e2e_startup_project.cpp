// The program's start: which project it opens (the one the settings file
// names, else "PRO.xml" beside the program, else none), what the title bar and
// the pages then show, and that nothing goes to a device for it.
//
// The hub and its records live as long as the process, so every start is a
// process of its own: this program starts itself again, once per case, from a
// folder of its own (a hard link of this program, so that the folder is its
// program folder and may hold a "PRO.xml") and with a HOME of its own. The
// window searches, so all of it runs inside a private network without any
// processor (see E2eNetwork.h); without root or iproute2 the test is skipped.

#include "E2eNetwork.h"
#include "KovResources.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MsgBoxDriver.h"
#include "ProgramPages.h"
#include "ProjectFile.h"
#include "RecordFields.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set in a start run by the test: the case's name, the project whose values
// the record must hold (empty: the default record) and the expected title 2.
const char* const kCaseEnv = "KOV_STARTUP_CASE";
const char* const kExpectProjectEnv = "KOV_EXPECT_PROJECT";
const char* const kExpectTitleEnv = "KOV_EXPECT_TITLE2";
const char* const kExpectNoticeEnv = "KOV_EXPECT_NOTICE"; // the notice the start shows ("": none)

constexpr int kStartTimeLimitMs = 60000;

// Two projects a show could have, told apart by every value the pages show.
MachineData showRecord(int variant)
{
    MachineData d;
    ApplyMachineDefaults(&d);
    const bool a = variant == 0;
    d.B_BrightLevel = a ? 9 : 5;
    d.B_GammaValue = a ? 18 : 24;
    d.DW_DurationTime = a ? 4 : 2;
    d.InputPortCfg[0].InputRename = a ? QStringLiteral("Stage left") : QStringLiteral("Lectern");
    d.InputPortCfg[0].B_InputPortExist = 1; // so that its colour range is saved
    d.B_InputColorRange[0] = a ? 2 : 1;
    d.ResoCfg[0].DW_ResoId = a ? 3 : 0;
    d.ResoCfg[0].W_Hact = 1920;
    d.ResoCfg[0].W_Vact = a ? 1200 : 1080;
    MosaicLayerData& layer = d.LayerCfg[1].MosaicLayer[0];
    layer.B_LayerOnOff = 1;
    layer.W_LayerHs = a ? 100 : 200;
    layer.W_LayerVs = 80;
    layer.W_LayerHact = 960;
    layer.W_LayerVact = 540;
    layer.B_Brightness = a ? 61 : 39;
    d.Logo[1] = LogoData{1, a ? quint16(320) : quint16(480), 90, 40, 30}; // saved, width, height, x, y
    d.DW_AuxInputEnum[0] = a ? INPUT_SDI_1 : INPUT_DP_1;
    return d;
}

} // namespace

// One start of the program, in the process the test started.
class TestOneStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordAndTitles();
    void pagesShowTheRecord();
    void nothingSent();

private:
    MachineData expected() const;

    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

MachineData TestOneStart::expected() const
{
    MachineData d;
    ApplyMachineDefaults(&d);
    const QString project = qEnvironmentVariable(kExpectProjectEnv);
    if (!project.isEmpty())
        ProjectFile::Load(d, project);
    return d;
}

void TestOneStart::initTestCase()
{
    QVERIFY(e2e::isInnerRun());
    QVERIFY(e2e::onlyPrivateAddress()); // before the window exists
    KovInitResources();
    _window = new MainWindow;
    _hub = MiddleHandler::getInstance();
}

void TestOneStart::cleanupTestCase()
{
    // Deleted, not closed: leaving through the exit question is not this test's.
    delete _window;
}

void TestOneStart::recordAndTitles()
{
    program::Pages pages(_window);
    const QVector<fields::Field> want = fields::fieldsOf(expected());
    const QVector<fields::Field> got = fields::fieldsOf(*_hub->GetCurrentMachineData());
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(got[i].value == want[i].value,
                 qPrintable(got[i].name + ": " + got[i].value + ", expected " + want[i].value));

    QCOMPARE(pages.title(0), QStringLiteral("KOV-417"));
    QCOMPARE(pages.title(1), QStringLiteral("OUTPUT"));
    QCOMPARE(pages.title(2), qEnvironmentVariable(kExpectTitleEnv));
    QCOMPARE(pages.tabs()->currentIndex(), int(MainWindow::kTabOutput));
    const QStringList notices = boxes::visibleTexts();
    const QString notice = qEnvironmentVariable(kExpectNoticeEnv);
    if (notice.isEmpty()) {
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
    } else {
        QCOMPARE(notices.size(), 1);
        // The box may break a path after its separators (zero-width spaces).
        QVERIFY2(QString(notices[0]).remove(QChar(0x200B)).contains(notice), qPrintable(notices[0]));
    }

    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    QVERIFY(pages.output()->isVisible());
    QVERIFY(!pages.sideList()->isVisible());
}

void TestOneStart::pagesShowTheRecord()
{
    program::Pages pages(_window);
    const MachineData d = expected();
    const MosaicLayerData& layer = d.LayerCfg[1].MosaicLayer[0];

    QCOMPARE(pages.brightLevel(), QString::number(d.B_BrightLevel));
    QCOMPARE(pages.layerBrightness(0), QString::number(layer.B_Brightness));
    QCOMPARE(pages.outputFrame().size(),
             d.ResoCfg[0].W_Hact ? QSize(d.ResoCfg[0].W_Hact, d.ResoCfg[0].W_Vact) : QSize(1920, 1080));
    QCOMPARE(pages.inputRange(), int(d.B_InputColorRange[0]));
    // A name shows once the device reports a signal on its input; until then
    // the tile shows its connector.
    QCOMPARE(pages.inputName(0), QStringLiteral("HDMI"));
    QCOMPARE(pages.layerCell(0), layer.B_LayerOnOff ? QRect(layer.W_LayerHs, layer.W_LayerVs, layer.W_LayerHact,
                                                            layer.W_LayerVact)
                                                    : QRect());
    const QString auxSources[] = {QStringLiteral("AUX 1: Input 1:HDMI"), QStringLiteral("AUX 1: Input 5:DP"),
                                  QStringLiteral("AUX 1: Input 9:SDI")};
    QCOMPARE(pages.auxCaption(0), auxSources[d.DW_AuxInputEnum[0] / 4]);
    QCOMPARE(pages.logoTitle(1), QStringLiteral("LOGO 2  ") + (d.Logo[1].B_LogoSaved ? "Valid" : "Invalid"));
    QCOMPARE(pages.logoRect(1).size(), QSize(d.Logo[1].W_Hact, d.Logo[1].W_Vact));
    const char* const takeTimes[] = {"0 S", "0.35 S", "0.5 S", "1 S", "2 S", "3 S"};
    QCOMPARE(pages.takeTime(), QString::fromLatin1(takeTimes[d.DW_DurationTime]));
    for (int i = 0; i < kPresetCount; ++i)
        QVERIFY(!pages.presetStored(i));
    QCOMPARE(pages.devices(), QStringList());
    QVERIFY(!pages.freeze());
    QVERIFY(!pages.black());
}

void TestOneStart::nothingSent()
{
    // Loading and showing the project queued no frame for a device: only the
    // search (a broadcast that is not queued) went out.
    QTest::qWait(200);
    const MiddleHandler::SendState s = _hub->sendState();
    QCOMPARE(s.shortBusy, 0);
    QCOMPARE(s.longBusy, 0);
    QVERIFY(!s.frameOut);
}

// The test: each case prepares a program folder and a HOME and starts the
// program's start above in them.
class TestStartupProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void start_data();
    void start();

private:
    QTemporaryDir _dir;
};

void TestStartupProject::initTestCase()
{
    if (!e2e::skipReason().isEmpty())
        QSKIP(qPrintable("no private network for the end-to-end run: " + e2e::skipReason()));
    QVERIFY(e2e::isInnerRun());
    QVERIFY(_dir.isValid());
    // The program folder of the real build must not hold a default project,
    // or every window test would open it.
    QVERIFY2(!QFile::exists(DefaultProjectFile()), qPrintable(DefaultProjectFile() + " should not exist"));
}

void TestStartupProject::start_data()
{
    // 0 no settings file, 1 naming project A, 2 naming a missing file, 3 a
    // FIFO in the settings file's place, 4 naming a FIFO, 5 naming project A
    // and damaged after it (a raw "&")
    QTest::addColumn<int>("settings");
    QTest::addColumn<bool>("defaultProject"); // "PRO.xml" (project B) beside the program
    QTest::addColumn<QString>("opened");  // "A", "B" or "" (none)
    QTest::addColumn<bool>("titled");     // title 2 shows project A's path
    QTest::addColumn<QString>("notice");  // what the start's notice says ("": no notice)

    const QString notFound = QStringLiteral("gone.KPro\" was not found.");
    QTest::newRow("first start: neither settings nor PRO.xml") << 0 << false << "" << false << "";
    QTest::newRow("the project the settings name") << 1 << false << "A" << true << "";
    QTest::newRow("the settings' project before PRO.xml") << 1 << true << "A" << true << "";
    QTest::newRow("PRO.xml when the named project is missing")
        << 2 << true << "B" << false << notFound + " \"PRO.xml\" was loaded instead.";
    QTest::newRow("PRO.xml without settings") << 0 << true << "B" << false << "";
    QTest::newRow("named project missing, no PRO.xml") << 2 << false << "" << false
                                                       << notFound + " Nothing was loaded.";
    // Neither FIFO is waited on: the start goes on at once.
    QTest::newRow("PRO.xml when the settings file is a FIFO, said so")
        << 3 << true << "B" << false << "Config417.xml\" cannot be read: it is a FIFO, not a regular file.";
    // No path is taken out of a damaged file, even one that looks whole.
    QTest::newRow("PRO.xml when the settings file is damaged, said so")
        << 5 << true << "B" << false << "Config417.xml\" is damaged (line 2): Expected '#' or '[a-zA-Z]', but got ' '.";
    QTest::newRow("the named project is a FIFO: nothing loaded")
        << 4 << true << "" << false << "fifo.KPro\" is not a regular file (a FIFO). Nothing was loaded.";
}

void TestStartupProject::start()
{
    QFETCH(int, settings);
    QFETCH(bool, defaultProject);
    QFETCH(QString, opened);
    QFETCH(bool, titled);
    QFETCH(QString, notice);

    const QString base = _dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(':'));
    const QString bin = base + "/bin";
    const QString home = base + "/home";
    const QString docs = home + "/Documents";
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(docs));

    // This program in a folder of its own, with the translations beside it.
    const QString self = QCoreApplication::applicationFilePath();
    const QString exe = bin + "/" + QFileInfo(self).fileName();
    if (::link(QFile::encodeName(self).constData(), QFile::encodeName(exe).constData()) != 0)
        QVERIFY2(QFile::copy(self, exe), "cannot place a copy of this program");
    QFile::link(QCoreApplication::applicationDirPath() + "/Language", bin + "/Language");

    const QString projectA = docs + "/show A.KPro";
    const QString projectB = bin + "/PRO.xml";
    QVERIFY(ProjectFile::Save(showRecord(0), projectA).ok);
    if (defaultProject)
        QVERIFY(ProjectFile::Save(showRecord(1), projectB).ok);
    const QString fifo = docs + "/fifo.KPro";
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    if (settings == 3) {
        QVERIFY(::mkfifo(QFile::encodeName(docs + "/Config417.xml").constData(), 0600) == 0);
    } else if (settings != 0) {
        QFile f(docs + "/Config417.xml");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString named = settings == 1 || settings == 5 ? projectA : settings == 4 ? fifo : docs + "/gone.KPro";
        if (settings == 5)
            f.write("<SETTINGS><PROJECTPATH>" + named.toUtf8() + "</PROJECTPATH>\n"
                    "<PROJECTPATH>/shows/Show & Co/p.KPro</PROJECTPATH></SETTINGS>\n");
        else
            f.write("<PROJECTPATH>" + named.toUtf8() + "</PROJECTPATH>\n");
    }
    const QByteArray projectBefore = [&] {
        QFile f(projectA);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert(kCaseEnv, QString::fromLatin1(QTest::currentDataTag()));
    env.insert(kExpectProjectEnv, opened == "A" ? projectA : opened == "B" ? projectB : QString());
    env.insert(kExpectTitleEnv, titled ? projectA : QString());
    env.insert(kExpectNoticeEnv, notice);
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(exe, QStringList());
    QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
    const bool ended = run.waitForFinished(kStartTimeLimitMs);
    if (!ended)
        run.kill();
    run.waitForFinished(5000);
    const bool passed = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    if (!passed) {
        // The start's own report, line by line (a failure message is cut short).
        for (const QByteArray& line : run.readAll().split('\n'))
            if (!line.startsWith("QDEBUG"))
                qInfo("start| %s", line.constData());
    }
    QVERIFY2(ended, "the start did not end in time");
    QVERIFY2(passed, "the start failed (its report is above)");

    // Opening a project does not write it, nor what is no project.
    QFile f(projectA);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), projectBefore);
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(kCaseEnv)) {
        QApplication app(argc, argv);
        TestOneStart start;
        return QTest::qExec(&start, argc, argv);
    }
    return e2e::runTest<TestStartupProject>(argc, argv, {});
}

#include "tst_e2e_startup_project.moc"
