#include "WholeFile.h"

#include "FileTarget.h"
#include "PosixFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <limits>
#include <thread>

#if KOV_POSIX_FILES
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace {

WholeFile failed(WholeFile::Status status, const QString& error)
{
    WholeFile f;
    f.status = status;
    f.error = error;
    return f;
}

WholeFile notRegular(const QString& path)
{
    const FileTarget t = InspectFileTarget(path);
    return failed(WholeFile::NotRegular, t.kind == FileTarget::Other ? t.notRegularReason()
                                                                     : WholeFile::tr("it is not a regular file"));
}

WholeFile tooLarge(qint64 maxBytes)
{
    return failed(WholeFile::TooLarge, WholeFile::tr("it holds more than %1 bytes").arg(maxBytes));
}

WholeFile keepsChanging()
{
    return failed(WholeFile::KeepsChanging, WholeFile::tr("it kept changing while it was read"));
}

// One version read: what the file held, or the first error.
struct Pass {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

// Reads are repeated until two agree, the file stood still around the later
// one and it changed last at least kWholeFileQuietMs ago. `readPass` reads the
// whole file once, bounded; `stamp` is what tells that the file changed (size
// and times); `sinceChange` how many milliseconds ago it last changed (negative
// when that cannot be told, as for a time stamp in the future).
// The stamp the file had around the read that was taken goes into *settled.
template <class ReadPass, class Stamp, class SinceChange>
WholeFile readSteadily(qint64 maxBytes, ReadPass readPass, Stamp stamp, SinceChange sinceChange,
                       const std::function<void(int)>& afterRead, decltype(stamp())* settled)
{
    QByteArray previous;
    bool havePrevious = false;
    int reads = 0;
    for (int n = 0; n < kMaxWholeFileReads; ++n) {
        const qint64 age = sinceChange();
        if (age >= 0 && age < kWholeFileQuietMs) {
            // Changed a moment ago: a writer may be half-way through.
            std::this_thread::sleep_for(std::chrono::milliseconds(kWholeFileQuietMs - age));
            havePrevious = false;
            continue;
        }
        const auto before = stamp();
        Pass pass = readPass();
        const auto after = stamp();
        if (afterRead)
            afterRead(reads);
        ++reads;
        if (!pass.ok)
            return failed(WholeFile::CannotOpen, pass.error);
        if (maxBytes >= 0 && pass.bytes.size() > maxBytes)
            return tooLarge(maxBytes);
        const bool still = before == after;
        if (still && havePrevious && pass.bytes == previous) {
            *settled = after;
            WholeFile f;
            f.status = WholeFile::Read;
            f.bytes = std::move(pass.bytes);
            return f;
        }
        previous = std::move(pass.bytes);
        havePrevious = still;
    }
    return keepsChanging();
}

} // namespace

#if KOV_POSIX_FILES

namespace {

// The file's version (size, modification) and its last change of any kind.
struct Stamp {
    FileVersion version;
    timespec ctime {};

    bool operator==(const Stamp& o) const
    {
        return version == o.version && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

} // namespace

WholeFile ReadWholeFile(const QString& path, qint64 maxBytes, const std::function<void(int)>& afterRead)
{
    if (path.isEmpty())
        return failed(WholeFile::CannotOpen, FileTarget::noNameReason());
    // Without blocking: a FIFO is refused below, not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(WholeFile::CannotOpen, SystemErrorText(errno));
    const ScopedDescriptor closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failed(WholeFile::CannotOpen, SystemErrorText(errno));
    if (!S_ISREG(st.st_mode))
        return notRegular(path);
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return tooLarge(maxBytes);

    const auto stamp = [fd] {
        struct stat s {};
        Stamp t;
        if (::fstat(fd, &s) == 0) {
            t.version = FileVersion::OfStat(s);
            t.ctime = s.st_ctim;
        }
        return t;
    };
    const auto readPass = [fd, maxBytes] {
        Pass pass;
        // What the file holds, read on to one byte past the bound at most,
        // should it grow meanwhile.
        const qint64 limit = maxBytes >= 0 ? maxBytes + 1 : std::numeric_limits<int>::max();
        char chunk[16 * 1024];
        off_t offset = 0;
        while (offset < limit) {
            const ssize_t n = ::pread(fd, chunk, size_t(qMin<qint64>(sizeof chunk, limit - offset)), offset);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                pass.error = SystemErrorText(errno);
                return pass;
            }
            if (n == 0)
                break;
            pass.bytes.append(chunk, int(n));
            offset += n;
        }
        pass.ok = true;
        return pass;
    };
    const auto sinceChange = [fd]() -> qint64 {
        struct stat s {};
        timespec now {};
        if (::fstat(fd, &s) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
            return -1;
        return (qint64(now.tv_sec) - qint64(s.st_mtim.tv_sec)) * 1000
            + (qint64(now.tv_nsec) - qint64(s.st_mtim.tv_nsec)) / 1000000;
    };
    Stamp settled;
    WholeFile read = readSteadily(maxBytes, readPass, stamp, sinceChange, afterRead, &settled);
    if (read.ok())
        read.version = settled.version;
    return read;
}

#else

WholeFile ReadWholeFile(const QString& path, qint64 maxBytes, const std::function<void(int)>& afterRead)
{
    if (path.isEmpty())
        return failed(WholeFile::CannotOpen, FileTarget::noNameReason());
    if (InspectFileTarget(path).kind == FileTarget::Other)
        return notRegular(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(WholeFile::CannotOpen, file.errorString());
    if (maxBytes >= 0 && file.size() > maxBytes)
        return tooLarge(maxBytes);
    const auto stamp = [&path] {
        const QFileInfo info(path);
        return qMakePair(info.size(), info.lastModified());
    };
    const auto readPass = [&file, maxBytes] {
        Pass pass;
        if (!file.seek(0)) {
            pass.error = file.errorString();
            return pass;
        }
        pass.bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
        pass.ok = file.error() == QFileDevice::NoError;
        if (!pass.ok)
            pass.error = file.errorString();
        return pass;
    };
    const auto sinceChange = [&path]() -> qint64 {
        return QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
    };
    decltype(stamp()) settled;
    WholeFile read = readSteadily(maxBytes, readPass, stamp, sinceChange, afterRead, &settled);
    if (read.ok())
        read.version = FileVersion::Of(path);
    return read;
}

#endif
