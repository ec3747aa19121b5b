#include "CurrentProject.h"

#include "FileTarget.h"
#include "ProjectLog.h"

#include <QDir>

ProjectFileResult CurrentProject::Open(XmlReader& xml, MachineData& data, const QString& path)
{
    _path = path;
    _known = FileContent();
    _refusal.clear();
    if (path.isEmpty()) {
        ProjectFileResult none;
        none.notFound = true;
        return none;
    }
    const ProjectFileResult opened = ProjectFile::Load(xml, data, path);
    if (opened.ok) {
        _known = opened.read;
    } else if (opened.notProjectPath) {
        // No project can be there: a save tells why, unless a file of the
        // session's took its place meanwhile.
        _known = FileContent::Of(path);
    } else if (!opened.notFound) {
        _refusal = opened.message;
    }
    return opened;
}

ProjectFileResult CurrentProject::SaveAs(XmlReader& xml, const MachineData& data, const QString& path)
{
    const ProjectFileResult saved = ProjectFile::Save(xml, data, path);
    _noteSaved(path, saved);
    return saved;
}

ProjectFileResult CurrentProject::SaveBack(XmlReader& xml, const MachineData& data)
{
    if (!isHeld()) {
        ProjectFileResult nothing;
        nothing.setOutcome(SaveOutcome::NothingToSave);
        return nothing;
    }
    if (isRefused()) {
        const QString shown = QDir::toNativeSeparators(_path);
        qCWarning(lcProject, "project %s not saved: it could not be loaded (%s)", qPrintable(shown),
                  qPrintable(_refusal));
        ProjectFileResult r;
        r.message = tr("\"%1\" could not be loaded, so it was not saved").arg(shown);
        r.brief = tr("\"%1\" not loaded, so not saved").arg(shown);
        return r;
    }
    const ProjectFileResult saved = ProjectFile::Save(xml, data, _path, _known);
    _noteSaved(_path, saved);
    return saved;
}

void CurrentProject::_noteSaved(const QString& path, const ProjectFileResult& saved)
{
    // Written under another name that leads to the same file (a link, a path
    // of another spelling) is written all the same. Only a save that wrote
    // there changes what is known of the file, or a refusal: one that wrote
    // nothing, or put every earlier byte back, leaves both as they were.
    if (!isHeld() || saved.outcome == SaveOutcome::NotWritten || !IsSameFile(path, _path))
        return;
    _known = saved.standing;
    _refusal.clear();
}
