// A settings file that is there but cannot be read, or is not a well-formed
// document, with the real program (ProgramRun.h): the start says so in a
// notice naming the file and the reason (and in the log), no project is
// opened from it, leaving asks that no project was saved, and neither the
// settings file nor the project it seems to name is written: the operator may
// mend the file. The MISC page's open button asks before it replaces such a
// file, and Cancel keeps it; one that cannot be replaced (root's) is not
// offered: the chosen project is the session's all the same, a notice says
// why the next start will not open it, and leaving saves it.
//
// The program searches every local address, so all of it runs inside a
// private network (E2eNetwork.h); without root the test is skipped.

// KOV_TEST_LINK: kov_project Qt5::Widgets

#include "BoxPath.h"
#include "E2eNetwork.h"
#include "ProgramRun.h"
#include "ProjectFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user the program runs as where the settings file is root's.
constexpr uid_t kUser = 65534;
constexpr gid_t kUserGroup = 65534;

using boxes::plain;

// Whether `shown` is `path` as a box may show it (boxes::showsPath), or its
// file's name alone.
bool showsPath(const QString& shown, const QString& path)
{
    return shown == QFileInfo(path).fileName() || boxes::showsPath(shown, path);
}

// A box "Tips|The settings file "<path>" <rest>" (or "<path>": <rest>): the path
// as shown and the rest (": <rest>").
struct SettingsBox {
    bool ok = false;
    QString path;
    QString rest;
};

SettingsBox settingsBox(const QString& box)
{
    static const QRegularExpression form(
        QStringLiteral("^Tips\\|(?:The settings file|Settings file) \"([^\"]*)\"(?: |(?=:))(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(plain(box));
    return m.hasMatch() ? SettingsBox{true, m.captured(1), m.captured(2)} : SettingsBox{};
}

// What a file is on its disk, and what it holds: nothing that leaves it alone
// changes any of it.
QString describedFile(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("mode %1 owner %2:%3 inode %4, %5 bytes, modified %6.%7, changed %8.%9: %10")
        .arg(QString::number(st.st_mode, 8), QString::number(st.st_uid), QString::number(st.st_gid),
             QString::number(quint64(st.st_ino)), QString::number(qint64(st.st_size)),
             QString::number(qint64(st.st_mtim.tv_sec)), QString::number(qint64(st.st_mtim.tv_nsec)),
             QString::number(qint64(st.st_ctim.tv_sec)), QString::number(qint64(st.st_ctim.tv_nsec)))
        + QString::fromLatin1(S_ISREG(st.st_mode) ? readAll(path).toHex() : QByteArray());
}

// Every file and folder below `base`.
QStringList entriesBelow(const QString& base)
{
    QStringList entries;
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

// Where one run keeps its files: a home with its Documents folder, the
// settings file's place there, and a show in a folder of the run's.
struct RunPlaces {
    QString base;
    QString home;
    QString documents;
    QString settings;
    QString shows;
    QString show;
};

} // namespace

class TestSettingsNotRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsFileNotRead_data();
    void settingsFileNotRead();
    void openWhereItCannotBeReplaced();

private:
    // The places of a new run, its folders made and its show saved (in
    // `showFolder`, under the run's folder), whose GENLOCK is not 2: that is
    // the session's edit. False when they cannot be made.
    bool newRun(const QString& showFolder, RunPlaces* places);

    QTemporaryDir _dir;
    int _runs = 0;
};

bool TestSettingsNotRead::newRun(const QString& showFolder, RunPlaces* places)
{
    RunPlaces& p = *places;
    p.base = _dir.filePath(QString::number(++_runs));
    p.home = p.base + QStringLiteral("/home");
    p.documents = p.home + QStringLiteral("/Documents");
    p.settings = p.documents + QStringLiteral("/Config417.xml");
    p.shows = p.base + QLatin1Char('/') + showFolder;
    p.show = p.shows + QStringLiteral("/p.KPro");
    MachineData record;
    ApplyMachineDefaults(&record);
    return QDir().mkpath(p.documents) && QDir().mkpath(p.shows) && record.B_Genlock != 2
        && ProjectFile::Save(record, p.show).ok;
}

void TestSettingsNotRead::initTestCase()
{
    E2E_REQUIRE_PRIVATE_NETWORK();
    QVERIFY(_dir.isValid());
    // Some runs are another user's: the way to their files is open.
    QVERIFY(::chmod(QFile::encodeName(_dir.path()).constData(), 0755) == 0);
}

void TestSettingsNotRead::settingsFileNotRead_data()
{
    // What is in the settings file's place:
    //   root's       a settings file naming the show, root's with mode 0600
    //                (after one run under sudo), the program run as a user;
    //   raw &        the show's path with a raw "&" (a hand edit);
    //   cut short    the first part of a settings file naming the show;
    //   folder       a folder.
    QTest::addColumn<QString>("place");
    // What the operator does before leaving: "open" chooses the show with the
    // MISC page's open button (its question is answered Cancel).
    QTest::addColumn<QString>("operatorDoes");
    // What the notice says after the file's path.
    QTest::addColumn<QString>("says");

    QTest::newRow("root's, mode 0600") << "root's" << "" << "cannot be read: Permission denied.";
    const QString rawAmpersand = QStringLiteral("is damaged (line 1): Expected '#' or '[a-zA-Z]', but got ' '.");
    QTest::newRow("a raw \"&\" in the path") << "raw &" << "" << rawAmpersand;
    QTest::newRow("cut short") << "cut short" << "" << "is damaged (line 1): Premature end of document.";
    QTest::newRow("a folder in its place") << "folder" << "" << "cannot be read: it is a folder, not a regular file.";
    QTest::newRow("a raw \"&\", the show chosen on the MISC page, Cancel: kept")
        << "raw &" << "open" << rawAmpersand;
}

void TestSettingsNotRead::settingsFileNotRead()
{
    QFETCH(QString, place);
    QFETCH(QString, operatorDoes);
    QFETCH(QString, says);

    RunPlaces places;
    QVERIFY(newRun(QStringLiteral("shows/Show & Co"), &places));
    const QString& base = places.base;
    const QString& home = places.home;
    const QString& documents = places.documents;
    const QString& settings = places.settings;
    const QString& show = places.show;

    const QByteArray named = "<PROJECTPATH>" + show.toHtmlEscaped().toUtf8() + "</PROJECTPATH>\n";
    ProgramRun run;
    run.setHome(home);
    if (place == QLatin1String("root's")) {
        QVERIFY(writeAll(settings, named));
        QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0600) == 0);
        // The user's own home; the settings file stays root's.
        for (const QString& folder : {base, home, documents})
            QVERIFY(::chown(QFile::encodeName(folder).constData(), kUser, kUserGroup) == 0);
        run.setUser(kUser, kUserGroup);
    } else if (place == QLatin1String("raw &")) {
        QVERIFY(writeAll(settings, "<PROJECTPATH>" + show.toUtf8() + "</PROJECTPATH>\n"));
        QVERIFY(show.contains(QLatin1String(" & ")));
    } else if (place == QLatin1String("cut short")) {
        QVERIFY(writeAll(settings, named.left(named.indexOf("</"))));
    } else {
        QCOMPARE(place, QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(settings));
    }
    QStringList steps;
    if (operatorDoes == QLatin1String("open"))
        steps << QStringLiteral("file ") + show << QStringLiteral("click MiscDlg/pushButton_14");
    else
        QVERIFY(operatorDoes.isEmpty());
    // An edit of the session: nowhere to be saved, it is not written anywhere.
    steps << QStringLiteral("click MiscDlg/pushButton_10");
    run.setSteps(steps);
    const QString settingsBefore = describedFile(settings);
    const QString showBefore = describedFile(show);
    // (The home holds what the toolkit keeps there, a font cache.)
    const QStringList entriesBefore = entriesBelow(documents) + entriesBelow(base + QStringLiteral("/shows"));

    // Stays at the first question about it, leaves at the second.
    run.setLeave(QStringLiteral("Ok,Cancel;Ok,Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty(), qPrintable(run.describe()));
    QVERIFY(r.done);
    QCOMPARE(r.steps, steps);

    // The start said which file and why: the path as it is (the box may
    // shorten it, keeping the file's name), and the reason.
    QCOMPARE(r.notices.size(), 1);
    const SettingsBox notice = settingsBox(r.notices[0]);
    QVERIFY2(notice.ok && showsPath(notice.path, settings) && notice.path.endsWith(QLatin1String("Config417.xml")),
             qPrintable(r.notices[0]));
    QVERIFY2(notice.rest == says, qPrintable(r.notices[0]));
    // The log too, with the whole path and the reason.
    const QString output = QString::fromUtf8(run.output());
    const QString logged = QStringLiteral("settings file ") + settings + QStringLiteral(" not read: ");
    QVERIFY2(output.contains(logged), qPrintable(output));
    const QString reason = says.mid(says.indexOf(QLatin1String(": ")) + 2).chopped(1);
    QVERIFY2(output.section(logged, 1).section(QLatin1Char('\n'), 0, 0).contains(reason), qPrintable(output));

    // The open button asked before replacing it, and Cancel kept it.
    const QStringList asked = r.questions;
    int at = 0;
    if (operatorDoes == QLatin1String("open")) {
        QCOMPARE(r.extraQuestions, 1);
        QVERIFY(!asked.isEmpty());
        const SettingsBox replace = settingsBox(asked[0]);
        QVERIFY2(replace.ok && showsPath(replace.path, settings)
                     && replace.rest.endsWith(QLatin1String("\nReplace it with a new one?")),
                 qPrintable(asked[0]));
        QCOMPARE(r.fileDialogs.size(), 1);
        at = 1;
    } else {
        QCOMPARE(r.extraQuestions, 0);
    }
    // Leaving asks, twice: Cancel stays, Ok leaves.
    QCOMPARE(asked.size(), at + 4);
    QCOMPARE(r.answers.mid(at), (QStringList{"Ok", "Cancel", "Ok", "Ok"}));
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(asked[at + 2 * round].endsWith(ProgramRun::kExitQuestion), qPrintable(asked[at + 2 * round]));
        const QString question = asked[at + 2 * round + 1];
        const SettingsBox box = settingsBox(question);
        QVERIFY2(box.ok && showsPath(box.path, settings), qPrintable(question));
        QVERIFY2(box.rest == QLatin1String("could not be read, so no project was saved\nExit without saving?")
                     || box.rest == QLatin1String("not read, so no project saved\nExit without saving?"),
                 qPrintable(question));
    }
    QCOMPARE(r.stillOpenRounds, 1);

    // Nothing written: the settings file and the show as they were, nothing
    // new beside them.
    QCOMPARE(describedFile(settings), settingsBefore);
    QCOMPARE(describedFile(show), showBefore);
    QCOMPARE(entriesBelow(documents) + entriesBelow(base + QStringLiteral("/shows")), entriesBefore);
}

void TestSettingsNotRead::openWhereItCannotBeReplaced()
{
    // Root's settings file (mode 0600, after a run under sudo), the program
    // run as the user: the show he chooses on the MISC page is his session's
    // project, though the settings file cannot be replaced to name it.
    RunPlaces places;
    QVERIFY(newRun(QStringLiteral("shows"), &places));
    const QString& settings = places.settings;
    const QString& show = places.show;
    const QString chosen = places.shows + QStringLiteral("/chosen.KPro");
    QVERIFY(QFile::copy(show, chosen));
    QVERIFY(writeAll(settings, "<PROJECTPATH>" + show.toHtmlEscaped().toUtf8() + "</PROJECTPATH>\n"));
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), 0600) == 0);
    for (const QString& mine : {places.base, places.home, places.documents, places.shows, show, chosen})
        QVERIFY(::chown(QFile::encodeName(mine).constData(), kUser, kUserGroup) == 0);
    const QString settingsBefore = describedFile(settings);
    const QString showBefore = describedFile(show);

    ProgramRun run;
    run.setHome(places.home);
    run.setUser(kUser, kUserGroup);
    const QStringList steps{QStringLiteral("file ") + chosen, QStringLiteral("click MiscDlg/pushButton_14"),
                            QStringLiteral("click MiscDlg/pushButton_10")};
    run.setSteps(steps);
    run.setLeave(QStringLiteral("Ok"));
    QVERIFY2(run.startAndWait(), qPrintable(run.error()));
    QVERIFY2(run.exitedWith(0), qPrintable(run.describe()));
    const AgentReport r = run.report();
    QVERIFY2(r.errors.isEmpty() && r.done, qPrintable(run.describe()));
    QCOMPARE(r.steps, steps);
    QCOMPARE(r.fileDialogs.size(), 1);

    // No replacement offered: the one question is the leaving's.
    QCOMPARE(r.questions.size(), 1);
    QVERIFY2(r.questions[0].endsWith(ProgramRun::kExitQuestion), qPrintable(r.questions[0]));
    QCOMPARE(r.extraQuestions, 0);
    // The start said it could not be read; the open button, why the next
    // start will not open the chosen show (in fewer words where the box has
    // too little room).
    QCOMPARE(r.notices.size(), 2);
    const SettingsBox atStart = settingsBox(r.notices[0]);
    QVERIFY2(atStart.ok && atStart.rest == QLatin1String("cannot be read: Permission denied."),
             qPrintable(r.notices[0]));
    const SettingsBox opened = settingsBox(r.notices[1]);
    QVERIFY2(opened.ok && showsPath(opened.path, settings)
                 && (opened.rest == QLatin1String("cannot be written (Existing file is not writable), so the next "
                                                  "start will not open \"chosen.KPro\".")
                     || opened.rest == QLatin1String(": Existing file is not writable. This project will not be "
                                                     "remembered.")
                     || opened.rest == QLatin1String("cannot be written: this project will not be remembered.")),
             qPrintable(r.notices[1]));

    // Leaving saved the session's edit into the chosen show; the settings
    // file and the show it names are as they were.
    MachineData saved;
    ApplyMachineDefaults(&saved);
    QVERIFY(ProjectFile::Load(saved, chosen).ok);
    QCOMPARE(int(saved.B_Genlock), 2);
    QCOMPARE(describedFile(settings), settingsBefore);
    QCOMPARE(describedFile(show), showBefore);
}

int main(int argc, char** argv)
{
    return e2e::runTest<TestSettingsNotRead>(argc, argv, {});
}

#include "tst_e2e_settings_not_read.moc"
