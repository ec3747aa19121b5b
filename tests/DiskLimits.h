#pragma once

// Disks that refuse what a save needs, for the tests of saving: a file size
// limit (as on a full disk, at any byte), a real file system of a few pages
// that fills up, a folder that takes no new file while its files can be
// written, and a stick's file system (exFAT), whose names are counted in
// UTF-16 units.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

// Runs fn while no file can grow past `bytes` (writes beyond fail as on a
// full disk); false when that limit cannot be set.
template <class Fn>
bool withFileSizeLimit(qint64 bytes, Fn fn)
{
    rlimit saved {};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return false;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(bytes);
    const bool set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (set)
        fn();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return set;
}

// Runs fn while no file can grow past 2 kB.
template <class Fn>
bool withSmallDisk(Fn fn)
{
    return withFileSizeLimit(2048, fn);
}

// While one exists, no new file can be made in `folder`, but the files in it
// can be written: a folder that is not the operator's, holding a file that is
// (the settings beside the program in the Windows variant). The folder and
// what the test needs on the way to it are opened to every user, and as root,
// who may write anywhere, the file checks of run() are those of an ordinary
// user.
class NoNewFilesIn
{
public:
    NoNewFilesIn(const QString& folder, const QStringList& writableFiles, const QStringList& passThrough)
        : _folder(folder)
    {
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        for (const QString& dir : passThrough)
            QFile::setPermissions(dir, open);
        for (const QString& file : writableFiles)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                            | QFile::ReadOther | QFile::WriteOther);
        QFile::setPermissions(folder, open & ~QFile::WriteOwner);
    }
    ~NoNewFilesIn() { QFile::setPermissions(_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

    template <class Fn>
    void run(Fn fn)
    {
        const bool root = geteuid() == 0;
        if (root)
            setfsuid(65534);
        fn();
        if (root)
            setfsuid(0);
    }

    bool refusesNewFiles()
    {
        bool made = false;
        run([&] {
            QFile probe(_folder + QStringLiteral("/probe"));
            made = probe.open(QIODevice::WriteOnly);
            if (made)
                probe.remove();
        });
        return !made;
    }

private:
    QString _folder;
};

// This thread's mounts, apart from everyone else's: made once, kept for the
// rest of the process; a program started from this thread since shares them.
// False, with *why, when it cannot be made.
inline bool privateMounts(QString* why)
{
    static const QString failure = [] {
        if (::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
            return QString();
        return QStringLiteral("no mount namespace of its own: %1 (run the test as root)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }();
    *why = failure;
    return failure.isEmpty();
}

// A file system of its own, a few pages of memory (tmpfs), mounted on a
// temporary folder in a mount namespace of the calling thread: no other
// process sees it but those started from this thread since (the real program,
// ProgramRun.h), which share that namespace and see it come and go, and it
// goes with the test. Needs root (CAP_SYS_ADMIN); why() says why not when it
// cannot be made.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes)
        : _bytes(bytes)
    {
        if (!_dir.isValid()) {
            _why = QStringLiteral("no temporary folder");
            return;
        }
        if (privateMounts(&_why))
            _mounted = mount(_dir.path());
    }
    ~SmallDisk() { unmount(); }

    // Unmounts the disk and mounts a new, empty one in its place: another
    // device, as a share or a stick mounted again. (The new one is made
    // before the old one goes, or it could get the old one's device number.)
    // False, with why(), when that fails.
    bool mountAgain()
    {
        QTemporaryDir spare;
        if (!spare.isValid() || !mount(spare.path()))
            return false;
        unmount();
        _mounted = ::mount(QFile::encodeName(spare.path()).constData(), QFile::encodeName(_dir.path()).constData(),
                           nullptr, MS_MOVE, nullptr)
            == 0;
        if (!_mounted) {
            _why = QStringLiteral("cannot move a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            ::umount2(QFile::encodeName(spare.path()).constData(), MNT_DETACH);
        }
        return _mounted;
    }

    // Mounts the disk read-only, as it is; false, with why(), when that fails.
    bool makeReadOnly()
    {
        if (::mount(nullptr, QFile::encodeName(_dir.path()).constData(), nullptr,
                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
            == 0)
            return true;
        _why = QStringLiteral("cannot mount a tmpfs read-only: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    bool ok() const { return _mounted; }
    QString why() const { return _why; }
    QString path() const { return _dir.path(); }
    QString filePath(const QString& name) const { return _dir.filePath(name); }

    qint64 freeBytes() const
    {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(_dir.path()).constData(), &s) != 0)
            return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }

    // Fills the disk with a file of its own until exactly `leave` bytes stay
    // free (whole pages); false when that cannot be arranged.
    bool fillLeaving(qint64 leave)
    {
        unfill();
        const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(4096, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, page.constData(), size_t(page.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool trimmed = size >= leave && ::ftruncate(fd, off_t(size - leave)) == 0;
        ::close(fd);
        return trimmed && freeBytes() == leave;
    }

    void unfill() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    // Mounts a new disk of this size on `on`.
    bool mount(const QString& on)
    {
        const QByteArray options = "size=" + QByteArray::number(_bytes) + ",mode=0755";
        if (::mount("kov-test", QFile::encodeName(on).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
            == 0)
            return true;
        _why = QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    void unmount()
    {
        if (_mounted)
            ::umount2(QFile::encodeName(_dir.path()).constData(), MNT_DETACH);
        _mounted = false;
    }

    const qint64 _bytes;
    QTemporaryDir _dir;
    QString _why;
    bool _mounted = false;
};

// A stick's file system of its own: exFAT (through FUSE, on a loop device over
// an image file), mounted on a temporary folder in the mount namespace of the
// calling thread as SmallDisk is. exFAT takes names of up to 255 UTF-16 units,
// whatever their length in bytes, and no unnamed new file (O_TMPFILE). Needs
// root and the packages exfat-fuse and exfatprogs (scripts/install-deps.sh);
// why() says why not when it cannot be made.
class ExfatStick
{
public:
    ExfatStick()
    {
        if (!_dir.isValid() || !_work.isValid()) {
            _why = QStringLiteral("no temporary folder");
            return;
        }
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat"),
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const QString mount = QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"),
                                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty() || mount.isEmpty()) {
            _why = QStringLiteral("mkfs.exfat or mount.exfat-fuse is missing (packages exfatprogs, exfat-fuse)");
            return;
        }
        const QString image = _work.filePath(QStringLiteral("stick.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
            _why = QStringLiteral("no image file: %1").arg(file.errorString());
            return;
        }
        file.close();
        if (!run(mkfs, {image}) || !privateMounts(&_why) || !attach(image))
            return;
        _mounted = run(mount, {_device, _dir.path()});
        // The FUSE server holds the device open now, if it could mount it.
        ::close(_loop);
    }
    ~ExfatStick()
    {
        // The file system goes with its mount; the loop device with the
        // last descriptor of it (the FUSE server's, which ends then).
        if (_mounted)
            ::umount2(QFile::encodeName(_dir.path()).constData(), MNT_DETACH);
    }
    ExfatStick(const ExfatStick&) = delete;
    ExfatStick& operator=(const ExfatStick&) = delete;

    bool ok() const { return _mounted; }
    QString why() const { return _why; }
    QString path() const { return _dir.path(); }

private:
    bool run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return true;
        _why = QStringLiteral("%1 failed: %2 %3")
                   .arg(QFileInfo(program).fileName(), p.errorString(), QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }

    // A free loop device over `image` (_device, held open by _loop), gone by
    // itself once nothing holds it open.
    bool attach(const QString& image)
    {
        const auto failed = [this](const char* what) {
            _why = QStringLiteral("no loop device (%1): %2")
                       .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        };
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0)
            return failed("/dev/loop-control");
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        ::close(control);
        if (number < 0)
            return failed("LOOP_CTL_GET_FREE");
        _device = QStringLiteral("/dev/loop%1").arg(number);
        const int backing = ::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC);
        const int loop = ::open(QFile::encodeName(_device).constData(), O_RDWR | O_CLOEXEC);
        bool attached = backing >= 0 && loop >= 0 && ::ioctl(loop, LOOP_SET_FD, backing) == 0;
        if (attached) {
            loop_info64 info {};
            info.lo_flags = LO_FLAGS_AUTOCLEAR;
            attached = ::ioctl(loop, LOOP_SET_STATUS64, &info) == 0;
            if (!attached)
                (void)::ioctl(loop, LOOP_CLR_FD, 0);
        }
        const int error = errno;
        if (backing >= 0)
            ::close(backing);
        if (attached) {
            _loop = loop;
            return true;
        }
        if (loop >= 0)
            ::close(loop);
        errno = error;
        return failed(qPrintable(_device));
    }

    QTemporaryDir _dir;
    QTemporaryDir _work; // the image
    QString _device;
    int _loop = -1;
    QString _why;
    bool _mounted = false;
};
