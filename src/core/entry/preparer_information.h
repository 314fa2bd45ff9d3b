#pragma once

#include <QString>
#include <optional>

namespace karno
{

class Session;
struct ReturnDocument;

// What "Get Preparer's Information" copies from the preparer's dialog.
struct PreparerInformation {
    QString companyName; // txtSetup(1)
    QString cityStateZip; // txtSetup(4), the "City, State and Zip:" line only
    QString phone; // mskPreparerPhone
    QString ptin; // txtPreparerPTIN
    QString ssn; // mskPreparerSSN
    QString fein; // mskPreparerFEIN
};

// The preparer's details as the preparer's dialog saved them; nothing when
// the session has no settings.
std::optional<PreparerInformation> savedPreparerInformation(const Session &session);

// Page 2's button: copies the preparer's details into the paid preparer's
// block, then marks the return changed.
void GetPreparersInformationPage2(Session &session, const PreparerInformation &preparer);

// The extension's button: the same copy into the extension's block, without
// marking the return changed.
void GetPreparersInformationExtension(ReturnDocument &doc, const PreparerInformation &preparer);

} // namespace karno
