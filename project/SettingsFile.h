#pragma once

// The settings file "Config417.xml": one element PROJECTPATH naming the
// current project, the project the program opens at start-up and saves back
// when the operator leaves. It lies in the user's Documents folder (beside the
// program in the Windows variant). The default project "PRO.xml" beside the
// program is opened when the settings file names no existing project.

#include "ProjectFile.h"

#include <QString>

inline constexpr char kSettingsFileName[] = "Config417.xml";
inline constexpr char kDefaultProjectFileName[] = "PRO.xml";

// The settings file holds one path: a larger file is not read. The longest
// path a system takes (32767 characters on Windows), every character escaped,
// stays below this.
inline constexpr qint64 kMaxSettingsFileSize = 256 * 1024;

// Full path of the settings file.
QString SettingsFilePath();

// The path of the current project: the text of the first PROJECTPATH element
// of the settings file; empty when the file or the element is missing, and
// (with a log line) when the file is larger than kMaxSettingsFileSize or is
// not a regular file (a FIFO there is refused, never waited on).
QString GetCurProjectFile();

// Makes `projectPath` the current project: writes the settings file (through a
// temporary file, creating the Documents folder when it is missing). On
// failure the earlier settings file is left whole and the message says why;
// but where the new file took its place and only syncing its name failed
// (outcome WrittenDiskError), it names `projectPath` all the same.
ProjectFileResult SetCurProjectFile(const QString& projectPath);

// Full path of the default project beside the program.
QString DefaultProjectFile();

// The default project to open when the session has none there: the default
// project beside the program when it is a regular file, else none (empty;
// something else there gets a log line).
QString DefaultProjectToOpen();
