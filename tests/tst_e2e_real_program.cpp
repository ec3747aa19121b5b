// The real program binary, run as the operator runs it (ProgramRun.h): it
// opens the project its settings file names, and leaving through the exit
// question saves that project; staying keeps it running. Also what the tests
// of leaving and saving rely on: a step the agent cannot take is reported, a
// window that does not show is told apart (its display refused the program,
// slow, or not coming at all), the program's syncs and renames go through the
// fault shim (FaultIo.h), a failed sync there reaches the operator as a
// question, the test's own signal dispositions never reach the program, in
// this process a sync of a new file fails where the save code syncs it, and
// the programs the test starts, which inherit the shim, work with it.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "E2eNetwork.h"
#include "FaultIo.h"
#include "FileVersion.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "SafeSave.h"
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kExitWithoutSaving = QStringLiteral("Exit without saving?");

} // namespace

class TestRealProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void leavingSavesTheProject();
    void stayingKeepsItRunning();
    void noticeAtStartIsReported();
    void stepsNotTakenAreErrors();
    void aWindowNotShownIsToldApart_data();
    void aWindowNotShownIsToldApart();
    void savingGoesThroughTheShim();
    void failedSyncAsksBeforeLeaving();
    void savingWhereTheModeCannotBeSet_data();
    void savingWhereTheModeCannotBeSet();
    void testSignalsDoNotReachTheProgram();
    void syncFailsWhereTheSaveSyncs();
    void patternNamesFilesOrTheFolder();
    void programsStartedFromTheTestWorkWithTheShim();

private:
    // A new empty folder.
    QString folder();
    // A HOME whose settings file names a saved project; the project's path.
    QString prepare(ProgramRun& run);

    QTemporaryDir _dir;
    int _folders = 0;
};

void TestRealProgram::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
}

QString TestRealProgram::folder()
{
    const QString path = _dir.filePath(QString::number(++_folders));
    return QDir().mkpath(path) ? path : QString();
}

QString TestRealProgram::prepare(ProgramRun& run)
{
    const QString base = folder();
    const QString home = base + QStringLiteral("/home");
    const QString project = base + QStringLiteral("/shows/show.KPro");
    if (!QDir().mkpath(QFileInfo(project).absolutePath()) || !ProjectFile::Save(ProgramRun::showRecord(), project).ok
        || !ProgramRun::nameProject(home, project))
        return QString();
    run.setHome(home);
    return project;
}

void TestRealProgram::leavingSavesTheProject()
{
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    const FileVersion before = FileVersion::Of(project);
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QVERIFY2(r.shown && r.done, qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 1);
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    QCOMPARE(r.answers, QStringList{QStringLiteral("Ok")});
    QCOMPARE(r.notices, QStringList());
    // A new file took the project's place, and it is the show.
    QVERIFY(FileVersion::Of(project) != before);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, project).ok);
    QCOMPARE(int(saved.B_BrightLevel), 7);
}

void TestRealProgram::stayingKeepsItRunning()
{
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    run.setLeave(QStringLiteral("Cancel;Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 2);
    for (const QString& q : r.questions)
        QVERIFY2(q.endsWith(ProgramRun::kExitQuestion), qPrintable(q));
    QCOMPARE(r.answers, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Ok")}));
    QCOMPARE(r.leaveRounds, 2);
    QCOMPARE(r.stillOpenRounds, 1);
    QVERIFY(r.done);
}

void TestRealProgram::noticeAtStartIsReported()
{
    // The settings file names a folder: the window says so when it opens, and
    // leaving asks whether to leave without saving. The one leave round has
    // no answer for that: the question is answered Cancel, the window stays,
    // and the agent ends the program.
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    QVERIFY(ProgramRun::nameProject(run.home(), QFileInfo(project).absolutePath()));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(3), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.notices.size(), 1);
    QVERIFY2(r.notices[0].contains(QLatin1String("not a regular file")), qPrintable(r.notices[0]));
    QCOMPARE(r.questions.size(), 2);
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    QVERIFY2(r.questions[1].endsWith(QLatin1Char('\n') + kExitWithoutSaving), qPrintable(r.questions[1]));
    QCOMPARE(r.answers, (QStringList{QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    QCOMPARE(r.extraQuestions, 1);
    QVERIFY(r.stillOpen);
    QVERIFY(!r.done);
}

void TestRealProgram::stepsNotTakenAreErrors()
{
    // The agent says what it could not do, and the program still leaves: a
    // step it does not know, a button that is not there, a file dialog that
    // came with no path to give (turned down: nothing is saved), a path no
    // file dialog came for.
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    const QString elsewhere = QFileInfo(project).absolutePath() + QStringLiteral("/elsewhere.KPro");
    run.setSteps({QStringLiteral("press MiscDlg/pushButton_15"), QStringLiteral("click MiscDlg/noSuchButton"),
                  QStringLiteral("click MiscDlg/pushButton_15"), QStringLiteral("file ") + elsewhere});
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QCOMPARE(r.steps.size(), 3);
    QVERIFY2(r.errors.size() == 4, qPrintable(run.describe()));
    QVERIFY2(r.errors[0].contains(QLatin1String("not a step: press MiscDlg/pushButton_15")), qPrintable(r.errors[0]));
    QVERIFY2(r.errors[1].contains(QLatin1String("MiscDlg/noSuchButton")), qPrintable(r.errors[1]));
    QVERIFY2(r.errors[2].contains(QLatin1String("file dialog came with no path")), qPrintable(r.errors[2]));
    QVERIFY2(r.errors[3].contains(elsewhere), qPrintable(r.errors[3]));
    QCOMPARE(r.fileDialogs, QStringList());
    QCOMPARE(r.questions.size(), 1);
    QVERIFY(r.done);
    QVERIFY(!QFileInfo::exists(elsewhere));
}

void TestRealProgram::savingGoesThroughTheShim()
{
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    run.setFaultIo(true);
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    QVERIFY2(run.report().errors.isEmpty(), qPrintable(run.describe()));

    // The new file is synced in the project's folder, then renamed onto the
    // project.
    const QVector<faultio::Call> calls = run.ioLog();
    const QString folder = QFileInfo(project).absolutePath() + QLatin1Char('/');
    int synced = -1;
    int renamed = -1;
    for (int i = 0; i < calls.size(); ++i) {
        const faultio::Call& c = calls[i];
        if (synced < 0 && c.call == QLatin1String("fsync") && c.paths.value(0).startsWith(folder)
            && c.paths.value(0) != project && c.result == 0)
            synced = i;
        if (c.call.startsWith(QLatin1String("rename")) && c.paths.value(1) == project && c.result == 0)
            renamed = i;
    }
    QVERIFY2(synced >= 0 && renamed > synced, qPrintable(faultio::describe(calls)));
}

void TestRealProgram::aWindowNotShownIsToldApart_data()
{
    QTest::addColumn<QString>("display"); // the program's X display; empty: offscreen
    QTest::addColumn<int>("stoppedMs");   // stopped at its start for so long; -1: for good, 0: not stopped
    QTest::addColumn<int>("moreMs");      // ProgramRun::waitShown: the time after its time
    QTest::addColumn<QString>("told");

    // No X server listens there: the program cannot connect.
    QTest::newRow("its display refuses it") << QStringLiteral(":4711") << 0 << 0
                                            << QStringLiteral("never shown: the program ended first, before its "
                                                              "application started");
    QTest::newRow("slow: it shows after its time")
        << QString() << 1000 << kDeadlineMs << QStringLiteral("not shown within 0.5 s (the time it has): slow");
    QTest::newRow("it does not come") << QString() << -1 << 500
                                      << QStringLiteral("not shown within 0.5 s (the time it has) nor 0.5 s later: "
                                                        "it does not come; the program still runs");
}

void TestRealProgram::aWindowNotShownIsToldApart()
{
    QFETCH(QString, display);
    QFETCH(int, stoppedMs);
    QFETCH(int, moreMs);
    QFETCH(QString, told);
    ProgramRun run;
    QVERIFY(!prepare(run).isEmpty());
    if (!display.isEmpty()) {
        run.setEnv(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.setEnv(QStringLiteral("DISPLAY"), display);
    }
    QVERIFY2(run.start(), qPrintable(run.error()));
    // Stopped before its window can show (it takes a while to start).
    const pid_t pid = pid_t(run.pid());
    if (stoppedMs != 0)
        QCOMPARE(::kill(pid, SIGSTOP), 0);
    if (stoppedMs > 0)
        QTimer::singleShot(stoppedMs, [pid] { ::kill(pid, SIGCONT); });
    QVERIFY(!run.waitShown(display.isEmpty() ? 500 : ProgramRun::kShownMs, moreMs));
    QVERIFY2(run.describe().contains(told), qPrintable(run.describe()));
    if (stoppedMs < 0)
        ::kill(pid, SIGCONT);
    run.kill();
}

void TestRealProgram::failedSyncAsksBeforeLeaving()
{
    ProgramRun run;
    const QString project = prepare(run);
    QVERIFY(!project.isEmpty());
    const QByteArray before = readAll(project);
    const FileVersion beforeId = FileVersion::Of(project);
    run.setFaultIo(true);
    run.setEnv(QLatin1String(faultio::kFsyncEnv), QFileInfo(project).absolutePath() + QStringLiteral("/*"));
    run.setLeave(QStringLiteral("Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 2);
    QVERIFY2(r.questions[1].contains(QString::fromLocal8Bit(strerror(EIO))), qPrintable(r.questions[1]));
    QVERIFY2(r.questions[1].endsWith(kExitWithoutSaving), qPrintable(r.questions[1]));
    QVERIFY(r.done);
    QVERIFY(readAll(project) == before);
    QCOMPARE(FileVersion::Of(project), beforeId);
}

void TestRealProgram::savingWhereTheModeCannotBeSet_data()
{
    // The project on a file system that keeps no modes: every mode, owner
    // and access-list change is refused (ENOSYS: a FAT stick through FUSE;
    // ENOTSUP, EPERM: network shares), while the new file already has the
    // project's mode. Leaving, and the MISC page's save over the project,
    // save the session's edit there; a new file that would be more open than
    // the project (one its owner may write but not read) is refused, and
    // leaving asks.
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromMisc"); // saved from the MISC page's save button first
    QTest::addColumn<bool>("saved");
    const QString show = QStringLiteral("show.KPro");
    const QString ascii250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    QTest::newRow("ENOSYS: saved on leaving") << ENOSYS << 0600u << show << false << true;
    QTest::newRow("ENOTSUP: saved on leaving") << ENOTSUP << 0600u << show << false << true;
    QTest::newRow("EPERM: saved on leaving") << EPERM << 0600u << show << false << true;
    QTest::newRow("ENOSYS, 250 bytes: saved on leaving") << ENOSYS << 0600u << ascii250 << false << true;
    QTest::newRow("EPERM: saved from the MISC page, then on leaving") << EPERM << 0600u << show << true << true;
    QTest::newRow("ENOSYS, a write-only project: leaving asks") << ENOSYS << 0200u << show << false << false;
    QTest::newRow("EPERM, a write-only project, 250 bytes: leaving asks")
        << EPERM << 0200u << ascii250 << false << false;
}

void TestRealProgram::savingWhereTheModeCannotBeSet()
{
    QFETCH(int, error);
    QFETCH(uint, mode);
    QFETCH(QString, name);
    QFETCH(bool, fromMisc);
    QFETCH(bool, saved);
    ProgramRun run;
    const QString base = folder();
    const QString home = base + QStringLiteral("/home");
    const QString stick = base + QStringLiteral("/stick");
    const QString project = stick + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(stick));
    MachineData record = ProgramRun::showRecord();
    QVERIFY(record.B_Genlock != 2); // GENLOCK 2 is the session's edit
    QVERIFY(ProjectFile::Save(record, project).ok);
    QVERIFY(ProgramRun::nameProject(home, project));
    QVERIFY(::chmod(QFile::encodeName(project).constData(), mode) == 0);
    const QByteArray before = readAll(project);
    run.setHome(home);
    run.setFaultIo(true);
    run.setEnv(QLatin1String(faultio::kAccessEnv), QFileInfo(stick).canonicalFilePath() + QStringLiteral("/*"));
    run.setEnv(QLatin1String(faultio::kAccessErrnoEnv), QString::number(error));
    QStringList steps{QStringLiteral("click MiscDlg/pushButton_10")};
    if (fromMisc)
        steps << QStringLiteral("file ") + project << QStringLiteral("click MiscDlg/pushButton_15");
    run.setSteps(steps);
    run.setLeave(saved ? QStringLiteral("Ok") : QStringLiteral("Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty() && r.done, qPrintable(run.describe()));
    QCOMPARE(r.notices, QStringList());

    // Every save asked for the mode, and the file system refused it.
    const QVector<faultio::Call> calls = run.ioLog();
    const auto refused = [&](const faultio::Call& c) {
        return c.call == QLatin1String("fchmod") && c.result == error
            && c.paths.value(0).startsWith(QFileInfo(stick).canonicalFilePath() + QLatin1Char('/'));
    };
    QVERIFY2(std::any_of(calls.begin(), calls.end(), refused), qPrintable(faultio::describe(calls)));
    const QString reason = QString::fromLocal8Bit(strerror(error));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(project).constData(), &st) == 0);
    if (saved) {
        QCOMPARE(r.questions.size(), 1);
        QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
        MachineData loaded;
        ApplyMachineDefaults(&loaded);
        QVERIFY(ProjectFile::Load(loaded, project).ok);
        QCOMPARE(int(loaded.B_Genlock), 2);
        QCOMPARE(QString::number(st.st_mode & 07777 & ~mode, 8), QStringLiteral("0"));
        // Said in the log, once for each save.
        const QString output = QString::fromUtf8(run.output());
        QCOMPARE(output.count(QStringLiteral(" could not be set (%1)").arg(reason)), fromMisc ? 2 : 1);
        return;
    }
    // Leaving asked whether to leave without saving, and why; the project
    // is as it was, its mode too.
    QCOMPARE(r.questions.size(), 2);
    QCOMPARE(r.answers, (QStringList{QStringLiteral("Ok"), QStringLiteral("Ok")}));
    const QString question = r.questions[1];
    QVERIFY2(question.endsWith(QLatin1Char('\n') + kExitWithoutSaving)
                 && (question.contains(QStringLiteral("could not be saved: its mode cannot be set (%1), and the new "
                                                      "file would give rights the earlier one did not give")
                                           .arg(reason))
                     || question.contains(QLatin1String("not saved: its mode cannot be set\n"))),
             qPrintable(question));
    QVERIFY(readAll(project) == before);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
    QCOMPARE(QDir(stick).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
}

void TestRealProgram::testSignalsDoNotReachTheProgram()
{
    // The test ignores and blocks a signal; the program must still die of it.
    struct sigaction ignore {}, earlier {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    QCOMPARE(sigaction(SIGUSR1, &ignore, &earlier), 0);
    sigset_t usr1, mask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    QCOMPARE(pthread_sigmask(SIG_BLOCK, &usr1, &mask), 0);

    ProgramRun run;
    run.setWaitForGo(true);
    const bool started = run.start();
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    sigaction(SIGUSR1, &earlier, nullptr);
    QVERIFY2(started, qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));
    QCOMPARE(::kill(pid_t(run.pid()), SIGUSR1), 0);
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(!run.exitedNormally() && run.termSignal() == SIGUSR1, qPrintable(run.describe()));
    QVERIFY2(run.report().errors.isEmpty(), qPrintable(run.describe()));
    QVERIFY(!run.report().done);
}

void TestRealProgram::syncFailsWhereTheSaveSyncs()
{
    FAULTIO_REQUIRE_LOADED();
    const QString dir = folder();
    const QString file = dir + QStringLiteral("/show.KPro");
    QVERIFY(writeAll(file, "earlier"));
    const auto save = [&](const QByteArray& document, QString* why) {
        SafeSave s;
        const bool ok = s.open(file) && s.commit(document);
        *why = s.errorString();
        return ok;
    };

    QString why;
    {
        faultio::FsyncFault fault(dir + QStringLiteral("/*"), -1, ENOSPC);
        QVERIFY(!save("first", &why));
        QVERIFY2(why.contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(why));
        QVERIFY(!save("second", &why));
        QCOMPARE(readAll(file), QByteArray("earlier"));
    }
    {
        faultio::FsyncFault fault(dir + QStringLiteral("/*"), 1);
        QVERIFY(!save("third", &why));
        QVERIFY2(why.contains(QString::fromLocal8Bit(strerror(EIO))), qPrintable(why));
        QCOMPARE(readAll(file), QByteArray("earlier"));
        QVERIFY2(save("fourth", &why), qPrintable(why));
        QCOMPARE(readAll(file), QByteArray("fourth"));
    }
    QVERIFY2(save("fifth", &why), qPrintable(why));
    QCOMPARE(readAll(file), QByteArray("fifth"));
}

void TestRealProgram::patternNamesFilesOrTheFolder()
{
    FAULTIO_REQUIRE_LOADED();
    const QString dir = folder();
    const QString name = dir + QStringLiteral("/a file");
    QVERIFY(writeAll(name, "x"));
    const int fileFd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    const int folderFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fileFd >= 0 && folderFd >= 0);
    const QString log = folder() + QStringLiteral("/io.log");
    qputenv(faultio::kLogEnv, QFile::encodeName(log));
    const auto fails = [](int fd) { return ::fsync(fd) != 0 && errno == EIO; };
    bool filesOnly[2], folderOnly[2];
    {
        faultio::FsyncFault fault(dir + QStringLiteral("/*"));
        filesOnly[0] = fails(fileFd);
        filesOnly[1] = fails(folderFd);
    }
    {
        faultio::FsyncFault fault(dir);
        folderOnly[0] = fails(fileFd);
        folderOnly[1] = fails(folderFd);
    }
    qunsetenv(faultio::kLogEnv);
    ::close(fileFd);
    ::close(folderFd);
    QVERIFY(filesOnly[0] && !filesOnly[1]);
    QVERIFY(!folderOnly[0] && folderOnly[1]);
    // The log names the file as it is, space and all.
    const QVector<faultio::Call> calls = faultio::readLog(log);
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls[0].call, QStringLiteral("fsync"));
    QCOMPARE(calls[0].paths, QStringList{name});
    QCOMPARE(calls[0].result, EIO);
    QCOMPARE(calls[1].result, 0);
}

void TestRealProgram::programsStartedFromTheTestWorkWithTheShim()
{
    // Whatever a test starts inherits the shim: the shell that runs
    // scripts/netns.sh, ip, plain tools. Built for a sanitizer like the tests,
    // it would stop each of them at its start.
    FAULTIO_REQUIRE_LOADED();
    QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String(faultio::kLibraryName)),
             qPrintable(qEnvironmentVariable("LD_PRELOAD")));
    const QString dir = folder();
    const QString from = dir + QStringLiteral("/a");
    const QString to = dir + QStringLiteral("/b");
    QVERIFY(writeAll(from, "x"));
    const QString log = dir + QStringLiteral("/io.log");
    QProcess mv;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(faultio::kLogEnv), log);
    mv.setProcessEnvironment(env);
    mv.setProcessChannelMode(QProcess::MergedChannels);
    mv.start(QStringLiteral("mv"), {from, to});
    QVERIFY2(mv.waitForFinished(120000), qPrintable(mv.errorString()));
    const QByteArray output = mv.readAll();
    QVERIFY2(mv.exitStatus() == QProcess::NormalExit && mv.exitCode() == 0 && output.isEmpty(), output.constData());
    QCOMPARE(readAll(to), QByteArray("x"));
    // And the shim did its work there: the rename is in its log.
    const QVector<faultio::Call> calls = faultio::readLog(log);
    QVERIFY2(std::any_of(calls.begin(), calls.end(),
                         [&](const faultio::Call& c) {
                             return c.call.startsWith(QLatin1String("rename")) && c.paths == QStringList{from, to}
                                 && c.result == 0;
                         }),
             qPrintable(faultio::describe(calls)));
}

int main(int argc, char** argv)
{
    faultio::preloadSelf(argc, argv);
    return e2e::runTest<TestRealProgram>(argc, argv, {});
}

#include "tst_e2e_real_program.moc"
