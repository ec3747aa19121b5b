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
// user belongs to it), so that a save never locks its owner out. On a file
// system that keeps no modes (every mode change refused: ENOSYS, ENOTSUP,
// EPERM) the new file is taken as made where it keeps the earlier file's
// owner and group and has no bit of mode the earlier file had not (there
// every file has the same mode), with a log line; a new file that would be
// more open than the earlier one is refused.
//
// A file the operator may not write is refused before anything is made,
// whichever way its new file would go; a file system mounted read-only says
// so.
//
// The new file's temporary name is "<name>.XXXXXX"; where the file's name
// leaves no room for that within the longest name the folder takes (never
// counted above 255 bytes: vfat and exFAT, which Linux reports as taking
// 1530, take 255 UTF-16 units), the new file is made under a shorter name of
// its own (the name's start, cut), taken from the open to the rename by an
// empty file that is private (0600) where it stands in for an existing file,
// and renamed into the file's place.
//
// Only where no new file can be made in the folder (a folder the operator may
// not write, holding a file he may), or where the folder lets no new file
// take this one's place (a shared folder with the sticky bit, holding a file
// of another user that he may write), is the file written in place, as the
// only way left: it keeps its owner, group and mode. There the room the
// document needs is reserved first (where the file system can), the earlier
// content is kept in memory, the file is cut to the new length only once the
// new content is on the disk, and a write or sync that fails puts back every
// earlier byte and the earlier length; the failure is reported, and whether
// that worked. A crash or power cut half-way through such a save can still
// leave a mix: only the new file gives that guarantee.
//
// The file takes the earlier file's POSIX access-control list too (Linux),
// and loses one that a default list of the folder gave it: a save never
// gives anyone rights the earlier file did not give. Where the list cannot
// be set or taken away, the new file goes only when it holds the right one
// already.
//
// A save can be made to depend on the file holding what the program saw of
// it last (expect()): when anyone else put other bytes there meanwhile, or
// put a file there or took it away, nothing is written.
//
// Only a regular file, or a file that does not exist yet, is written: a path
// naming a folder, a FIFO, a device, a socket or a broken symbolic link is
// refused. A symbolic link to a regular file stays, and that file is written.

#include "FileContent.h"
#include "SaveOutcome.h"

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
    // written, or its name could not be synced after; outcome() says what
    // the file holds then, and errorString() why.
    bool commit(const QByteArray& document);
    // Drops the save: the file stays as it was.
    void cancel();

    bool isOpen() const;
    // The file is written in place (no new file could be made beside it).
    bool writesInPlace() const { return _inPlace != nullptr; }
    QString errorString() const { return _error; }
    // The same in fewer words, for a box that has little room.
    QString briefErrorString() const { return _brief; }
    // What the last commit did to the file.
    SaveOutcome outcome() const { return _outcome; }
    // After a WrittenDiskError: the disk reported the error; false when it
    // could not even be asked (no descriptor was left to sync through).
    bool diskReportedError() const { return _diskReportedError; }
    // The last commit wrote nothing: the file did not hold what was expected.
    bool changedMeanwhile() const { return _changedMeanwhile; }
    // After a commit that changed the file (any outcome but NotWritten), what
    // the file holds now that the program made it so: the new document, or
    // what a failed save in place left there (read back from the file).
    FileContent standing() const { return _standing; }

private:
    bool _commitNewFile(const QByteArray& document);
    bool _commitInPlace(const QByteArray& document);
    // Opens the existing file to be written in place; false, and why, when
    // it cannot be.
    bool _openInPlace(QString* why);
    // Gives back the detour's name while the new file is not under it yet.
    void _dropDetour();
    bool _asExpected();
    void _fail(const QString& error, const QString& brief = QString());

    std::unique_ptr<QSaveFile> _newFile;
    std::unique_ptr<QFile> _inPlace;
    QString _path;  // as named
    QString _file;  // the file written: symbolic links followed
    // Where the new file is made when the file's own name leaves no room for
    // the toolkit's temporary name beside it; it then takes _file's place by
    // a rename of ours. Empty: the new file goes straight to _file.
    QString _detour;
    // An empty file of ours holds the detour's name (taken by open(), given
    // back unless the rename moved the new file on).
    bool _detourTaken = false;
    std::optional<FileContent> _expected;
    FileContent _standing;
    SaveOutcome _outcome = SaveOutcome::NotWritten;
    bool _diskReportedError = false;
    bool _changedMeanwhile = false;
    QString _error;
    QString _brief;
};
