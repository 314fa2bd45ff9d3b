/*
 * Draws FP-31 page 2 onto a PrintTarget: corner marks, a barcode, the return's values, the fixed
 * form wording and the signature-area rules. Most positions come from two tables, one of grid
 * amounts and one of fixed labels; lines that mix styles or contain the tax year are placed by
 * hand. The values come from doc.page2, except the TIN, which comes from doc.page1. Font state
 * stays on the target from one call to the next, so each helper sets the face and size it needs
 * before it prints.
 */
#include "page2_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

namespace karno
{

namespace
{

const QString ThisYear = QString::number(TaxYear);

// x positions of the amounts, a little right of the Column A and Column B headings at 95.2 and
// 150.33.
constexpr double ColumnA = 99.17;
constexpr double ColumnB = 152.5;

// Grid row, grid column, x and y of each printed amount.
struct AmountPlace {
    int row;
    int column;
    double x;
    double y;
};

constexpr AmountPlace Amounts[] = {
    { 2, 2, ColumnA, 43 },
    { 2, 3, ColumnB, 43 },
    { 3, 2, ColumnA, 51.5 },
    { 3, 3, ColumnB, 51.5 },
    { 4, 2, ColumnA, 60 },
    { 4, 3, ColumnB, 60 },
    { 5, 2, ColumnA, 68.17 },
    { 5, 3, ColumnB, 68.17 },
    { 6, 2, ColumnA, 76.67 },
    { 7, 3, ColumnB, 85.17 },
    { 9, 3, ColumnB, 102 },
    { 11, 3, ColumnB, 115 },
    { 12, 3, ColumnB, 123.5 },
    { 13, 3, ColumnB, 132 },
    { 14, 3, ColumnB, 140.5 },
    { 15, 3, ColumnB, 149 },
    { 16, 3, ColumnB, 157 },
    { 17, 3, ColumnB, 169.5 },
};

constexpr FormText PlainTexts[] = {
    { 32.67, 111.17, 8, true, "TAX RATE ($3.40 per hundred)" },
    { 17.5, 18.8, 6, false, "Taxpayer name " },
    { 17.5, 27, 8, false, "TIN" },
    { 95.2, 33.5, 6, true, "Column A - Original Cost" },
    { 150.33, 33.5, 6, true, "Column B - Remaining Cost (Current Value)" },
    { 95.2, 38, 6, false, "Dollars (Round cents to the nearest dollar)" },
    { 151.2, 38, 6, false, "Dollars (Round cents to the nearest dollar)" },
    { 15.5, 44.17, 7, false, "1. Books, DVDs and other reference material (from Schedule A)" },
    { 15.5, 52.67, 7, false, "2. Furniture, fixtures, machinery and equipment (from Schedule A)" },
    { 15.5, 61, 7.5, false, "3. Unregistered motor vehicles, unregistered trailers and other" },
    { 20.17, 65.33, 7.5, false, "tangible personal property (from Schedule A)" },
    { 15.5, 69.4, 7.5, false, "4. Supplies (from Schedule B)" },
    { 15.5, 77.83, 7.5, false, "5. Total original cost of tangible personal property" },
    { 20.17, 82, 7.5, false, "(Add Lines 1 through 4, Column A)" },
    { 15.5, 86.33, 7.5, false, "6. Remaining cost (Current Value) of personal property" },
    { 20.17, 90.8, 7.5, false, "(Add Lines 1 through 4, Column B)" },
    { 15.5, 94.83, 7.5, false, "7. Deduct:  Exclusion" },
    { 15.5, 103.33, 7.5, false, "8. Taxable remaining cost (Current Value) of personal property " },
    { 15.5, 116.2, 7.5, false, "9. TAX (Line 8 amount multiplied by .0340 tax rate)" },
    { 15.5, 124.67, 7.5, false, "10. Tax paid (if any) with FP-129A. Request for Extension of Time to File" },
    { 15.5, 149.6, 7.5, false, "13. Subtract Line 12 from the sum of Lines 10 and 11" },
    { 15.5, 159, 7.5, false, "14. Balance due (Line 9 minus Line 13.  If less than zero, enter zero)" },
    { 20, 163, 7.5, false, "Will this payment come from an account outside of the U.S.?" },
    { 99.67, 163, 7.5, false, "Yes" },
    { 113.33, 163, 7.5, false, "No   See instructions" },
    { 15.5, 171, 7.5, false, "15. Overpayment (If Line 13 is greater than Line 9, enter amount overpaid)" },
    { 20, 175, 7.5, false, "Will this refund go to an account outside of the U.S.?" },
    { 99.67, 175, 7.5, false, "Yes" },
    { 113.33, 175, 7.5, false, "No   See instructions" },
    { 18.5, 188.5, 7.5, false, "Designee name" },
    { 143.5, 188.5, 7.5, false, "Phone number" },
    { 36, 192.43, 7.5, false,
        "Under penalties of law, I declare that I have examined this return and, to the best of my knowledge, it is" },
    { 36, 195.33, 7.5, false,
        "correct. Declaration of paid preparer is based on the information available to the preparer." },
    { 17.67, 199.33, 8, true, "PLEASE" },
    { 20, 203, 8, true, "SIGN" },
    { 19.5, 206.33, 8, true, "HERE" },
    { 21.6, 225.6, 8, true, "PAID" },
    { 17.17, 229, 8, true, "PREPARER" },
    { 21.2, 232.4, 8, true, "ONLY" },
    { 152.5, 208, 6, false, "Telephone Number of Person to Contact" },
    { 33.6, 204.33, 6, false, "Officer's or owner's signature" },
    { 96.4, 204.33, 6, false, "Title" },
    { 126.67, 204.33, 6, false, "Date" },
    { 152.5, 219.83, 6, false, "PTIN" },
    { 33.6, 216.83, 6, false, "Preparer's signature (If other than taxpayer) " },
    { 126.67, 216.83, 6, false, "Date" },
    { 152.5, 228.33, 6, false, "Preparer's Telephone Number" },
    { 32.5, 225.33, 6, false, "Firm Name" },
    { 32.5, 233.5, 6, false, "Firm Address" },
    { 29.83, 243, 6, true,
        "Mail this return and payment voucher FP-31P with payment to: Office of Tax and Revenue, PO Box 96183, "
        "Washington, DC 20090-6183." },
    { 29.83, 246, 6, true,
        "If this return does not require a payment, mail the return to: Office of Tax and Revenue, PO Box 96144, "
        "Washington, DC 20090-6144." },
};

// Six boxes in three pairs, one wide and flat and one narrow and tall in each pair, meeting at the
// top-right, bottom-left and bottom-right corners of the sheet.
void printCornerMarks(PrintTarget &t)
{
    t.filledBox(196.5, 15.8, 203, 17.3);
    t.filledBox(201.5, 15.8, 203, 21.8);
    t.filledBox(12.6, 265.33, 19, 266.8);
    t.filledBox(12.6, 260.2, 14.1, 266.8);
    t.filledBox(197, 265.5, 203.5, 266.8);
    t.filledBox(201.8, 260.4, 203.5, 266.8);
}

// Picks the size by length: a 9-character title such as "PRESIDENT" prints at size 10 at y 199,
// and a 23-character one prints at 7.3 at y 200. The size then goes back to 12, which the later
// printDataAt calls in printData rely on.
void printTitle(PrintTarget &t, const QString &title)
{
    if (title.size() < 17) {
        t.setFontSize(10);
        printDataAt(t, 91.33, 199, title);
    } else {
        t.setFontSize(7.3);
        printDataAt(t, 91.33, 200, title);
    }
    t.setFontSize(12);
}

// Face, italic and underline are set first because the target keeps them from whatever it drew
// before, including earlier sheets of the same job.
void printData(PrintTarget &t, const ReturnDocument &doc)
{
    const Page2 &p = doc.page2;
    t.setFont(DataFace, 12);
    t.setItalic(false);
    t.setUnderline(false);

    printDataAt(t, 33.2, 17.67, p.txtTaxPayerName.toUpper());
    printDataAt(t, 37.67, 26.5, doc.page1.TaxpayerIDNo);
    // Every table entry is printed in order, so a new amount on the sheet needs only a new row in
    // Amounts.
    for (const AmountPlace &amount : Amounts)
        printMoneyField(t, amount.x, amount.y, p.grdComputationOfPPT.at(amount.row, amount.column));

    // The yes/no marks sit just left of their "Yes" (x 99.67) and "No" (x 113.33) labels, one unit
    // above each label line.
    printMark(t, 97.2, 162, p.rdoPaymentOutSideUSYes);
    printMark(t, 110.2, 162, p.rdoPaymentOutSideUSNo);
    printMark(t, 97.2, 174, p.rdoOutSideUSYes);
    printMark(t, 110.2, 174, p.rdoOutSideUSNo);
    printMark(t, 131, 184.8, p.chkDesignee);
    printDataAt(t, 43.5, 187.8, p.txtDesignee);
    printDataAt(t, 172.5, 188.7, phoneDigits(p.mskDesigneePhoneNumber));
    printTitle(t, p.txtTitle);
    printDataAt(t, 129, 199.5, dateDigits(p.mskOwnerDate));
    printDataAt(t, 152.8, 210.67, phoneDigits(p.mskDayTimePhone));
    printDataAt(t, 129, 211.67, dateDigits(p.mskPreparerDate));
    printDataAt(t, 152.83, 223.5, p.txtPreparerPTIN.toUpper());
    printDataAt(t, 50.5, 223.5, p.txtFirmName.toUpper());
    printDataAt(t, 50.5, 232.2, p.txtAddress.toUpper());
    printDataAt(t, 152.83, 232.6, phoneDigits(p.mskDayTimePhonePreparer));

    t.setBold(true);
    t.printAt(160.4, 94, QStringLiteral(" 225000.00"));
    t.printAt(165, 111, QStringLiteral("x.0340"));
    t.setBold(false);
}

void printFormWording(PrintTarget &t)
{
    printFormTexts(t, FormFace, PlainTexts);

    t.setBold(false);
    t.setFontSize(7);
    t.moveTo(20.17, 107.67);
    t.printContinue(QStringLiteral("(Line 6 minus Line 7)."));
    t.setBold(true);
    t.print(
        QStringLiteral("  If Line 7 is equal to or greater than Line 6, make no more entries, sign below and mail."));
    t.setBold(false);

    t.setFontSize(7.5);
    t.printAt(15.5, 132.67,
        QStringLiteral("11. If this is an ammended ") + ThisYear
            + QStringLiteral(" return, payments made with original ") + ThisYear + QStringLiteral(" FP-31"));
    t.printAt(15.5, 141.17,
        QStringLiteral("12. If this is an amended ") + ThisYear
            + QStringLiteral(" return, refunds requested with the original ") + ThisYear + QStringLiteral(" return"));

    t.moveTo(18.5, 184.8);
    t.printContinue(QStringLiteral("Third Party Designee "));
    t.setItalic(true);
    t.print(QStringLiteral("To authorize another person to discuss with OTR, mark here"));
    t.printAt(136.5, 184.8, QStringLiteral("and enter the name and phone number of that person"));
    t.setItalic(false);

    t.setFontSize(6);
    t.setBold(true);
    t.printAt(29.83, 240,
        QStringLiteral("Make check or money order (US dollars) payable to the DC Treasurer. Include your TIN, "
                       "\"FP-31\" and tax year ")
            + ThisYear + QStringLiteral(" on your payment."));

    // Switches to DataFace at size 8, third argument true, for the revision label at the foot of
    // the sheet.
    t.setFont(DataFace, 8, true);
    t.printAt(37.83, 267.83, QStringLiteral("Rev. 04/18"));
}

} // namespace

// pageSetUp runs before any drawing, and the rules are drawn last, after the solid style and
// weight 10 are set, so no helper called earlier changes how they look.
void PrintPage2(PrintTarget &t, const ReturnDocument &doc)
{
    t.pageSetUp();
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    // The barcode encodes the page-2 form code and is drawn in the size-7, non-bold state set just
    // above it.
    t.barcode(121, 17.5, 75, 13, barcodeValue(Page2FormCode));

    printData(t, doc);
    printFormWording(t);

    t.setLineStyle(LineStyle::Solid);
    t.setRuleWeight(10);
    // Full-width rules above the designee block and above the declaration, then write-on lines
    // above the two signature labels and under the firm name and firm address entries.
    t.line(17.5, 184.7, 205, 184.7);
    t.line(17.5, 192.8, 205, 192.8);
    t.line(33.8, 203.17, 124.83, 203.17);
    t.line(33.8, 215.67, 124.83, 215.67);
    t.line(50.17, 227.6, 149.67, 227.6);
    t.line(50.17, 236.67, 149.67, 236.67);
}

} // namespace karno
