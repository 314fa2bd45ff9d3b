#pragma once

#include "core/document/masks.h"

#include <QString>
#include <array>
#include <functional>

namespace karno
{

class ProfileFile;

// The preparer's own data as the preparer's dialog (frmPreparer) shows it.
// These values are the live source for the clock's rate, the letters' merge
// fields and the "Get Preparer's Information" buttons.
struct PreparerInfo {
    // Name, company, address line 1, address line 2, city-state-ZIP.
    std::array<QString, 5> txtSetup;
    QString mskPreparerPhone = EmptyValue::Phone;
    QString txtPreparerPTIN;
    QString mskHourlyRate;
    QString mskPreparerSSN = EmptyValue::SSN;
    QString mskPreparerFEIN = EmptyValue::FEIN;

    bool operator==(const PreparerInfo &) const = default;
};

// One settings key of the preparer section with the field it fills.
struct PreparerKey {
    QString key;
    std::function<QString &(PreparerInfo &)> field;
};

// The ten keys in the order Save writes them: the five texts, the phone, the
// rate, the PTIN, the SSN and the FEIN.
const std::array<PreparerKey, 10> &preparerKeys();

// Each key of this year's preparer section that is present and not empty
// replaces its field; the others keep what they hold. Start-up and Cancel.
void loadPreparerInfo(PreparerInfo &info, const ProfileFile &file);

// Opening the dialog: the keys are read, and an empty PTIN takes the FEIN's
// (or else the SSN's) text without its dashes when that field is not empty.
void openPreparerInfo(PreparerInfo &info, const ProfileFile &file);

// Save: all ten keys from the fields.
void savePreparerInfo(const PreparerInfo &info, const ProfileFile &file);

} // namespace karno
