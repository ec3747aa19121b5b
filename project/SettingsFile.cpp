#include "SettingsFile.h"

#include "FileTarget.h"
#include "PlatformValues.h"
#include "ProjectLog.h"
#include "XmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

const char* const kProjectPathElement = "PROJECTPATH";

QString settingsFolder()
{
    if (Platform::kSettingsBesideProgram)
        return QCoreApplication::applicationDirPath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString SettingsFilePath()
{
    return settingsFolder() + QLatin1Char('/') + QLatin1String(kSettingsFileName);
}

QString GetCurProjectFile()
{
    XmlReader xml;
    QString path;
    const QString file = SettingsFilePath();
    if (xml.readFile(file, kMaxSettingsFileSize))
        xml.GetStartElemValueStr(QLatin1String(kProjectPathElement), path);
    else if (xml.fileTooLarge() || xml.fileNotRegular())
        qCWarning(lcProject, "settings file %s not read: %s; no current project",
                  qPrintable(QDir::toNativeSeparators(file)), qPrintable(xml.errorString()));
    xml.EndOperateFile();
    return path;
}

ProjectFileResult SetCurProjectFile(const QString& projectPath)
{
    ProjectFileResult r;
    const QString folder = settingsFolder();
    const QString file = SettingsFilePath();
    if (!QDir().mkpath(folder)) {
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
        r.setOutcome(xml.saveOutcome());
        if (r.ok) {
            qCDebug(lcProject, "current project: %s", qPrintable(projectPath));
            return r;
        }
    }
    // A settings file in its place though its name could not be synced names
    // the project all the same: the caller holds that project too.
    if (r.outcome == SaveOutcome::WrittenDiskError && xml.diskReportedError())
        r.message = QCoreApplication::translate(
                        "ProjectFile", "The settings file \"%1\" was written, but the disk reported an error: %2")
                        .arg(QDir::toNativeSeparators(file), xml.errorString());
    else if (r.outcome == SaveOutcome::WrittenDiskError)
        r.message = QCoreApplication::translate(
                        "ProjectFile", "The settings file \"%1\" was written, but it could not be synced to the disk: %2")
                        .arg(QDir::toNativeSeparators(file), xml.errorString());
    else
        r.message = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" could not be saved: %2")
                        .arg(QDir::toNativeSeparators(file), xml.errorString());
    qCWarning(lcProject, "%s", qPrintable(r.message));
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
