#pragma once

// The project this session holds: the file the program opened at start-up
// (the one the settings file named then, found or not), or the one the
// operator opened since from the MISC page. Leaving saves the record back
// there, whatever the settings file names by then (another instance of the
// program may have made another project current, or the file may be gone),
// and only while the file holds what this session last loaded or wrote there
// (found missing: while nothing is there). A file that appeared meanwhile, or
// other bytes that someone else put there, are not written over without the
// operator's word; nor is a project the session could not load, whose content
// the record never held, until the session writes it itself.
//
// The session's project has one owner (the MISC page, which does all project
// I/O): Open takes a project, and every save of the session goes through here,
// so that what the file holds is known whichever save wrote it.

#include "FileContent.h"
#include "ProjectFile.h"

#include <QCoreApplication>
#include <QString>

class XmlReader;

class CurrentProject
{
    Q_DECLARE_TR_FUNCTIONS(CurrentProject)

public:
    // Takes `path` as the session's project (empty: none) and loads it into
    // `data` when a file is there; a refused file leaves `data` as it was.
    // The result is the load's (notFound when nothing is there).
    ProjectFileResult Open(XmlReader& xml, MachineData& data, const QString& path);

    // Writes `data` at `path` (the MISC page's save). Where that is this
    // project's file, the session holds it as this save left it from now on,
    // also a project it could not load.
    ProjectFileResult SaveAs(XmlReader& xml, const MachineData& data, const QString& path);

    // Leaving: writes `data` back into the project, only over what this
    // session last saw there; NothingToSave (ok) when no project is held. A
    // project the session could not load is not written: the result says so.
    ProjectFileResult SaveBack(XmlReader& xml, const MachineData& data);

    bool isHeld() const { return !_path.isEmpty(); }
    QString path() const { return _path; }
    // What the file held when this session last loaded or wrote it
    // (Missing: nothing was there).
    FileContent known() const { return _known; }
    // The project could not be loaded and the session has not written it
    // since: leaving does not write over it.
    bool isRefused() const { return !_refusal.isEmpty(); }

private:
    void _noteSaved(const QString& path, const ProjectFileResult& saved);

    QString _path;
    FileContent _known;
    QString _refusal; // why it could not be loaded
};
