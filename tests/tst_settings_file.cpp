// KOV_TEST_LINK: kov_project kov_core
// KOV_TEST_PLATFORM: what differs between the builds is checked here
// Reading the settings file: a missing one is the first start, said nowhere; a
// file read whole names its project; one that is there but cannot be read, or
// is not a well-formed document, names none (no path is guessed out of it),
// and says which file and why, to the operator and in the log. Reading never
// changes the file.

#include "PlatformValues.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A user other than root, whose files root makes.
constexpr uid_t kOtherUser = 65534;

// While one exists, file access checks are those of kOtherUser (the thread's
// file-system ids, which only root may set).
class ChecksAsOtherUser
{
public:
    ChecksAsOtherUser()
    {
        setfsgid(kOtherUser);
        setfsuid(kOtherUser);
    }
    ~ChecksAsOtherUser()
    {
        setfsuid(0);
        setfsgid(0);
    }
    ChecksAsOtherUser(const ChecksAsOtherUser&) = delete;
    ChecksAsOtherUser& operator=(const ChecksAsOtherUser&) = delete;
};

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reading_data();
    void reading();

private:
    QString settingsFolder() const;
    void removeSettings();

    QString _home;
};

void TestSettingsFile::initTestCase()
{
    // The settings file lives in $HOME/Documents (beside the program in the
    // other build): this run has a home of its own, which every user may pass.
    static QTemporaryDir home;
    QVERIFY(home.isValid());
    _home = home.path();
    QVERIFY(::chmod(QFile::encodeName(_home).constData(), 0755) == 0);
    qputenv("HOME", QFile::encodeName(_home));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(SettingsFilePath(), settingsFolder() + QStringLiteral("/Config417.xml"));
}

void TestSettingsFile::cleanup()
{
    removeSettings();
}

QString TestSettingsFile::settingsFolder() const
{
    return Platform::kSettingsBesideProgram ? QCoreApplication::applicationDirPath()
                                            : _home + QStringLiteral("/Documents");
}

void TestSettingsFile::removeSettings()
{
    QFile::remove(SettingsFilePath());
    QDir(SettingsFilePath()).removeRecursively();
    if (!Platform::kSettingsBesideProgram)
        QDir(settingsFolder()).removeRecursively();
}

void TestSettingsFile::reading_data()
{
    // What is where the settings file belongs: "no folder" (nor the folder
    // that holds it), "none", "folder", "too large", "another user's" (root's,
    // mode 0600, read by another user), or "bytes" (a file holding `bytes`).
    QTest::addColumn<QString>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");    // SettingsFileRead::Status
    QTest::addColumn<QString>("named"); // the project it names
    // Why it was not read (the reason as the message has it), and where.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("line");

    const int missing = SettingsFileRead::Missing;
    const int read = SettingsFileRead::Read;
    const int unreadable = SettingsFileRead::Unreadable;
    const int damaged = SettingsFileRead::Damaged;
    const QString show = QStringLiteral("/shows/Show & Co/p.KPro");
    const QByteArray none;

    if (!Platform::kSettingsBesideProgram)
        QTest::newRow("first start, no folder either") << "no folder" << none << missing << "" << "" << 0;
    QTest::newRow("first start") << "none" << none << missing << "" << "" << 0;
    QTest::newRow("as the program writes it")
        << "bytes" << QByteArray("<PROJECTPATH>/shows/Show &amp; Co/p.KPro</PROJECTPATH>\n") << read << show << ""
        << 0;
    QTest::newRow("inside another element, after a declaration")
        << "bytes"
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SETTINGS>\n"
                      "    <PROJECTPATH>/a.KPro</PROJECTPATH>\n    <PROJECTPATH>/b.KPro</PROJECTPATH>\n</SETTINGS>\n")
        << read << "/a.KPro" << "" << 0;
    QTest::newRow("well formed, without the element")
        << "bytes" << QByteArray("<OTHER>x</OTHER>\n") << read << "" << "" << 0;
    QTest::newRow("the element holds elements, not a path")
        << "bytes" << QByteArray("<PROJECTPATH><A>/a.KPro</A></PROJECTPATH>\n") << read << "" << "" << 0;

    QTest::newRow("a raw \"&\" from a hand edit")
        << "bytes" << QByteArray("<PROJECTPATH>/shows/Show & Co/p.KPro</PROJECTPATH>\n") << damaged << ""
        << "Expected '#' or '[a-zA-Z]', but got ' '" << 1;
    QTest::newRow("cut short in the path")
        << "bytes" << QByteArray("<PROJECTPATH>/shows/p.KP") << damaged << ""
        << "Premature end of document" << 1;
    QTest::newRow("cut short after the path")
        << "bytes" << QByteArray("<?xml version=\"1.0\"?>\n<PROJECTPATH>/shows/p.KPro</PROJECTPATH") << damaged
        << "" << "Premature end of document" << 2;
    QTest::newRow("whole path, then damage: no path taken")
        << "bytes" << QByteArray("<PROJECTPATH>/a.KPro</PROJECTPATH>\n<PROJECTPATH>/b.KPro</PROJECTPATH>\n")
        << damaged << "" << "Extra content at end of document" << 2;
    QTest::newRow("empty") << "bytes" << QByteArray("") << damaged << "" << "Premature end of document" << 1;

    QTest::newRow("a folder in its place") << "folder" << none << unreadable << ""
                                           << "it is a folder, not a regular file" << 0;
    QTest::newRow("too large to be a path") << "too large" << none << unreadable << ""
                                            << "it holds more than 262144 bytes" << 0;
    QTest::newRow("root's, mode 0600, read by another user")
        << "another user's" << QByteArray("<PROJECTPATH>/a.KPro</PROJECTPATH>\n") << unreadable << ""
        << "Permission denied" << 0;
}

void TestSettingsFile::reading()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    QFETCH(int, line);

    const QString file = SettingsFilePath();
    const QString shown = QDir::toNativeSeparators(file);
    if (place != QLatin1String("no folder"))
        QVERIFY(QDir().mkpath(settingsFolder()));
    if (place == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (place == QLatin1String("too large")) {
        QVERIFY(writeAll(file, "<PROJECTPATH>/a.KPro</PROJECTPATH>" + QByteArray(int(kMaxSettingsFileSize), ' ')));
    } else if (place == QLatin1String("bytes") || place == QLatin1String("another user's")) {
        QVERIFY(writeAll(file, bytes));
    } else {
        QVERIFY(place == QLatin1String("none") || place == QLatin1String("no folder"));
    }
    const bool asOtherUser = place == QLatin1String("another user's");
    if (asOtherUser) {
        if (::geteuid() != 0)
            QSKIP("reading as another user needs root");
        if (!Platform::kSettingsBesideProgram)
            QVERIFY(::chmod(QFile::encodeName(settingsFolder()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0600) == 0);
    }
    const QByteArray before = readAll(file);

    LogCapture log;
    SettingsFileRead r;
    QString current;
    {
        std::unique_ptr<ChecksAsOtherUser> other(asOtherUser ? new ChecksAsOtherUser : nullptr);
        r = ReadSettingsFile();
        current = GetCurProjectFile();
    }
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.projectPath, named);
    QCOMPARE(current, named);
    QCOMPARE(readAll(file), before);

    const QStringList notRead = log.lines().filter(QStringLiteral("not read"));
    if (!r.notRead()) {
        QVERIFY(r.message.isEmpty() && r.brief.isEmpty() && r.reason.isEmpty());
        QVERIFY2(notRead.isEmpty(), qPrintable(notRead.join('\n')));
        return;
    }
    // Both wordings name the file as it is; the message says why.
    QCOMPARE(r.reason, reason);
    QCOMPARE(int(r.line), line);
    const bool isDamaged = status == SettingsFileRead::Damaged;
    const QString number = QString::number(line);
    QCOMPARE(r.message, isDamaged ? QStringLiteral("The settings file \"%1\" is damaged (line %2): %3.")
                                        .arg(shown, number, reason)
                                  : QStringLiteral("The settings file \"%1\" cannot be read: %2.").arg(shown, reason));
    QCOMPARE(r.brief, isDamaged ? QStringLiteral("The settings file \"%1\" is damaged (line %2).").arg(shown, number)
                                : QStringLiteral("The settings file \"%1\" cannot be read.").arg(shown));
    QCOMPARE(r.wordings(), (QStringList{r.message, r.brief}));
    // One line each time it is read, naming the file and the reason.
    QCOMPARE(notRead.size(), 2);
    QVERIFY2(notRead[0].contains(shown) && notRead[0].contains(r.reason), qPrintable(notRead[0]));
}

QTEST_GUILESS_MAIN(TestSettingsFile)

#include "tst_settings_file.moc"
