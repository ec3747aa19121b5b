#pragma once

// Which version of a file a path holds: the file it names (device and inode),
// its size and its last modification, or that nothing is there. A program
// keeps the version it read or wrote last, and before it writes the file again
// it can tell whether anyone else has been there meanwhile: a file that
// appeared, one that another file took the place of (a copy moved over it, a
// share mounted over the folder), one changed in place, one removed.
//
// Symbolic links are followed: the version is that of the file the path leads
// to, so a link pointed elsewhere is another file. A file system stamps its
// times once per tick of its clock: a change that keeps the size, made within
// the tick of the version seen, cannot be told.

#include <QCoreApplication>
#include <QString>

#ifdef Q_OS_UNIX
struct stat;
#endif

struct FileVersion {
    Q_DECLARE_TR_FUNCTIONS(FileVersion)

public:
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
#ifdef Q_OS_UNIX
    // The version a stat record tells.
    static FileVersion OfStat(const struct stat& st);
#endif

    bool exists() const { return state == Present; }
    bool operator==(const FileVersion& o) const;
    bool operator!=(const FileVersion& o) const { return !(*this == o); }

    // What became of the file since `seen`, as `now` shows it, for the
    // operator ("another file replaced it meanwhile", ...);
    // empty when it is the same version.
    static QString Change(const FileVersion& seen, const FileVersion& now);

    // For log lines: "missing", or "device 2049 inode 1234, 15210 bytes, modified 1765811..."
    QString describe() const;
};
