/*
 * Takes a file's stamp: its device, inode, size and modification time. On POSIX the stamp comes
 * from stat or fstat with nanosecond times. Elsewhere it comes from QFileInfo, where device and
 * inode stay 0 and times have millisecond resolution. Equality compares every stamp field for
 * present files and the error text for unreadable ones. describe formats a stamp for log lines.
 */
#include "FileVersion.h"

#include <QFile>

#if KOV_POSIX_FILES
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

#if KOV_POSIX_FILES

FileVersion FileVersion::OfStat(const struct stat& st)
{
    FileVersion v;
    v.state = Present;
    v.device = quint64(st.st_dev);
    v.inode = quint64(st.st_ino);
    v.size = qint64(st.st_size);
    // st_mtim carries nanoseconds, so two writes within one second still differ when the file
    // system records finer times.
    v.modifiedSec = qint64(st.st_mtim.tv_sec);
    v.modifiedNsec = qint64(st.st_mtim.tv_nsec);
    return v;
}

namespace {

FileVersion unreadable(int error)
{
    FileVersion v;
    v.state = FileVersion::Unreadable;
    v.error = SystemErrorText(error);
    return v;
}

} // namespace

FileVersion FileVersion::Of(const QString& path)
{
    if (path.isEmpty())
        return FileVersion();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return OfStat(st);
    // A folder on the way that is gone or no folder: nothing there either.
    if (errno == ENOENT || errno == ENOTDIR)
        return FileVersion();
    return unreadable(errno);
}

FileVersion FileVersion::OfOpenFile(int fd)
{
    struct stat st {};
    // The stamp is taken from the open descriptor, so it describes the file actually held even if
    // the path has been replaced since.
    if (::fstat(fd, &st) == 0)
        return OfStat(st);
    return unreadable(errno);
}

#else

FileVersion FileVersion::Of(const QString& path)
{
    const QFileInfo info(path);
    // An empty path counts as missing before QFileInfo is consulted.
    if (path.isEmpty() || !info.exists())
        return FileVersion();
    FileVersion v;
    v.state = Present;
    v.size = info.size();
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    v.modifiedSec = ms / 1000;
    // 12345 ms gives 12 seconds and 345000000 nanoseconds.
    v.modifiedNsec = (ms % 1000) * 1000000;
    return v;
}

FileVersion FileVersion::OfOpenFile(int fd)
{
    Q_UNUSED(fd);
    // The portable build cannot stat a descriptor, so it reports Unreadable with an empty error.
    FileVersion v;
    v.state = Unreadable;
    return v;
}

#endif

bool FileVersion::operator==(const FileVersion& o) const
{
    if (state != o.state)
        return false;
    // Two Missing stamps are always equal; two Unreadable ones only when their error texts match.
    if (state != Present)
        return state == Missing || error == o.error;
    return device == o.device && inode == o.inode && size == o.size && modifiedSec == o.modifiedSec
        && modifiedNsec == o.modifiedNsec;
}

QString FileVersion::describe() const
{
    switch (state) {
    case Missing:
        return QStringLiteral("missing");
    case Unreadable:
        return QStringLiteral("unreadable (%1)").arg(error);
    case Present:
        break;
    }
    // The nanoseconds are zero-padded to nine digits, so 5000 ns prints as ".000005000" and the
    // text reads as a decimal fraction.
    return QStringLiteral("device %1 inode %2, %3 bytes, modified %4.%5")
        .arg(QString::number(device), QString::number(inode), QString::number(size), QString::number(modifiedSec),
             QString::number(modifiedNsec).rightJustified(9, QLatin1Char('0')));
}
