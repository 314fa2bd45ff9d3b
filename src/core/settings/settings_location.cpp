/*
 * Works out where a run keeps its files: the settings file, named by the "KARNO.INI" environment
 * entry or else "KARNO.INI" in a per-user configuration folder, and the per-user data and
 * documents folders. The run's settings path, and whether it is the default one, are worked out
 * together on the first call to either query and then kept for the rest of the process.
 */
#include "settings_location.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace karno
{

namespace
{

const QString EnvironmentName = QStringLiteral("KARNO.INI");
const QString DefaultFileName = QStringLiteral("KARNO.INI");

// Only space characters are removed, unlike QString::trimmed, which also strips tabs and line
// ends.
QString trimSpaces(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/karno");
}

struct RunLocation {
    QString path;
    bool isDefault = false;
};

const RunLocation &runLocation()
{
    // A function-local static is set up once, on first use, so later changes to the environment do
    // not move the settings file.
    static const RunLocation location = [] {
        const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
        // This is the same trimmed test settingsFilePath makes, so a value of only spaces counts
        // as not named and the default file is used.
        const bool named = !trimSpaces(FindEnvironmentValue(EnvironmentName, environment)).isEmpty();
        return RunLocation { settingsFilePath(environment, userConfigFolder()), !named };
    }();
    return location;
}

} // namespace

QString FindEnvironmentValue(const QString &name, const QStringList &environment)
{
    // The "=" belongs to the prefix, so "KARNO.INIX=a" does not match "KARNO.INI"; the value is
    // everything after that first "=".
    const QString prefix = name.trimmed() + QLatin1Char('=');
    for (const QString &entry : environment) {
        // An empty entry ends the scan, so no entry after it is ever matched.
        if (entry.isEmpty())
            break;
        if (entry.startsWith(prefix, Qt::CaseInsensitive))
            return entry.mid(prefix.size());
    }
    return {};
}

QString FindEnvironmentValue(const QString &name)
{
    return FindEnvironmentValue(name, QProcessEnvironment::systemEnvironment().toStringList());
}

QString settingsFilePath(const QStringList &environment, const QString &configFolder)
{
    const QString named = trimSpaces(FindEnvironmentValue(EnvironmentName, environment));
    if (!named.isEmpty())
        return named;
    return QDir(configFolder).filePath(DefaultFileName);
}

QString runSettingsFilePath()
{
    return runLocation().path;
}

bool runSettingsFileIsDefault()
{
    return runLocation().isDefault;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/karno");
}

QString userDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder stands in when Qt reports no documents location.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace karno
