/*
 * Builds FileContent records, which tell whether a file still holds the bytes the program last
 * saw. look() stats a path and, for a regular file whose size matters, opens it and hashes its
 * bytes with SHA-256 through digest(). It uses descriptors and stat records where KOV_POSIX_FILES
 * is set, and QFileInfo and QFile otherwise. Of reads every byte. Change passes the remembered
 * size, so a file of another size is not read, and ranks the difference into an operator message.
 * Equality rests on size and digest for regular files, and on device and inode for anything else.
 */
#include "FileContent.h"

#include "PosixFiles.h"

#include <QCryptographicHash>
#include <QFile>

#if KOV_POSIX_FILES
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

// How much of a file look() reads: every byte, or none.
constexpr qint64 kReadAll = -1;
// Kept negative and apart from kReadAll; any value of zero or more is the exact size a file must
// have to be read.
constexpr qint64 kReadNone = -2;

// Digests whatever `read` hands out, chunk by chunk, up to `limit` bytes (a
// negative limit: to the end); the number of bytes digested, or -1 when a
// read failed.
template <class Read>
qint64 digest(Read read, qint64 limit, QByteArray* result)
{
    // The 64 KiB chunk lives on the stack, so a file of any size is hashed in constant memory.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char chunk[64 * 1024];
    qint64 total = 0;
    // A negative limit reads until the reader returns 0; otherwise the loop also ends once `limit`
    // bytes are in.
    while (limit < 0 || total < limit) {
        // With limit 100000 the first read asks for 65536 bytes and the second for 34464.
        const qint64 want = limit < 0 ? qint64(sizeof chunk) : qMin<qint64>(sizeof chunk, limit - total);
        const qint64 n = read(chunk, want);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        // n never exceeds the 64 KiB chunk, so the narrowing to int cannot overflow.
        hash.addData(chunk, int(n));
        total += n;
    }
    *result = hash.result();
    // *result is set only when every read succeeded; a failure leaves it untouched and returns -1.
    return total;
}

#if KOV_POSIX_FILES

// Only the fields FileContent keeps; the digest is left empty until the bytes are read.
FileContent ofStat(const struct stat& st)
{
    FileContent c;
    c.state = FileContent::Present;
    c.regular = S_ISREG(st.st_mode);
    c.size = qint64(st.st_size);
    c.device = quint64(st.st_dev);
    c.inode = quint64(st.st_ino);
    return c;
}

// What `path` holds. A regular file is read and digested when `readSize` is
// kReadAll or its size, and then only as far as one byte past that size (it
// can grow while it is read).
FileContent look(const QString& path, qint64 readSize)
{
    if (path.isEmpty())
        return FileContent();
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // stat follows symbolic links, so a link is described by the file it leads to.
    if (::stat(name.constData(), &st) != 0) {
        // A folder on the way that is gone or no folder: nothing there either.
        if (errno == ENOENT || errno == ENOTDIR)
            return FileContent();
        return FileContent::CannotBeRead(SystemErrorText(errno));
    }
    FileContent c = ofStat(st);
    // Nothing needs reading for a non-regular node, for kReadNone, or when the size already
    // differs from the one compared with: the sizes alone settle inequality.
    if (!c.regular || readSize == kReadNone || (readSize >= 0 && c.size != readSize))
        return c;
    // Without blocking: should a FIFO have taken the file's place meanwhile,
    // it is told below, never waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return FileContent::CannotBeRead(SystemErrorText(errno));
    const ScopedDescriptor closer{fd};
    // fstat on the descriptor describes what was actually opened, which may not be what the
    // earlier stat saw if the path was replaced in between.
    if (::fstat(fd, &st) != 0)
        return FileContent::CannotBeRead(SystemErrorText(errno));
    c = ofStat(st);
    if (!c.regular)
        return c;
    int failure = 0;
    // Keeps the errno of a failed read, because later calls may overwrite errno before the message
    // is built.
    const auto read = [fd, &failure](char* into, qint64 want) -> qint64 {
        for (;;) {
            // A read interrupted by a signal (EINTR) is retried; any other error ends the digest.
            const ssize_t n = ::read(fd, into, size_t(want));
            if (n >= 0)
                return n;
            if (errno != EINTR) {
                failure = errno;
                return -1;
            }
        }
    };
    // Reading one byte past the expected size shows growth: a file remembered at 500 bytes that
    // now holds 501 digests all 501, so the size differs and the comparison fails.
    const qint64 digested = digest(read, readSize >= 0 ? readSize + 1 : -1, &c.digest);
    if (digested < 0)
        return FileContent::CannotBeRead(SystemErrorText(failure));
    // The size becomes the count of bytes actually digested, which may differ from what fstat
    // reported if the file changed during the read.
    c.size = digested;
    return c;
}

#else

FileContent look(const QString& path, qint64 readSize)
{
    if (path.isEmpty())
        return FileContent();
    // The portable branch leaves device and inode at 0, so Change never reports "replaced" there.
    const QFileInfo info(path);
    if (!info.exists())
        return FileContent();
    FileContent c;
    c.state = FileContent::Present;
    c.regular = info.isFile();
    c.size = info.size();
    if (!c.regular || readSize == kReadNone || (readSize >= 0 && c.size != readSize))
        return c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileContent::CannotBeRead(file.errorString());
    const auto read = [&file](char* into, qint64 want) { return file.read(into, want); };
    const qint64 digested = digest(read, readSize >= 0 ? readSize + 1 : -1, &c.digest);
    if (digested < 0)
        return FileContent::CannotBeRead(file.errorString());
    c.size = digested;
    return c;
}

#endif

} // namespace

FileContent FileContent::OfBytes(const QByteArray& bytes, const FileVersion& file)
{
    FileContent c;
    c.state = Present;
    c.regular = true;
    c.size = bytes.size();
    c.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // The device and inode come from the FileVersion given. With the default FileVersion they stay
    // 0, meaning unknown.
    c.device = file.device;
    c.inode = file.inode;
    return c;
}

FileContent FileContent::Of(const QString& path)
{
    return look(path, kReadAll);
}

FileContent FileContent::CannotBeRead(const QString& error)
{
    FileContent c;
    c.state = Unreadable;
    c.error = error;
    return c;
}

bool FileContent::operator==(const FileContent& o) const
{
    // Records in different states are never equal, so Missing never matches an unreadable or
    // present file.
    if (state != o.state)
        return false;
    switch (state) {
    case Missing:
        return true;
    case Unreadable:
        return error == o.error;
    case Present:
        break;
    }
    if (regular != o.regular)
        return false;
    // For folders, FIFOs and the like only the node counts, since their bytes are never read.
    if (!regular)
        return device == o.device && inode == o.inode;
    // An empty digest never matches. A regular file that was skipped because its size differed, or
    // was never read, cannot compare equal to another record even when the sizes agree.
    return size == o.size && !digest.isEmpty() && digest == o.digest;
}

QString FileContent::Change(const FileContent& seen, const QString& path, QString* brief, FileContent* now)
{
    // Only a remembered regular file's size is passed on. Anything else is looked at without
    // reading, since its bytes would not be compared.
    const bool compareBytes = seen.state == Present && seen.regular;
    const FileContent n = look(path, compareBytes ? seen.size : kReadNone);
    if (now)
        *now = n;
    const auto said = [brief](const QString& full, const QString& shorter) {
        *brief = shorter;
        return full;
    };
    // Equality is checked first, so an unchanged file gives empty texts whatever its state.
    if (seen == n)
        return said(QString(), QString());
    // The checks run in order of priority. A path that cannot be looked at now is reported before
    // anything about what was seen.
    if (n.state == Unreadable)
        return said(tr("it cannot be looked at (%1)").arg(n.error), n.error);
    if (seen.state == Unreadable)
        return said(tr("what a failed save left there could not be read back (%1)").arg(seen.error),
                    tr("not read back (%1)").arg(seen.error));
    if (seen.state == Missing)
        return said(tr("a file appeared there meanwhile"), tr("a file appeared"));
    if (!n.exists())
        return said(tr("it was removed meanwhile"), tr("removed meanwhile"));
    // An inode of 0 means the system did not tell, for example in the portable branch. Without
    // both inodes the change is reported as an edit, not a replacement.
    const bool known = seen.inode != 0 && n.inode != 0;
    if (known && (seen.device != n.device || seen.inode != n.inode))
        return said(tr("another file replaced it meanwhile"), tr("replaced meanwhile"));
    return said(tr("another program changed it meanwhile"), tr("changed meanwhile"));
}

QString FileContent::describe() const
{
    switch (state) {
    case Missing:
        return QStringLiteral("missing");
    case Unreadable:
        return QStringLiteral("unreadable (%1)").arg(error);
    case Present:
        break;
    }
    // A digest is appended only when the bytes were read. Device and inode are appended only when
    // known.
    QString text = regular ? QStringLiteral("%1 bytes").arg(size) : QStringLiteral("not a regular file");
    if (!digest.isEmpty())
        text += QStringLiteral(", SHA-256 %1").arg(QString::fromLatin1(digest.toHex()));
    if (inode != 0)
        text += QStringLiteral(", device %1 inode %2").arg(QString::number(device), QString::number(inode));
    return text;
}
