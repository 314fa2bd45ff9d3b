/*
 * Carries settings over once a year from last year's sections to this year's. A marker file in the
 * data folder guards the run, and when that file cannot be written, a flag in this year's preparer
 * section guards it instead. The marker holds one Windows-1252 line with the tax year, saved
 * through saveDurably. The run writes the directory keys, blanks the recent-file keys and copies
 * the preparer keys, and it updates the in-memory Settings fields it carries.
 */
#include "first_run_migration.h"

#include "core/document/return_document.h"
#include "core/document/windows1252.h"
#include "core/io/durable_save.h"
#include "setting_names.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace karno
{

namespace
{

bool markerExists(const QString &path)
{
    // Never opened: a pipe in its place would hold the start-up for ever.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool createMarker(const QString &folder, const QString &path)
{
    if (!QDir().mkpath(folder))
        return false;
    return saveDurably(path, toWindows1252(QStringLiteral("Hello World ") + QString::number(TaxYear) + "\r\n")).saved();
}

} // namespace

QString yearlyMarkerName()
{
    // A TaxYear ending in 07 gives TaxYear % 100 = 7, padded to "07", so the name is
    // "KARNO07.int".
    return QStringLiteral("KARNO") + QString::number(TaxYear % 100).rightJustified(2, QLatin1Char('0'))
        + QStringLiteral(".int");
}

bool FirstRunMigration(Settings &settings, const QString &markerName)
{
    const QString markerPath = QDir(settings.dataFolder).filePath(markerName);
    if (markerExists(markerPath))
        return false;
    if (settings.ReadSetting(preparerSection(), SettingKey::SettingsMigrated).present())
        return false;

    // The marker is tried first; its result only decides, at the end, whether the settings flag is
    // needed.
    const bool markerWritten = createMarker(settings.dataFolder, markerPath);

    const SettingValue lastThisYear = settings.ReadSetting(directoriesSection(TaxYear - 1), SettingKey::ThisYear);
    if (lastThisYear.present())
        settings.directories.txtLastYear = lastThisYear.value;
    // This year's returns get a folder the preparer can find; it is made now
    // so that the first Save As can start in it.
    const QString thisYearFolder = settings.returnsFolder(Settings::FolderYear::ThisYear);
    QDir().mkpath(thisYearFolder);
    settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, thisYearFolder);
    // LASTYEAR is written even when last year's THISYEAR was absent; it is then written empty,
    // replacing any value already there.
    settings.WriteSetting(directoriesSection(), SettingKey::LastYear, lastThisYear.value);

    for (int i = 1; i <= RecentFileCount; ++i)
        settings.WriteSetting(recentFilesSection(), recentFileKey(i), QString());

    for (const PreparerKey &key : preparerKeys()) {
        const SettingValue value = settings.ReadSetting(preparerSection(TaxYear - 1), key.key);
        if (value.present())
            key.field(settings.preparer) = value.value;
        // Every key is written, absent ones as empty, so this year's section always ends up with
        // all ten keys.
        settings.WriteSetting(preparerSection(), key.key, value.value);
    }

    if (!markerWritten)
        settings.WriteSetting(preparerSection(), SettingKey::SettingsMigrated, QStringLiteral("True"));
    return true;
}

} // namespace karno
