// Leaving the real program (ProgramRun.h) never costs the operator a show nor
// a session's work. The program saves the project it opened at its start,
// whatever the settings file names by then, and only while that file is what
// the session saw of it: one that appeared meanwhile (a share mounted after
// the start), or that another file or program replaced or changed, makes it
// ask with the reason, and Ok leaves the file as it is. A file size limit
// makes the save fail and ask, never ends the program; a project of another
// user saved as root stays that user's; a save in place whose sync fails puts
// the earlier project back and says so.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "E2eNetwork.h"
#include "FaultIo.h"
#include "FileVersion.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kExit = QStringLiteral("Exit System?");
const QString kExitWithoutSaving = QStringLiteral("Exit without saving?");

// The user the program runs as where it must not be root.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;

// The show the project holds: every input with a signal, so that it is longer
// than what a session without a processor writes back (the input states are
// the device's).
MachineData showRecord(int brightness = 7)
{
    MachineData d;
    ApplyMachineDefaults(&d);
    d.B_BrightLevel = quint8(brightness);
    for (int i = 0; i < kInputSlotCount; ++i)
        d.InputPortCfg[i].B_InputPortExist = 1;
    d.InputPortCfg[0].InputRename = QStringLiteral("Stage cam");
    return d;
}

// The brightness a project file holds; -1 when it does not load.
int brightnessOf(const QString& project)
{
    MachineData d;
    ApplyMachineDefaults(&d);
    return ProjectFile::Load(d, project).ok ? int(d.B_BrightLevel) : -1;
}

// The question's message without the break chances the box puts into paths.
QString plain(const QString& text)
{
    return QString(text).remove(QChar(0x200B));
}

// Whether a box ("title|message") asks about a project with `says` after its
// name (which the box may have shortened to fit) and "Exit without saving?".
bool asksAboutProject(const QString& box, const QString& says)
{
    static const QString head = QStringLiteral("^Tips\\|\"[^\"]*\" ");
    return QRegularExpression(head + QRegularExpression::escape(says + QLatin1Char('\n') + kExitWithoutSaving) + '$')
        .match(plain(box))
        .hasMatch();
}

} // namespace

class TestProgramLeaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void projectMissingAtTheStart_data();
    void projectMissingAtTheStart();
    void projectChangedDuringTheSession_data();
    void projectChangedDuringTheSession();
    void settingsChangedDuringTheSession_data();
    void settingsChangedDuringTheSession();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void projectOfAnotherUserSavedAsRoot_data();
    void projectOfAnotherUserSavedAsRoot();
    void failingSyncInPlace();

private:
    // A new folder, open to every user.
    QString folder();
    // A HOME for the run whose settings name `project`, saved first from
    // `record` unless it is null.
    bool prepare(ProgramRun& run, const QString& project, const MachineData* record);
    // The run is a user's who may write the project but not its folder: the
    // program can save it only in place.
    static bool onlyInPlace(ProgramRun& run, const QString& project);

    QTemporaryDir _dir;
    int _folders = 0;
};

void TestProgramLeaving::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
    // Some runs are another user's: the way to their files is open.
    QVERIFY(::chmod(QFile::encodeName(_dir.path()).constData(), 0755) == 0);
}

QString TestProgramLeaving::folder()
{
    const QString path = _dir.filePath(QString::number(++_folders));
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), 0755) != 0)
        return QString();
    return path;
}

bool TestProgramLeaving::prepare(ProgramRun& run, const QString& project, const MachineData* record)
{
    const QString home = QFileInfo(project).absolutePath() + QStringLiteral("/../home");
    if (!QDir().mkpath(QFileInfo(project).absolutePath()))
        return false;
    if (record && !ProjectFile::Save(*record, project).ok)
        return false;
    run.setHome(QDir::cleanPath(home));
    return ProgramRun::nameProject(QDir::cleanPath(home), project);
}

bool TestProgramLeaving::onlyInPlace(ProgramRun& run, const QString& project)
{
    run.setUser(kUser, kUserGroup);
    return ::chmod(QFile::encodeName(project).constData(), 0666) == 0;
}

void TestProgramLeaving::projectMissingAtTheStart_data()
{
    QTest::addColumn<bool>("appears"); // a file appears there during the session
    QTest::newRow("still missing when leaving: made") << false;
    QTest::newRow("appeared during the session: asked, left as it is") << true;
}

void TestProgramLeaving::projectMissingAtTheStart()
{
    QFETCH(bool, appears);
    const QString project = folder() + QStringLiteral("/share/show.KPro");
    ProgramRun run;
    QVERIFY(prepare(run, project, nullptr));
    QVERIFY(QFile::remove(project) || !QFileInfo::exists(project));
    run.setWaitForGo(true);
    run.setLeave(QStringLiteral("Ok,Ok"));
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));

    // The share is mounted only now: the real show appears.
    const QByteArray show = ProjectFile::Document(showRecord(3));
    if (appears)
        QVERIFY(writeAll(project, show));
    QVERIFY(run.go());
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.notices.size(), 1);
    QVERIFY2(plain(r.notices[0]).endsWith(QStringLiteral("show.KPro\" was not found. Nothing was loaded.")),
             qPrintable(r.notices[0]));
    QVERIFY2(run.output().contains("not found"), run.output().constData());
    if (!appears) {
        QCOMPARE(r.questions.size(), 1);
        QVERIFY(brightnessOf(project) >= 0); // the session's record, made
        return;
    }
    QCOMPARE(r.questions.size(), 2);
    QVERIFY2(r.questions[0].endsWith(kExit), qPrintable(r.questions[0]));
    QVERIFY2(asksAboutProject(r.questions[1], QStringLiteral("was not saved: a file appeared there meanwhile")),
             qPrintable(r.questions[1]));
    QCOMPARE(readAll(project), show);
}

void TestProgramLeaving::projectChangedDuringTheSession_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("says");
    QTest::newRow("a newer copy moved over it") << "moved" << "another file replaced it meanwhile";
    QTest::newRow("another program rewrote it") << "rewritten" << "another program changed it meanwhile";
}

void TestProgramLeaving::projectChangedDuringTheSession()
{
    QFETCH(QString, how);
    QFETCH(QString, says);
    const QString shows = folder() + QStringLiteral("/shows");
    const QString project = shows + QStringLiteral("/show.KPro");
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(prepare(run, project, &record));
    run.setWaitForGo(true);
    // Stays at the first question, leaves at the second.
    run.setLeave(QStringLiteral("Ok,Cancel;Ok,Ok"));
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));

    const QByteArray newer = ProjectFile::Document(showRecord(2));
    if (how == QLatin1String("moved")) {
        const QString copy = shows + QStringLiteral("/show (newer).KPro");
        QVERIFY(writeAll(copy, newer));
        QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(project).constData()) == 0);
    } else {
        QVERIFY(writeAll(project, newer));
    }
    const FileVersion left = FileVersion::Of(project);
    QVERIFY(run.go());
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 4);
    QCOMPARE(r.stillOpenRounds, 1);
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(r.questions[2 * round].endsWith(kExit), qPrintable(r.questions[2 * round]));
        const QString asked = r.questions[2 * round + 1];
        QVERIFY2(asksAboutProject(asked, QStringLiteral("was not saved: ") + says), qPrintable(asked));
    }
    // The newer show stays, untouched, and nothing lies beside it.
    QCOMPARE(FileVersion::Of(project), left);
    QCOMPARE(readAll(project), newer);
    QCOMPARE(QDir(shows).entryList(QDir::Files), QStringList{QStringLiteral("show.KPro")});
}

void TestProgramLeaving::settingsChangedDuringTheSession_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("settings file removed") << "removed";
    QTest::newRow("another instance names another project") << "other";
    QTest::newRow("a FIFO in the settings file's place") << "fifo";
}

void TestProgramLeaving::settingsChangedDuringTheSession()
{
    // The session saves its own project, asks nothing more, and leaves
    // whatever the settings file names now alone.
    QFETCH(QString, how);
    const QString base = folder();
    const QString project = base + QStringLiteral("/shows/show.KPro");
    const QString other = base + QStringLiteral("/shows/other.KPro");
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(prepare(run, project, &record));
    QVERIFY(ProjectFile::Save(showRecord(1), other));
    const QByteArray otherBefore = readAll(other);
    const FileVersion before = FileVersion::Of(project);
    run.setWaitForGo(true);
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));

    const QString settings = run.home() + QStringLiteral("/Documents/Config417.xml");
    QVERIFY(QFile::remove(settings));
    if (how == QLatin1String("other"))
        QVERIFY(ProgramRun::nameProject(run.home(), other));
    else if (how == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0);
    QVERIFY(run.go());
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 1);
    QVERIFY2(r.questions[0].endsWith(kExit), qPrintable(r.questions[0]));
    QVERIFY(FileVersion::Of(project) != before); // saved
    QCOMPARE(brightnessOf(project), 7);
    QCOMPARE(readAll(other), otherBefore);
}

void TestProgramLeaving::fileSizeLimit_data()
{
    QTest::addColumn<bool>("inPlace"); // the folder takes no new file (the program runs as a user)
    QTest::newRow("a new file beside the project") << false;
    QTest::newRow("in place") << true;
}

void TestProgramLeaving::fileSizeLimit()
{
    // With `ulimit -f 8` the save fails as on a full disk: the operator is
    // asked, may stay, and the project stays whole. The program's own
    // signal disposition decides: the run starts it with every signal at its
    // default.
    QFETCH(bool, inPlace);
    const QString shows = folder() + QStringLiteral("/shows");
    const QString project = shows + QStringLiteral("/show.KPro");
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(prepare(run, project, &record));
    const QByteArray before = readAll(project);
    QVERIFY(before.size() > 8192);
    if (inPlace)
        QVERIFY(onlyInPlace(run, project));
    run.setFileSizeLimit(8192);
    run.setLeave(QStringLiteral("Ok,Cancel;Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 4);
    // In place the write got as far as the limit, and the earlier bytes went back.
    const QString said = inPlace ? QStringLiteral("could not be saved: File too large; the file is as it was")
                                 : QStringLiteral("could not be saved: File too large");
    QVERIFY2(asksAboutProject(r.questions[1], said), qPrintable(r.questions[1]));
    QCOMPARE(readAll(project), before);
    QCOMPARE(QDir(shows).entryList(QDir::Files), QStringList{QStringLiteral("show.KPro")});
}

void TestProgramLeaving::projectOfAnotherUserSavedAsRoot_data()
{
    QTest::addColumn<uint>("uid");
    QTest::addColumn<uint>("gid");
    QTest::addColumn<uint>("mode");
    QTest::newRow("a user's private project") << uint(kUser) << uint(kUserGroup) << 0600u;
    QTest::newRow("root's, for a group to read") << 0u << 4242u << 0640u;
    QTest::newRow("read-only") << 0u << 0u << 0444u;
}

void TestProgramLeaving::projectOfAnotherUserSavedAsRoot()
{
    QFETCH(uint, uid);
    QFETCH(uint, gid);
    QFETCH(uint, mode);
    const QString project = folder() + QStringLiteral("/shows/show.KPro");
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(prepare(run, project, &record));
    const QByteArray name = QFile::encodeName(project);
    QVERIFY(::chown(name.constData(), uid, gid) == 0 && ::chmod(name.constData(), mode) == 0);
    const FileVersion before = FileVersion::Of(project);
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    QVERIFY2(run.report().errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(run.report().questions.size(), 1);

    QVERIFY(FileVersion::Of(project) != before); // saved
    QCOMPARE(brightnessOf(project), 7);
    struct stat st {};
    QVERIFY(::stat(name.constData(), &st) == 0);
    QCOMPARE(uint(st.st_uid), uid);
    QCOMPARE(uint(st.st_gid), gid);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
}

void TestProgramLeaving::failingSyncInPlace()
{
    // The program may write the project only in place (its folder is not the
    // user's), the new content is shorter, and the disk fails the sync once:
    // every earlier byte comes back, and the question says so.
    const QString shows = folder() + QStringLiteral("/shows");
    const QString project = shows + QStringLiteral("/show.KPro");
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(prepare(run, project, &record));
    QVERIFY(onlyInPlace(run, project));
    const QByteArray before = readAll(project);
    run.setFaultIo(true);
    run.setEnv(QLatin1String(faultio::kFsyncEnv), QFileInfo(project).canonicalFilePath());
    run.setEnv(QLatin1String(faultio::kFsyncFailsEnv), QStringLiteral("1"));
    run.setLeave(QStringLiteral("Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.questions.size(), 2);
    QVERIFY2(asksAboutProject(r.questions[1],
                              QStringLiteral("could not be saved: Input/output error; the file is as it was")),
             qPrintable(r.questions[1]));
    // The save did write a shorter document in place before its sync failed.
    const QVector<faultio::Call> calls = run.ioLog();
    QVERIFY2(std::any_of(calls.begin(), calls.end(),
                         [&](const faultio::Call& c) {
                             return c.call == QLatin1String("fsync") && c.result == EIO;
                         }),
             qPrintable(faultio::describe(calls)));
    QVERIFY(readAll(project) == before);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestProgramLeaving>(argc, argv, {});
}

#include "tst_e2e_program_leaving.moc"
