/*
 * Draws the QHTC-CERT certification on one sheet. PrintQHTC sets up the page, places corner marks
 * and a barcode built from the form code and FormYear, then draws the entered values, the heading,
 * the field labels, the certification statements, and the rules with the signature block.
 * Coordinates are millimetres on the sheet, and the tables below supply them. PrintTarget keeps
 * the font, underline and cursor state from one call to the next. For that reason most helpers set
 * the font they need first, and printStatements relies on printHeading having left italic and
 * underline off.
 */
#include "qhtc_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

#include <vector>

namespace karno
{

namespace
{

// The form is the certification of the year before the tax year.
constexpr int FormYear = TaxYear - 1;
// Printed twice in the heading: once alone and once after the form name.
const QString FormYearText = QString::number(FormYear);
const QString Section = QString(QChar(0xA7)); // character 167 of Windows-1252

// Each further line of a statement prints this far below the previous one, matching the spacing in
// the Statement comment.
constexpr double StatementGap = 4.25;
// The activity description prints in two pieces at most. Characters 0–33 go on the first line and
// 34–48 on the second, so a 60-character text loses its last 11 characters.
constexpr double ActivityLineLength = 34;
constexpr double ActivitySecondLineLength = 15;

// A mark of a statement box: x, y and the box.
struct MarkPlace {
    double x;
    double y;
    // A pointer to an int member of Qhtc, so one table serves every box; printData marks the box
    // when that member is nonzero.
    int Qhtc::*box;
};

constexpr MarkPlace Marks[] = {
    { 25.5, 68.75, &Qhtc::chkQHTCQuestion1 },
    { 25.5, 73, &Qhtc::chkQHTCQuestion2 },
    { 25.5, 77.25, &Qhtc::chkQHTCQuestion3 },
    { 25.5, 81.5, &Qhtc::chkQHTCQuestion4 },
    { 35.5, 90, &Qhtc::chkQHTCQuestion4a },
    { 35.5, 94.25, &Qhtc::chkQHTCQuestion4b },
    { 35.5, 107, &Qhtc::chkQHTCQuestion4c },
    { 35.5, 124, &Qhtc::chkQHTCQuestion4d },
    { 35.5, 141, &Qhtc::chkQHTCQuestion4e },
    { 25.5, 149.5, &Qhtc::chkQHTCQuestion5 },
    { 25.5, 162.25, &Qhtc::chkQHTCQuestion6 },
    { 25.5, 166.5, &Qhtc::chkQHTCQuestion7 },
    { 25.5, 170.75, &Qhtc::chkQHTCQuestion8 },
};

// Field captions drawn by printFormTexts in FormFace after the data values, so the captions print
// over the entered text where the two meet.
constexpr FormText Labels[] = {
    { 18, 36, 8, false, "Taxpayer Identification Number" },
    { 71, 36, 8, false, "Fill in" },
    { 86.5, 36, 8, false, "if FEIN" },
    { 102, 36, 8, false, "Taxable Year Ending (MMYY)" },
    { 155, 36, 8, false, "First year Certified as a QHTC" },
    { 71, 40, 8, false, "Fill in" },
    { 86.5, 40, 8, false, "if SSN" },
    { 18, 48, 8, false, "Name of Business" },
    { 138, 48, 8, false, "Real Property Eligible for Abatement" },
    { 138, 52.5, 8, false, "Square" },
    { 155.5, 52.5, 8, false, "Suffix" },
    { 173.5, 52.5, 8, false, "Lot" },
};

// One certification statement: its number (or letter) and its lines, the
// first at y, the others 4.25 mm apart.
struct Statement {
    // The y of the number and of the first text line.
    double y;
    // Moves the number from x 18 to 30.5 and the text from x 33 to 40.5.
    bool subItem;
    const char *number;
    std::vector<QString> lines;
};

// The list is built once on first call and kept for the program's life. It is a function-local
// static rather than constexpr because several lines are QStrings joined with Section at run time.
// Statement 7 has no entry, because printStatements draws it separately with part of it
// underlined.
const std::vector<Statement> &statements()
{
    static const std::vector<Statement> list {
        { 69.25, false, "1.", { "Is an individual or entity organized for profit;" } },
        { 73.5, false, "2.",
            { "Leases or owns an office in the District of Columbia, attach copy of lease or proof of ownership;" } },
        { 77.75, false, "3.", { "Has two or more qualified employees in the District of Columbia;" } },
        { 82, false, "4.",
            { "Derives atleast 51% of its gross revenues earned in the District from one or more of the",
                "following (check all that apply):" } },
        { 90.5, true, "a.",
            { QStringLiteral("Internet-related services and sales, etc. as defined in DC Code ") + Section
                + QStringLiteral("47-1817.015(A)(i)(I)") } },
        { 94.75, true, "b.",
            { "Information and communication technologies, equipment and systems that involve advanced computer",
                "software and hardware, data processing, visualization technologies, or human interface",
                "technologies, whether deployed on the Internet or other electronic or digital media." } },
        { 107.5, true, "c.",
            { "Advanced materials and processing technologies that involve the development, modification, or",
                "improvement of one or more materials or methods to produce devices and structures with improved",
                "performance characteristics or special functional attributes, or to activate, speed up, or",
                "otherwise alter chemical, biochemical, or medical processes." } },
        { 124.5, true, "d.",
            { "Engineering, production, biotechnology and defense technologies that involve knowledge-based",
                "control systems and architectures, advanced fabracation and design processes, equipment and tools,",
                "or propulsion, navigation, guidance, nautical, aeronautical and astronautical groun and airborne",
                "systems, instruments and equipment, or" } },
        { 141.5, true, "e.",
            { "Electronic and photonic devices and components for use in producing electronic, optoelectronic,",
                "mechanical equipment and products of eletronic distribution with interactive media content." } },
        { 150, false, "5.",
            { "Does not derive 51% or more of itsgross revenue from the operation in DC of and on-line or",
                "brick and mortar retail storeor an electronic equipment facility as defined in DC code",
                Section
                    + QStringLiteral("47-1817.01(5)(B) (i)II; or is a building or construction company or professional "
                                     "athletic team.") } },
        { 162.75, false, "6.",
            { QStringLiteral("Is not located in the DC Ballpark TIF Area as defined in DC Code ") + Section
                + QStringLiteral("2-1217.12a(a); and") } },
        { 171.25, false, "8.", { "Description of the principal business activity " } },
    };
    return list;
}

// Signature block: rules and the labels under them.
struct SignatureRule {
    double x1;
    double x2;
    double y;
};

// Horizontal lines from x1 to x2 at y. The matching captions in SignatureLabels sit 0.25 to 1 mm
// below them.
constexpr SignatureRule SignatureRules[] = {
    { 18, 69, 196.5 },
    { 74, 152, 196.5 },
    { 158, 192, 196.5 },
    { 18, 153, 208.5 },
    { 158, 192, 208.5 },
    { 18, 53, 221.25 },
    { 74, 153, 221.25 },
};

// Besides the captions under the rules, this holds the declaration above the signature line and
// the revision note at the foot of the sheet.
constexpr FormText SignatureLabels[] = {
    { 18, 196.75, 10, false, "Signature of Owner or Officer" },
    { 74, 196.75, 10, false, "Company Name" },
    { 158, 196.75, 10, false, "Date" },
    { 18, 209.5, 10, false, "Company Address" },
    { 158, 209.5, 10, false, "Telephone Number" },
    { 18, 222.25, 10, false, "Fax Number" },
    { 74, 222.25, 10, false, "E-Mail Address" },
    { 18, 184, 10, false,
        "Under penalty of law, I declare that I have examined this certificate and, to the best of my knowledge, it "
        "is correct." },
    { 38.5, 270, 8, false, "Revised 05/18" },
};

// The digits of a masked value, taken by their places whatever they hold
// (an untouched field prints its place holders).
QString maskedDateDigits(const QString &date)
{
    // Assumes separators at positions 2 and 5. For example, "12/31/2024" gives "12" + "31" +
    // "2024", which is "12312024".
    return date.mid(0, 2) + date.mid(3, 2) + date.mid(6, 4);
}

QString maskedPhoneDigits(const QString &phone)
{
    // Assumes the layout "(AAA) BBB-CCCC", with digit groups at 1–3, 6–8 and 10–13, which gives
    // "AAABBBCCCC".
    return phone.mid(1, 3) + phone.mid(6, 3) + phone.mid(10, 4);
}

// A text of several lines as one: each line break (CRLF, CR or LF) a blank.
QString oneLine(QString text)
{
    // CRLF is replaced first, so a Windows line break becomes one blank rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void printCornerMarks(PrintTarget &t)
{
    // Three L-shaped marks, each made of a horizontal and a vertical bar: top right, bottom left
    // and bottom right.
    t.filledBox(197.3, 11.5, 203.8, 13);
    t.filledBox(202.3, 11.5, 203.8, 18);
    t.filledBox(13, 265.3, 19.5, 266.8);
    t.filledBox(13, 260.3, 14.5, 266.8);
    t.filledBox(196.8, 265.7, 203.3, 267.2);
    t.filledBox(201.8, 260.7, 203.3, 267.2);
}

void printData(PrintTarget &t, const Qhtc &q)
{
    // Italic and underline are reset here so the values do not inherit state left by an earlier
    // sheet.
    t.setFont(DataFace, 13.5);
    t.setItalic(false);
    t.setUnderline(false);
    printDataAt(t, 18, 40, q.txtQHTC_TIN);
    printMark(t, 82, 35.5, q.chkQHTCFEIN);
    printMark(t, 82, 39.75, q.chkQHTCSSN);
    printDataAt(t, 103.5, 40, q.txtDHTCTaxableYearEnding);
    printDataAt(t, 156, 40, q.txtDHTCFirstYearCertified);
    printDataAt(t, 18, 52.25, q.txtQHTCBusinessName);
    printDataAt(t, 138, 56, q.txtQHTCSquare);
    printDataAt(t, 156, 56, q.txtQHTCSuffix);
    printDataAt(t, 174, 56, q.txtQHTCLot);
    for (const MarkPlace &mark : Marks)
        printMark(t, mark.x, mark.y, q.*mark.box != 0);
    // A line break typed into the description prints as a blank.
    const QString activity = oneLine(q.txtQHTCQuestion8Text);
    // QString::mid returns an empty string when the start lies past the end, so a short
    // description prints an empty second line.
    printDataAt(t, 103, 171.5, activity.mid(0, ActivityLineLength));
    printDataAt(t, 103, 175.25, activity.mid(ActivityLineLength, ActivitySecondLineLength));
    // The date, telephone and fax print as bare digits, with their mask separators removed.
    t.printAt(158.5, 192, maskedDateDigits(q.mskQHTCSignatureDate));
    t.printAt(158.5, 203.5, maskedPhoneDigits(q.mskQHTCTelephoneNo));
    t.printAt(18, 216.5, maskedPhoneDigits(q.mskQHTCFaxNo));

    // Only the size changes, so the company name, address and e-mail still print in DataFace.
    t.setFontSize(11.3);
    printDataAt(t, 75, 191.5, q.txtQHTCCompanyName);
    printDataAt(t, 18, 203.5, q.txtQHTCCompanyAddress);
    printDataAt(t, 75, 216.5, q.txtQHTCEmailAddress);
}

void printHeading(PrintTarget &t)
{
    t.setFont(FormFace, 6);
    t.setItalic(false);
    t.setUnderline(false);
    t.printAt(18.5, 13.8, QStringLiteral("Government of the"));
    t.printAt(18.5, 15.8, QStringLiteral("District of Columbia"));

    t.setFontSize(12);
    t.moveTo(40, 13.5);
    // The later print calls set only x with moveToX, so their y comes from wherever the previous
    // print left the cursor.
    t.printContinue(QLatin1Char(' ') + FormYearText + QLatin1Char(' '));
    t.moveToX(66);
    t.print(QStringLiteral("QHTC-CERT ") + FormYearText);
    t.moveToX(57);
    t.print(QStringLiteral("Certification for Qualified High"));
    t.moveToX(64);
    t.print(QStringLiteral("Technology Company"));

    t.setFontSize(6);
    t.moveTo(128.5, 30.5);
    t.printContinue(QStringLiteral("SOFTWARE DEVELOPER USE ONLY VENDOR ID # "));
    t.setFontSize(12);
    // The value 29.5 is a sheet position. Subtracting the origin's offY converts it to the
    // target's own y, placing the 12-point number 1 mm above the 6-point caption that precedes it.
    t.currentY = 29.5 - t.origin().offY;
    t.print(QStringLiteral("4872"));
}

void printStatements(PrintTarget &t)
{
    t.setFont(FormFace, 10);
    t.printAt(18, 65,
        QStringLiteral(
            "I certify that this business is a Qualified High Technology Company and that it (mark all that apply):"));
    for (const Statement &statement : statements()) {
        // Numbers are stored as const char*, so they are converted here.
        t.printAt(statement.subItem ? 30.5 : 18, statement.y, QString::fromLatin1(statement.number));
        double y = statement.y;
        for (const QString &line : statement.lines) {
            t.printAt(statement.subItem ? 40.5 : 33, y, line);
            // Advances one line per entry, so statement 4's two lines land at 82 and 86.25.
            y += StatementGap;
        }
    }

    // Statement 7 carries the tax authority's web address, underlined.
    t.printAt(18, 167, QStringLiteral("7."));
    // Statement 7 is built from three pieces on one line, with underline switched on only for the
    // address. The final print ends the line and leaves underline off for later calls.
    t.moveTo(33, 167);
    t.printContinue(QStringLiteral("Is appropriately registered as a business in DC. (Visit "));
    t.setUnderline(true);
    t.printContinue(QStringLiteral("MyTax.DC.gov"));
    t.setUnderline(false);
    t.print(QStringLiteral(")"));
}

void printRulesAndSignatureBlock(PrintTarget &t)
{
    t.setLineStyle(LineStyle::Solid);
    t.setRuleWeight(10);
    // Full-width rules separating the identification block, the statements and the signature area.
    t.line(18, 34.5, 203, 34.5);
    t.line(18, 61, 203, 61);
    t.line(18, 179.5, 203, 179.5);
    for (const SignatureRule &rule : SignatureRules)
        t.line(rule.x1, rule.y, rule.x2, rule.y);
    printFormTexts(t, FormFace, SignatureLabels);
}

} // namespace

// Draws the whole form onto the target's current sheet; ejecting it is left to the caller.
void PrintQHTC(PrintTarget &t, const ReturnDocument &doc)
{
    t.pageSetUp();
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    // The barcode is drawn after the font is set to 7 and not bold, so any human-readable text it
    // carries uses that font.
    t.barcode(121, 11, 75, 12, barcodeValue(QhtcFormCode, FormYear));

    printData(t, doc.qhtc);
    printHeading(t);
    printFormTexts(t, FormFace, Labels);
    printStatements(t);
    printRulesAndSignatureBlock(t);
}

} // namespace karno
