#pragma once

// Which file calls the project code uses. Where the system has them, the
// POSIX calls (descriptors, stat records, fsync, extended attributes) do what
// Qt's portable classes cannot: sync a file and its folder, keep an owner and
// an access list, tell a FIFO before it is opened. The Windows variant takes
// the portable branches, as a Windows build compiles them, also when it is
// built on a Unix host to be tested there.

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !(defined(KOV_WINDOWS_VARIANT) && KOV_WINDOWS_VARIANT)
#define KOV_POSIX_FILES 1
#else
#define KOV_POSIX_FILES 0
#endif

#if KOV_POSIX_FILES
#include <QString>

#include <cstring>
#include <unistd.h>

// What the system says of an errno value, for the operator and the log.
inline QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A descriptor closed when it goes (-1: none). Not copied: a copy would
// close it a second time, maybe when its number is another file's.
struct ScopedDescriptor {
    explicit ScopedDescriptor(int descriptor = -1)
        : fd(descriptor)
    {
    }
    ~ScopedDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    int fd;
};
#endif
