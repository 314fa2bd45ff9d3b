#pragma once

#include "default_directories.h"
#include "preparer_info.h"
#include "profile_file.h"
#include "recent_files.h"

#include <QString>

namespace karno
{

// The preparer's settings for the run: the settings file, the values the
// dialogs and menus show from it, and the folders the file dialogs start in.
class Settings
{
public:
    // `filePath` is the settings file; `dataFolder` is the per-user folder of
    // the files the program writes (the yearly marker, the templates);
    // `documentsFolder` is the user's documents folder, under which the
    // returns of each year have a folder of their own. Without it the
    // returns' folders are the data folder.
    Settings(const QString &filePath, QString dataFolder, QString documentsFolder = QString());

    // The settings file of this run: the one the environment names, or the
    // one in the user's configuration folder (whose folder is then created).
    static QString runFilePath();

    ProfileFile file;
    QString dataFolder;
    QString documentsFolder;
    RecentFiles recentFiles;
    PreparerInfo preparer;
    DefaultDirectories directories;
    // Check mark of the hidden "&Do Not Rotate Print" menu entry.
    bool mnuNoRotate = false;

    SettingValue ReadSetting(const QString &section, const QString &key) const
    {
        return file.ReadSetting(section, key);
    }
    bool WriteSetting(const QString &section, const QString &key, const QString &value) const
    {
        return file.WriteSetting(section, key, value);
    }

    // Start-up: the recent files, the rotate mark, the preparer's data and
    // both default folders; missing or empty keys leave their values alone.
    void loadAtStartUp();

    // Re-reads "DO NOT ROTATE PRINT" (opening the Preferences menu); a value
    // that is not a truth value leaves the mark as it is.
    void readDoNotRotatePrint();
    // The hidden menu entry's toggle.
    void toggleDoNotRotatePrint();

    // Records a data file as the newest recent file (after it was opened for
    // reading, and after Save As wrote it).
    void UpdateRecentFiles(const QString &path);

    // The folder a file dialog starts in. `action` is "Set" or "Get", `kind`
    // "Open", "Save As" or "Import" (both without regard to case). "Set"
    // remembers the folder of `path` for the kind; Open and Save As share one
    // remembered folder. When nothing is remembered: "THISYEAR" ("LASTYEAR"
    // for Import), else the folder of the newest recent file, else the data
    // folder. Any other kind gives an empty string.
    QString DialogDirectory(const QString &action, const QString &kind, const QString &path);

    // Where a folder choice starts when nothing is remembered: the default
    // folder of the year, else the folder of the newest recent file, else the
    // data folder.
    enum class FolderYear { ThisYear, LastYear };
    QString startingFolder(FolderYear year);

    // The folder for the year's returns when no setting names one:
    // "KARNO/<year>" under the documents folder (the data folder without one).
    QString returnsFolder(FolderYear year) const;
    // The returns folder of the year when it exists, else the documents
    // folder: where a folder choice starts when nothing else is known.
    QString fallbackFolder(FolderYear year) const;

private:
    QString m_fileFolder;
    QString m_importFolder;
};

} // namespace karno
