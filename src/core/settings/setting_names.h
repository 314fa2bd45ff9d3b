#pragma once

#include "core/document/return_document.h"

#include <QString>

namespace karno
{

// Each year's release keeps its own sections; their names end in the year.
inline QString preparerSection(int year = TaxYear)
{
    return QStringLiteral("KARNO") + QString::number(year);
}
inline QString directoriesSection(int year = TaxYear)
{
    return QStringLiteral("DEFAULTDIRECTORIES") + QString::number(year);
}
inline QString recentFilesSection(int year = TaxYear)
{
    return QStringLiteral("FILESOPENED") + QString::number(year);
}

namespace SettingKey
{
inline const QString ThisYear = QStringLiteral("THISYEAR");
inline const QString LastYear = QStringLiteral("LASTYEAR");
inline const QString DoNotRotatePrint = QStringLiteral("DO NOT ROTATE PRINT");
// Set in this year's preparer section when the migration ran but its marker
// file could not be written, so that it does not run again.
inline const QString SettingsMigrated = QStringLiteral("SETTINGS MIGRATED");
} // namespace SettingKey

// "FILE1" (the newest) to "FILE5".
constexpr int RecentFileCount = 5;
inline QString recentFileKey(int i)
{
    return QStringLiteral("FILE") + QString::number(i);
}

// The folder part of a path: its text up to and including the last separator
// (empty when it has none).
QString folderOfPath(const QString &path);

} // namespace karno
