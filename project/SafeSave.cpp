#include "SafeSave.h"

#include "FileTarget.h"
#include "ProjectLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

// Puts what the file's device has written on the disk; false (and why) when
// the system reports that it could not.
bool syncToDisk(QFileDevice& file, QString* why)
{
#ifdef Q_OS_UNIX
    int r;
    do
        r = ::fsync(file.handle());
    while (r != 0 && errno == EINTR);
    // A device that cannot be synced (some special file systems) has written
    // all it will: that is no failure of the write.
    if (r != 0 && errno != EINVAL && errno != EROFS) {
        *why = systemError(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
#endif
    return true;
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
    if (path.isEmpty()) {
        _error = FileTarget::noNameReason();
        return false;
    }
    const FileTarget target = InspectFileTarget(path);
    if (target.kind == FileTarget::Other) {
        _error = target.notRegularReason();
        return false;
    }
    const QString file = target.kind == FileTarget::Regular ? target.file : path;

    auto newFile = std::make_unique<QSaveFile>(file);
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
    auto inPlace = std::make_unique<QFile>(file);
    if (!inPlace->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false; // the first reason stands
    qCInfo(lcProject, "%s is written in place: no new file can be made in its folder (%s)",
           qPrintable(QDir::toNativeSeparators(file)), qPrintable(_error));
    _error.clear();
    _inPlace = std::move(inPlace);
    return true;
}

bool SafeSave::commit(const QByteArray& document)
{
    if (!isOpen()) {
        if (_error.isEmpty())
            _error = tr("no file is open for writing");
        return false;
    }
    const bool ok = _newFile ? _commitNewFile(document) : _commitInPlace(document);
    cancel();
    return ok;
}

bool SafeSave::_commitNewFile(const QByteArray& document)
{
    QSaveFile& f = *_newFile;
    // Unbuffered: every write reaches the file system now and its failure is
    // seen here, not lost in a last buffer that commit() flushes unchecked.
    const qint64 written = writeAll(f, document);
    if (written != document.size() || f.error() != QFileDevice::NoError) {
        _error = f.error() != QFileDevice::NoError ? f.errorString()
                                                   : tr("not all of the document could be written");
        return false;
    }
    if (!f.flush()) {
        _error = f.errorString();
        return false;
    }
    if (!syncToDisk(f, &_error))
        return false;
    if (!f.commit()) {
        _error = f.errorString();
        return false;
    }
    return true;
}

bool SafeSave::_commitInPlace(const QByteArray& document)
{
    QFile& f = *_inPlace;
    const qint64 oldSize = f.size();
    const qint64 newSize = document.size();
    if (!reserveRoom(f, newSize, &_error))
        return false;

    // What the document will cover, to put back should the write fail.
    QByteArray covered;
    if (!f.seek(0)) {
        _error = f.errorString();
        return false;
    }
    covered = f.read(qMin(oldSize, newSize));
    if (covered.size() != qMin(oldSize, newSize)) {
        _error = f.errorString();
        return false;
    }

    const qint64 written = writeFromStart(f, document);
    QString why;
    bool ok = written == newSize;
    if (!ok)
        why = f.error() != QFileDevice::NoError ? f.errorString()
                                                : tr("not all of the document could be written");
    if (ok && newSize < oldSize && !f.resize(newSize)) {
        ok = false;
        why = f.errorString();
    }
    if (ok && !f.flush()) {
        ok = false;
        why = f.errorString();
    }
    if (ok && !syncToDisk(f, &why))
        ok = false;
    if (ok)
        return true;

    // Put back what the write changed: the earlier bytes where it wrote over
    // them, and the earlier length.
    f.unsetError();
    const QByteArray earlier = covered.left(int(qMin<qint64>(qMax<qint64>(written, 0), covered.size())));
    bool restored = writeFromStart(f, earlier) == earlier.size();
    if (f.size() != oldSize)
        restored = f.resize(oldSize) && restored;
    restored = f.flush() && restored;
    _error = restored ? why : tr("%1; its earlier content could not be put back").arg(why);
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
