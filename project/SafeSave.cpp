#include "SafeSave.h"

#include "FileTarget.h"
#include "ProjectLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Syncs what the descriptor has written to the disk; false (and why) when the
// system reports that it could not.
bool syncDescriptor(int fd, QString* why)
{
    int r;
    do
        r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    // A file system that cannot sync (some special ones) has written all it
    // will: that is no failure of the save.
    if (r != 0 && errno != EINVAL && errno != EROFS) {
        *why = systemError(errno);
        return false;
    }
    return true;
}
#endif

bool syncToDisk(QFileDevice& file, QString* why)
{
#ifdef Q_OS_UNIX
    return syncDescriptor(file.handle(), why);
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
    return true;
#endif
}

// Syncs the folder that holds `file`, so that the name it now has is on the
// disk as well as its content.
bool syncFolderOf(const QString& file, QString* why)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString reason = fd < 0 ? systemError(errno) : QString();
    const bool synced = fd >= 0 && syncDescriptor(fd, &reason);
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        *why = SafeSave::tr("its folder could not be synced: %1").arg(reason);
    return synced;
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
    return true;
#endif
}

// Reserves room for `size` bytes of the file without changing it, so that a
// full disk shows before the file is touched. True when reserved, or when the
// file system cannot reserve (the write then finds out); false, and why, when
// the disk has no room.
bool reserveRoom(QFile& file, qint64 size, QString* why)
{
#ifdef Q_OS_LINUX
    if (size <= 0)
        return true;
    int r;
    do
        r = ::fallocate(file.handle(), FALLOC_FL_KEEP_SIZE, 0, off_t(size));
    while (r != 0 && errno == EINTR);
    if (r != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        *why = systemError(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(size);
    Q_UNUSED(why);
#endif
    return true;
}

// Gives the new file the earlier file's mode, and its owner and group as far
// as the running user may: root all of them, anyone else the group where he
// belongs to it (the owner of a new file is always the one who makes it). False,
// and why, only when the mode cannot be set: a file that ends up more open
// than the one it replaces is no save.
bool keepOwnership(QFileDevice& file, const QString& earlier, QString* why)
{
#ifdef Q_OS_UNIX
    struct stat old {};
    if (::stat(QFile::encodeName(earlier).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return true; // a new file: the user's own, as made
    const int fd = file.handle();
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        *why = systemError(errno);
        return false;
    }
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && made.st_gid != old.st_gid)
            (void)::fchown(fd, uid_t(-1), old.st_gid);
        struct stat now {};
        if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid))
            qCInfo(lcProject, "%s: owner and group %u:%u could not all be kept, the file is now %u:%u",
                   qPrintable(QDir::toNativeSeparators(earlier)), unsigned(old.st_uid), unsigned(old.st_gid),
                   unsigned(now.st_uid), unsigned(now.st_gid));
    }
    // After the owner: changing it may clear the set-ID bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        *why = systemError(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(earlier);
    Q_UNUSED(why);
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

FileVersion versionOf(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    return FileVersion::OfOpenFile(file.handle());
#else
    return FileVersion::Of(file.fileName());
#endif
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

bool SafeSave::open(const QString& path)
{
    cancel();
    _error.clear();
    _expected.reset();
    _path = path;
    if (path.isEmpty()) {
        _error = FileTarget::noNameReason();
        return false;
    }
    const FileTarget target = InspectFileTarget(path);
    if (target.kind == FileTarget::Other) {
        _error = target.notRegularReason();
        return false;
    }
    _file = target.kind == FileTarget::Regular ? target.file : path;

    auto newFile = std::make_unique<QSaveFile>(_file);
    // Never the toolkit's own fallback: it empties the file before it writes.
    newFile->setDirectWriteFallback(false);
    if (newFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        _newFile = std::move(newFile);
        return true;
    }
    _error = newFile->errorString();
    if (target.kind != FileTarget::Regular)
        return false;

    // No new file can be made beside it: the file itself, or nothing.
    auto inPlace = std::make_unique<QFile>(_file);
    if (!inPlace->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false; // the first reason stands
    qCInfo(lcProject, "%s is written in place: no new file can be made in its folder (%s)",
           qPrintable(QDir::toNativeSeparators(_file)), qPrintable(_error));
    _error.clear();
    _inPlace = std::move(inPlace);
    return true;
}

bool SafeSave::commit(const QByteArray& document)
{
    _standing = FileVersion();
    _changedMeanwhile = false;
    if (!isOpen()) {
        if (_error.isEmpty())
            _error = tr("no file is open for writing");
        return false;
    }
    const bool ok = _newFile ? _commitNewFile(document) : _commitInPlace(document);
    cancel();
    return ok;
}

bool SafeSave::_asExpected()
{
    if (!_expected)
        return true;
    const FileVersion now = FileVersion::Of(_path);
    const QString change = FileVersion::Change(*_expected, now);
    if (change.isEmpty())
        return true;
    qCWarning(lcProject, "%s not written: it is not the version seen last (seen: %s; now: %s)",
              qPrintable(QDir::toNativeSeparators(_path)), qPrintable(_expected->describe()),
              qPrintable(now.describe()));
    _error = change;
    _changedMeanwhile = true;
    return false;
}

bool SafeSave::_commitNewFile(const QByteArray& document)
{
    QSaveFile& f = *_newFile;
    // Unbuffered: every write reaches the file system now and its failure is
    // seen here, not lost in a last buffer that commit() flushes unchecked.
    if (writeAll(f, document) != document.size() || f.error() != QFileDevice::NoError) {
        _error = shortWrite(f);
        return false;
    }
    if (!f.flush()) {
        _error = f.errorString();
        return false;
    }
    if (!keepOwnership(f, _file, &_error))
        return false;
    if (!syncToDisk(f, &_error))
        return false;
    // The last moment before the earlier file goes.
    if (!_asExpected())
        return false;
    const FileVersion made = versionOf(f);
    if (!f.commit()) {
        _error = f.errorString();
        return false;
    }
    _standing = made;
    return syncFolderOf(_file, &_error);
}

bool SafeSave::_commitInPlace(const QByteArray& document)
{
    QFile& f = *_inPlace;
    if (!_asExpected())
        return false;
    // All of the earlier content, to put back should anything fail.
    if (!f.seek(0)) {
        _error = f.errorString();
        return false;
    }
    const QByteArray earlier = f.readAll();
    if (f.error() != QFileDevice::NoError || earlier.size() != f.size()) {
        _error = f.error() != QFileDevice::NoError ? f.errorString() : tr("the file could not be read whole");
        return false;
    }
    const qint64 newSize = document.size();
    if (!reserveRoom(f, newSize, &_error))
        return false;

    // The new content over the old; the file is cut to its length only once
    // that content is on the disk, so that until then every earlier byte is
    // either still there or kept here.
    QString why;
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
        _standing = versionOf(f);
        return true;
    }

    // Every byte the save may have changed back, and the earlier length, on
    // the disk: up to where the new content reached, or all of it once the
    // file was cut.
    f.unsetError();
    const QByteArray changed = cut ? earlier : earlier.left(int(qBound<qint64>(0, written, earlier.size())));
    QString unused;
    bool restored = writeFromStart(f, changed) == changed.size();
    if (f.size() != earlier.size())
        restored = f.resize(earlier.size()) && restored;
    restored = f.flush() && restored;
    restored = restored && syncToDisk(f, &unused);
    if (restored)
        _standing = versionOf(f);
    qCWarning(lcProject, "%s: a save in place failed (%s); the earlier content %s",
              qPrintable(QDir::toNativeSeparators(_file)), qPrintable(why),
              restored ? "is back in place" : "could not be put back");
    _error = restored ? tr("%1; the file is as it was").arg(why)
                      : tr("%1; its earlier content could not be put back").arg(why);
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
}
