#pragma once

// Writing one of the program's own files (a project, the settings file) so
// that a save that fails never costs the content the file held before, and a
// save that succeeded is on the disk.
//
// The document is written into a new file beside the named one, which takes
// the named file's place only once every byte of it is on the disk (written,
// flushed and synced without an error); the folder is synced after that, so
// that the new name survives a power cut too. A full disk, a file size limit
// or a disk error anywhere in the document leaves the earlier file as it was.
// The new file takes the earlier file's mode, and its owner and group as far
// as the running user may set them (all of them as root, the group where the
// user belongs to it), so that a save never locks its owner out.
//
// Only where no new file can be made in the folder (a folder the operator may
// not write, holding a file he may) is the file written in place, as the only
// way left. There the room the document needs is reserved first (where the
// file system can), the earlier content is kept in memory, the file is cut to
// the new length only once the new content is on the disk, and a write or sync
// that fails puts back every earlier byte and the earlier length; the failure
// is reported, and whether that worked. A crash or power cut half-way through
// such a save can still leave a mix: only the new file gives that guarantee.
//
// The file takes the earlier file's POSIX access-control list too (Linux),
// and loses one that a default list of the folder gave it: a save never
// gives anyone rights the earlier file did not give.
//
// A save can be made to depend on the file holding what the program saw of
// it last (expect()): when anyone else put other bytes there meanwhile, or
// put a file there or took it away, nothing is written.
//
// Only a regular file, or a file that does not exist yet, is written: a path
// naming a folder, a FIFO, a device, a socket or a broken symbolic link is
// refused. A symbolic link to a regular file stays, and that file is written.

#include "FileContent.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>

class QFile;
class QSaveFile;

class SafeSave
{
    Q_DECLARE_TR_FUNCTIONS(SafeSave)

public:
    SafeSave();
    ~SafeSave(); // a save not committed is dropped; the earlier file stays
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Gets ready to replace the file `path`. False when it cannot be written
    // there; errorString() says why.
    bool open(const QString& path);
    // The next commit writes only while the path holds `content` (the same
    // bytes; Missing: while nothing is there).
    void expect(const FileContent& content) { _expected = content; }
    // Puts `document` in the file's place. False when any of it could not be
    // written; the file then holds its earlier content, and errorString()
    // says why.
    bool commit(const QByteArray& document);
    // Drops the save: the file stays as it was.
    void cancel();

    bool isOpen() const;
    // The file is written in place (no new file could be made beside it).
    bool writesInPlace() const { return _inPlace != nullptr; }
    QString errorString() const { return _error; }
    // The same in fewer words, for a box that has little room.
    QString briefErrorString() const { return _brief; }
    // The last commit wrote nothing: the file did not hold what was expected.
    bool changedMeanwhile() const { return _changedMeanwhile; }
    // The last commit put the new document in the file's place, though it
    // failed: the disk reported an error when the new name was synced.
    bool writtenWithDiskError() const { return _written && !_error.isEmpty(); }
    // After a commit, what the file holds when the program made it so: the
    // new document (also after a disk error on syncing it), the earlier
    // content put back after a save in place failed, or what such a save
    // left there when it could not put it back (read back from the file).
    // Missing when the commit did not touch the file.
    FileContent standing() const { return _standing; }

private:
    bool _commitNewFile(const QByteArray& document);
    bool _commitInPlace(const QByteArray& document);
    bool _asExpected();
    void _fail(const QString& error, const QString& brief = QString());

    std::unique_ptr<QSaveFile> _newFile;
    std::unique_ptr<QFile> _inPlace;
    QString _path;  // as named
    QString _file;  // the file written: symbolic links followed
    std::optional<FileContent> _expected;
    FileContent _standing;
    bool _changedMeanwhile = false;
    bool _written = false;
    QString _error;
    QString _brief;
};
