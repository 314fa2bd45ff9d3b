/*
 * Reads and writes the office choices in a profile section named "OFFICE" followed by TaxYear's
 * digits. Reading starts from the struct's defaults and replaces each one only with a value that
 * is present and valid.
 */
#include "office_settings.h"

#include "core/document/return_document.h"
#include "core/settings/profile_snapshot.h"
#include "core/settings/settings_location.h"

namespace karno
{

QString officeSection()
{
    return QStringLiteral("OFFICE") + QString::number(TaxYear);
}

OfficeSettings readOfficeSettings(const ProfileFile &file)
{
    // One read of the file for both values: this runs on every save.
    const ProfileSnapshot snapshot(file);
    OfficeSettings settings;
    // A value that is missing, negative or not a number keeps the default count.
    const SettingValue kept = snapshot.ReadSetting(officeSection(), BackupsKeptKey);
    bool number = false;
    const int count = kept.value.toInt(&number);
    if (kept.present() && number && count >= 0)
        settings.backupsKept = count;
    const SettingValue archive = snapshot.ReadSetting(officeSection(), ArchivePrintsKey);
    if (archive.present())
        settings.archivePrints = archive.value.compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
    return settings;
}

bool writeOfficeSettings(const ProfileFile &file, const OfficeSettings &settings)
{
    // Both writes are tried even when the first one fails; the result is true only when both
    // succeeded.
    const bool kept = file.WriteSetting(officeSection(), BackupsKeptKey, QString::number(settings.backupsKept));
    const bool archive = file.WriteSetting(
        officeSection(), ArchivePrintsKey, settings.archivePrints ? QStringLiteral("Y") : QStringLiteral("N"));
    return kept && archive;
}

OfficeSettings runOfficeSettings()
{
    return readOfficeSettings(ProfileFile(runSettingsFilePath()));
}

} // namespace karno
