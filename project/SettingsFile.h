#pragma once

// The settings file "Config417.xml": one element PROJECTPATH naming the
// current project, the project the program opens at start-up and saves back
// when the operator leaves. It lies in the user's Documents folder (beside the
// program in the Windows variant). The default project "PRO.xml" beside the
// program is opened when the settings file names no existing project.

#include "SaveOutcome.h"

#include <QString>
#include <QStringList>

inline constexpr char kSettingsFileName[] = "Config417.xml";
inline constexpr char kDefaultProjectFileName[] = "PRO.xml";

// The settings file holds one path: a larger file is not read. The longest
// path a system takes (32767 characters on Windows), every character escaped,
// stays below this.
inline constexpr qint64 kMaxSettingsFileSize = 256 * 1024;

// Full path of the settings file.
QString SettingsFilePath();

// What reading the settings file found.
struct SettingsFileRead {
    enum Status {
        Missing,    // nothing there: the program's first start
        Read,       // read whole; projectPath is what it names
        Unreadable, // there, but it cannot be read (or is no regular file)
        Damaged,    // read, but it is not a well-formed document
    };
    Status status = Missing;
    // The text of the first PROJECTPATH element (empty when there is none).
    // Only a file read whole gives one: no path is guessed out of a damaged
    // file.
    QString projectPath;
    // Why it was not read (Unreadable, Damaged), and where a Damaged one is
    // not well-formed.
    QString reason;
    qint64 line = 0;
    // For the operator: the file and why it was not read, and the same in
    // fewer words (empty unless notRead()).
    QString message;
    QString brief;

    // The file is there, but names no project because it could not be read.
    bool notRead() const { return status == Unreadable || status == Damaged; }
    QStringList wordings() const { return {message, brief}; }
};

// Reads the settings file. A file that is there but not read gets a log line
// (a FIFO there is refused, never waited on; a file larger than
// kMaxSettingsFileSize is not read).
SettingsFileRead ReadSettingsFile();

// The path of the current project: ReadSettingsFile()'s projectPath, empty
// when the file or the element is missing or the file was not read.
QString GetCurProjectFile();

// What writing the settings file did.
struct SettingsFileWrite {
    // Written, and on the disk.
    bool ok = false;
    // What the write did to the file; the message says why where it failed.
    SaveOutcome outcome = SaveOutcome::NotWritten;
    // Why it failed, as the system or the save says it (empty on success).
    QString reason;
    // For the operator: the file and why (empty on success).
    QString message;

    explicit operator bool() const { return ok; }
};

// Makes `projectPath` the current project: writes the settings file (through a
// temporary file, creating the Documents folder when it is missing). On
// failure the earlier settings file is left whole and the message says why;
// but where the new file took its place and only syncing its name failed
// (outcome WrittenDiskError), it names `projectPath` all the same.
SettingsFileWrite SetCurProjectFile(const QString& projectPath);

// Whether the settings file can be written: the checks its write makes before
// it writes anything (a regular file, or nothing, there; one the running user
// may write; a folder where a new file can take its place, or that lets it be
// written in place), made without changing anything. ok when a write may go
// ahead; else what the write would give (NotWritten, and why).
SettingsFileWrite CheckSettingsFileWritable();

// Full path of the default project beside the program.
QString DefaultProjectFile();

// The default project to open when the session has none there: the default
// project beside the program when it is a regular file, else none (empty;
// something else there gets a log line).
QString DefaultProjectToOpen();
