#pragma once

// Writing one of the program's own files (a project, the settings file) so
// that a save that fails never costs the content the file held before.
//
// The document is written into a new file beside the named one, which takes
// the named file's place only once every byte of it is on the disk (written,
// flushed and synced without an error). A full disk, a file size limit or a
// disk error anywhere in the document leaves the earlier file as it was.
//
// Only where no new file can be made in the folder (a folder the operator may
// not write, holding a file he may) is the file written in place, as the only
// way left. There the room the document needs is reserved first (where the
// file system can), the earlier content is kept in memory, and a write that
// fails puts it back; either way the failure is reported.
//
// Only a regular file, or a file that does not exist yet, is written: a path
// naming a folder, a FIFO, a device, a socket or a broken symbolic link is
// refused. A symbolic link to a regular file stays, and that file is written.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>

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

private:
    bool _commitNewFile(const QByteArray& document);
    bool _commitInPlace(const QByteArray& document);

    std::unique_ptr<QSaveFile> _newFile;
    std::unique_ptr<QFile> _inPlace;
    QString _error;
};
