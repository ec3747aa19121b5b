#pragma once

// The project this session holds: the file the program opened at start-up
// (the one the settings file named then, found or not), or the one the
// operator opened since. Leaving saves the record back there, whatever the
// settings file names by then (another instance of the program may have made
// another project current, or the file may be gone), and only while the file
// is still what this session saw of it when it last read or wrote it: a file
// that appeared meanwhile, or that another file or program replaced or
// changed, is not written over without the operator's word.

#include "FileVersion.h"

#include <QString>

class CurrentProject
{
public:
    // Holds `path`, which this session read (or found missing) as `seen`.
    void Hold(const QString& path, const FileVersion& seen);
    // Holds no project.
    void Release();

    bool isHeld() const { return !_path.isEmpty(); }
    QString path() const { return _path; }
    // What the file was when this session last read or wrote it.
    FileVersion seen() const { return _seen; }

    // This session wrote `path` (or put its earlier content back), which now
    // holds `standing` (SafeSave::standing): when that is this project's file,
    // that is the version seen last.
    void NoteWritten(const QString& path, const FileVersion& standing);

private:
    QString _path;
    FileVersion _seen;
};
