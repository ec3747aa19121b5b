// Leaving the program never costs the operator's project: the real window,
// the exit question and the save of the current project on a disk that fills
// up, and with current projects that are no project files at all (a FIFO, a
// device node, a symbolic link loop or to a device, the settings file itself,
// a document of another kind), and a settings file that is a FIFO. Each
// current project is opened as the MISC page's open button does (the settings
// file names it, and the window opens what the settings file names, as at
// start-up).
//
// The window searches, so it runs inside a private network (E2eNetwork.h),
// with no processor; the small disk is a tmpfs in a mount namespace of the
// test's own. Without root the test is skipped.

#include "BoxAnswer.h"
#include "DiskLimits.h"
#include "E2eWindow.h"
#include "MachineData.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "MiscDlg.h"
#include "MsgBoxDriver.h"
#include "NoFileNodes.h"
#include "ProgramPages.h"
#include "ProjectFile.h"
#include "RecordFields.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kExit = QStringLiteral("Exit System?");
const QString kExitWithoutSaving = QStringLiteral("Exit without saving?");

// What a path is: its type and node, and where a link leads.
struct NodeState {
    mode_t mode = 0;
    ino_t inode = 0;
    QString link;
    QByteArray bytes; // a regular file's content

    bool operator==(const NodeState& o) const
    {
        return mode == o.mode && inode == o.inode && link == o.link && bytes == o.bytes;
    }
};

NodeState nodeState(const QString& path)
{
    NodeState s;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        s.mode = st.st_mode;
        s.inode = st.st_ino;
    }
    s.link = QFileInfo(path).symLinkTarget();
    if (S_ISREG(st.st_mode))
        s.bytes = readAll(path);
    return s;
}

// Whether a question says that the project was not saved, in the box's full
// wording (`reason` after "could not be saved: " or "was not saved: ") or in
// the brief one it takes where the box has too little room for that and the
// project's name ("\"…\" not saved: <brief>").
bool saysNotSaved(const QString& question, const QString& reason, const QString& brief)
{
    return ((question.contains(QLatin1String("could not be saved: ")) || question.contains(QLatin1String("was not saved: ")))
            && question.contains(reason))
        || question.contains(QLatin1String("\" not saved: ") + brief);
}

// Every field's value, by name.
QStringList valuesOf(const MachineData& d)
{
    QStringList values;
    for (const fields::Field& f : fields::fieldsOf(d))
        values << f.name + QLatin1Char('=') + f.value;
    return values;
}

} // namespace

class TestLeavingProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void fullDiskAsksAndKeepsTheProject();
    void noProjectFileIsNeverWritten_data();
    void noProjectFileIsNeverWritten();
    void documentOfAnotherKindIsKept();
    void settingsFileThatIsAFifo();
    void theChosenProjectIsOpened();
    void savedFromTheMiscPageMeanwhile();

private:
    program::Pages pages() const { return program::Pages(_window); }
    // Names `project` in the settings file and opens it as the MISC page does.
    void openAsCurrent(const QString& project);
    // Closes the window answering each question in turn; the questions asked.
    QStringList leave(const QVector<QDialogButtonBox::StandardButton>& answers, bool* closed);

    std::unique_ptr<SmallDisk> _disk;
    QTemporaryDir _dir;
    MainWindow* _window = nullptr;
    MiddleHandler* _hub = nullptr;
};

void TestLeavingProject::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
    // The small disk first: the mount namespace is this (the GUI) thread's.
    _disk = std::make_unique<SmallDisk>(64 * 1024);
    if (!_disk->ok())
        QSKIP(qPrintable("no small disk here: " + _disk->why()));
    _window = e2e::showWindow();
    _hub = MiddleHandler::getInstance();
    QVERIFY(QTest::qWaitForWindowExposed(_window));
}

void TestLeavingProject::cleanupTestCase()
{
    delete _window;
    _window = nullptr;
    _disk.reset();
}

void TestLeavingProject::cleanup()
{
    boxes::closeAll();
    if (_window && !_window->isVisible()) {
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }
}

void TestLeavingProject::openAsCurrent(const QString& project)
{
    QFile::remove(SettingsFilePath());
    pages().misc()->OpenAsCurrentProject(project);
    QCOMPARE(GetCurProjectFile(), project);
    QCOMPARE(pages().misc()->currentProject().path(), project);
}

QStringList TestLeavingProject::leave(const QVector<QDialogButtonBox::StandardButton>& answers, bool* closed)
{
    BoxAnswer box(answers);
    *closed = _window->close();
    return box.questions();
}

void TestLeavingProject::fullDiskAsksAndKeepsTheProject()
{
    const QString file = _disk->filePath(QStringLiteral("show.KPro"));
    MachineData earlier;
    ApplyMachineDefaults(&earlier);
    earlier.B_BrightLevel = 3;
    QVERIFY(ProjectFile::Save(earlier, file));
    const QByteArray before = readAll(file);
    openAsCurrent(file);
    QCOMPARE(pages().title(2), file);
    _hub->GetCurrentMachineData()->B_BrightLevel = 9; // the show went on

    QVERIFY(_disk->fillLeaving(0));
    // The operator stays: the window stays, the project as it was.
    bool closed = true;
    QStringList asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Cancel}, &closed);
    QVERIFY(!closed);
    QVERIFY(_window->isVisible());
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[0].endsWith(kExit), qPrintable(asked[0]));
    QVERIFY2(saysNotSaved(asked[1], QStringLiteral("No space left on device"), QStringLiteral("No space left on device")),
             qPrintable(asked[1]));
    QVERIFY2(asked[1].endsWith(kExitWithoutSaving), qPrintable(asked[1]));
    QVERIFY(readAll(file) == before);

    // With one page free, less than the document: the same, and the operator leaves.
    QVERIFY(_disk->fillLeaving(4096));
    asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[1].endsWith(kExitWithoutSaving), qPrintable(asked[1]));
    QVERIFY(readAll(file) == before);
    QCOMPARE(QDir(_disk->path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("filler"), QStringLiteral("show.KPro")}));

    // With room, leaving saves the show.
    cleanup();
    _disk->unfill();
    asked = leave({QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 1);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, file));
    QCOMPARE(int(saved.B_BrightLevel), 9);
}

void TestLeavingProject::noProjectFileIsNeverWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");  // in the notice at opening and in the question at leaving
    QTest::addColumn<QString>("brief"); // in the question's brief wording
    QTest::newRow("FIFO") << nofile::kFifo << "not a regular file" << "a FIFO";
    QTest::newRow("device node") << nofile::kDevice << "not a regular file" << "a device";
    QTest::newRow("symbolic link loop") << nofile::kLoop << "not a regular file" << "a loop of symbolic links";
    QTest::newRow("symbolic link to a device") << nofile::kLinkToDevice << "not a regular file" << "a device";
    QTest::newRow("the settings file itself") << "settings" << "settings file" << "settings file";
}

void TestLeavingProject::noProjectFileIsNeverWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QFETCH(QString, brief);

    const QString base = _dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(base));
    QString project = base + QStringLiteral("/show.KPro");
    QString why;
    if (kind == QLatin1String("settings"))
        project = SettingsFilePath();
    else
        QVERIFY2(nofile::makeNode(kind, project, &why), qPrintable(why));

    MachineData* record = _hub->GetCurrentMachineData();
    record->B_BrightLevel = 7;
    const MachineData shown = *record;
    LogCapture log;
    openAsCurrent(project);
    const NodeState before = nodeState(project);

    // Opening says so, loads nothing, and names no project in the title bar.
    const QStringList notices = boxes::visibleTexts();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].contains(says), qPrintable(notices[0]));
    QCOMPARE(log.countContaining(QStringLiteral("start-up project not loaded")), 1);
    QCOMPARE(pages().title(2), QString());
    QCOMPARE(valuesOf(*record), valuesOf(shown));
    boxes::closeAll();

    // Leaving asks, as for any save that cannot be done, and writes nothing.
    bool closed = false;
    const QStringList asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(saysNotSaved(asked[1], says, brief), qPrintable(asked[1]));
    QVERIFY2(asked[1].endsWith(kExitWithoutSaving), qPrintable(asked[1]));
    QVERIFY(nodeState(project) == before);
}

void TestLeavingProject::documentOfAnotherKindIsKept()
{
    // Well-formed XML that is no project: refused as damaged at opening, and
    // never saved over without the operator's word: leaving asks, Cancel
    // stays, Ok leaves it as it is.
    const QString page = _dir.filePath(QStringLiteral("page.KPro"));
    const QByteArray html = "<html><body>not a project</body></html>\n";
    QVERIFY(writeAll(page, html));
    openAsCurrent(page);
    const QStringList notices = boxes::visibleTexts();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].contains(QLatin1String("is damaged")), qPrintable(notices[0]));
    boxes::closeAll();
    _hub->GetCurrentMachineData()->B_BrightLevel = 5; // the session's work

    bool closed = true;
    QStringList asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Cancel}, &closed);
    QVERIFY(!closed);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[1].contains(QLatin1String("could not be loaded, so it was not saved")), qPrintable(asked[1]));
    QVERIFY2(asked[1].endsWith(kExitWithoutSaving), qPrintable(asked[1]));
    asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(readAll(page), html);
}

void TestLeavingProject::settingsFileThatIsAFifo()
{
    // The MISC page's open button with a FIFO in the settings file's place:
    // it is not written (a notice says why, and that the chosen project will
    // not be remembered), and the session takes the chosen project, which
    // leaving saves.
    const QString show = _dir.filePath(QStringLiteral("kept.KPro"));
    QVERIFY(ProjectFile::Save(*_hub->GetCurrentMachineData(), show));
    openAsCurrent(show);
    QVERIFY(boxes::visible().isEmpty());
    QFile::remove(SettingsFilePath());
    QVERIFY(::mkfifo(QFile::encodeName(SettingsFilePath()).constData(), 0600) == 0);
    const NodeState before = nodeState(SettingsFilePath());
    const QString chosen = _dir.filePath(QStringLiteral("chosen.KPro"));
    QVERIFY(ProjectFile::Save(*_hub->GetCurrentMachineData(), chosen));
    const QByteArray showBefore = readAll(show);
    pages().misc()->OpenAsCurrentProject(chosen);
    const QStringList notices = boxes::visibleTexts();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].contains(QLatin1String("FIFO")) && notices[0].contains(QLatin1String("not be remembered")),
             qPrintable(notices[0]));
    boxes::closeAll();
    QCOMPARE(pages().misc()->currentProject().path(), chosen);
    QCOMPARE(pages().title(2), chosen);

    _hub->GetCurrentMachineData()->B_BrightLevel = 8;
    bool closed = false;
    const QStringList asked = leave({QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 1);
    QVERIFY(nodeState(SettingsFilePath()) == before);
    QCOMPARE(readAll(show), showBefore);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, chosen));
    QCOMPARE(int(saved.B_BrightLevel), 8);
    QFile::remove(SettingsFilePath());
}

void TestLeavingProject::theChosenProjectIsOpened()
{
    // Another instance of the program names another project in the settings
    // file right after the open button wrote it: the window opens the
    // project the operator chose, which leaving then saves.
    const QString chosen = _dir.filePath(QStringLiteral("mine.KPro"));
    const QString theirs = _dir.filePath(QStringLiteral("theirs.KPro"));
    MachineData mine = *_hub->GetCurrentMachineData();
    mine.B_BrightLevel = 2;
    MachineData other = mine;
    other.B_BrightLevel = 6;
    QVERIFY(ProjectFile::Save(mine, chosen) && ProjectFile::Save(other, theirs));
    const QByteArray theirsBefore = readAll(theirs);

    MiscDlg* misc = pages().misc();
    // The other instance's write comes before the window handles the choice.
    QVERIFY(disconnect(misc, SIGNAL(sigUIRefreshAll()), _window, SLOT(On_sigUIRefreshAll())));
    const QMetaObject::Connection meanwhile =
        connect(misc, &MiscDlg::sigUIRefreshAll, this, [&] { QVERIFY(SetCurProjectFile(theirs).ok); });
    QVERIFY(connect(misc, SIGNAL(sigUIRefreshAll()), _window, SLOT(On_sigUIRefreshAll())));
    misc->OpenAsCurrentProject(chosen);
    disconnect(meanwhile);
    QCOMPARE(GetCurProjectFile(), theirs);
    QCOMPARE(misc->currentProject().path(), chosen);
    QCOMPARE(pages().title(2), chosen);
    QCOMPARE(int(_hub->GetCurrentMachineData()->B_BrightLevel), 2);

    _hub->GetCurrentMachineData()->B_BrightLevel = 4;
    bool closed = false;
    const QStringList asked = leave({QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 1);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, chosen));
    QCOMPARE(int(saved.B_BrightLevel), 4);
    QCOMPARE(readAll(theirs), theirsBefore);
}

void TestLeavingProject::savedFromTheMiscPageMeanwhile()
{
    // The MISC page's save over the current project is the session's own:
    // leaving then saves again without a question. A save of it elsewhere
    // changes nothing of that, and one by another program does.
    const QString project = _dir.filePath(QStringLiteral("misc.KPro"));
    MachineData* record = _hub->GetCurrentMachineData();
    QVERIFY(ProjectFile::Save(*record, project));
    openAsCurrent(project);
    QVERIFY(boxes::visible().isEmpty());
    record->B_BrightLevel = 4;
    QVERIFY(pages().misc()->SaveProjectFile(project).ok);
    QVERIFY(pages().misc()->SaveProjectFile(_dir.filePath(QStringLiteral("elsewhere.KPro"))).ok);

    record->B_BrightLevel = 6;
    bool closed = false;
    QStringList asked = leave({QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 1);
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, project));
    QCOMPARE(int(saved.B_BrightLevel), 6);

    // Saved by another program, as long as the session's and at once (its
    // time stamps may not move): the same save asks.
    cleanup();
    openAsCurrent(project);
    QVERIFY(pages().misc()->SaveProjectFile(project).ok);
    MachineData other = *record;
    other.B_BrightLevel = 3;
    const QByteArray theirs = ProjectFile::Document(other);
    QCOMPARE(theirs.size(), readAll(project).size());
    QVERIFY(writeAll(project, theirs));
    asked = leave({QDialogButtonBox::Ok, QDialogButtonBox::Ok}, &closed);
    QVERIFY(closed);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(saysNotSaved(asked[1], QStringLiteral("another program changed it meanwhile"),
                          QStringLiteral("changed meanwhile")),
             qPrintable(asked[1]));
    QCOMPARE(readAll(project), theirs);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestLeavingProject>(argc, argv, {});
}

#include "tst_e2e_leaving_project.moc"
