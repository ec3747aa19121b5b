// Leaving the real program (ProgramRun.h) never costs the operator a show nor
// a session's work. The program saves the project it opened at its start,
// whatever the settings file names by then, and only while that file holds
// what the session loaded or last wrote: one that appeared meanwhile (a share
// mounted after the start), or that another file or program changed, makes it
// ask with the reason, and Ok leaves the file as it is; the same bytes under
// new time stamps, a new inode or a new device are no change. A project that
// could not be loaded at the start is not written over either, even when it
// can be read later, until the operator saves over it from the MISC page. A
// file size limit makes the save fail and ask, never ends the program; a
// project of another user saved as root stays that user's; a save in place
// whose sync fails puts the earlier project back and says so. A path with
// "%" and digits or letters in it is quoted as it is, in the boxes and the
// log, and a name near the longest a file may have saves as any other.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "BoxPath.h"
#include "DiskLimits.h"
#include "E2eNetwork.h"
#include "FaultIo.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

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

// The GENLOCK a project file holds; -1 when it does not load.
int genlockOf(const QString& project)
{
    MachineData d;
    ApplyMachineDefaults(&d);
    return ProjectFile::Load(d, project).ok ? int(d.B_Genlock) : -1;
}

// "Genlock" on the MISC page, which sets GENLOCK 2: an edit that a saved
// project must hold (the shows here hold another GENLOCK).
const QString kGenlockEdit = QStringLiteral("click MiscDlg/pushButton_10");

// What a path is on its disk (device, inode, size, modified, status changed);
// zeros when it cannot be looked at.
struct stat statOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        st = {};
    return st;
}

// For comparing and for failure messages: the file's place and time stamps,
// which nothing that leaves the file alone changes.
QString described(const struct stat& st)
{
    return QStringLiteral("device %1 inode %2, %3 bytes, modified %4.%5, changed %6.%7")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(qint64(st.st_ctim.tv_sec))
        .arg(qint64(st.st_ctim.tv_nsec), 9, 10, QLatin1Char('0'));
}

// A copy of a project that is still arriving: its file rewritten in place
// every few milliseconds, never whole (a part of it, longer each time), until
// finish() puts the whole of it there.
class ArrivingCopy
{
public:
    ArrivingCopy(const QString& path, const QByteArray& whole)
        : _path(path)
        , _whole(whole)
    {
        writeAll(_path, part(0));
        _writer = std::thread([this] {
            for (int n = 1; !_stop; ++n) {
                writeAll(_path, part(n));
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
    }
    ~ArrivingCopy() { stop(); }

    bool finish()
    {
        stop();
        return writeAll(_path, _whole);
    }

private:
    // Never the last bytes, whose lack a parser could miss.
    QByteArray part(int n) const
    {
        const int most = _whole.size() - 64;
        return _whole.left(1 + (n * 997) % most);
    }

    void stop()
    {
        _stop = true;
        if (_writer.joinable())
            _writer.join();
    }

    const QString _path;
    const QByteArray _whole;
    std::atomic<bool> _stop {false};
    std::thread _writer;
};

using boxes::plain;
using boxes::showsPath;

// Whether a box ("title|message") asks about a project with `says` after its
// name (which the box may have shortened to fit) and "Exit without saving?".
bool asksAboutProject(const QString& box, const QString& says)
{
    static const QString head = QStringLiteral("^Tips\\|\"[^\"]*\" ");
    return QRegularExpression(head + QRegularExpression::escape(says + QLatin1Char('\n') + kExitWithoutSaving) + '$')
        .match(plain(box))
        .hasMatch();
}

// The same, with the wordings the box may take: the full one, or the brief
// one where the box has too little room for it and the project's name.
bool asksAboutProject(const QString& box, const QStringList& wordings)
{
    return std::any_of(wordings.begin(), wordings.end(),
                       [&](const QString& says) { return asksAboutProject(box, says); });
}

// The path a box ("title|message") quotes first, without the box's break
// chances, and what follows it.
struct Quoted {
    QString path;
    QString rest;
};

Quoted quotedIn(const QString& box)
{
    static const QRegularExpression quoted(QStringLiteral("^[^|]*\\|\"([^\"]*)\" (.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = quoted.match(plain(box));
    return m.hasMatch() ? Quoted{m.captured(1), m.captured(2)} : Quoted{};
}

// Every file below `base`, except those below `skipped`.
QStringList filesBelow(const QString& base, const QString& skipped)
{
    QStringList files;
    QDirIterator it(base, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(skipped + QLatin1Char('/')))
            files << file;
    }
    return files;
}

} // namespace

class TestProgramLeaving : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void projectMissingAtTheStart_data();
    void projectMissingAtTheStart();
    void projectDuringTheSession_data();
    void projectDuringTheSession();
    void settingsChangedDuringTheSession_data();
    void settingsChangedDuringTheSession();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void projectOfAnotherUserSavedAsRoot_data();
    void projectOfAnotherUserSavedAsRoot();
    void failingSyncInPlace();
    void projectUnderAnUnusualName_data();
    void projectUnderAnUnusualName();
    void projectAsItsRightsAllow_data();
    void projectAsItsRightsAllow();
    void projectOnAStick_data();
    void projectOnAStick();

private:
    // A new folder, open to every user.
    QString folder();
    // A HOME for the run whose settings name `project`, saved first from
    // `record` unless it is null; the HOME is `home`, else a folder beside
    // the project's.
    bool prepare(ProgramRun& run, const QString& project, const MachineData* record,
                 const QString& home = QString());
    // The run is a user's who may write the project but not its folder: the
    // program can save it only in place.
    static bool onlyInPlace(ProgramRun& run, const QString& project);

    QTemporaryDir _dir;
    // Shorter paths: a box shows more of them.
    QTemporaryDir _short {QDir::tempPath() + QStringLiteral("/kov-XXXXXX")};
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

bool TestProgramLeaving::prepare(ProgramRun& run, const QString& project, const MachineData* record,
                                 const QString& home)
{
    const QString settingsHome =
        QDir::cleanPath(home.isEmpty() ? QFileInfo(project).absolutePath() + QStringLiteral("/../home") : home);
    if (!QDir().mkpath(QFileInfo(project).absolutePath()))
        return false;
    if (record && !ProjectFile::Save(*record, project).ok)
        return false;
    run.setHome(settingsHome);
    return ProgramRun::nameProject(settingsHome, project);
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
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    QVERIFY2(asksAboutProject(r.questions[1], QStringList{QStringLiteral("was not saved: a file appeared there meanwhile"),
                                                          QStringLiteral("not saved: a file appeared")}),
             qPrintable(r.questions[1]));
    QCOMPARE(readAll(project), show);
}

void TestProgramLeaving::projectDuringTheSession_data()
{
    // What the project is when the program starts (as root unless said):
    //   whole        a show;
    //   own disk     a show on a disk of its own (a tmpfs);
    //   damaged      the first half of a show;
    //   arriving     a copy of a show still being written;
    //   unreadable   a show the program's user owns but may not read (mode 0),
    //                in a folder of that user, the program run as that user;
    //   unreachable  the same, readable, below a folder that user may not
    //                search;
    //   write-only   a show in a folder of the program's user which that
    //                user may write but not read (mode 0333), the program
    //                run as that user.
    QTest::addColumn<QString>("start");
    // What becomes of it while the window is open.
    QTest::addColumn<QString>("meanwhile");
    // What the operator does before leaving (ProgramRun::setSteps; %1 is the
    // project's path).
    QTest::addColumn<QStringList>("steps");
    // What the one notice at the start says (a pattern); empty: no notice.
    QTest::addColumn<QString>("notice");
    // What the question after "Exit System?" says after the project's name;
    // empty: the project is saved without one.
    QTest::addColumn<QStringList>("asked");
    // GENLOCK of the saved project.
    QTest::addColumn<int>("genlock");

    const QStringList replaced = {QStringLiteral("was not saved: another file replaced it meanwhile"),
                                  QStringLiteral("not saved: replaced meanwhile")};
    const QStringList changed = {QStringLiteral("was not saved: another program changed it meanwhile"),
                                 QStringLiteral("not saved: changed meanwhile")};
    const QStringList notLoaded = {QStringLiteral("could not be loaded, so it was not saved"),
                                   QStringLiteral("not loaded, so not saved")};
    const QStringList saved;
    const QString denied = QStringLiteral("Permission denied");
    // "Genlock", which sets GENLOCK 2: an edit the saved project must hold.
    const QString genlockButton = QStringLiteral("click MiscDlg/pushButton_10");
    const QStringList edited = {genlockButton};
    // "Save Project" over the project, then "Genlock".
    const QStringList savedOverThenEdited = {QStringLiteral("file %1"), QStringLiteral("click MiscDlg/pushButton_15"),
                                             genlockButton};

    QTest::newRow("a newer copy moved over it: asked, left as it is")
        << "whole" << "newer copy moved over it" << QStringList() << "" << replaced << 0;
    QTest::newRow("another program rewrote it: asked, left as it is")
        << "whole" << "rewritten" << QStringList() << "" << changed << 0;
    QTest::newRow("rewritten, same size, its time put back: asked, left as it is")
        << "whole" << "rewritten, size and time kept" << QStringList() << "" << changed << 0;
    QTest::newRow("the same bytes moved over it: saved")
        << "whole" << "same copy moved over it" << edited << "" << saved << 2;
    QTest::newRow("touched: saved") << "whole" << "touched" << edited << "" << saved << 2;
    QTest::newRow("its disk mounted again, the same bytes on it: saved")
        << "own disk" << "disk mounted again" << edited << "" << saved << 2;
    QTest::newRow("in a folder that may be written, not read: saved")
        << "write-only" << "" << edited << "" << saved << 2;
    QTest::newRow("damaged at the start: asked, left as it is")
        << "damaged" << "" << QStringList() << "is damaged" << notLoaded << 0;
    QTest::newRow("unreadable at the start: asked, left as it is")
        << "unreadable" << "" << QStringList() << denied << notLoaded << 0;
    QTest::newRow("unreadable at the start, readable later: asked, left as it is")
        << "unreadable" << "made readable" << QStringList() << denied << notLoaded << 0;
    QTest::newRow("still arriving at the start, whole later: asked, left as it is")
        << "arriving" << "arrived whole" << QStringList() << "kept changing|is damaged" << notLoaded << 0;
    QTest::newRow("unreachable: said so at the start, asked, left as it is")
        << "unreachable" << "" << QStringList() << denied << notLoaded << 0;
    QTest::newRow("unreachable at the start, reachable later: asked, left as it is")
        << "unreachable" << "made reachable" << QStringList() << denied << notLoaded << 0;
    QTest::newRow("saved over from the MISC page, then edited: saved with the edit")
        << "whole" << "" << savedOverThenEdited << "" << saved << 2;
    QTest::newRow("damaged at the start, saved over from the MISC page, then edited: saved with the edit")
        << "damaged" << "" << savedOverThenEdited << "is damaged" << saved << 2;
}

void TestProgramLeaving::projectDuringTheSession()
{
    QFETCH(QString, start);
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, steps);
    QFETCH(QString, notice);
    QFETCH(QStringList, asked);
    QFETCH(int, genlock);

    const QString base = folder();
    const QString locked = base + QStringLiteral("/locked");
    QString shows = base + QStringLiteral("/shows");
    std::unique_ptr<SmallDisk> disk;
    if (start == QLatin1String("own disk")) {
        disk = std::make_unique<SmallDisk>(1024 * 1024);
        QVERIFY2(disk->ok(), qPrintable(disk->why()));
        shows = disk->path();
    } else if (start == QLatin1String("unreachable")) {
        shows = locked + QStringLiteral("/shows");
    }
    const QString project = shows + QStringLiteral("/show.KPro");
    const QByteArray name = QFile::encodeName(project);
    ProgramRun run;
    const MachineData record = showRecord();
    // GENLOCK 2 in a saved project is the operator's edit, not the show's.
    QVERIFY(record.B_Genlock != 2);
    QVERIFY(prepare(run, project, &record, base + QStringLiteral("/home")));
    const QByteArray show = readAll(project);
    const bool asUser = start == QLatin1String("unreadable") || start == QLatin1String("unreachable")
        || start == QLatin1String("write-only");
    if (asUser) {
        run.setUser(kUser, kUserGroup);
        QVERIFY(::chown(QFile::encodeName(shows).constData(), kUser, kUserGroup) == 0);
        QVERIFY(::chown(name.constData(), kUser, kUserGroup) == 0);
    }
    std::unique_ptr<ArrivingCopy> arriving;
    if (start == QLatin1String("damaged"))
        QVERIFY(writeAll(project, show.left(show.size() / 2)));
    else if (start == QLatin1String("arriving"))
        arriving = std::make_unique<ArrivingCopy>(project, show);
    else if (start == QLatin1String("unreadable"))
        QVERIFY(::chmod(name.constData(), 0) == 0);
    else if (start == QLatin1String("unreachable"))
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0700) == 0);
    else if (start == QLatin1String("write-only"))
        QVERIFY(::chmod(QFile::encodeName(shows).constData(), 0333) == 0);
    else
        QVERIFY2(start == QLatin1String("whole") || start == QLatin1String("own disk"), qPrintable(start));
    const bool loadedAtStart =
        start == QLatin1String("whole") || start == QLatin1String("own disk") || start == QLatin1String("write-only");
    QStringList given;
    for (const QString& step : steps)
        given << QString(step).replace(QStringLiteral("%1"), project);
    run.setSteps(given);
    run.setWaitForGo(true);
    // Stays at the first question, leaves at the second.
    run.setLeave(QStringLiteral("Ok,Cancel;Ok,Ok"));
    QVERIFY2(run.start(), qPrintable(run.error()));
    QVERIFY2(run.waitShown(), qPrintable(run.describe()));

    const struct stat before = statOf(project);
    if (meanwhile.endsWith(QLatin1String("copy moved over it"))) {
        const QString copy = shows + QStringLiteral("/show (copy).KPro");
        const bool newer = meanwhile == QLatin1String("newer copy moved over it");
        QVERIFY(writeAll(copy, newer ? ProjectFile::Document(showRecord(2)) : show));
        QVERIFY(::rename(QFile::encodeName(copy).constData(), name.constData()) == 0);
        QVERIFY(statOf(project).st_ino != before.st_ino);
    } else if (meanwhile == QLatin1String("rewritten")) {
        QVERIFY(writeAll(project, ProjectFile::Document(showRecord(2))));
    } else if (meanwhile == QLatin1String("rewritten, size and time kept")) {
        const QByteArray other = ProjectFile::Document(showRecord(8));
        QCOMPARE(other.size(), show.size());
        QVERIFY(other != show);
        QVERIFY(writeAll(project, other));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, 0) == 0);
        const struct stat after = statOf(project);
        QVERIFY(after.st_dev == before.st_dev && after.st_ino == before.st_ino && after.st_size == before.st_size);
        QVERIFY(after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec);
    } else if (meanwhile == QLatin1String("touched")) {
        QVERIFY(::utimensat(AT_FDCWD, name.constData(), nullptr, 0) == 0);
        const struct stat after = statOf(project);
        QVERIFY(after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
    } else if (meanwhile == QLatin1String("disk mounted again")) {
        QVERIFY2(disk->mountAgain(), qPrintable(disk->why()));
        QVERIFY(writeAll(project, show));
        QVERIFY(statOf(project).st_dev != before.st_dev);
    } else if (meanwhile == QLatin1String("made readable")) {
        QVERIFY(::chmod(name.constData(), 0644) == 0);
    } else if (meanwhile == QLatin1String("made reachable")) {
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0755) == 0);
    } else if (meanwhile == QLatin1String("arrived whole")) {
        QVERIFY(arriving->finish());
    } else {
        QVERIFY2(meanwhile.isEmpty(), qPrintable(meanwhile));
    }
    const QByteArray left = readAll(project);
    const QString leftOnDisk = described(statOf(project));
    QVERIFY(run.go());
    QVERIFY2(run.waitEnded(), qPrintable(run.describe()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.steps, given);
    // The project is there: the save dialog asked to replace it.
    const int dialogs = given.filter(QRegularExpression(QStringLiteral("^file "))).size();
    QCOMPARE(r.fileDialogs.size(), dialogs);
    QCOMPARE(r.confirmations.size(), dialogs);
    if (notice.isEmpty()) {
        QCOMPARE(r.notices, QStringList());
    } else {
        QCOMPARE(r.notices.size(), 1);
        QVERIFY2(QRegularExpression(notice).match(plain(r.notices[0])).hasMatch(), qPrintable(r.notices[0]));
    }
    // Nothing lies beside the project.
    QCOMPARE(QDir(shows).entryList(QDir::Files), QStringList{QStringLiteral("show.KPro")});
    const QString questions = r.questions.join(QStringLiteral("\n-- "));
    if (asked.isEmpty()) {
        // The session's record is there.
        QVERIFY2(r.questions.size() == 1 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
        QVERIFY(r.done);
        QVERIFY(readAll(project) != left);
        MachineData saved;
        ApplyMachineDefaults(&saved);
        QVERIFY(ProjectFile::Load(saved, project).ok);
        QCOMPARE(int(saved.B_Genlock), genlock);
        if (loadedAtStart)
            QCOMPARE(int(saved.B_BrightLevel), 7);
        return;
    }
    QVERIFY2(r.questions.size() == 4, qPrintable(questions));
    QCOMPARE(r.stillOpenRounds, 1);
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(r.questions[2 * round].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[2 * round]));
        const QString question = r.questions[2 * round + 1];
        QVERIFY2(asksAboutProject(question, asked), qPrintable(question));
    }
    // Untouched.
    QCOMPARE(described(statOf(project)), leftOnDisk);
    QCOMPARE(readAll(project), left);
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
    QVERIFY(record.B_Genlock != 2);
    run.setSteps({kGenlockEdit});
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
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    // Saved, with the session's edit.
    QCOMPARE(genlockOf(project), 2);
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
    const QStringList said = inPlace
        ? QStringList{QStringLiteral("could not be saved: File too large; the file is as it was"),
                      QStringLiteral("not saved: File too large; file unchanged")}
        : QStringList{QStringLiteral("could not be saved: File too large"),
                      QStringLiteral("not saved: File too large")};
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
    QVERIFY(record.B_Genlock != 2);
    run.setSteps({kGenlockEdit});
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    QVERIFY2(run.report().errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(run.report().questions.size(), 1);

    // Saved, with the session's edit.
    QCOMPARE(genlockOf(project), 2);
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
                              QStringList{QStringLiteral("could not be saved: Input/output error; the file is as it was"),
                                          QStringLiteral("not saved: Input/output error; file unchanged")}),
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

void TestProgramLeaving::projectUnderAnUnusualName_data()
{
    // What the project is at the start: "whole" (a show), "damaged" (a show
    // with a width that is no number), "too large" (a show padded past what a
    // project may hold).
    QTest::addColumn<QString>("start");
    // Its folder (in a folder of the run's own) and its file's name: "%" and
    // digits or letters as a browser or a mail program leaves them in names,
    // which a message must quote as they are; names near the 255 bytes a
    // file's name may have, too long to make a temporary name of by adding
    // to them.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");

    const QString browsers = QStringLiteral("Show%20Final%2B2026");
    const QString placeholders = QStringLiteral("%1 %L1 %% show.KPro");
    const QString p = QStringLiteral("p.KPro");
    QTest::newRow("damaged, in a folder a browser named: quoted as it is") << "damaged" << browsers << p;
    QTest::newRow("too large, in a folder \"a%1b\": quoted as it is") << "too large" << "a%1b" << p;
    QTest::newRow("damaged, \"%1\", \"%L1\", \"%%\" in its name: quoted as it is")
        << "damaged" << "shows" << placeholders;
    QTest::newRow("too large, \"%L1\" in its folder, \"%%\" in its name: quoted as it is")
        << "too large" << "%L1" << "100%% show.KPro";
    QTest::newRow("in a folder a browser named: saved there with the edit") << "whole" << browsers << p;
    QTest::newRow("\"%1\", \"%L1\", \"%%\" in its name: saved there with the edit")
        << "whole" << "a%1b" << placeholders;
    QTest::newRow("a name of 250 bytes: saved with the edit")
        << "whole" << "shows" << QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    QTest::newRow("a name of 83 Chinese characters, 249 bytes: saved with the edit")
        << "whole" << "shows" << QString(83, QChar(0x821E));
}

void TestProgramLeaving::projectUnderAnUnusualName()
{
    QFETCH(QString, start);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QVERIFY(_short.isValid());
    const QString base = _short.filePath(QString::number(++_folders));
    const QString home = base + QStringLiteral("/home");
    const QString shows = base + QLatin1Char('/') + folder;
    const QString project = shows + QLatin1Char('/') + name;
    QVERIFY(QFile::encodeName(name).size() <= 255);
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(record.B_Genlock != 2); // GENLOCK 2 is the edit
    QVERIFY(prepare(run, project, &record, home));

    // What the notice at the start says right after the project's path.
    QString says;
    QByteArray bytes = readAll(project);
    if (start == QLatin1String("damaged")) {
        const int at = bytes.indexOf("<ZOOMHRANG>");
        const int end = bytes.indexOf("</ZOOMHRANG>", at);
        QVERIFY(at > 0 && end > at);
        const int value = at + int(qstrlen("<ZOOMHRANG>"));
        bytes.replace(value, end - value, "wide");
        says = QStringLiteral("is damaged at ZOOMHRANG (line ") + QString::number(bytes.left(at).count('\n') + 1)
            + QLatin1Char(')');
    } else if (start == QLatin1String("too large")) {
        // A whole show, and spaces after it: too large before it is read.
        const qint64 size = ProjectFile::kMaxFileSize + ProjectFile::kMaxFileSize / 8;
        bytes += QByteArray(int(size - bytes.size()), ' ');
        says = QStringLiteral("is too large for a project (") + QString::number(size) + QStringLiteral(" bytes)");
    } else {
        QCOMPARE(start, QStringLiteral("whole"));
        run.setSteps({QStringLiteral("click MiscDlg/pushButton_10")}); // "Genlock": GENLOCK 2
    }
    QVERIFY(writeAll(project, bytes));
    const QString before = described(statOf(project));
    const bool refused = !says.isEmpty();
    // Leaves at the second question too: a save that failed is then in the report.
    run.setLeave(QStringLiteral("Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QVERIFY(r.done);
    const QString questions = r.questions.join(QStringLiteral("\n-- "));
    // Nothing lies beside the project, nor under another name.
    QCOMPARE(filesBelow(base, home), QStringList{project});
    if (!refused) {
        QCOMPARE(r.notices, QStringList());
        QVERIFY2(r.questions.size() == 1 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
        MachineData saved;
        ApplyMachineDefaults(&saved);
        QVERIFY(ProjectFile::Load(saved, project).ok);
        QCOMPARE(int(saved.B_Genlock), 2);
        QCOMPARE(int(saved.B_BrightLevel), 7);
        return;
    }

    // The notice quotes the path as it is: what the box keeps of it (the
    // folders may give way, the name keeps its first 12 characters) is the
    // path's own; then the reason, with the line or the size.
    const QString nameKept = QFileInfo(name).completeBaseName().left(12);
    QCOMPARE(r.notices.size(), 1);
    const Quoted notice = quotedIn(r.notices[0]);
    QVERIFY2(showsPath(notice.path, project) && notice.path.contains(nameKept) && notice.rest.startsWith(says),
             qPrintable(r.notices[0]));
    // The log quotes it whole, with no placeholder left in it.
    QString output = QString::fromUtf8(run.output());
    QVERIFY2(output.contains(project), qPrintable(output));
    output.remove(project);
    const QRegularExpression placeholder(QStringLiteral("%L?\\d"));
    const QStringList left = output.split(QLatin1Char('\n')).filter(placeholder);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));

    // Leaving asks about it by its path, and leaves it as it is.
    QVERIFY2(r.questions.size() == 2 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
    QVERIFY2(asksAboutProject(r.questions[1], QStringList{QStringLiteral("could not be loaded, so it was not saved"),
                                                          QStringLiteral("not loaded, so not saved")}),
             qPrintable(r.questions[1]));
    const QString asked = quotedIn(r.questions[1]).path;
    QVERIFY2(showsPath(asked, project) && asked.contains(nameKept), qPrintable(r.questions[1]));
    QCOMPARE(described(statOf(project)), before);
    QCOMPARE(readAll(project), bytes);
}

void TestProgramLeaving::projectAsItsRightsAllow_data()
{
    // Who may write the project, and who may replace it in its folder,
    // decide on leaving, whatever the length of its name. The program runs
    // as an operator (uid 4301, in the show's group 4243):
    //   own     his own project, read-only, in his own folder;
    //   group   another user's read-only project in the show's group folder
    //           (drwxrwsr-x);
    //   sticky  another user's project that everyone may write, in a folder
    //           shared as a system's temporary folder is (drwxrwxrwt).
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved"); // else: asked, left as it is
    const QString long250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    const QString p = QStringLiteral("show.KPro");
    QTest::newRow("his own, read-only: asked, left as it is") << "own" << p << false;
    QTest::newRow("his own, read-only, a name of 250 bytes: asked, left as it is") << "own" << long250 << false;
    QTest::newRow("another user's, read-only, in a group folder, a name of 250 bytes: asked, left as it is")
        << "group" << long250 << false;
    QTest::newRow("another user's, in a shared sticky folder: saved in place with the edit")
        << "sticky" << p << true;
    QTest::newRow("another user's, in a shared sticky folder, a name of 250 bytes: saved in place with the edit")
        << "sticky" << long250 << true;
}

void TestProgramLeaving::projectAsItsRightsAllow()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    const uid_t operatorUser = 4301;
    const uid_t otherUser = 4302;
    const gid_t show = 4243;
    const QString base = folder();
    const QString shows = base + QStringLiteral("/shows");
    const QString project = shows + QLatin1Char('/') + name;
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(record.B_Genlock != 2);
    QVERIFY(prepare(run, project, &record, base + QStringLiteral("/home")));
    const QByteArray folderName = QFile::encodeName(shows);
    const QByteArray fileName = QFile::encodeName(project);
    if (where == QLatin1String("own")) {
        QVERIFY(::chown(folderName.constData(), operatorUser, operatorUser) == 0);
        QVERIFY(::chown(fileName.constData(), operatorUser, operatorUser) == 0);
        QVERIFY(::chmod(fileName.constData(), 0444) == 0);
    } else if (where == QLatin1String("group")) {
        QVERIFY(::chown(folderName.constData(), 0, show) == 0);
        QVERIFY(::chmod(folderName.constData(), 02775) == 0);
        QVERIFY(::chown(fileName.constData(), otherUser, show) == 0);
        QVERIFY(::chmod(fileName.constData(), 0444) == 0);
    } else {
        QCOMPARE(where, QStringLiteral("sticky"));
        QVERIFY(::chmod(folderName.constData(), 01777) == 0);
        QVERIFY(::chown(fileName.constData(), 4242, 4242) == 0);
        QVERIFY(::chmod(fileName.constData(), 0666) == 0);
    }
    run.setUser(operatorUser, operatorUser, {show});
    run.setSteps({kGenlockEdit});
    run.setLeave(QStringLiteral("Ok,Ok"));
    const QByteArray before = readAll(project);
    const QString onDisk = described(statOf(project));
    const struct stat st = statOf(project);
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QCOMPARE(r.notices, QStringList());
    const QString questions = r.questions.join(QStringLiteral("\n-- "));
    // Nothing lies beside the project.
    QCOMPARE(QDir(shows).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    // Nothing is said of an owner that a new file could not keep.
    const QString output = QString::fromUtf8(run.output());
    QVERIFY2(!output.contains(QLatin1String("could not all be kept")), qPrintable(output));
    if (saved) {
        QVERIFY2(r.questions.size() == 1 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
        QCOMPARE(genlockOf(project), 2);
        // In place: the same file, still that user's, with its mode.
        const struct stat now = statOf(project);
        QCOMPARE(quint64(now.st_ino), quint64(st.st_ino));
        QCOMPARE(uint(now.st_uid), 4242u);
        QCOMPARE(uint(now.st_gid), 4242u);
        QCOMPARE(QString::number(now.st_mode & 07777, 8), QStringLiteral("666"));
        return;
    }
    // Asked why, in the words a short name gets; left as it was.
    QVERIFY2(r.questions.size() == 2 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
    const QString asked = plain(r.questions[1]);
    QVERIFY2(asked.contains(QLatin1String(" is not writable\n") + kExitWithoutSaving)
                 && asked.contains(QLatin1String("Existing file ")),
             qPrintable(asked));
    // A long name keeps enough of its start to tell one show from another:
    // the box cuts a name no shorter than its first 12 characters.
    QVERIFY2(asked.contains(name.left(12)), qPrintable(asked));
    QCOMPARE(described(statOf(project)), onDisk);
    QCOMPARE(readAll(project), before);
}

void TestProgramLeaving::projectOnAStick_data()
{
    // A project on a stick (exFAT through FUSE, which Linux's own vfat and
    // exFAT match here: the longest name reported as 1530 bytes, names of up
    // to 255 UTF-16 units taken), its name too long for a temporary name
    // beside it: saved as a new file in its place, as any other project.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("there"); // the project is there at the start (else: made on leaving)
    const QString long250 = QString(245, QLatin1Char('a')) + QStringLiteral(".KPro");
    QTest::newRow("a name of 250 characters: saved with the edit, a new file") << long250 << true;
    QTest::newRow("a name of 250 Chinese characters: saved with the edit, a new file")
        << QString(245, QChar(0x821E)) + QStringLiteral(".KPro") << true;
    QTest::newRow("a name of 250 characters, missing at the start: made on leaving") << long250 << false;
}

void TestProgramLeaving::projectOnAStick()
{
    QFETCH(QString, name);
    QFETCH(bool, there);
    ExfatStick stick;
    if (!stick.ok())
        QSKIP(qPrintable(QStringLiteral("no exFAT stick can be mounted here: ") + stick.why()));
    const QString base = folder();
    const QString shows = stick.path() + QStringLiteral("/shows");
    const QString project = shows + QLatin1Char('/') + name;
    ProgramRun run;
    const MachineData record = showRecord();
    QVERIFY(record.B_Genlock != 2);
    QVERIFY(prepare(run, project, there ? &record : nullptr, base + QStringLiteral("/home")));
    const quint64 earlier = there ? quint64(statOf(project).st_ino) : 0;
    run.setFaultIo(true);
    run.setEnv(QLatin1String(faultio::kNameMaxEnv),
               QString::fromLocal8Bit(faultio::NameMaxReport::value(1530, stick.path() + QLatin1Char('*'))));
    run.setSteps({kGenlockEdit});
    run.setLeave(QStringLiteral("Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));

    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    // A project missing at the start is named in a notice then.
    if (there)
        QCOMPARE(r.notices, QStringList());
    else
        QVERIFY2(r.notices.size() == 1 && r.notices[0].contains(QLatin1String("was not found")),
                 qPrintable(r.notices.join(QLatin1Char('\n'))));
    const QString questions = r.questions.join(QStringLiteral("\n-- "));
    QVERIFY2(r.questions.size() == 1 && r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(questions));
    const QString output = QString::fromUtf8(run.output());
    QVERIFY2(!output.contains(QLatin1String("in place")), qPrintable(output));
    QCOMPARE(genlockOf(project), 2);
    if (there)
        QVERIFY2(quint64(statOf(project).st_ino) != earlier, "the project was written in place");
    QCOMPARE(QDir(shows).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestProgramLeaving>(argc, argv, {});
}

#include "tst_e2e_program_leaving.moc"
