/*
 * Copies the preparer's details saved in the session's settings into either page 2's paid preparer
 * block or the extension's block. savedPreparerInformation gathers six settings fields into a
 * PreparerInformation, and either Get function writes them field for field. Only the page 2 copy
 * marks the return changed; the extension copy leaves that to its caller.
 */
#include "preparer_information.h"

#include "core/session/session.h"
#include "core/settings/settings.h"

namespace karno
{

std::optional<PreparerInformation> savedPreparerInformation(const Session &session)
{
    if (!session.settings)
        return std::nullopt;
    const PreparerInfo &info = session.settings->preparer;
    return PreparerInformation { info.txtSetup[1], info.txtSetup[4], info.mskPreparerPhone, info.txtPreparerPTIN,
        info.mskPreparerSSN, info.mskPreparerFEIN };
}

void GetPreparersInformationPage2(Session &session, const PreparerInformation &preparer)
{
    Page2 &page2 = session.doc.page2;
    page2.txtFirmName = preparer.companyName;
    page2.txtAddress = preparer.cityStateZip;
    page2.mskDayTimePhonePreparer = preparer.phone;
    page2.txtPreparerPTIN = preparer.ptin;
    page2.mskPreparerSSN = preparer.ssn;
    page2.mskPreparerFEIN = preparer.fein;
    session.MarkReturnChanged();
}

void GetPreparersInformationExtension(ReturnDocument &doc, const PreparerInformation &preparer)
{
    Extension &extension = doc.extension;
    extension.txtFirmName = preparer.companyName;
    extension.txtAddress = preparer.cityStateZip;
    extension.mskDayTimePhonePreparer = preparer.phone;
    extension.mskPreparerSSN = preparer.ssn;
    extension.mskPreparerFEIN = preparer.fein;
    extension.txtPreparerPTIN = preparer.ptin;
}

} // namespace karno
