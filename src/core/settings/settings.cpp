/*
 * Holds the preparer's settings: the profile file, the data and documents folders, recent files,
 * preparer data, default directories and the no-rotate print flag. loadAtStartUp fills these
 * values from the file, and later changes are written back key by key. A dialog's folder comes
 * from the folder remembered for its kind. Failing that, it comes from the default-directories
 * key, then the newest recent file's folder, then the year's returns folder.
 */
#include "settings.h"

#include "core/document/return_document.h"
#include "setting_names.h"
#include "settings_location.h"

#include <QDir>
#include <QFileInfo>

namespace karno
{

Settings::Settings(const QString &filePath, QString programDataFolder, QString userDocumentsFolder)
    : file(filePath)
    , dataFolder(std::move(programDataFolder))
    , documentsFolder(std::move(userDocumentsFolder))
{
}

QString Settings::runFilePath()
{
    const QString path = runSettingsFilePath();
    // The parent folder is created only for the default location, so that the returned path can be
    // written.
    if (runSettingsFileIsDefault())
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

void Settings::loadAtStartUp()
{
    recentFiles.load(file);
    readDoNotRotatePrint();
    loadPreparerInfo(preparer, file);
    loadDefaultDirectories(directories, file);
}

void Settings::readDoNotRotatePrint()
{
    const SettingValue value = file.ReadSetting(preparerSection(), SettingKey::DoNotRotatePrint);
    if (!value.present())
        return;
    // True or False match in any case; otherwise a number counts, nonzero meaning true, and
    // anything else leaves the flag as it was.
    if (value.value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) {
        mnuNoRotate = true;
        return;
    }
    if (value.value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
        mnuNoRotate = false;
        return;
    }
    bool isNumber = false;
    const double number = value.value.toDouble(&isNumber);
    if (isNumber)
        mnuNoRotate = number != 0;
}

void Settings::toggleDoNotRotatePrint()
{
    mnuNoRotate = !mnuNoRotate;
    // The flag changes in memory even when the write fails.
    file.WriteSetting(preparerSection(), SettingKey::DoNotRotatePrint,
        mnuNoRotate ? QStringLiteral("True") : QStringLiteral("False"));
}

void Settings::UpdateRecentFiles(const QString &path)
{
    recentFiles.update(path, file);
}

QString Settings::DialogDirectory(const QString &action, const QString &kind, const QString &path)
{
    const bool isImport = kind.compare(QStringLiteral("Import"), Qt::CaseInsensitive) == 0;
    const bool isFile = kind.compare(QStringLiteral("Open"), Qt::CaseInsensitive) == 0
        || kind.compare(QStringLiteral("Save As"), Qt::CaseInsensitive) == 0;
    if (!isImport && !isFile)
        return {};

    // Import dialogs and file dialogs each remember their own folder; "Set" records the folder
    // part of path and returns it.
    QString &remembered = isImport ? m_importFolder : m_fileFolder;
    if (action.compare(QStringLiteral("Set"), Qt::CaseInsensitive) == 0)
        remembered = folderOfPath(path);
    // Any other action, or an empty remembered folder, falls through to the starting folder; for
    // example "Get" for "Open" before any "Set" gives the THISYEAR default.
    if ((action.compare(QStringLiteral("Set"), Qt::CaseInsensitive) == 0
            || action.compare(QStringLiteral("Get"), Qt::CaseInsensitive) == 0)
        && !remembered.isEmpty())
        return remembered;

    return startingFolder(isImport ? FolderYear::LastYear : FolderYear::ThisYear);
}

QString Settings::startingFolder(FolderYear year)
{
    const SettingValue defaultFolder = file.ReadSetting(
        directoriesSection(), year == FolderYear::LastYear ? SettingKey::LastYear : SettingKey::ThisYear);
    if (defaultFolder.present() && !defaultFolder.value.isEmpty())
        return defaultFolder.value;
    const SettingValue newest = file.ReadSetting(recentFilesSection(), recentFileKey(1));
    // present only means the value had characters; a bare file name has no folder part, so it
    // falls through to the fallback.
    if (newest.present()) {
        const QString folder = folderOfPath(newest.value);
        if (!folder.isEmpty())
            return folder;
    }
    return fallbackFolder(year);
}

QString Settings::returnsFolder(FolderYear year) const
{
    if (documentsFolder.isEmpty())
        return dataFolder;
    const int folderYear = year == FolderYear::ThisYear ? TaxYear : TaxYear - 1;
    // Without a documents folder, returns go in the data folder; otherwise the folder is KARNO
    // followed by the tax year, or by the year before it for LastYear, under the documents folder.
    return QDir(documentsFolder).filePath(QStringLiteral("KARNO/%1").arg(folderYear));
}

QString Settings::fallbackFolder(FolderYear year) const
{
    const QString folder = returnsFolder(year);
    // The year folder is returned when it exists as a directory, or when there is no documents
    // folder to fall back on.
    if (documentsFolder.isEmpty() || QFileInfo(folder).isDir())
        return folder;
    return documentsFolder;
}

} // namespace karno
