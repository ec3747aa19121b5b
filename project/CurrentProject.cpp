#include "CurrentProject.h"

#include "FileTarget.h"

void CurrentProject::Hold(const QString& path, const FileVersion& seen)
{
    _path = path;
    _seen = seen;
}

void CurrentProject::Release()
{
    _path.clear();
    _seen = FileVersion();
}

void CurrentProject::NoteWritten(const QString& path, const FileVersion& standing)
{
    // Written under another name that leads to the same file (a link, a
    // path of another spelling) is written all the same.
    if (isHeld() && standing.exists() && IsSameFile(path, _path))
        _seen = standing;
}
