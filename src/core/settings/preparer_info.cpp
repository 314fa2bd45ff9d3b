/*
 * Maps the preparer dialog's fields to the ten keys of this year's preparer section and reads or
 * writes them as a set. preparerKeys pairs each key with an accessor that returns a reference into
 * a PreparerInfo. Load, open and save all loop over that one table, so they share the same key
 * order. Loading reads the file once through a snapshot; saving writes key by key.
 */
#include "preparer_info.h"

#include "profile_snapshot.h"
#include "setting_names.h"

namespace karno
{

const std::array<PreparerKey, 10> &preparerKeys()
{
    // The table is built on the first call; the txtSetup index in each accessor fixes which text
    // field a key fills.
    static const std::array<PreparerKey, 10> keys = { {
        { QStringLiteral("PREPARER"), [](PreparerInfo &p) -> QString & { return p.txtSetup[0]; } },
        { QStringLiteral("COMPANY"), [](PreparerInfo &p) -> QString & { return p.txtSetup[1]; } },
        { QStringLiteral("ADDRESS1"), [](PreparerInfo &p) -> QString & { return p.txtSetup[2]; } },
        { QStringLiteral("ADDRESS2"), [](PreparerInfo &p) -> QString & { return p.txtSetup[3]; } },
        { QStringLiteral("CITY_STATE_ZIP"), [](PreparerInfo &p) -> QString & { return p.txtSetup[4]; } },
        { QStringLiteral("PHONE"), [](PreparerInfo &p) -> QString & { return p.mskPreparerPhone; } },
        { QStringLiteral("BILLING RATE"), [](PreparerInfo &p) -> QString & { return p.mskHourlyRate; } },
        { QStringLiteral("PTIN"), [](PreparerInfo &p) -> QString & { return p.txtPreparerPTIN; } },
        { QStringLiteral("SSN"), [](PreparerInfo &p) -> QString & { return p.mskPreparerSSN; } },
        { QStringLiteral("FEIN"), [](PreparerInfo &p) -> QString & { return p.mskPreparerFEIN; } },
    } };
    return keys;
}

void loadPreparerInfo(PreparerInfo &info, const ProfileFile &file)
{
    const ProfileSnapshot settings(file);
    for (const PreparerKey &key : preparerKeys()) {
        const SettingValue setting = settings.ReadSetting(preparerSection(), key.key);
        if (setting.present())
            key.field(info) = setting.value;
    }
}

void openPreparerInfo(PreparerInfo &info, const ProfileFile &file)
{
    loadPreparerInfo(info, file);
    if (!info.txtPreparerPTIN.isEmpty())
        return;
    // Blank masked fields hold their EmptyValue placeholders, so the test compares with those
    // rather than with empty; an FEIN of "12-3456789" gives the PTIN "123456789".
    if (info.mskPreparerFEIN != EmptyValue::FEIN)
        info.txtPreparerPTIN = QString(info.mskPreparerFEIN).remove(QLatin1Char('-'));
    else if (info.mskPreparerSSN != EmptyValue::SSN)
        info.txtPreparerPTIN = QString(info.mskPreparerSSN).remove(QLatin1Char('-'));
}

void savePreparerInfo(const PreparerInfo &info, const ProfileFile &file)
{
    // A copy is taken because each accessor needs a non-const PreparerInfo.
    PreparerInfo values = info;
    for (const PreparerKey &key : preparerKeys())
        file.WriteSetting(preparerSection(), key.key, key.field(values));
}

} // namespace karno
