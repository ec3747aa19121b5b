#include "SettingsFile.h"

#include "PlatformValues.h"
#include "ProjectLog.h"
#include "XmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    else if (xml.fileTooLarge())
        qCWarning(lcProject, "settings file %s not read: %s (it names one project file); no current project",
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
        if (xml.writeEndRoot()) {
            qCDebug(lcProject, "current project: %s", qPrintable(projectPath));
            r.ok = true;
            return r;
        }
    }
    r.message = QCoreApplication::translate("ProjectFile", "The settings file \"%1\" could not be saved: %2")
                    .arg(QDir::toNativeSeparators(file), xml.errorString());
    qCWarning(lcProject, "%s", qPrintable(r.message));
    return r;
}

QString DefaultProjectFile()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kDefaultProjectFileName);
}

StartupProject FindStartupProject()
{
    StartupProject s;
    const QString current = GetCurProjectFile();
    if (!current.isEmpty() && QFileInfo(current).isFile()) {
        s.path = current;
        s.fromSettings = true;
    } else if (QFileInfo(DefaultProjectFile()).isFile()) {
        s.path = DefaultProjectFile();
    }
    return s;
}
