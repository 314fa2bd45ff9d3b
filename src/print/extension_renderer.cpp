/*
 * Prints the two sheets of the personal property tax extension request from a ReturnDocument's
 * extension data. PrintExtension fills the first sheet with the corner marks, the barcode, the
 * worksheet amounts and the detachable request form, then draws a dash-dot-dot perforation line
 * between them. PrintExtensionInstructions fills the second sheet with the instructions, the
 * notes, the signature block and the signer's details. Fixed wording comes from FormText tables
 * and printAt calls, with the year phrases built from TaxYear. Each helper sets the font, bold,
 * italic and line style it needs, because the PrintTarget keeps these from one call to the next.
 */
#include "extension_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

namespace karno
{

namespace
{

// ThisYear is the year the tax period ends. LastYear is the year it begins, and the due dates
// printed on the form fall in that year.
const QString ThisYear = QString::number(TaxYear);
const QString LastYear = QString::number(TaxYear - 1);
const QString ThisYearAsNumber = QLatin1Char(' ') + ThisYear + QLatin1Char(' ');
const QString Quote = QStringLiteral("\"");

// ---- Sheet 1: worksheet and form ----

constexpr FormText WorksheetTitles[] = {
    { 86.67, 12.6, 12, false, "Form FP-129A" },
    { 49, 17.67, 12, false, "Extension of Time to File DC Personal Property Tax Return" },
    { 90, 23, 12, false, "Worksheet" },
    { 15, 37.5, 11, false, "1." },
    { 27.6, 37.5, 11, false, "Estimated taxable remaining cost (current value) of tangible personal property as of" },
    { 15, 52.83, 11, false, "2." },
    { 27.6, 52.83, 11, false,
        "Tax Rate ($3.40 per "
        "hundred)........................................................................................." },
    { 15, 63, 11, false, "3. " },
    { 27.6, 63, 11, false, "Balance due (Multiply Line 1 amount by Line 2 rate)....................................." },
    { 27.6, 67.83, 11, false,
        "Payment of the total balance due must be submitted with this form, otherwise, your extension" },
    { 27.6, 72.83, 11, false, "request will be denied." },
    { 27.6, 83.17, 11, false, "with this extension request.)" },
    { 15, 93.2, 11, false, "4. " },
    { 27.6, 93.2, 11, false, "Enter the amount from Line 3 onto the FP-129A form" },
    { 15, 103.5, 11, true,
        "Detach and submit the FP-129A form with your payment in full of any tax due as shown on Line 3." },
};

// These are the request form's labels, all of them below the perforation line at y 182.
constexpr FormText FormLabels[] = {
    { 14.83, 194.5, 6, false, "Government of the" },
    { 14.83, 196.6, 6, false, "District of Columbia" },
    { 52, 195, 11, true, "FP-129A SUB Extension of Time" },
    { 52, 199.4, 11, true, "to File DC Personal Property Tax" },
    { 52, 203.83, 11, true, "Return" },
    { 14.83, 212.7, 6, false, "Amount of Payment" },
    { 14.83, 217.17, 6, false, "Taxpayer Identification Number" },
    { 67.83, 217.17, 6, false, "Mark if" },
    { 85, 217.17, 6, false, "FEIN" },
    { 67.83, 221.5, 6, false, "Mark if" },
    { 85, 221.5, 6, false, "SSN" },
    { 14.83, 225.5, 6, false, "Business Name" },
    { 14.83, 234.17, 6, false, "Business mailing address line 1" },
    { 14.83, 242.6, 6, false, "Business mailing address line 2" },
    { 14.83, 251, 6, false, "City" },
    { 87.33, 251, 6, false, "State" },
    { 98.5, 251, 6, false, "Zipcode + 4" },
    { 41.83, 266.4, 8, true, "Rev. 04/18" },
};

// A worksheet amount: "$", blanks and the whole dollars in ten positions
// from x, then a bold ".00" at its own x.
void printWholeDollars(PrintTarget &t, double x, double y, double centsX, const QString &cellText)
{
    // The whole dollars end at WholeDollarFieldWidth positions from x. The ".00" is bold at its
    // own x, and bold is cleared afterwards so the caller's next text prints in regular weight.
    t.setBold(false);
    printFieldGrowingLeft(t, x, y, wholeDollarField(cellText), WholeDollarFieldWidth);
    t.setBold(true);
    t.printAt(centsX, y, QStringLiteral(".00"));
    t.setBold(false);
}

// Each pair of bars, one horizontal and one vertical, makes an L-shaped mark at the top-right,
// bottom-left and bottom-right corners of the request form.
void printCornerMarks(PrintTarget &t)
{
    t.filledBox(196.8, 193, 203.3, 194.5);
    t.filledBox(201.5, 193, 203.3, 199.5);
    t.filledBox(12.5, 260.6, 14, 267.1);
    t.filledBox(12.5, 265.6, 19, 267.1);
    t.filledBox(196.8, 265.5, 203.3, 266.8);
    t.filledBox(201.5, 260.2, 203.3, 266.8);
}

void printFormData(PrintTarget &t, const Extension &e)
{
    t.setFont(DataFace, 12);
    t.setItalic(false);
    t.setUnderline(false);
    printDataAt(t, 15.2, 220, e.TaxpayerIDNo);
    printMark(t, 79, 216.33, e.chkFEIN);
    // The SSN oval is marked only when FEIN is not, so at most one of the two is marked even if
    // both flags are set.
    printMark(t, 79, 220.8, e.chkSSN && !e.chkFEIN);
    printDataAt(t, 14.83, 228.83, e.txtName.toUpper());
    printDataAt(t, 15, 237.67, e.txtPrincipalDCBusinessAddress.toUpper());
    printDataAt(t, 15.2, 246.17, e.txtBusinessAddress2.toUpper());
    printDataAt(t, 15, 254.83, e.txtBusinessCity.toUpper());
    printDataAt(t, 87.33, 254.83, e.txtBusinessState.toUpper());
    // Nothing is printed for the ZIP when both of its parts are empty.
    if (!e.txtZipCode2.isEmpty() || !e.txtZipCode2plus4.isEmpty())
        t.printAt(98.5, 254.83, zipNineDigits(e.txtZipCode2, e.txtZipCode2plus4));

    const QString &line1 = e.grdEstimatedCost.at(1, 3);
    const QString &line3 = e.grdEstimatedCost.at(3, 3);
    printWholeDollars(t, 157.8, 42, 187.2, line1);
    printWholeDollars(t, 157.8, 62.83, 187.2, line3);
    printWholeDollars(t, 48.17, 211.7, 73, line3);
    t.setBold(true);
    // The rate is fixed text that matches the "$3.40 per hundred" wording; it is not read from the
    // grid.
    t.printAt(179.17, 52.83, QStringLiteral("x.0340"));
    t.setBold(false);
}

void printWorksheetTexts(PrintTarget &t)
{
    printFormTexts(t, FormFace, WorksheetTitles);
    t.setFont(FormFace, 11);
    t.printAt(27.6, 42.6,
        QStringLiteral("July 1, ") + LastYear
            + QStringLiteral(
                " ........................................................................................"));
    // The note begins with a bold "(Note: " and continues in regular weight from where that ended.
    // Its closing words are the fixed "with this extension request.)" at y 83.17.
    t.moveTo(27.6, 78.2);
    t.setBold(true);
    t.printContinue(QStringLiteral("(Note: "));
    t.setBold(false);
    t.print(QStringLiteral(
        "If you fail to pay any penalty and interest due, it will be added to any tax due and not paid"));
    t.setBold(true);
    t.setItalic(true);
    t.printAt(75.8, 176, QStringLiteral("Detach at perforation before mailing"));
    t.setBold(false);
    t.setItalic(false);
}

void printRequestFormTexts(PrintTarget &t)
{
    printFormTexts(t, FormFace, FormLabels);
    t.setFont(FormFace, 11, true);
    // The tax year is printed in bold just left of the form title at x 52, with a blank on each
    // side.
    t.printAt(39.8, 195, ThisYearAsNumber);

    t.setFont(FormFace, 6);
    t.printAt(100.5, 216.17, QStringLiteral("Tax Year beginning July 1, ") + LastYear);
    t.printAt(100.5, 220.6, QStringLiteral("and ending June 30, ") + ThisYear);
    t.printAt(100.5, 224.67, QStringLiteral("Due Date: July 31, ") + LastYear);
    t.printAt(148, 213.17, QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    t.setFontSize(12);
    // Only x is set here, so the vendor ID prints at whatever y the preceding print left, now in
    // 12 point.
    t.moveToX(148);
    t.print(QStringLiteral("VENDOR ID # 4872"));

    t.setFont(FormFace, 8, true);
    // The extended date is October 31 of the year before the tax year, three months after the July
    // 31 due date printed above it.
    t.printAt(14.83, 260.33,
        QStringLiteral("Request for a 3-month extension until October 31, ") + LastYear + QLatin1Char('.'));
    // setFont turned bold on for this line, so it is cleared before the next sheet's text.
    t.setBold(false);
}

// ---- Sheet 2: instructions ----

constexpr FormText InstructionTitles[] = {
    { 82.75, 20.5, 14, false, "Instructions" },
    { 82.75, 26.25, 12, false, "Form FP-129A" },
    { 45, 31.25, 12, false, "Extension of Time to File DC Personal Property Tax Return" },
};

// Each entry is one printed line, set 5 apart from y 37.5; the five lines end at y 57.5.
constexpr const char *Paragraph[] = {
    "A 3-month extension of time to file will be granted if you properly complete and timely file this FP-129A",
    "form together with full payment of any tax due. If you are granted an extension of time to file, you must",
    "attach a copy of this form FP-129A when you actually file your personal property tax return or report.",
    "The request for an extension of time to file must be submitted no later than the due date of the return or",
    "report.",
};

// The eight steps print 5 apart from y 62.5 to 97.5, which ends just above the mailing address at
// y 102.5.
constexpr const char *Steps[] = {
    "Enter your federal employer identification number (FEIN) or your social security number (SSN)",
    "Fill in the oval for the identification number you entered.",
    "Enter your business name and mailing address.",
    "Enter the amount you are paying by check or money order (do not send cash)",
    "Make check or money order (US dollars) payable to the DC Treasurer.",
    "Write your FEIN or SSN and tax year on your check or money order.",
    "Staple your payment to the FP-129A form.",
    "Mail the FP-129A form to the:",
};

constexpr FormText MailingTexts[] = {
    { 23, 102.5, 11, false, "Office of Tax and Revenue" },
    { 23, 107.5, 11, false, "PO Box 96196" },
    { 23, 112.5, 11, false, "Washington, DC 20090-6196" },
    { 23, 122.5, 11, false, "Be sure to sign and date this form." },
    { 15.5, 130, 11, false, "Notes:" },
};

constexpr FormText SignatureTexts[] = {
    { 24, 188.25, 9, false,
        "Under penalties of law, I declare that I have examined this return and, to the best of my knowledge, it is "
        "correct." },
    { 24, 191.75, 9, false, "Declaration of paid preparer is based on all the information available to the preparer." },
    { 16.75, 201, 8, true, "PLEASE" },
    { 18.25, 207.75, 8, true, "SIGN" },
    { 18.25, 214.5, 8, true, "HERE" },
    { 19.5, 235.25, 8, true, "PAID" },
    { 15.75, 242, 8, true, "PREPARER" },
    { 19.5, 248.5, 8, true, "ONLY" },
    { 36.25, 205, 8, false, "Print name" },
    { 116.83, 205, 8, false, "Date" },
    { 145, 208.8, 8, false, "Telephone Number of Person to Contact" },
    { 36.25, 213.75, 8, false, "Taxpayer's signature" },
    { 36.25, 218, 8, false, "Mark if" },
    { 56, 218, 8, false, "you are granting the preparer power of attorney authority." },
    { 36.25, 230.5, 8, false, "Preparer's signature (If other than taxpayer)" },
    { 116.83, 230.5, 8, false, "Date" },
    { 145.5, 220.2, 8, false, "Preparer's PTIN" },
    { 145.5, 233, 8, false, "Preparer's Telephone Number" },
    { 36.25, 238.6, 7, false, "Firm name" },
    { 36.25, 246.67, 7, false, "Firm address" },
    { 72.8, 251.83, 7, true, "Make check or money order payable to the DC Treasurer." },
    { 47, 257.83, 7, true,
        "Mail this form and payment to: Office of Tax and Revenue, PO Box 96196, Washington, DC 20090-6196." },
    { 30.5, 263.8, 7, true, "Rev. 04/18" },
};

// Step text starts at StepX, with its bullet at BulletX. Note text starts at NoteX, with its dot
// drawn at NoteBulletX.
constexpr double StepX = 23;
constexpr double BulletX = 10.6;
constexpr double NoteBulletX = 15.5;
constexpr double NoteX = 27.63;

void printInstructionData(PrintTarget &t, const Extension &e)
{
    t.setFont(DataFace, 12);
    t.setItalic(false);
    t.setUnderline(false);
    printDataAt(t, 36, 200, e.txtPrintName.toUpper());
    printDataAt(t, 117, 200, dateDigits(e.mskOwnerDate));
    printDataAt(t, 145, 211.8, phoneDigits(e.mskDayTimePhone));
    // Any non-zero chkPowerOfAttorney marks the box.
    printMark(t, 49, 217.5, e.chkPowerOfAttorney != 0);
    printDataAt(t, 117.2, 225, dateDigits(e.mskPreparerDate));
    printDataAt(t, 145, 225, e.txtPreparerPTIN.toUpper());
    printDataAt(t, 145, 237.17, phoneDigits(e.mskDayTimePhonePreparer));
    printDataAt(t, 53.33, 237.33, e.txtFirmName.toUpper());
    printDataAt(t, 53.33, 245.67, e.txtAddress.toUpper());
}

void printInstructionTexts(PrintTarget &t)
{
    printFormTexts(t, FormFace, InstructionTitles);
    t.setFont(FormFace, 12);
    double y = 37.5;
    for (const char *line : Paragraph) {
        t.printAt(10.6, y, QString::fromLatin1(line));
        y += 5;
    }

    // Each step has a large period beside it as its bullet.
    y = 62.5;
    for (const char *step : Steps) {
        // The bullet is a 30-point period raised 5.5 above the step's y, so that it sits beside
        // the 11-point step text.
        t.setFontSize(30);
        t.printAt(BulletX, y - 5.5, QStringLiteral("."));
        t.setFontSize(11);
        t.printAt(StepX, y, QString::fromLatin1(step));
        y += 5;
    }
    printFormTexts(t, FormFace, MailingTexts);

    // Fill is made solid for the note dots drawn by bulletDot, and it stays solid for the rest of
    // the sheet.
    t.setFillSolid(true);
    t.setFont(FormFace, 11);
    // Each bulleted note starts with moveTo and a dot, then print continues from the moved
    // position. The note's further lines use printAt at NoteX and have no bullet.
    t.moveTo(NoteX, 135);
    t.bulletDot(NoteBulletX);
    t.print(
        QStringLiteral("If the amount of the payment due for a period exceeds $5,000, you must pay electronically."));
    t.printAt(NoteX, 140, QStringLiteral("Visit MyTax.DC.gov for instructions."));
    t.moveTo(NoteX, 145);
    t.bulletDot(NoteBulletX);
    t.setBold(true);
    t.printContinue(QStringLiteral("For electronic filers"));
    t.setBold(false);
    t.print(QStringLiteral(", in order to comply with new banking rules, you will be asked the"));
    // Quote opens and closes the banking question, which spans the lines at y 150 and 155.
    t.printAt(NoteX, 150,
        QStringLiteral("question") + Quote
            + QStringLiteral(" Will the funds for this payment come from an account outside of the United"));
    t.printAt(NoteX, 155,
        QStringLiteral("States?") + Quote
            + QStringLiteral(". If the answer is yes, you will be required to pay by money order (US dollars)"));
    t.printAt(NoteX, 160,
        QStringLiteral("or credit card.  Please notify this agency if your response changes in the future."));

    printFormTexts(t, FormFace, SignatureTexts);
    // The payment reminder prints in bold 7 point and names the form in quotes and the tax year.
    // Bold is cleared afterwards.
    t.setFont(FormFace, 7, true);
    t.printAt(60.6, 254.67,
        QStringLiteral("Include your FEIN or SSN, ") + Quote + QStringLiteral("FP-129A") + Quote
            + QStringLiteral(" and the tax year ") + ThisYear + QStringLiteral(" on your payment."));
    t.setBold(false);
}

void printInstructionRules(PrintTarget &t)
{
    // The rules are solid at weight 10: one above the declaration, the signature lines whose
    // labels sit just below them, and the lines under the firm name and address.
    t.setLineStyle(LineStyle::Solid);
    t.setRuleWeight(10);
    t.line(16.25, 187, 204, 187);
    t.line(36, 204, 105, 204);
    t.line(36, 212.8, 105, 212.8);
    t.line(36, 229.5, 105, 229.5);
    t.line(53, 242, 140, 242);
    t.line(53, 251, 140, 251);
}

} // namespace

// The form's data prints before its wording. The perforation line is drawn last, almost the full
// sheet width at y 182, and separates the worksheet from the request form.
void PrintExtension(PrintTarget &t, const ReturnDocument &doc)
{
    t.pageSetUp();
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    // The 75 by 13 barcode spans x 118.8 to 193.8, just left of the top-right corner mark at
    // 196.8. Its value is the two-digit year followed by ExtensionFormCode.
    t.barcode(118.8, 195, 75, 13, barcodeValue(ExtensionFormCode));

    printFormData(t, doc.extension);
    printWorksheetTexts(t);
    printRequestFormTexts(t);

    t.setLineStyle(LineStyle::DashDotDot);
    t.setRuleWeight(10);
    t.line(1, 182, 215, 182);
}

// The built-in registry lists this as the second renderer of the Extension page, after
// PrintExtension, and it starts its own sheet with pageSetUp.
void PrintExtensionInstructions(PrintTarget &t, const ReturnDocument &doc)
{
    t.pageSetUp();
    printInstructionData(t, doc.extension);
    printInstructionTexts(t);
    printInstructionRules(t);
}

} // namespace karno
