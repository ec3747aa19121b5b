/*
 * Classifies what a path names and tells whether two paths lead to the same file. The POSIX branch
 * calls lstat first, so a missing path can be told apart from a dangling or looping link. It then
 * stats through links to classify the target and resolves a linked regular file to its real path.
 * The portable branch gets only as far as QFileInfo allows. IsSameFile compares device and inode,
 * or canonical paths, when both files exist, and otherwise compares cleaned absolute paths.
 */
#include "FileTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#if KOV_POSIX_FILES
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#endif

namespace {

// An Other target with `what` as the reason; an empty `what` makes notRegularReason use its
// generic wording.
FileTarget other(const QString& what)
{
    FileTarget t;
    t.kind = FileTarget::Other;
    t.what = what;
    return t;
}

} // namespace

#if KOV_POSIX_FILES

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileTarget::tr("a folder");
    if (S_ISFIFO(mode))
        return FileTarget::tr("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileTarget::tr("a device");
    if (S_ISSOCK(mode))
        return FileTarget::tr("a socket");
    // Reached for a node none of the tests above names. Callers then fall back to the generic "not
    // a regular file".
    return QString(); // nothing more to say than that it is no regular file
}

} // namespace

FileTarget InspectFileTarget(const QString& path)
{
    if (path.isEmpty())
        return FileTarget();
    const QByteArray name = QFile::encodeName(path);
    const auto unreachable = [](int error) {
        FileTarget t;
        t.kind = FileTarget::Unreachable;
        t.what = SystemErrorText(error);
        return t;
    };
    struct stat link {};
    // lstat does not follow a final symbolic link, so this succeeds for a link even when its
    // target is missing.
    if (::lstat(name.constData(), &link) != 0) {
        // Nothing there (or a folder on the way that is not one).
        if (errno == ENOENT || errno == ENOTDIR)
            return FileTarget();
        return unreachable(errno);
    }
    struct stat st {};
    // lstat already succeeded, so a failure here comes from following the link: ELOOP is a cycle,
    // and ENOENT or ENOTDIR is a target that does not exist.
    if (::stat(name.constData(), &st) != 0) {
        // Only a symbolic link gets here.
        if (errno == ELOOP)
            return other(FileTarget::tr("a loop of symbolic links"));
        if (errno == ENOENT || errno == ENOTDIR)
            return other(FileTarget::tr("a symbolic link to nothing"));
        return unreachable(errno);
    }
    if (!S_ISREG(st.st_mode))
        return other(kindOf(st.st_mode));
    FileTarget t;
    t.kind = FileTarget::Regular;
    t.file = path;
    if (S_ISLNK(link.st_mode)) {
        // Written through the link: the link stays, its file gets the new content.
        if (char* real = ::realpath(name.constData(), nullptr)) {
            t.file = QFile::decodeName(real);
            std::free(real);
        }
    }
    return t;
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {};
    struct stat sb {};
    // stat follows links on both paths, so a link and its target count as the same file.
    const bool haveA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool haveB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    if (haveA && haveB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // When either file is missing there is no inode to compare. Paths match only when they are
    // spelled alike once made absolute and cleaned, so "a/../b" and "b" in the same folder match.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

#else

FileTarget InspectFileTarget(const QString& path)
{
    if (path.isEmpty())
        return FileTarget();
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? other(FileTarget::tr("a symbolic link to nothing")) : FileTarget();
    if (info.isDir())
        return other(FileTarget::tr("a folder"));
    // Neither a folder nor a regular file; QFileInfo cannot say more, so the reason stays empty.
    if (!info.isFile())
        return other(QString()); // the portable calls tell no more
    FileTarget t;
    t.kind = FileTarget::Regular;
    // Only a linked file is canonicalised; a plain path is kept as given.
    t.file = info.isSymLink() ? info.canonicalFilePath() : path;
    return t;
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    // The case-insensitive comparison treats "Proj.xml" and "proj.XML" in the same folder as one
    // place.
    return QDir::cleanPath(fa.absoluteFilePath()).compare(QDir::cleanPath(fb.absoluteFilePath()),
                                                          Qt::CaseInsensitive)
        == 0;
}

#endif
