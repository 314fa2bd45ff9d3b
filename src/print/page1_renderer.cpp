/*
 * Draws the first page of the personal property tax return (FP-31) onto a print target, in sheet
 * millimetres. It prints filled corner marks, a barcode, the taxpayer's data in the fixed-pitch
 * face, the form's wording and two horizontal rules. Most wording comes from two layout tables
 * drawn by printFormTexts. Texts that hold a year or mix styles are printed one by one. PrintPage1
 * sets the page up before any drawing.
 */
#include "page1_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

namespace karno
{

namespace
{

// Both fixed from TaxYear when statics are initialised; the wording's tax year runs from July of
// LastYear to June of ThisYear.
const QString ThisYear = QString::number(TaxYear);
const QString LastYear = QString::number(TaxYear - 1);

// Drawn in FormFace before the Questions table. The entries do not run top to bottom, and order
// only sets drawing order.
constexpr FormText Labels[] = {
    { 14.75, 16.8, 6, false, "Government of the" },
    { 14.75, 18.8, 6, false, "District of Columbia" },
    { 55.8, 20.8, 12, false, "Property Tax Return" },
    { 17.3, 43.8, 6, false, "Taxpayer Identification Number" },
    { 67, 44.5, 6, false, "Mark if" },
    { 84.5, 44.5, 6, false, "FEIN" },
    { 67, 48.5, 6, false, "Mark if" },
    { 84.5, 48.5, 6, false, "SSN" },
    { 17.5, 56.5, 6, false, "Business name" },
    { 17.3, 69.4, 6, false, "Business mailing address line 1" },
    { 17.3, 120.67, 6, false, "Mark if" },
    { 34.8, 120.67, 6, false, "Amended Return" },
    { 98.8, 120.67, 6, false, "Mark if" },
    { 117, 120.67, 6, false, "Certified QHTC (Attach QHTC-Cert)" },
    { 17.3, 133.2, 6, false, "Mark if" },
    { 36, 133.2, 6, false, "Final Return" },
    { 98.8, 133.2, 6, false, "Mark if" },
    { 117, 133.2, 6, false, "Remaining cost is under $225,000 or less" },
    { 17.3, 82, 6, false, "Business mailing address line 2" },
    { 17.3, 94.67, 6, false, "City" },
    { 91.67, 94.67, 6, false, "State" },
    { 103, 94.67, 6, false, "Zipcode + 4" },
    { 53.5, 149.5, 9, true, "Statement of personal property and computation of personal property tax" },
    { 17.33, 163, 7, false, "A. Kind of business or profession:" },
};

// The YES and NO labels sit just left of the marks printData places at x 152.83 and 165.4 on the
// same rows.
constexpr FormText Questions[] = {
    { 17.33, 201, 7, false,
        "D. Are you a lessee or lessor of personal property not reported in Schedule A of this return?" },
    { 22.33, 205, 7, false, "If \"YES\", complete Schedule D-1 or D-2 as appropriate." },
    { 144.83, 200, 8, false, "YES" },
    { 159, 200, 8, false, "NO" },
    { 17.33, 214, 7, false,
        "E. Are you a certified QHTC that purchased qualifying tangible personal property after December 31,2000..." },
    { 22.33, 217, 7, false,
        "that is used or held for use by the QHTC or leased under a capital lease to a certified QHTC? If so," },
    { 22.33, 220, 7, false, "complete Schedule D-3." },
    { 144.83, 214, 8, false, "YES" },
    { 159, 214, 8, false, "NO" },
    { 17.33, 231, 7, false,
        "F. Are you a non QHTC that purchased qualifying tangible personal property after December 31, 2000..." },
    { 22.33, 234, 7, false,
        "that is leased to a certified QHTC under a capital lease?  If so, complete Schedule D-4." },
    { 144.83, 231, 8, false, "YES" },
    { 159, 231, 8, false, "NO" },
    { 17.33, 244, 7, false,
        "G. Are there other companies doing business from your address under a lease, sublease or concession?" },
    { 22.33, 248, 7, false, "If \"YES \" attach a separate schedule listing the names of each company." },
    { 144.83, 244, 8, false, "YES" },
    { 159, 244, 8, false, "NO" },
    { 64.5, 264, 8, false, "Include the building address, taxpayer ID and room number" },
    { 38.5, 270, 8, false, "Rev. 04/18" },
};

// Six filled bars forming three L-shaped corners: top right, bottom left and bottom right.
void printCornerMarks(PrintTarget &t)
{
    t.filledBox(196.8, 15, 203.3, 16.5);
    t.filledBox(201.8, 15, 203.3, 21.5);
    t.filledBox(13, 268.8, 19.5, 270.3);
    t.filledBox(13, 263.8, 14.5, 270.3);
    t.filledBox(196.8, 269.2, 203.3, 270.7);
    t.filledBox(201.8, 264.2, 203.3, 270.7);
}

void printData(PrintTarget &t, const Page1 &p)
{
    // Sets the face, size and plain styles the rest of printData relies on; printFormWording
    // replaces them afterwards.
    t.setFont(DataFace, 13.5);
    t.setItalic(false);
    t.setUnderline(false);
    printDataAt(t, 18, 47.33, p.TaxpayerIDNo);
    printMark(t, 76.5, 43.3, p.chkFEIN);
    printMark(t, 76.5, 47.5, p.chkSSN);
    printDataAt(t, 18, 60, p.txtName.toUpper());
    const PrintedAddress address = mailingBlockAddress(p);
    printDataAt(t, 18, 72.5, address.line1.toUpper());

    // Only these four marks print bold; the YES/NO marks further down stay plain.
    t.setBold(true);
    printMark(t, 30.2, 119.17, p.chkAmendedReturn);
    printMark(t, 112.13, 119.17, p.chkQHTC);
    printMark(t, 30.2, 131.67, p.chkFinalReturn);
    printMark(t, 112.13, 131.67, p.chkUnder50000);
    t.setBold(false);

    printDataAt(t, 18, 85, address.line2.toUpper());
    printDataAt(t, 18, 98.17, address.city.toUpper());
    printDataAt(t, 92, 98, address.state.toUpper());
    printDataAt(t, 102.9, 98, address.zipNineDigits);

    printDataAt(t, 58.67, 161.83, p.txtKindofBusiness.toUpper());
    // An empty count prints nothing. Any other count is padded to four positions, so the digits of
    // both counts end at the same x.
    if (!p.txtNoDCLocation.isEmpty())
        t.printAt(161.5, 170.5, rightAlignedCount(p.txtNoDCLocation));
    if (!p.txtNoOfRooms.isEmpty())
        t.printAt(161.5, 187.5, rightAlignedCount(p.txtNoOfRooms));

    printMark(t, 152.83, 199, p.chkBoxDYes);
    printMark(t, 165.4, 199, p.chkBoxDNo);
    printMark(t, 152.83, 213, p.chkBoxEYes);
    printMark(t, 165.4, 213, p.chkBoxENo);
    printMark(t, 152.83, 229, p.chkBoxFYes);
    printMark(t, 165.4, 229, p.chkBoxFNo);
    printMark(t, 152.83, 242.5, p.chkBoxGYes);
    printMark(t, 165.4, 241.5, p.chkBoxGNo);
}

void printFormWording(PrintTarget &t)
{
    // printFormTexts leaves FormFace plain at the last entry's size; each following step sets its
    // own size and bold.
    printFormTexts(t, FormFace, Labels);

    t.setFontSize(12);
    t.setBold(false);
    t.moveTo(45.5, 16.5);
    // The year gets a space on each side and the form name starts with another, so two spaces
    // separate them.
    t.printContinue(QLatin1Char(' ') + ThisYear + QLatin1Char(' '));
    t.print(QStringLiteral(" FP-31 SUB Personal"));

    t.setFontSize(6);
    t.printAt(140, 33, QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    t.setFontSize(12);
    t.moveToX(140);
    t.print(QStringLiteral("VENDOR ID # 4872"));

    t.setFontSize(8);
    t.printAt(145, 43.8, QStringLiteral("Tax Year beginning July 1, ") + LastYear);
    t.printAt(145, 48, QStringLiteral("and ending June 30, ") + ThisYear);
    t.printAt(145, 52.3, QStringLiteral("Due Date: July 31, ") + LastYear);

    t.setFontSize(7);
    // Leaders are fixed runs of dots, 144 here and 110 for line C, not measured against the count
    // column at x 161.5.
    t.printAt(17.33, 171.5, QStringLiteral("B. Number of DC locations") + QString(144, QLatin1Char('.')));
    t.moveToX(22.33);
    t.printContinue(QStringLiteral("Report for all business locations in the District on "));
    // Underline is on only for the word "one" and is cleared before the rest of the sentence.
    t.setUnderline(true);
    t.printContinue(QStringLiteral("one"));
    t.setUnderline(false);
    t.print(QStringLiteral(" personal property tax return.  Do not file"));
    t.moveToX(22.33);
    t.print(QStringLiteral("separate returns for each location.  (See instructions)"));
    t.printAt(17.33, 189,
        QStringLiteral("C. If a hotel or motel, enter the number of rooms") + QString(110, QLatin1Char('.')));

    // Questions reapplies FormFace and clears italic and underline; size and bold are then reset
    // for the tenant note.
    printFormTexts(t, FormFace, Questions);
    t.setFontSize(8);
    t.setBold(false);
    t.printAt(61, 260,
        QStringLiteral("Office building owners must attach a list of tenants as of July 1, ") + LastYear
            + QLatin1Char('.'));
}

} // namespace

void PrintPage1(PrintTarget &t, const ReturnDocument &doc)
{
    // Sheet setup comes before all drawing. The rest follows in order: marks, barcode, data,
    // wording, rules.
    t.pageSetUp();
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    t.barcode(120, 16.7, 75, 12, barcodeValue(Page1FormCode));

    printData(t, doc.page1);
    // Data prints before the wording, so every wording step sets its own face, size and styles
    // instead of inheriting the data's.
    printFormWording(t);

    t.setLineStyle(LineStyle::Solid);
    // Two solid rules at y 113.5 and 141.5 enclose the bold checkbox marks printed at y 119.17 and
    // 131.67.
    t.setRuleWeight(10);
    t.line(18, 113.5, 213, 113.5);
    t.line(18, 141.5, 213, 141.5);
}

} // namespace karno
