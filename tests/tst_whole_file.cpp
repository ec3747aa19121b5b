// KOV_TEST_LINK: kov_project kov_core
// KOV_TEST_PLATFORM: what differs between the builds is checked here
// Reading a file whole, as one version of it: a file changed between two
// reads is read again, one that never stands still is refused, one changed
// a moment ago is waited for, and what is not a regular file is refused
// without waiting on it.

#include "PosixFiles.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// Rewrites the file in place, same length, as an editor's in-place save.
bool rewriteInPlace(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
    ::close(fd);
    return ok;
}

// Milliseconds since the file last changed.
qint64 ageMs(const QString& path)
{
    struct stat s {};
    timespec now {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return -1;
    return (qint64(now.tv_sec) - s.st_mtim.tv_sec) * 1000 + (qint64(now.tv_nsec) - s.st_mtim.tv_nsec) / 1000000;
}

// Dates the file's last change back, so that it has stood still.
bool settle(const QString& path)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 10, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void changesWhileRead_data();
    void changesWhileRead();
    void freshFileIsWaitedFor();
    void growsPastTheBound();
    void notRegularFiles();

private:
    QString path(const QString& name) const { return _dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> _dir;
};

void TestWholeFile::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

void TestWholeFile::changesWhileRead_data()
{
    // After which reads (numbered from 0) the file is rewritten, and what the
    // read then gives: a version whole, or a refusal.
    QTest::addColumn<QList<int>>("changedAfter");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("result"); // "first", "second" or "refused"
    QTest::newRow("left alone: two reads agree") << QList<int>{} << 2 << "first";
    QTest::newRow("changed after the first read") << QList<int>{0} << 3 << "second";
    QTest::newRow("changed after the first two reads") << QList<int>{0, 1} << 4 << "first";
    QTest::newRow("changed after every read but the last") << QList<int>{0, 1, 2} << 5 << "second";
    QTest::newRow("changed after every read") << QList<int>{0, 1, 2, 3, 4} << kMaxWholeFileReads << "refused";
}

void TestWholeFile::changesWhileRead()
{
    QFETCH(QList<int>, changedAfter);
    QFETCH(int, reads);
    QFETCH(QString, result);

    const QByteArray first(20000, 'a');
    QByteArray second = first;
    second[10000] = 'b'; // same length, one byte in the middle
    const QString file = path(QStringLiteral("p.KPro"));
    QVERIFY(writeAll(file, first));
    QVERIFY(settle(file));

    int done = 0;
    const WholeFile f = ReadWholeFile(file, -1, [&](int n) {
        QCOMPARE(n, done);
        ++done;
        if (changedAfter.contains(n)) {
            // Alternating, so that every change is a change.
            QVERIFY(rewriteInPlace(file, n % 2 ? first : second));
            QVERIFY(settle(file));
        }
    });
    QCOMPARE(done, reads);
    if (result == QLatin1String("refused")) {
        QCOMPARE(f.status, WholeFile::KeepsChanging);
        QVERIFY2(f.error.contains(QLatin1String("kept changing")), qPrintable(f.error));
        QVERIFY(f.bytes.isEmpty());
        return;
    }
    QVERIFY2(f.ok(), qPrintable(f.error));
    QVERIFY(f.bytes == (result == QLatin1String("first") ? first : second));
}

void TestWholeFile::freshFileIsWaitedFor()
{
    // Written a moment ago: the first read comes only once it has stood still.
    const QString file = path(QStringLiteral("p.KPro"));
    QVERIFY(writeAll(file, "<PROJECTDATA/>\n"));
    qint64 ageAtFirstRead = -1;
    const WholeFile f = ReadWholeFile(file, -1, [&](int n) {
        if (n == 0)
            ageAtFirstRead = ageMs(file);
    });
    QVERIFY2(f.ok(), qPrintable(f.error));
    // The portable calls see a file's time in whole milliseconds: by the
    // finer clock here their wait may end up to a millisecond early.
    const qint64 least = KOV_POSIX_FILES ? kWholeFileQuietMs : kWholeFileQuietMs - 1;
    QVERIFY2(ageAtFirstRead >= least, qPrintable(QString::number(ageAtFirstRead)));
}

void TestWholeFile::growsPastTheBound()
{
    const QString file = path(QStringLiteral("p.KPro"));
    QVERIFY(writeAll(file, QByteArray(100, 'x')));
    QVERIFY(settle(file));
    const WholeFile f = ReadWholeFile(file, 150, [&](int n) {
        if (n == 0) {
            QFile grow(file);
            QVERIFY(grow.open(QIODevice::Append));
            grow.write(QByteArray(100, 'y'));
            grow.close();
            QVERIFY(settle(file));
        }
    });
    QCOMPARE(f.status, WholeFile::TooLarge);
    QVERIFY2(f.error.contains(QLatin1String("150")), qPrintable(f.error));

    // At the bound it is read.
    QVERIFY(writeAll(file, QByteArray(150, 'x')));
    QVERIFY(settle(file));
    QVERIFY(ReadWholeFile(file, 150).ok());
}

void TestWholeFile::notRegularFiles()
{
    // Refused at once, a FIFO without a writer included (opening it to read
    // would wait for one for ever).
    const QString fifo = path(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString loop = path(QStringLiteral("loop"));
    QVERIFY(QFile::link(loop, loop));
    // The portable calls (the Windows variant's) tell only that a node is no
    // regular file, and take a loop of links for a link to nothing.
    const bool posix = KOV_POSIX_FILES;
    const struct {
        QString path;
        WholeFile::Status status;
        const char* says;
    } cases[] = {
        {fifo, WholeFile::NotRegular, posix ? "a FIFO, not a regular file" : "not a regular file"},
        {_dir->path(), WholeFile::NotRegular, "a folder, not a regular file"},
        {QStringLiteral("/dev/zero"), WholeFile::NotRegular, posix ? "a device, not a regular file" : "not a regular file"},
        {loop, posix ? WholeFile::CannotOpen : WholeFile::NotRegular,
         posix ? "Too many levels of symbolic links" : "a symbolic link to nothing"},
        {path(QStringLiteral("missing")), WholeFile::CannotOpen, "No such file"},
        {QString(), WholeFile::CannotOpen, "no file name"},
    };
    for (const auto& c : cases) {
        const WholeFile f = ReadWholeFile(c.path, -1);
        QCOMPARE(f.status, c.status);
        QVERIFY2(f.error.contains(QLatin1String(c.says)), qPrintable(c.path + ": " + f.error));
    }
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_whole_file.moc"
