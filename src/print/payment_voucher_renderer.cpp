/*
 * Draws the FP-31P payment voucher sheet: instructions and notes at the top, a dashed detach line,
 * and the voucher itself below it. The voucher shows the TIN, ID type, business name and address
 * from page 1, plus one amount from the page-2 grid. It starts with readPageOrigin rather than
 * pageSetUp. It also depends on state its helpers leave behind: printInstructions sets the dashed
 * style that the final detach line is drawn with.
 */
#include "payment_voucher_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

namespace karno
{

namespace
{

// LastYear goes into the start of the tax year and the due date; ThisYear goes into the end of the
// tax year and the footer.
const QString ThisYear = QString::number(TaxYear);
const QString LastYear = QString::number(TaxYear - 1);
// The year as a printed number: a blank for the sign and one after.
const QString ThisYearAsNumber = QLatin1Char(' ') + ThisYear + QLatin1Char(' ');

// Bullets sit at BulletX and their text starts at InstructionX, which also lines up the address
// lines and the note continuation lines.
constexpr double BulletX = 15.5;
constexpr double InstructionX = 27.63;

// Printed 5 units apart from y 32, so the ninth step lands at 72 and the three address lines
// follow at 77, 82 and 87. Adding a step would overlap the address.
constexpr const char *Steps[] = {
    "Enter your federal employer identification number (FEIN) or your social security number (SSN)",
    "Mark an \"X\" in the oval for the identification number you entered.",
    "Enter your business name and mailing address.",
    "Enter the amount you are paying by check or money order (do not send cash)",
    "Make check or money order (US dollars) payable to the DC Treasurer.",
    "Write your FEIN/SSN, FP-31 and tax year on your check or money order.",
    "Enter your name and address on your payment",
    "Staple your payment to the FP-31P payment voucher.",
    "Mail the FP-31P payment voucher with the FP-31 return to the",
};

// Lines of the notes; a bullet marks the first line of each note.
struct NoteLine {
    double y;
    bool bullet;
    const char *text;
};

// y is given for each line; only the first line of each note has a bullet, and the gap from 110 to
// 119 separates the two notes.
constexpr NoteLine Notes[] = {
    { 105, true, "If the amount of the payment due for a period exceeds $5,000, you must pay electronically." },
    { 110, false, "Visit MyTax.DC.gov" },
    { 119, true, "For electronic filers, in order to comply with new banking rules, you will be asked the" },
    { 124, false, "question \"Will the funds for this payment come from an account outside of the United" },
    { 129, false, "States?\". If the answer is yes, you will be required to pay by money order (US dollars)" },
    { 134, false, "or credit card.  Please notify this agency if your response changes in the future." },
};

constexpr FormText VoucherLabels[] = {
    { 15.4, 196, 6, false, "Government of the" },
    { 15.4, 198.2, 6, false, "District of Columbia" },
    { 160.2, 230, 6, false, "SOFTWARE DEVELOPER USE ONLY" },
    { 160.2, 234, 12, false, "VENDOR ID # 4872" },
    { 14.5, 215, 8, true, "Amount of Payment" },
    { 14.5, 222, 7, false, "Taxpayer Identification Number" },
    { 62, 222, 7, false, "Mark" },
    { 77.3, 222, 7, false, "if FEIN" },
    { 62, 227, 7, false, "Mark" },
    { 77.3, 227, 7, false, "if SSN" },
    { 14.5, 230.8, 7, false, "Business Name" },
    { 14.5, 239, 7, false, "Business mailing address 1" },
    { 14.5, 247, 7, false, "Business mailing address 2" },
    { 14.55, 256, 7, false, "City" },
    { 117, 256, 7, false, "State" },
    { 128.2, 256, 7, false, "Zip Code + 4" },
    { 95.8, 214, 7, false, "To avoid penalties and interest, your return envelope must" },
    { 100, 217, 7, false, "be postmarked no later than the due date of your return." },
};

// The same L-shaped pairs as on page 2, placed around the voucher part; the top-right pair spans y
// 194.2 to 200.7, below the detach line.
void printCornerMarks(PrintTarget &t)
{
    t.filledBox(197.6, 194.2, 204.1, 195.7);
    t.filledBox(202.6, 194.2, 204.1, 200.7);
    t.filledBox(12.8, 267, 19.2, 268.5);
    t.filledBox(12.8, 262, 14.3, 268.5);
    t.filledBox(197.8, 266, 204.4, 267.5);
    t.filledBox(202.6, 261, 204.4, 267.5);
}

void printData(PrintTarget &t, const ReturnDocument &doc)
{
    const Page1 &p = doc.page1;
    t.setFont(DataFace, 12);
    t.setItalic(false);
    t.setUnderline(false);
    printMoneyField(t, 54.2, 213.5, doc.page2.grdComputationOfPPT.at(16, 3));
    printDataAt(t, 15.5, 226, p.TaxpayerIDNo);
    // Marks go beside the "if FEIN" and "if SSN" labels at y 222 and 227, each printed from its
    // own field.
    printMark(t, 70.8, 221.2, p.chkFEIN);
    printMark(t, 70.8, 226, p.chkSSN);
    printDataAt(t, 15.5, 234.2, p.txtName.toUpper());
    printDataAt(t, 14.5, 242, p.txtPrincipalDCBusinessAddress.toUpper());
    printDataAt(t, 15.5, 250.2, p.txtBusinessAddress2.toUpper());
    printDataAt(t, 15.5, 259.2, p.txtBusinessCity.toUpper());
    printDataAt(t, 117, 259.2, p.txtBusinessState.toUpper());
    // The ZIP is printed only when either part has text, the two parts joined by zipNineDigits.
    if (!p.txtZipCode2.isEmpty() || !p.txtZipCode2plus4.isEmpty())
        t.printAt(128.2, 259.2, zipNineDigits(p.txtZipCode2, p.txtZipCode2plus4));
}

void printInstructions(PrintTarget &t)
{
    t.setFont(FormFace, 12);
    t.moveTo(46.13, 5.83);
    t.printContinue(ThisYearAsNumber);
    t.moveToX(58.67);
    t.print(QStringLiteral("FP-31P SUB"));
    t.moveToX(58.67);
    t.print(QStringLiteral("Personal Property Tax Return"));
    t.moveToX(58.67);
    t.print(QStringLiteral("Payment Voucher"));

    t.setFontSize(14);
    t.printAt(15.5, 19.33, QStringLiteral("Instructions"));
    t.setFontSize(12);
    t.printAt(15.5, 26.75,
        QStringLiteral("The FP-31P Payment Voucher is used to make any payment due on your FP-31 return."));
    // The bullet dots in the loops below are drawn with line width 1 and a solid fill.
    t.setLineWidth(1);
    t.setFillSolid(true);

    double y = 32;
    for (const char *step : Steps) {
        t.moveTo(InstructionX, y);
        t.bulletDot(BulletX);
        t.print(QString::fromLatin1(step));
        y += 5;
    }
    t.printAt(InstructionX, 77, QStringLiteral("Office of Tax and Revenue"));
    t.printAt(InstructionX, 82, QStringLiteral("PO Box 96183"));
    t.printAt(InstructionX, 87, QStringLiteral("Washington, DC 20090-6183"));
    t.printAt(BulletX, 92, QStringLiteral("Do not attach this voucher to your return."));
    t.printAt(BulletX, 100, QStringLiteral("Notes:"));

    for (const NoteLine &line : Notes) {
        t.moveTo(InstructionX, line.y);
        if (line.bullet)
            t.bulletDot(BulletX);
        t.print(QString::fromLatin1(line.text));
    }

    // The dashed style and weight 3 set here stay in effect through printVoucherTexts and are used
    // by the detach line that PrintPaymentVoucher draws at y 187.38.
    t.printAt(51.5, 173.63, QStringLiteral("Detach at perforation before mailing"));
    t.setLineStyle(LineStyle::Dash);
    t.setRuleWeight(3);
}

void printVoucherTexts(PrintTarget &t)
{
    t.setFont(FormFace, 10, true);
    t.moveTo(42.6, 196);
    t.printContinue(ThisYearAsNumber);
    t.printContinue(QStringLiteral(" FP-31P SUB "));
    t.print(QStringLiteral("Payment Voucher"));

    t.setFont(FormFace, 7);
    t.printAt(121.2, 231, QStringLiteral("Tax Year beginning July 1, ") + LastYear);
    t.printAt(121.2, 235, QStringLiteral("and ending June 30, ") + ThisYear);
    t.printAt(121.2, 239, QStringLiteral("Due Date: July 31, ") + LastYear);
    printFormTexts(t, FormFace, VoucherLabels);
}

} // namespace

void PrintPaymentVoucher(PrintTarget &t, const ReturnDocument &doc)
{
    // Only the line style is set: the marks keep the line width of the page before.
    t.readPageOrigin();
    t.setLineStyle(LineStyle::Solid);
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    t.barcode(121, 195.8, 70, 13, barcodeValue(VoucherFormCode));

    printData(t, doc);
    printInstructions(t);
    printVoucherTexts(t);

    // Detach line across the whole sheet width, between the instructions (ending near 173.63) and
    // the voucher (starting near 194).
    t.line(0, 187.38, 215.75, 187.38);

    t.setFont(FormFace, 7.5, true);
    t.printAt(90.5, 264, ThisYear + QStringLiteral(" FP-31P SUB P1"));
    t.printAt(45.5, 268.75, QStringLiteral("Rev. 04/18"));
}

} // namespace karno
