/*
 * Fills QHTC-CERT fields from page 1 of the same return. The identification fields are copied as
 * they stand. The company address is joined into one line, and any part that would overflow
 * CompanyAddressWidth is dropped.
 */
#include "qhtc_certification.h"

#include "core/document/return_document.h"

namespace karno
{

namespace
{
constexpr int CompanyAddressWidth = 52;
} // namespace

void GetPage1InformationQhtc(ReturnDocument &doc)
{
    doc.qhtc.txtQHTC_TIN = doc.page1.TaxpayerIDNo;
    doc.qhtc.txtQHTCBusinessName = doc.page1.txtName;
    doc.qhtc.chkQHTCFEIN = doc.page1.chkFEIN;
    doc.qhtc.chkQHTCSSN = doc.page1.chkSSN;
}

void GetCompanyInformation(ReturnDocument &doc)
{
    const Page1 &page1 = doc.page1;
    doc.qhtc.txtQHTCCompanyName = page1.txtName;

    // An empty mailing street switches all five parts to the business address, so parts of the two
    // addresses are never mixed.
    const bool mailing = !page1.txtMailingAddress.isEmpty();
    QString address = mailing ? page1.txtMailingAddress : page1.txtPrincipalDCBusinessAddress;
    const QString parts[] = {
        mailing ? page1.txtMailingAddress2 : page1.txtBusinessAddress2,
        mailing ? page1.txtCity : page1.txtBusinessCity,
        mailing ? page1.txtState : page1.txtBusinessState,
        mailing ? page1.txtZipCode1 : page1.txtZipCode2,
    };
    // A part that would make the line too long is left out; a later, shorter
    // one may still fit.
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        const QString longer = address + QStringLiteral(", ") + part;
        // A 13-character street with a 40-character second line would make 55 characters, so that
        // line is dropped; a city of 11 characters then gives 26 and fits.
        if (longer.size() <= CompanyAddressWidth)
            address = longer;
    }
    doc.qhtc.txtQHTCCompanyAddress = address;
}

} // namespace karno
