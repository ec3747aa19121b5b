#include "SettingsFile.h"

#include "FileTarget.h"
#include "PlatformValues.h"
#include "ProjectLog.h"
#include "SafeSave.h"
#include "XmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const char* const kProjectPathElement = "PROJECTPATH";

// The first element named `name` in document order: `node` itself or one
// inside it.
const XmlNode* firstNamed(const XmlNode& node, const QString& name)
{
    if (node.name == name)
        return &node;
    for (const XmlNode& child : node.children)
        if (const XmlNode* found = firstNamed(child, name))
            return found;
    return nullptr;
}

// A reason goes inside a sentence of ours.
QString withoutFullStop(QString reason)
{
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

QString settingsFolder()
{
    if (Platform::kSettingsBesideProgram)
        return QCoreApplication::applicationDirPath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What the operator is told of a write of the settings file that failed,
// `reason` why.
QString notSavedMessage(const QString& reason)
{
    return QCoreApplication::translate("ProjectFile", "The settings file \"%1\" could not be saved: %2")
        .arg(QDir::toNativeSeparators(SettingsFilePath()), reason);
}

} // namespace

QString SettingsFilePath()
{
    return settingsFolder() + QLatin1Char('/') + QLatin1String(kSettingsFileName);
}

SettingsFileRead ReadSettingsFile()
{
    SettingsFileRead r;
    const QString file = SettingsFilePath();
    // Nothing there (nor, maybe, the folder): the first start, said nowhere.
    if (InspectFileTarget(file).kind == FileTarget::Missing)
        return r;
    const QString shown = QDir::toNativeSeparators(file);
    XmlReader xml;
    XmlNode root;
    // The whole document is checked before its path is taken: a file cut
    // short or broken by a hand edit names no project, whatever it seems to
    // hold before the fault.
    if (!xml.readFile(file, kMaxSettingsFileSize)) {
        r.status = SettingsFileRead::Unreadable;
        r.reason = withoutFullStop(xml.errorString());
        r.message = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" cannot be read: %2.")
                        .arg(shown, r.reason);
        r.brief = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" cannot be read.").arg(shown);
    } else if (!xml.ReadTree(root)) {
        r.status = SettingsFileRead::Damaged;
        r.reason = withoutFullStop(xml.errorString());
        r.line = xml.errorLine();
        r.message = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" is damaged (line %2): %3.")
                        .arg(shown, QString::number(r.line), r.reason);
        r.brief = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" is damaged (line %2).")
                      .arg(shown, QString::number(r.line));
    } else {
        r.status = SettingsFileRead::Read;
        if (const XmlNode* named = firstNamed(root, QLatin1String(kProjectPathElement))) {
            if (named->children.isEmpty())
                r.projectPath = named->text;
            else
                qCWarning(lcProject, "settings file %s names no project: its %s holds elements, not a path",
                          qPrintable(shown), kProjectPathElement);
        }
    }
    xml.EndOperateFile();
    if (r.status == SettingsFileRead::Unreadable)
        qCWarning(lcProject, "settings file %s not read: %s; no current project", qPrintable(shown),
                  qPrintable(r.reason));
    else if (r.status == SettingsFileRead::Damaged)
        qCWarning(lcProject, "settings file %s not read: damaged (line %lld): %s; no current project",
                  qPrintable(shown), static_cast<long long>(r.line), qPrintable(r.reason));
    return r;
}

QString GetCurProjectFile()
{
    return ReadSettingsFile().projectPath;
}

SettingsFileWrite SetCurProjectFile(const QString& projectPath)
{
    SettingsFileWrite r;
    const QString folder = settingsFolder();
    const QString file = SettingsFilePath();
    if (!QDir().mkpath(folder)) {
        r.reason = QCoreApplication::translate("ProjectFile", "the folder cannot be made");
        r.message = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" could not be saved: the "
                                                               "folder cannot be made.")
                        .arg(QDir::toNativeSeparators(file));
        qCWarning(lcProject, "%s", qPrintable(r.message));
        return r;
    }
    XmlReader xml;
    if (xml.writeFile(file)) {
        xml.writeElementValue(QLatin1String(kProjectPathElement), projectPath);
        xml.writeEndRoot();
        r.outcome = xml.saveOutcome();
        r.ok = SaveSucceeded(r.outcome);
        if (r.ok) {
            qCDebug(lcProject, "current project: %s", qPrintable(projectPath));
            return r;
        }
    }
    r.reason = xml.errorString();
    // A settings file in its place though its name could not be synced names
    // the project all the same: the caller holds that project too.
    if (r.outcome == SaveOutcome::WrittenDiskError && xml.diskReportedError())
        r.message = QCoreApplication::translate(
                        "ProjectFile", "The settings file \"%1\" was written, but the disk reported an error: %2")
                        .arg(QDir::toNativeSeparators(file), r.reason);
    else if (r.outcome == SaveOutcome::WrittenDiskError)
        r.message = QCoreApplication::translate(
                        "ProjectFile", "The settings file \"%1\" was written, but it could not be synced to the disk: %2")
                        .arg(QDir::toNativeSeparators(file), r.reason);
    else
        r.message = notSavedMessage(r.reason);
    qCWarning(lcProject, "%s", qPrintable(r.message));
    return r;
}

SettingsFileWrite CheckSettingsFileWritable()
{
    SettingsFileWrite r;
    // A folder still to be made is made by the write, which tells if it
    // cannot be.
    if (!QFileInfo::exists(settingsFolder())) {
        r.ok = true;
        return r;
    }
    // The save's own checks, as its open makes them; what it made to find
    // out (an empty new file) goes with the cancel.
    SafeSave probe;
    if (!probe.open(SettingsFilePath())) {
        r.reason = probe.errorString();
        r.message = notSavedMessage(r.reason);
        return r;
    }
    probe.cancel();
    r.ok = true;
    return r;
}

QString DefaultProjectFile()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kDefaultProjectFileName);
}

QString DefaultProjectToOpen()
{
    const FileTarget fallback = InspectFileTarget(DefaultProjectFile());
    if (fallback.kind == FileTarget::Regular)
        return DefaultProjectFile();
    if (fallback.kind != FileTarget::Missing)
        qCWarning(lcProject, "default project %s not opened: %s",
                  qPrintable(QDir::toNativeSeparators(DefaultProjectFile())),
                  qPrintable(fallback.kind == FileTarget::Other ? fallback.notRegularReason() : fallback.what));
    return QString();
}
