#pragma once

// What a path names, as the program's own files (projects, the settings file)
// need to know before they open it: a regular file, nothing at all, something
// else (a folder, a FIFO, a device node, a socket, a symbolic link that loops
// or leads nowhere), or a place that cannot be looked at (a folder on the way
// that the user may not search). Only a regular file is read, and only a
// regular file or a missing one is written: opening a FIFO would block the
// program, and writing over anything else would replace it with a file.

#include "PosixFiles.h"

#include <QCoreApplication>
#include <QString>

struct FileTarget {
    Q_DECLARE_TR_FUNCTIONS(FileTarget)

public:
    enum Kind { Missing, Regular, Other, Unreachable };
    Kind kind = Missing;
    // The regular file itself: symbolic links followed (empty unless Regular).
    QString file;
    // Why an Other is not a regular file ("a folder", "a FIFO", ...; empty
    // when there is no more to say); why an Unreachable cannot be looked at
    // ("Permission denied").
    QString what;

    // The reasons a file is refused: "it is <what>, not a regular file",
    // and that no file was named.
    QString notRegularReason() const
    {
        return what.isEmpty() ? tr("it is not a regular file") : tr("it is %1, not a regular file").arg(what);
    }
    static QString noNameReason() { return tr("no file name given"); }
};

// What `path` names now. An empty path names nothing.
FileTarget InspectFileTarget(const QString& path);

// True when both paths name the same existing file (whatever links lead to
// it), or, when either is missing, the same place.
bool IsSameFile(const QString& a, const QString& b);
