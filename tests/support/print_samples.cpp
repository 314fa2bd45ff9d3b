/*
 * Builds one fixed, filled-in return for print tests: page 1 identity, both addresses and yes/no
 * boxes, then page 2's computation grid and the signature, designee and preparer fields. Nothing
 * is computed here; every value, grid amounts included, is set directly as text.
 */
#include "print_samples.h"

namespace karno::test
{

ReturnDocument printSampleReturn()
{
    ReturnDocument doc;
    // The check boxes on this page take an int, 1 or 0, while chkFEIN and page 2's radio fields
    // take a bool.
    Page1 &p1 = doc.page1;
    p1.TaxpayerIDNo = QStringLiteral("521234567");
    p1.chkFEIN = true;
    p1.txtName = QStringLiteral("Capitol Widgets LLC");
    p1.txtMailingAddress = QStringLiteral("PO Box 4410");
    p1.txtMailingAddress2 = QStringLiteral("Attn: Accounts");
    p1.txtCity = QStringLiteral("Bethesda");
    // The mailing state stays in lower case as typed, unlike the business state.
    p1.txtState = QStringLiteral("md");
    p1.txtZipCode1 = QStringLiteral("20814");
    p1.txtZipCode1plus4 = QStringLiteral("1234");
    p1.txtPrincipalDCBusinessAddress = QStringLiteral("1200 K Street NW");
    p1.txtBusinessAddress2 = QStringLiteral("Suite 300");
    p1.txtBusinessCity = QStringLiteral("Washington");
    p1.txtBusinessState = QStringLiteral("DC");
    p1.txtZipCode2 = QStringLiteral("20005");
    p1.txtZipCode2plus4 = QStringLiteral("4321");
    p1.txtKindofBusiness = QStringLiteral("Office furniture retail");
    p1.txtNoDCLocation = QStringLiteral("3");
    p1.txtNoOfRooms = QStringLiteral("12");
    p1.chkAmendedReturn = 1;
    p1.chkQHTC = 0;
    p1.chkFinalReturn = 1;
    p1.chkUnder50000 = 0;
    p1.chkBoxDYes = 1;
    p1.chkBoxENo = 1;
    p1.chkBoxFNo = 1;
    p1.chkBoxGNo = 1;

    Page2 &p2 = doc.page2;
    p2.txtTaxPayerName = QStringLiteral("Capitol Widgets LLC");
    auto &grid = p2.grdComputationOfPPT;
    // Cells are addressed at(row, column) and hold amounts as text with thousands separators;
    // columns 2 and 3 hold paired amounts for rows 2 to 5.
    grid.at(2, 2) = QStringLiteral("12,500");
    grid.at(2, 3) = QStringLiteral("8,300");
    grid.at(3, 2) = QStringLiteral("410,000");
    grid.at(3, 3) = QStringLiteral("305,750");
    grid.at(4, 2) = QStringLiteral("0");
    grid.at(4, 3) = QStringLiteral("0");
    grid.at(5, 2) = QStringLiteral("2,000");
    grid.at(5, 3) = QStringLiteral("2,000");
    // Equals rows 2–5 of column 2: 12,500 + 410,000 + 0 + 2,000 = 424,500. Row 7 sums column 3 the
    // same way to 316,050. Rows 8 and 10, row 6 column 3 and row 7 column 2 are never set.
    grid.at(6, 2) = QStringLiteral("424,500");
    grid.at(7, 3) = QStringLiteral("316,050");
    grid.at(9, 3) = QStringLiteral("91,050");
    grid.at(11, 3) = QStringLiteral("3,096");
    grid.at(12, 3) = QStringLiteral("1,000");
    grid.at(13, 3) = QStringLiteral("0");
    grid.at(14, 3) = QStringLiteral("0");
    // Row 15 equals rows 12–14 (1,000 + 0 + 0), and row 16 is row 11 less row 15: 3,096 − 1,000 =
    // 2,096.
    grid.at(15, 3) = QStringLiteral("1,000");
    grid.at(16, 3) = QStringLiteral("2,096");
    grid.at(17, 3) = QStringLiteral("0");
    p2.rdoPaymentOutSideUSNo = true;
    p2.rdoOutSideUSNo = true;
    p2.chkDesignee = 1;
    p2.txtDesignee = QStringLiteral("Pat Lee");
    p2.mskDesigneePhoneNumber = QStringLiteral("(202) 555-0143");
    p2.txtTitle = QStringLiteral("President");
    p2.mskOwnerDate = QStringLiteral("07/15/2018");
    p2.mskDayTimePhone = QStringLiteral("(301) 555-0188");
    p2.mskPreparerDate = QStringLiteral("07/16/2018");
    p2.txtPreparerPTIN = QStringLiteral("p01234567");
    p2.txtFirmName = QStringLiteral("Lee & Park CPAs");
    p2.txtAddress = QStringLiteral("900 19th St NW, Washington DC");
    p2.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0199");
    return doc;
}

} // namespace karno::test
