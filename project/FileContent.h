#pragma once

// What a file holds, as far as telling whether it changed needs: its size and
// the SHA-256 digest of its bytes, or that nothing is there. The program keeps
// what it read or wrote last of a file, and before it writes there again it
// looks: the same bytes are the same file to it, whatever became of the file's
// device, inode and time stamps meanwhile (an identical copy moved over it, a
// touch, a stick put back and mounted on another device), and other bytes are
// someone else's work, however alike their time stamps (a rewrite within one
// tick of the file system's clock, an old time stamp put back).
//
// Symbolic links are followed: the content is that of the file the path leads
// to.

#include "FileVersion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

struct FileContent {
    Q_DECLARE_TR_FUNCTIONS(FileContent)

public:
    enum State {
        Missing,    // nothing there
        Present,    // a file (or anything else the path leads to) is there
        Unreadable  // it cannot be looked at, or read (error says why)
    };
    State state = Missing;
    // Present: a regular file. Its size, and the digest of its bytes where
    // they were read (a file of another size than the one compared with is
    // not read).
    bool regular = false;
    qint64 size = 0;
    QByteArray digest;
    // Which file it is, where the system tells: only to tell the operator
    // whether another file took its place or the file was changed, never to
    // decide whether it changed.
    quint64 device = 0;
    quint64 inode = 0;
    QString error; // Unreadable: why

    // The content of a regular file that holds `bytes`; `file` names the
    // file (its device and inode) when known.
    static FileContent OfBytes(const QByteArray& bytes, const FileVersion& file = FileVersion());
    // What `path` holds now (a regular file is read whole to be digested).
    static FileContent Of(const QString& path);
    // A file that cannot be read, and why.
    static FileContent CannotBeRead(const QString& error);

    bool exists() const { return state == Present; }
    // The same bytes (or both missing; for anything else than a regular
    // file, the same node).
    bool operator==(const FileContent& o) const;
    bool operator!=(const FileContent& o) const { return !(*this == o); }

    // What became of the file at `path` since it held `seen`, for the
    // operator ("another program changed it meanwhile", ...), and in fewer
    // words into *brief for a box that has little room; empty when it holds
    // the same bytes. What it holds now goes into *now when given.
    static QString Change(const FileContent& seen, const QString& path, QString* brief,
                          FileContent* now = nullptr);

    // For log lines: "missing", or "12345 bytes, SHA-256 3f2a…, device 2049 inode 1234".
    QString describe() const;
};
