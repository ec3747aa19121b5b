#pragma once

// Reading one of the program's own files whole, as one version of it.
//
// Only a regular file is opened (a FIFO or a device would block the program
// or never end). A writer may rewrite the file in place while it is read
// (same length, pwrite), which would give a mix of two versions. So the file
// is taken only once it has stood still: its size and modification time the
// same before and after a read, two reads that agree, and its last change at
// least kWholeFileQuietMs ago (a file system stamps its times no finer than
// its clock tick, and a writer rewriting faster than that leaves the stamps
// as they were). A file that keeps changing is refused after
// kMaxWholeFileReads tries.

#include "FileVersion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

struct WholeFile {
    Q_DECLARE_TR_FUNCTIONS(WholeFile)

public:
    enum Status { Read, CannotOpen, NotRegular, TooLarge, KeepsChanging };
    Status status = CannotOpen;
    QByteArray bytes; // when Read
    FileVersion version; // when Read: the version those bytes are
    QString error;    // why not, for the operator (empty when Read)

    bool ok() const { return status == Read; }
};

// Reads will not go on for ever on a file that never stands still.
inline constexpr int kMaxWholeFileReads = 5;
// How long a file must have stood still before it is taken. A file changed
// more recently is waited for (the GUI thread pauses that long at most per
// try), which only a file saved a moment ago ever needs.
inline constexpr int kWholeFileQuietMs = 30;

// Reads the file `path` whole. A file of more than maxBytes is refused
// (TooLarge; a negative bound takes any size). `afterRead`, when given, runs
// after each read with its number (0, 1, ...): tests change the file there.
WholeFile ReadWholeFile(const QString& path, qint64 maxBytes,
                        const std::function<void(int)>& afterRead = std::function<void(int)>());
