#pragma once

// The stamp of the file a path holds: the file it names (device and inode),
// its size and its last modification, or that nothing is there. It tells
// that a file moved while it was read (WholeFile.h). Whether a file holds
// what the program last saw of it is told by its bytes (FileContent.h): a
// stamp moves with a touch or a copy of the same bytes, and may stay put
// through a change made within one tick of the file system's clock.
//
// Symbolic links are followed: the stamp is that of the file the path leads
// to.

#include "PosixFiles.h"

#include <QString>

#if KOV_POSIX_FILES
struct stat;
#endif

struct FileVersion {
    enum State {
        Missing,   // nothing there
        Present,   // a file (or anything else the path leads to) is there
        Unreadable // the path cannot be looked at (error says why)
    };
    State state = Missing;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSec = 0;
    qint64 modifiedNsec = 0;
    QString error; // Unreadable: why

    // What `path` holds now.
    static FileVersion Of(const QString& path);
    // The version of a file the program holds open (Unix: its descriptor).
    static FileVersion OfOpenFile(int fd);
#if KOV_POSIX_FILES
    // The version a stat record tells.
    static FileVersion OfStat(const struct stat& st);
#endif

    bool exists() const { return state == Present; }
    bool operator==(const FileVersion& o) const;
    bool operator!=(const FileVersion& o) const { return !(*this == o); }

    // For log lines: "missing", or "device 2049 inode 1234, 15210 bytes, modified 1765811..."
    QString describe() const;
};
