/*
 * Reads and writes the two default data folders in the current year's directories section of the
 * profile file. Loading reads through one snapshot and replaces a field only when its value is
 * present. Cancelling clears both fields first, so a missing key leaves a field empty rather than
 * at its edited value.
 */
#include "default_directories.h"

#include "profile_snapshot.h"
#include "setting_names.h"

namespace karno
{

void loadDefaultDirectories(DefaultDirectories &folders, const ProfileFile &file)
{
    const ProfileSnapshot settings(file);
    const SettingValue thisYear = settings.ReadSetting(directoriesSection(), SettingKey::ThisYear);
    if (thisYear.present())
        folders.txtThisYear = thisYear.value;
    const SettingValue lastYear = settings.ReadSetting(directoriesSection(), SettingKey::LastYear);
    if (lastYear.present())
        folders.txtLastYear = lastYear.value;
}

void saveDefaultDirectories(const DefaultDirectories &folders, const ProfileFile &file)
{
    file.WriteSetting(directoriesSection(), SettingKey::ThisYear, folders.txtThisYear);
    file.WriteSetting(directoriesSection(), SettingKey::LastYear, folders.txtLastYear);
}

void cancelDefaultDirectories(DefaultDirectories &folders, const ProfileFile &file)
{
    folders = DefaultDirectories {};
    loadDefaultDirectories(folders, file);
}

} // namespace karno
