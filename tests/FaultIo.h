#pragma once

// Failing file syncs and mode changes on purpose, and seeing which syncs,
// renames and mode changes a program does: the library libkov_fault_io.so
// (tests/faultio/FaultIo.c), preloaded (LD_PRELOAD) into a test program or
// into the real program (ProgramRun.h).
//
// It stands in for fsync, fdatasync and syncfs, and for fchmod, fchown,
// fsetxattr and fremovexattr; it logs those, rename, renameat, renameat2,
// linkat and ftruncate (ftruncate64 is logged as ftruncate), and the files
// that open and openat make where asked to; it can make pathconf and
// fpathconf report another longest name. It reads its variables at every
// call, so a test changes them while it runs (qputenv, or FsyncFault,
// AccessFault and NameMaxReport below):
//
//   KOV_FAULT_FSYNC        fnmatch(3) pattern, no flags ('*' also matches '/'),
//                          for the path of the file being synced: a matching
//                          call fails without syncing. "/dir/*" matches the
//                          files in /dir (and below), not /dir itself (the
//                          folder's own fd), which "/dir" matches.
//   KOV_FAULT_FSYNC_ERRNO  errno of the failure, a number (default EIO).
//   KOV_FAULT_FSYNC_PASSES the first p matching calls pass before any fails.
//   KOV_FAULT_FSYNC_FAILS  only the first k matching calls (after those) fail;
//                          unset, all do.
//                          The count is the process's own; it starts again when
//                          the pattern text changes or goes.
//   KOV_FAULT_ACCESS       fnmatch(3) pattern, as above, for the path of the
//                          file whose mode, owner or access list is set: a
//                          matching fchmod, fchown, fsetxattr or fremovexattr
//                          fails without changing anything, as on a file
//                          system that keeps no modes (a FAT stick through
//                          FUSE answers ENOSYS, some network shares ENOTSUP
//                          or EPERM).
//   KOV_FAULT_ACCESS_CALLS those of the four that fail, separated by commas
//                          ("fchmod,fchown"); unset, all four.
//   KOV_FAULT_ACCESS_ERRNO errno of the failure, a number (default ENOSYS).
//   KOV_IO_LOG             file each intercepted call appends a line to:
//                            fsync <path> <0|errno>       (fdatasync, syncfs)
//                            rename <from> <to> <0|errno> (renameat, renameat2,
//                                                          linkat likewise)
//                            ftruncate <path> <0|errno>
//                            fchmod <path> <mode, octal> <0|errno>
//                            fchown <path> <uid>:<gid> <0|errno> (-1: kept)
//                            fsetxattr <path> <attribute> <0|errno>
//                            fremovexattr <path> <attribute> <0|errno>
//                            create <path> <mode, octal> <0|errno>
//                          paths absolute where the folder fd tells; in a path
//                          space, tab, CR, newline and backslash are written in
//                          octal (\040 ...), as /proc/mounts does: readLog().
//   KOV_IO_LOG_CREATE      fnmatch(3) pattern for the path of a file that
//                          open, open64, openat or openat64 makes (O_CREAT,
//                          O_TMPFILE): each such call is logged ("create")
//                          with the mode the file was made with (the umask
//                          applied), or, where the open failed, the path and
//                          the mode asked for.
//   KOV_FAULT_NAME_MAX     "<bytes> <pattern>": the longest name pathconf and
//                          fpathconf report (_PC_NAME_MAX) for a path matching
//                          the fnmatch(3) pattern, as Linux reports 1530 bytes
//                          for vfat and exFAT, which take 255 UTF-16 units.
//
// The path of a synced file is what /proc/self/fd/N names, less " (deleted)".
// QSaveFile (Qt 5.15 on Linux) writes into an unnamed file made with
// O_TMPFILE in the target's folder, so while the program syncs it its path is
// "<folder>/#<inode>": a pattern must match that ("<folder>/*"), not the
// target's name. At commit QSaveFile syncs it once more itself (fdatasync;
// it ignores a failure there), then tries to link it under the target's name
// (linkat, which fails with EEXIST, 17, when the target exists), else links
// it under a name of its own and renames that onto the target. Saving over
// an existing show.KPro, the log has:
//   fsync <folder>/#<inode> 0                             (the program's sync)
//   fdatasync <folder>/#<inode> 0                         (QSaveFile's)
//   linkat <folder>/#<inode> <folder>/show.KPro 17
//   linkat <folder>/#<inode> <folder>/show.KPro.XXXXXX 0
//   rename <folder>/show.KPro.XXXXXX <folder>/show.KPro 0
// For a new file the first linkat succeeds and nothing is renamed. On a file
// system without O_TMPFILE the new file is named "<target>.XXXXXX" from the
// start and there is no linkat.
//
// A test program that needs the shim in its own process re-executes itself
// with it, first thing in main() (before e2e::runTest, whose re-execution
// keeps the environment):
//
//     int main(int argc, char** argv)
//     {
//         faultio::preloadSelf(argc, argv);
//         return e2e::runTest<TestSaving>(argc, argv, {});
//     }
//
// and a case that needs it skips without it:
//
//     FAULTIO_REQUIRE_LOADED();
//     faultio::FsyncFault fault(dir + "/*", 1); // the first sync in dir fails

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

// Skips the test function it stands in when the shim is not loaded in this
// process, saying why.
#define FAULTIO_REQUIRE_LOADED()                                                                              \
    do {                                                                                                      \
        if (!faultio::isLoaded())                                                                             \
            QSKIP(qPrintable(faultio::whyNotLoaded()));                                                       \
    } while (false)

namespace faultio {

inline constexpr char kFsyncEnv[] = "KOV_FAULT_FSYNC";
inline constexpr char kFsyncErrnoEnv[] = "KOV_FAULT_FSYNC_ERRNO";
inline constexpr char kFsyncFailsEnv[] = "KOV_FAULT_FSYNC_FAILS";
inline constexpr char kFsyncPassesEnv[] = "KOV_FAULT_FSYNC_PASSES";
inline constexpr char kLogEnv[] = "KOV_IO_LOG";
inline constexpr char kLogCreateEnv[] = "KOV_IO_LOG_CREATE";
inline constexpr char kAccessEnv[] = "KOV_FAULT_ACCESS";
inline constexpr char kAccessCallsEnv[] = "KOV_FAULT_ACCESS_CALLS";
inline constexpr char kAccessErrnoEnv[] = "KOV_FAULT_ACCESS_ERRNO";
inline constexpr char kNameMaxEnv[] = "KOV_FAULT_NAME_MAX";
// Set by preloadSelf() before it re-executes, so that it tries once.
inline constexpr char kSelfEnv[] = "KOV_FAULT_IO_SELF";
inline constexpr char kLibraryName[] = "libkov_fault_io.so";

// True when the shim is loaded in this process.
inline bool isLoaded()
{
    using Active = int (*)();
    const auto active = reinterpret_cast<Active>(dlsym(RTLD_DEFAULT, "kov_fault_io_active"));
    return active && active() == 1;
}

// The folder of the running program (the build's bin/).
inline QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    char self[4096] = {0};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? QFileInfo(QString::fromLocal8Bit(self, int(n))).absolutePath() : QString();
}

// The shim beside the test programs.
inline QString libraryPath()
{
    return programDir() + QLatin1Char('/') + QLatin1String(kLibraryName);
}

// Why the shim is not loaded here, for a QSKIP; empty when it is.
inline QString whyNotLoaded()
{
    if (isLoaded())
        return QString();
    if (!QFileInfo::exists(libraryPath()))
        return QStringLiteral("the fault shim %1 is not built").arg(libraryPath());
    return QStringLiteral("the fault shim is not loaded in this test (LD_PRELOAD=%1; the program should re-execute "
                          "itself with it: faultio::preloadSelf())")
        .arg(qEnvironmentVariable("LD_PRELOAD"));
}

// Re-executes this program with the shim in LD_PRELOAD (before any other
// preloaded library) unless it is loaded already. Returns only when it is
// loaded, or when it cannot be (then whyNotLoaded() says so). Call it first
// in main(), before any thread starts.
inline void preloadSelf(int argc, char** argv)
{
    Q_UNUSED(argc);
    if (isLoaded() || qEnvironmentVariableIsSet(kSelfEnv))
        return;
    const QByteArray library = QFile::encodeName(libraryPath());
    if (!QFileInfo::exists(libraryPath()))
        return;
    const QByteArray earlier = qgetenv("LD_PRELOAD");
    const QByteArray preload = earlier.isEmpty() ? library : library + ':' + earlier;
    setenv("LD_PRELOAD", preload.constData(), 1);
    setenv(kSelfEnv, "1", 1);
    execv("/proc/self/exe", argv);
    // Could not: go on without it.
    if (earlier.isEmpty())
        unsetenv("LD_PRELOAD");
    else
        setenv("LD_PRELOAD", earlier.constData(), 1);
}

// While one exists, syncs of the files matching `pattern` fail in this
// process with `error`: after the first `passes` matching syncs, every one
// (fails < 0) or the next `fails`. The variables go when it goes.
class FsyncFault
{
public:
    explicit FsyncFault(const QString& pattern, int fails = -1, int error = EIO, int passes = 0)
    {
        qputenv(kFsyncPassesEnv, QByteArray::number(passes));
        if (fails >= 0)
            qputenv(kFsyncFailsEnv, QByteArray::number(fails));
        else
            qunsetenv(kFsyncFailsEnv);
        qputenv(kFsyncErrnoEnv, QByteArray::number(error));
        qputenv(kFsyncEnv, QFile::encodeName(pattern));
        restartCount();
    }
    ~FsyncFault()
    {
        qunsetenv(kFsyncEnv);
        qunsetenv(kFsyncFailsEnv);
        qunsetenv(kFsyncErrnoEnv);
        qunsetenv(kFsyncPassesEnv);
        restartCount();
    }
    FsyncFault(const FsyncFault&) = delete;
    FsyncFault& operator=(const FsyncFault&) = delete;

    // The first `fails` matching calls from now on fail again.
    static void restartCount()
    {
        using Restart = void (*)();
        if (const auto restart = reinterpret_cast<Restart>(dlsym(RTLD_DEFAULT, "kov_fault_io_restart")))
            restart();
    }
};

// While one exists, the calls `calls` ("fchmod,fchown"; empty: fchmod,
// fchown, fsetxattr and fremovexattr) on the files matching `pattern` fail in
// this process with `error`. The variables go when it goes.
class AccessFault
{
public:
    AccessFault(const QString& pattern, int error, const QString& calls = QString())
    {
        qputenv(kAccessErrnoEnv, QByteArray::number(error));
        if (calls.isEmpty())
            qunsetenv(kAccessCallsEnv);
        else
            qputenv(kAccessCallsEnv, calls.toLatin1());
        qputenv(kAccessEnv, QFile::encodeName(pattern));
    }
    ~AccessFault()
    {
        qunsetenv(kAccessEnv);
        qunsetenv(kAccessCallsEnv);
        qunsetenv(kAccessErrnoEnv);
    }
    AccessFault(const AccessFault&) = delete;
    AccessFault& operator=(const AccessFault&) = delete;
};

// While one exists, pathconf and fpathconf in this process report `bytes` as
// the longest name of the paths that match `pattern`.
class NameMaxReport
{
public:
    NameMaxReport(long bytes, const QString& pattern)
    {
        qputenv(kNameMaxEnv, value(bytes, pattern));
    }
    ~NameMaxReport() { qunsetenv(kNameMaxEnv); }
    NameMaxReport(const NameMaxReport&) = delete;
    NameMaxReport& operator=(const NameMaxReport&) = delete;

    // The variable's value (for a program the test starts).
    static QByteArray value(long bytes, const QString& pattern)
    {
        return QByteArray::number(qlonglong(bytes)) + ' ' + QFile::encodeName(pattern);
    }
};

// One line of the log.
struct Call {
    QString call;      // "fsync", "fdatasync", "syncfs", "rename", "renameat", "renameat2", "linkat",
                       // "ftruncate", "fchmod", "fchown", "fsetxattr", "fremovexattr", "create"
    QStringList paths; // the file synced; or from, to; or the file and what was set (a mode in
                       // octal, "<uid>:<gid>", an attribute's name)
    int result = 0;    // 0, or the errno

    QString toString() const
    {
        return call + QLatin1Char(' ') + paths.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(result);
    }
};

// A path of the log as it was (its octal escapes undone).
inline QString decodePath(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int c = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(c);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QFile::decodeName(out);
}

// Every call in the log file `path`, in order.
inline QVector<Call> readLog(const QString& path)
{
    QVector<Call> calls;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        Call c;
        c.call = QString::fromLatin1(fields.first());
        for (int i = 1; i < fields.size() - 1; ++i)
            c.paths << decodePath(fields[i]);
        c.result = fields.last().toInt();
        calls << c;
    }
    return calls;
}

// The calls of the log as lines, for a failure message.
inline QString describe(const QVector<Call>& calls)
{
    QStringList lines;
    for (const Call& c : calls)
        lines << c.toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace faultio
