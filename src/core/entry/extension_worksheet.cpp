#include "extension_worksheet.h"

#include "core/document/amounts.h"
#include "core/document/return_document.h"
#include "page2_computation.h"

namespace karno
{

void EstimatedCostChanged(ReturnDocument &doc, int column, int row)
{
    if (column != 3 || row != 1)
        return;
    const double line1 = cellValue(doc.extension.grdEstimatedCost.at(1, 3));
    doc.extension.grdEstimatedCost.at(3, 3) = formatWholeDollars(static_cast<double>(taxOnAmount(line1)));
}

void CopyAddressFromPage1(ReturnDocument &doc)
{
    const Page1 &page1 = doc.page1;
    Extension &extension = doc.extension;
    extension.TaxpayerIDNo = page1.TaxpayerIDNo;
    extension.txtName = page1.txtName;
    extension.chkFEIN = page1.chkFEIN;
    extension.chkSSN = page1.chkSSN;
    // Only the first mailing line decides which address is used. Once it is chosen, the other
    // mailing lines are copied even when they are empty.
    if (!page1.txtMailingAddress.isEmpty()) {
        extension.txtPrincipalDCBusinessAddress = page1.txtMailingAddress;
        extension.txtBusinessAddress2 = page1.txtMailingAddress2;
        extension.txtBusinessCity = page1.txtCity;
        extension.txtBusinessState = page1.txtState;
        extension.txtZipCode2 = page1.txtZipCode1;
        extension.txtZipCode2plus4 = page1.txtZipCode1plus4;
    } else {
        extension.txtPrincipalDCBusinessAddress = page1.txtPrincipalDCBusinessAddress;
        extension.txtBusinessAddress2 = page1.txtBusinessAddress2;
        extension.txtBusinessCity = page1.txtBusinessCity;
        extension.txtBusinessState = page1.txtBusinessState;
        extension.txtZipCode2 = page1.txtZipCode2;
        extension.txtZipCode2plus4 = page1.txtZipCode2plus4;
    }
}

} // namespace karno
