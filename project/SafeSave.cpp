#include "SafeSave.h"

#include "FileTarget.h"
#include "PosixFiles.h"
#include "ProjectLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

#if KOV_POSIX_FILES
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if KOV_POSIX_FILES && defined(Q_OS_LINUX)
#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#endif

namespace {

#if KOV_POSIX_FILES
// Which sync failed.
enum class Sync { File, FileSystem };

// Syncs what the descriptor has written to the disk (or, for FileSystem,
// everything of the file system that holds it); false (and why) when the
// system reports that it could not.
bool syncDescriptor(int fd, QString* why, Sync what = Sync::File)
{
    int r;
    do {
#ifdef Q_OS_LINUX
        r = what == Sync::File ? ::fsync(fd) : ::syncfs(fd);
#else
        // No file system sync here: the file's own is the most there is.
        Q_UNUSED(what);
        r = ::fsync(fd);
#endif
    } while (r != 0 && errno == EINTR);
    // A file system that cannot sync (some special ones) has written all it
    // will: that is no failure of the save.
    if (r != 0 && errno != EINVAL && errno != EROFS) {
        *why = SystemErrorText(errno);
        return false;
    }
    return true;
}

#endif

bool syncToDisk(QFileDevice& file, QString* why)
{
#if KOV_POSIX_FILES
    return syncDescriptor(file.handle(), why);
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
    return true;
#endif
}

// Syncs the folder that holds `file`, so that the name the file now has is on
// the disk as well as its content. A folder that may be written but not read
// cannot be opened to be synced: the whole file system that holds it is
// synced instead, through `fileFd`, the file itself (-1: no descriptor of it
// could be kept, `fileError` says why; the disk is then not asked at all,
// and *diskAsked is false).
bool syncFolderOf(const QString& file, int fileFd, int fileError, QString* why, bool* diskAsked)
{
    *diskAsked = true;
#if KOV_POSIX_FILES
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    ScopedDescriptor dir{::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        return syncDescriptor(dir.fd, why);
    qCDebug(lcProject, "folder %s cannot be opened (%s): its file system is synced", folder.constData(),
            std::strerror(errno));
    if (fileFd < 0) {
        *why = SystemErrorText(fileError);
        *diskAsked = false;
        return false;
    }
    return syncDescriptor(fileFd, why, Sync::FileSystem);
#else
    Q_UNUSED(file);
    Q_UNUSED(fileFd);
    Q_UNUSED(fileError);
    Q_UNUSED(why);
    return true;
#endif
}

#if KOV_POSIX_FILES
// The toolkit names its new file "<name>.XXXXXX" beside the file it replaces.
constexpr int kToolkitSuffix = 7;
// The name of our own new file, where the toolkit's leaves no room: the
// start of the file's name, ".", and this many letters.
constexpr int kDetourLetters = 6;

// The longest name, in bytes, that a save may count on in `folder`. Linux
// reports 1530 bytes for vfat and exFAT (255 characters of up to 6 bytes
// each), which take 255 UTF-16 units: a name of at most 255 bytes, which
// never has more units than that, fits there as on any other file system.
long longestName(const QString& folder)
{
    const long reported = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return reported > 0 && reported < NAME_MAX ? reported : NAME_MAX;
}

// Where the new file of `file` is made: empty (the file itself) when the
// file's name leaves room for the toolkit's temporary name within the
// longest name its folder takes; else a name of our own beside it, the start
// of the file's name (whole characters) and ".XXXXXX", short enough for that
// temporary name to follow it in turn. That name is taken (an empty file is
// made under it, which no one else can take) until the new file is renamed
// from it into the file's place. Empty too when no such name can be taken:
// the save then says what the toolkit says.
//
// The toolkit gives its new file the mode of the file it replaces, here the
// empty one that holds the name, and the document is in it long before the
// earlier file's own mode is set: over an existing file that empty one is
// private from the start (0600), as the toolkit makes its own new file; a
// new file takes the mode any new file gets.
QString takeDetourFor(const QString& file, bool replacesAFile)
{
    const mode_t mode = replacesAFile ? 0600 : 0666;
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    const long most = longestName(folder);
    QString start = info.fileName();
    if (QFile::encodeName(start).size() + kToolkitSuffix <= most)
        return QString();
    const int ours = 1 + kDetourLetters;
    while (!start.isEmpty() && QFile::encodeName(start).size() + ours + kToolkitSuffix > most)
        start.chop(start.size() >= 2 && start.at(start.size() - 1).isLowSurrogate() ? 2 : 1);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = start + QLatin1Char('.');
        for (int k = 0; k < kDetourLetters; ++k)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        const QString detour = folder + QLatin1Char('/') + name;
        const ScopedDescriptor taken{::open(QFile::encodeName(detour).constData(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode)};
        if (taken.fd >= 0)
            return detour;
        if (errno != EEXIST)
            break;
    }
    return QString();
}

// The user the system checks a file's rights for: the file-system user.
uid_t fileSystemUser()
{
#ifdef Q_OS_LINUX
    // An id that is no user's changes nothing and gives the one in force.
    return uid_t(::setfsuid(uid_t(-1)));
#else
    return ::geteuid();
#endif
}

// Whether the running user may act as the owner of any file (CAP_FOWNER).
bool mayActForAnyOwner()
{
#ifdef Q_OS_LINUX
    __user_cap_header_struct header {};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
#else
    return ::geteuid() == 0;
#endif
}

// Whether the folder lets a new file take the place of the existing file
// `file`. A folder with the sticky bit (a shared folder, as a system's
// temporary folder) lets only the file's owner, the folder's owner, or one
// who may act as any owner, replace it or remove it.
bool folderLetsItBeReplaced(const QString& file)
{
    struct stat folder {};
    struct stat st {};
    if (::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) != 0
        || ::stat(QFile::encodeName(file).constData(), &st) != 0)
        return true; // the save finds out
    if ((folder.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = fileSystemUser();
    return st.st_uid == user || folder.st_uid == user || mayActForAnyOwner();
}

// Whether the running user may write the existing file `file` (false, and
// why, when not): what the toolkit checks of a file it replaces, checked
// here for every save, whichever way its new file goes.
bool mayWrite(const QString& file, QString* why)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) == 0)
        return true;
    // A file system mounted read-only, or another reason of the system's,
    // says itself what it is; the file's own rights (or its attributes) say
    // what the toolkit says, but without the path: every message made of
    // this reason names the file already, and a box that had to show a long
    // path twice would cut its name down to a few letters.
    *why = errno == EACCES || errno == EPERM ? SafeSave::tr("Existing file is not writable") : SystemErrorText(errno);
    return false;
}

// Renames `from` onto `to`, replacing it; false, and why, when it cannot.
bool renameOnto(const QString& from, const QString& to, QString* why)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = SystemErrorText(errno);
    return false;
}
#endif

// Reserves room for `size` bytes of the file without changing it, so that a
// full disk shows before the file is touched. True when reserved, or when the
// file system cannot reserve (the write then finds out); false, and why, when
// the disk has no room.
bool reserveRoom(QFile& file, qint64 size, QString* why)
{
#if KOV_POSIX_FILES && defined(Q_OS_LINUX)
    if (size <= 0)
        return true;
    int r;
    do
        r = ::fallocate(file.handle(), FALLOC_FL_KEEP_SIZE, 0, off_t(size));
    while (r != 0 && errno == EINTR);
    if (r != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        *why = SystemErrorText(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(size);
    Q_UNUSED(why);
#endif
    return true;
}

#if KOV_POSIX_FILES && defined(Q_OS_LINUX)
// The extended attribute that holds a file's access-control list.
const char* const kAccessList = "system.posix_acl_access";

// Whether an error of the attribute calls means "no list here".
bool noList(int error)
{
    return error == ENODATA || error == ENOTSUP || error == EOPNOTSUPP;
}

// The access-control list the file `fd` holds: true, with *held false when
// it holds none; false when the system cannot tell.
bool listHeld(int fd, QByteArray* list, bool* held)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, kAccessList, nullptr, 0);
        if (size < 0) {
            *held = false;
            return noList(errno);
        }
        list->resize(int(size));
        const ssize_t got = ::fgetxattr(fd, kAccessList, list->data(), size_t(list->size()));
        if (got >= 0) {
            list->resize(int(got));
            *held = true;
            return true;
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile
            return false;
    }
    return false;
}

// Whether the file `fd` holds `wanted` as its list already (empty: none).
// A file system that refuses to set a list (or to take one away) may have
// given the new file the right one all the same.
bool holdsList(int fd, const QByteArray& wanted)
{
    QByteArray list;
    bool held = false;
    return listHeld(fd, &list, &held) && (held ? !wanted.isEmpty() && list == wanted : wanted.isEmpty());
}

// Gives the new file (`fd`) the access-control list of the earlier one, or
// none when it had none: a list the folder's default list put on the new
// file would give rights the earlier file did not give. False, and why, when
// that cannot be done and the new file does not hold that list already.
bool keepAccessList(int fd, const QByteArray& earlier, QString* why)
{
    QByteArray list;
    for (;;) {
        const ssize_t size = ::getxattr(earlier.constData(), kAccessList, nullptr, 0);
        if (size < 0 && noList(errno)) {
            // Where the list cannot be taken away (or the file system keeps
            // none), the new file must hold none.
            if (::fremovexattr(fd, kAccessList) != 0) {
                const int error = errno;
                if (holdsList(fd, QByteArray()))
                    return true;
                *why = SystemErrorText(error);
                return false;
            }
            return true;
        }
        if (size < 0) {
            *why = SystemErrorText(errno);
            return false;
        }
        list.resize(int(size));
        const ssize_t got = ::getxattr(earlier.constData(), kAccessList, list.data(), size_t(list.size()));
        if (got >= 0) {
            list.resize(int(got));
            break;
        }
        if (errno != ERANGE) { // ERANGE: the list grew meanwhile
            *why = SystemErrorText(errno);
            return false;
        }
    }
    if (::fsetxattr(fd, kAccessList, list.constData(), size_t(list.size()), 0) != 0) {
        const int error = errno;
        if (holdsList(fd, list))
            return true;
        *why = SystemErrorText(error);
        return false;
    }
    return true;
}
#endif

#if KOV_POSIX_FILES
// Whether the new file, as it stands (`made`), gives nobody a right that the
// earlier file (`old`) did not give: the same owner and group, and no bit of
// its mode that the earlier mode has not. (Its access-control list, where
// the file system keeps one, is the earlier file's by then.)
bool noMoreOpen(const struct stat& made, const struct stat& old)
{
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid && (made.st_mode & 07777 & ~old.st_mode) == 0;
}

QString octal(mode_t mode)
{
    return QStringLiteral("%1").arg(uint(mode & 07777), 4, 8, QLatin1Char('0'));
}
#endif

// Gives the new file the earlier file's access: its owner and group as far as
// the running user may (root all of them, anyone else the group where he
// belongs to it: the owner of a new file is always the one who makes it), its
// access-control list and its mode. False, and why (and *brief, in fewer
// words), when the list or the mode cannot be set: a file that ends up more
// open than the one it replaces is no save. A file system that keeps no modes
// (a FAT stick through FUSE, many network shares) refuses any mode change;
// there the new file is taken as it is, where it has the earlier file's owner
// and group and no bit of mode the earlier file had not (every file has the
// same mode there). What could not be kept is said in *notes, for the log
// once the new file has taken the earlier one's place.
bool keepAccess(QFileDevice& file, const QString& earlier, QString* why, QString* brief, QStringList* notes)
{
#if KOV_POSIX_FILES
    const QByteArray earlierName = QFile::encodeName(earlier);
    struct stat old {};
    if (::stat(earlierName.constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return true; // a new file: the user's own, as made
    const int fd = file.handle();
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        *why = SystemErrorText(errno);
        return false;
    }
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && made.st_gid != old.st_gid)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
            *notes << QStringLiteral("owner and group %1:%2 could not all be kept, the file is now %3:%4")
                          .arg(QString::number(old.st_uid), QString::number(old.st_gid),
                               QString::number(now.st_uid), QString::number(now.st_gid));
    }
    // After the owner: changing it may clear the set-ID bits. The mode after
    // the list: with a list, the mode's group bits are the list's mask, which
    // the earlier mode holds.
#ifdef Q_OS_LINUX
    if (!keepAccessList(fd, earlierName, why))
        return false;
#endif
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        struct stat now {};
        if (::fstat(fd, &now) != 0 || !noMoreOpen(now, old)) {
            *why = SafeSave::tr("its mode cannot be set (%1), and the new file would give rights the earlier "
                                "one did not give")
                       .arg(SystemErrorText(error));
            *brief = SafeSave::tr("its mode cannot be set");
            qCWarning(lcProject, "%s not replaced: mode %s cannot be set (%s), and the new file (%s, owner %u:%u) "
                                 "would give rights the earlier one (owner %u:%u) did not give",
                      qPrintable(QDir::toNativeSeparators(earlier)), qPrintable(octal(old.st_mode)),
                      std::strerror(error), qPrintable(octal(now.st_mode)), uint(now.st_uid), uint(now.st_gid),
                      uint(old.st_uid), uint(old.st_gid));
            return false;
        }
        *notes << QStringLiteral("mode %1 could not be set (%2); the file has mode %3, which gives no right the "
                                 "earlier file did not give")
                      .arg(octal(old.st_mode), SystemErrorText(error), octal(now.st_mode));
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(earlier);
    Q_UNUSED(why);
    Q_UNUSED(brief);
    Q_UNUSED(notes);
#endif
    return true;
}

// Writes all of `bytes` where the file stands; the number written. A write
// that stops short is followed by one that says why (the file's error).
qint64 writeAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// Writes all of `bytes` from the file's start; the number written.
qint64 writeFromStart(QFile& file, const QByteArray& bytes)
{
    return file.seek(0) ? writeAll(file, bytes) : 0;
}

// Why a write stopped short.
QString shortWrite(const QFileDevice& file)
{
    return file.error() != QFileDevice::NoError ? file.errorString()
                                                : SafeSave::tr("not all of the document could be written");
}

// Which file the program holds open (where the system tells).
FileVersion stampOf(QFileDevice& file)
{
#if KOV_POSIX_FILES
    return FileVersion::OfOpenFile(file.handle());
#else
    Q_UNUSED(file);
    return FileVersion();
#endif
}

// What the file holds, read back from its start.
FileContent readBack(QFile& file)
{
    file.unsetError();
    if (!file.seek(0))
        return FileContent::CannotBeRead(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileContent::CannotBeRead(file.errorString());
    return FileContent::OfBytes(bytes, stampOf(file));
}

} // namespace

SafeSave::SafeSave() = default;

SafeSave::~SafeSave()
{
    cancel();
}

bool SafeSave::isOpen() const
{
    return _newFile || _inPlace;
}

void SafeSave::_fail(const QString& error, const QString& brief)
{
    // Every failure is told with a reason, even where the system gives none.
    _error = error.isEmpty() ? tr("the system gave no reason") : error;
    _brief = brief.isEmpty() ? _error : brief;
}

bool SafeSave::open(const QString& path)
{
    cancel();
    _error.clear();
    _brief.clear();
    _expected.reset();
    _path = path;
    _detour.clear();
    if (path.isEmpty()) {
        _fail(FileTarget::noNameReason());
        return false;
    }
    const FileTarget target = InspectFileTarget(path);
    if (target.kind == FileTarget::Other) {
        _fail(target.notRegularReason(), target.what);
        return false;
    }
    if (target.kind == FileTarget::Unreachable) {
        _fail(target.what);
        return false;
    }
    _file = target.kind == FileTarget::Regular ? target.file : path;
#if KOV_POSIX_FILES
    if (target.kind == FileTarget::Regular) {
        // A file the operator may not write stays as it is, whichever way
        // its new file would go.
        QString why;
        if (!mayWrite(_file, &why)) {
            _fail(why);
            return false;
        }
        if (!folderLetsItBeReplaced(_file)) {
            if (!_openInPlace(&why)) {
                _fail(why);
                return false;
            }
            qCInfo(lcProject, "%s is written in place: its folder is shared (sticky) and lets no file of ours "
                              "take the place of a file of another user",
                   qPrintable(QDir::toNativeSeparators(_file)));
            return true;
        }
    }
    _detour = takeDetourFor(_file, target.kind == FileTarget::Regular);
    _detourTaken = !_detour.isEmpty();
    if (_detourTaken)
        qCDebug(lcProject, "%s: its name leaves no room for a temporary name beside it; the new file is %s",
                qPrintable(QDir::toNativeSeparators(_file)), qPrintable(QDir::toNativeSeparators(_detour)));
#endif

    auto newFile = std::make_unique<QSaveFile>(_detour.isEmpty() ? _file : _detour);
    // Never the toolkit's own fallback: it empties the file before it writes.
    newFile->setDirectWriteFallback(false);
    if (newFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        _newFile = std::move(newFile);
        return true;
    }
    _fail(newFile->errorString());
    _dropDetour();
    if (target.kind != FileTarget::Regular)
        return false;

    // No new file can be made beside it: the file itself, or nothing.
    QString why;
    if (!_openInPlace(&why))
        return false; // the first reason stands
    qCInfo(lcProject, "%s is written in place: no new file can be made in its folder (%s)",
           qPrintable(QDir::toNativeSeparators(_file)), qPrintable(_error));
    _error.clear();
    _brief.clear();
    return true;
}

bool SafeSave::_openInPlace(QString* why)
{
    // Only the file that is there: never one made in its place meanwhile
    // (nor an open that a shared folder refuses for the asking).
    auto inPlace = std::make_unique<QFile>(_file);
    if (!inPlace->open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        *why = inPlace->errorString();
        return false;
    }
    _inPlace = std::move(inPlace);
    return true;
}

void SafeSave::_dropDetour()
{
#if KOV_POSIX_FILES
    if (_detourTaken)
        (void)::unlink(QFile::encodeName(_detour).constData());
#endif
    _detourTaken = false;
}

bool SafeSave::commit(const QByteArray& document)
{
    _standing = FileContent();
    _changedMeanwhile = false;
    _outcome = SaveOutcome::NotWritten;
    _diskReportedError = false;
    if (!isOpen()) {
        if (_error.isEmpty())
            _fail(tr("no file is open for writing"));
        return false;
    }
    _error.clear();
    _brief.clear();
    const bool ok = _newFile ? _commitNewFile(document) : _commitInPlace(document);
    cancel();
    return ok;
}

bool SafeSave::_asExpected()
{
    if (!_expected)
        return true;
    QString brief;
    FileContent now;
    const QString change = FileContent::Change(*_expected, _path, &brief, &now);
    if (change.isEmpty())
        return true;
    qCWarning(lcProject, "%s not written: it does not hold what was seen last (seen: %s; now: %s)",
              qPrintable(QDir::toNativeSeparators(_path)), qPrintable(_expected->describe()),
              qPrintable(now.describe()));
    _fail(change, brief);
    _changedMeanwhile = true;
    return false;
}

bool SafeSave::_commitNewFile(const QByteArray& document)
{
    QSaveFile& f = *_newFile;
    // Unbuffered: every write reaches the file system now and its failure is
    // seen here, not lost in a last buffer that commit() flushes unchecked.
    if (writeAll(f, document) != document.size() || f.error() != QFileDevice::NoError) {
        _fail(shortWrite(f));
        return false;
    }
    if (!f.flush()) {
        _fail(f.errorString());
        return false;
    }
    QString why;
    QString brief;
    QStringList notes;
    if (!keepAccess(f, _file, &why, &brief, &notes) || !syncToDisk(f, &why)) {
        _fail(why, brief);
        return false;
    }
    // The last moment before the earlier file goes.
    if (!_asExpected())
        return false;
    const FileContent made = FileContent::OfBytes(document, stampOf(f));
#if KOV_POSIX_FILES
    // The new file stays open past commit(), which closes its own handle: the
    // folder's sync may need it.
    ScopedDescriptor kept{::fcntl(f.handle(), F_DUPFD_CLOEXEC, 0)};
    const int keptError = kept.fd < 0 ? errno : 0;
#else
    struct {
        int fd = -1;
    } kept;
    const int keptError = 0;
#endif
    if (!f.commit()) {
        _fail(f.errorString());
        return false;
    }
#if KOV_POSIX_FILES
    if (_detourTaken) {
        // The document is under the detour's name now: it takes the file's
        // place, or goes.
        if (!renameOnto(_detour, _file, &why)) {
            _dropDetour();
            _fail(why);
            return false;
        }
        _detourTaken = false;
    }
#endif
    _standing = made;
    _outcome = SaveOutcome::Written;
    for (const QString& note : qAsConst(notes))
        qCInfo(lcProject, "%s: %s", qPrintable(QDir::toNativeSeparators(_file)), qPrintable(note));
    bool diskAsked = true;
    if (!syncFolderOf(_file, kept.fd, keptError, &why, &diskAsked)) {
        qCWarning(lcProject, "%s was written, but its name could not be synced to the disk: %s",
                  qPrintable(QDir::toNativeSeparators(_file)), qPrintable(why));
        _fail(why);
        _outcome = SaveOutcome::WrittenDiskError;
        _diskReportedError = diskAsked;
        return false;
    }
    return true;
}

bool SafeSave::_commitInPlace(const QByteArray& document)
{
    QFile& f = *_inPlace;
    if (!_asExpected())
        return false;
    // All of the earlier content, to put back should anything fail.
    if (!f.seek(0)) {
        _fail(f.errorString());
        return false;
    }
    const QByteArray earlier = f.readAll();
    if (f.error() != QFileDevice::NoError || earlier.size() != f.size()) {
        _fail(f.error() != QFileDevice::NoError ? f.errorString() : tr("the file could not be read whole"));
        return false;
    }
    const qint64 newSize = document.size();
    QString why;
    if (!reserveRoom(f, newSize, &why)) {
        _fail(why);
        return false;
    }

    // The new content over the old; the file is cut to its length only once
    // that content is on the disk, so that until then every earlier byte is
    // either still there or kept here.
    const qint64 written = writeFromStart(f, document);
    bool ok = written == newSize;
    bool cut = false;
    if (!ok)
        why = shortWrite(f);
    if (ok && !f.flush()) {
        ok = false;
        why = f.errorString();
    }
    if (ok && !syncToDisk(f, &why))
        ok = false;
    if (ok && newSize < earlier.size()) {
        cut = true;
        if (!f.resize(newSize)) {
            ok = false;
            why = f.errorString();
        } else if (!syncToDisk(f, &why)) {
            ok = false;
        }
    }
    if (ok) {
        _standing = FileContent::OfBytes(document, stampOf(f));
        _outcome = SaveOutcome::Written;
        return true;
    }

    // Every byte the save may have changed back, and the earlier length, on
    // the disk: up to where the new content reached, or all of it once the
    // file was cut.
    f.unsetError();
    const QByteArray changed = cut ? earlier : earlier.left(int(qBound<qint64>(0, written, earlier.size())));
    QString unrestored;
    bool restored = writeFromStart(f, changed) == changed.size();
    if (!restored)
        unrestored = shortWrite(f);
    if (restored && f.size() != earlier.size() && !f.resize(earlier.size())) {
        restored = false;
        unrestored = f.errorString();
    }
    if (restored && !f.flush()) {
        restored = false;
        unrestored = f.errorString();
    }
    restored = restored && syncToDisk(f, &unrestored);
    if (restored) {
        qCWarning(lcProject, "%s: a save in place failed (%s); the earlier content is back in place",
                  qPrintable(QDir::toNativeSeparators(_file)), qPrintable(why));
        _fail(tr("%1; the file is as it was").arg(why), tr("%1; file unchanged").arg(why));
        return false;
    }
    // The file holds what is left of the attempt, whatever that is.
    _standing = readBack(f);
    _outcome = SaveOutcome::NotRestored;
    qCWarning(lcProject, "%s: a save in place failed (%s); the earlier content could not be put back (%s)",
              qPrintable(QDir::toNativeSeparators(_file)), qPrintable(why), qPrintable(unrestored));
    _fail(tr("%1; its earlier content could not be put back").arg(why), tr("%1; not restored").arg(why));
    return false;
}

void SafeSave::cancel()
{
    if (_newFile) {
        _newFile->cancelWriting();
        _newFile.reset();
    }
    if (_inPlace) {
        _inPlace->close();
        _inPlace.reset();
    }
    _dropDetour();
}
