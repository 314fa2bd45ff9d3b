/*
 * Builds the scrolling on-screen QHTC-CERT page and binds its fields to the session's return
 * through a DocumentFields tied to "qhtc". The constructor sizes the panel, then builds the
 * header, the statements, the signature block and the instructions, placing labels, rules and
 * fields at sheet coordinates that sheetRect and sheetPixels turn into pixels. showReturn reloads
 * every field through DocumentFields. Both copy buttons go through copyFromPage1, which runs a
 * copy function on the whole return, refreshes the fields and marks the return changed only when
 * the QHTC data differ in more than the two choice buttons.
 */
#include "gui/pages/qhtc_page.h"

#include "core/entry/qhtc_certification.h"
#include "core/session/session.h"
#include "gui/widgets/document_fields.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "print/barcode_values.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace karno::gui
{

namespace
{

// Sheet coordinates for sheetRect and sheetPixels; the instructions box lies below the form part
// of the page.
constexpr double SheetWidth = 215.9;
constexpr double InstructionsTop = 232;
constexpr double InstructionsHeight = 130;
constexpr double FieldHeight = 5.5;
constexpr double BoxSize = 4;

// One certification statement: its box, number and text, at the y of its
// first line on the form.
struct Statement {
    const char *box;
    const char *number;
    const char *text;
    double y;
    int lines;
    bool subItem;
};

// Rows are built in this order, so statements 4a to 4e follow statement 4 with their indent.
const Statement Statements[] = {
    { "chkQHTCQuestion1", "1.", "Is an individual or entity organized for profit;", 69.25, 1, false },
    { "chkQHTCQuestion2", "2.",
        "Leases or owns an office in the District of Columbia, attach copy of lease or proof of ownership;", 73.5, 1,
        false },
    { "chkQHTCQuestion3", "3.", "Has two or more qualified employees in the District of Columbia;", 77.75, 1, false },
    { "chkQHTCQuestion4", "4.",
        "Derives at least 51% of its gross revenues earned in the District from one or more of the following (check "
        "all that apply):",
        82, 2, false },
    { "chkQHTCQuestion4a", "a.",
        "Internet-related services and sales, etc., as defined in DC Code \u00a747-1817.015(A)(i)(l)", 90.5, 1, true },
    { "chkQHTCQuestion4b", "b.",
        "Information and communication technologies, equipment and systems that involve advanced computer software "
        "and hardware, data processing, visualization technologies, or human interface technologies, whether "
        "deployed on the Internet or other electronic or digital media,",
        94.75, 3, true },
    { "chkQHTCQuestion4c", "c.",
        "Advanced materials and processing technologies that involve the development, modification, or improvement "
        "of one or more materials or methods to produce devices and structures with improved performance "
        "characteristics or special functional attributes, or to activate, speed up, or otherwise alter chemical, "
        "biochemical, or medical processes,",
        107.5, 4, true },
    { "chkQHTCQuestion4d", "d.",
        "Engineering, production, biotechnology and defense technologies that involve knowledge-based control "
        "systems and architectures; advanced fabrication and design processes, equipment and tools; or propulsion, "
        "navigation, guidance, nautical, aeronautical and astronautical ground and airborne systems, instruments "
        "and equipment, or",
        124.5, 4, true },
    { "chkQHTCQuestion4e", "e.",
        "Electronic and photonic devices and components for use in producing electronic, optoelectronic, mechanical "
        "equipment and products of electronic distribution with interactive media content.",
        141.5, 2, true },
    { "chkQHTCQuestion5", "5.",
        "Does not derive 51% or more of its gross revenue from the operation in DC of an on-line or brick and mortar "
        "retail store or an electronic equipment facility as defined in DC Code \u00a747-1817.01 (5)(B) (i)ll; or is "
        "a building or construction company or professional athletic team.",
        150, 3, false },
    { "chkQHTCQuestion6", "6.",
        "Is not located in the DC Ballpark TIF Area as defined in DC Code \u00a72-1217.12a(a); and", 162.75, 1, false },
    { "chkQHTCQuestion7", "7.", "Is appropriately registered as a business in DC. (MyTax.DC.gov)", 167, 1, false },
    { "chkQHTCQuestion8", "8.", "Description of the principal business activity", 171.25, 1, false },
};

// The form's instructions, line by line; the first two are headings.
const char *const InstructionLines[] = {
    "INSTRUCTIONS FOR FORM QHTC-CERT,",
    "CERTIFICATION FOR QUALIFIED HIGH TECHNOLOGY COMPANY",
    "",
    "WHO MAY USE THE CERTIFICATION FORM?",
    "",
    "Any business which qualifies and wishes to be certified as a Qualified High Technology Company.",
    "",
    "How should a company submit Form QHTC-CERT?",
    "",
    "File the Form QHTC-CERT as an attachment to any of the DC tax returns shown below claiming tax benefits under "
    "the",
    "New E-Conomy Transformation Act of 2000.",
    "",
    "Form D-20 \u2013 DC Corporate Franchise Tax Return",
    "Form FP-31 \u2013 DC Personal Property Tax Return",
    "Form D-65 \u2013 DC Partnership Return",
    "Form D-40 \u2013 Individual Income Tax Return with Schedule C attached",
    "",
    "Instructions for completing Form QHTC-CERT",
    "",
    "Enter the business name, the Taxpayer Identification Number (TIN), and the ending date of the taxable year. For",
    "businesses claiming an abatement of real property tax, fill in the square, suffix and lot numbers identifying "
    "the",
    "real property eligible for abatement. If claiming an abatement for more than one property, please attach a",
    "detailed listing. Also indicate the first year certified as a QHTC.",
    "",
    "Lines 1 through 6. Place an X in each box that applies to your business.",
    "",
    "The Form QHTC-CERT must be signed and dated by an Owner, General Partner or Officer of the business who",
    "is authorized to sign. Please provide the business\u2019 address, telephone, fax number and e-mail address.",
    "",
    "NOTE: The boxes for lines 1, 2, 3, 4; and at least one box in line 4a through 4e; and lines 5 through 8 must be",
    "completed. If these boxes are not completed, the business is not a certified Qualified High Technology",
    "Company and is not entitled to any of the tax credits or other tax benefits of the New E-Conomy Transformation",
    "Act of 2000.",
    "",
    "",
    "",
};
// The first this many lines of InstructionLines are centred and bold; the rest are left-aligned
// and plain.
constexpr int InstructionHeadingLines = 2;

// Every single-line field shares one height; only x, y and width vary.
QRect fieldAt(double x, double y, double width)
{
    return sheetRect(x, y, width, FieldHeight);
}

} // namespace

QhtcPage::QhtcPage(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmQHTC"), QStringLiteral("QHTC"), Scrolling::Both, parent)
    , m_session(session)
    , m_fields(new DocumentFields(session, "qhtc", this))
{
    // The panel spans the sheet width and reaches 232 + 130 + 10 = 372 units down, leaving 10
    // units below the instructions box.
    setPanelSize(QSize(sheetPixels(SheetWidth), sheetPixels(InstructionsTop + InstructionsHeight + 10)));
    buildHeader();
    buildStatements();
    buildSignatureBlock();
    buildInstructions();
}

void QhtcPage::showReturn()
{
    m_fields->showReturn();
}

void QhtcPage::buildHeader()
{
    QWidget *sheet = panel();
    sheetLabel(sheet, QStringLiteral("Government of the"), 18.5, 13.8, 6);
    sheetLabel(sheet, QStringLiteral("District of Columbia"), 18.5, 15.8, 6);
    QLabel *heading = sheetLabel(sheet, QStringLiteral("QHTC-CERT 20"), 66, 13.5, 12, true);
    // The x given here is overridden below; only the y and width count.
    QLineEdit *certYear = m_fields->text("txtQHTCCertYear", sheet, fieldAt(0, 12.5, 9));
    // The year field sits 3 pixels right of the heading label's right edge, following the label
    // wherever its text ends.
    certYear->move(heading->geometry().right() + 3, certYear->y());
    sheetLabel(sheet, QStringLiteral("Certification for Qualified High"), 57, 19, 12);
    sheetLabel(sheet, QStringLiteral("Technology Company"), 64, 24, 12);
    // The barcode encodes the QHTC form code with the year before TaxYear, its readable text
    // printed beneath.
    auto *barcode = new FormBarcode(barcodeValue(QhtcFormCode, TaxYear - 1), FormBarcode::ReadableLine::Below, sheet);
    barcode->setGeometry(sheetRect(121, 11, 75, 16));
    sheetRule(sheet, 18, 34.5, 203, 34.5);

    sheetLabel(sheet, QStringLiteral("Taxpayer Identification Number"), 18, 35.5);
    m_fields->text("txtQHTC_TIN", sheet, fieldAt(18, 39.5, 45));
    sheetLabel(sheet, QStringLiteral("Mark if"), 71, 35.5);
    sheetLabel(sheet, QStringLiteral("Mark if"), 71, 40);
    // The choice buttons do not mark the return changed by themselves.
    m_fields->choicePair("chkQHTCFEIN", QStringLiteral("FEIN"), fieldAt(81, 34.8, 18), "chkQHTCSSN",
        QStringLiteral("SSN"), fieldAt(81, 39.3, 18), sheet, Marking::Never);
    sheetLabel(sheet, QStringLiteral("Taxable Year Ending (MMYY)"), 102, 35.5);
    m_fields->text("txtDHTCTaxableYearEnding", sheet, fieldAt(103.5, 39.5, 20));
    sheetLabel(sheet, QStringLiteral("First Year Certified as a QHTC"), 155, 35.5);
    m_fields->text("txtDHTCFirstYearCertified", sheet, fieldAt(156, 39.5, 20));

    sheetLabel(sheet, QStringLiteral("Name of Business"), 18, 48);
    m_fields->text("txtQHTCBusinessName", sheet, fieldAt(18, 52, 90));
    auto *page1 = new QPushButton(QStringLiteral("Get Page 1 Information"), sheet);
    page1->setObjectName(QStringLiteral("cmdGetTINfromPage1"));
    page1->setGeometry(sheetRect(95, 45.5, 38, 6));
    // The button copies with GetPage1InformationQhtc; the Get Company Information button uses
    // GetCompanyInformation through the same path.
    connect(page1, &QPushButton::clicked, this, [this] { copyFromPage1(GetPage1InformationQhtc); });

    sheetLabel(sheet, QStringLiteral("Real Property Eligible for Abatement"), 138, 45);
    sheetLabel(sheet, QStringLiteral("Square"), 138, 49.5);
    sheetLabel(sheet, QStringLiteral("Suffix"), 156, 49.5);
    sheetLabel(sheet, QStringLiteral("Lot"), 174, 49.5);
    m_fields->text("txtQHTCSquare", sheet, fieldAt(138, 53.5, 15));
    m_fields->text("txtQHTCSuffix", sheet, fieldAt(156, 53.5, 15));
    m_fields->text("txtQHTCLot", sheet, fieldAt(174, 53.5, 15));
    sheetRule(sheet, 18, 61, 203, 61);
}

void QhtcPage::buildStatements()
{
    QWidget *sheet = panel();
    sheetLabel(sheet,
        QStringLiteral("I certify that this business is a Qualified High Technology Company and that it (mark all "
                       "that apply):"),
        18, 64.5, 10);
    for (const Statement &s : Statements) {
        // A sub-item moves right by 12.5 units for its letter, 10 for its box and 7.5 for its
        // text.
        const double numberX = s.subItem ? 30.5 : 18;
        const double boxX = s.subItem ? 35.5 : 25.5;
        const double textX = s.subItem ? 40.5 : 33;
        // Labels, boxes and text all start half a unit above the statement's y, lining up on one
        // row.
        sheetLabel(sheet, QLatin1String(s.number), numberX, s.y - 0.5, 10);
        // The box's rectangle starts 1 unit left of boxX and is 5 units wide by 4 tall, with no
        // caption.
        m_fields->check(s.box, QString(), sheet, sheetRect(boxX - 1, s.y - 0.5, BoxSize + 1, BoxSize), Rules::Check);
        const bool activity = s.number == QLatin1String("8.");
        // Statement 8's text stops at 104 so it stays clear of its description field at 105;
        // example: 104 - 33 = 71 units, against 203 - 33 = 170 for a full-width statement or 162.5
        // for a sub-item.
        const double textWidth = (activity ? 104 : 203) - textX;
        sheetTextBlock(sheet, QString::fromUtf8(s.text), textX, s.y - 0.5, textWidth, 10);
    }
    // Enter moves on here as in every field of this page.
    m_fields->multiLine("txtQHTCQuestion8Text", sheet, sheetRect(105, 170.5, 96, 9), Rules::Text);
}

void QhtcPage::buildSignatureBlock()
{
    QWidget *sheet = panel();
    sheetRule(sheet, 18, 179.5, 203, 179.5);
    sheetLabel(sheet,
        QStringLiteral("Under penalty of law, I declare that I have examined this certificate and, to the best of my "
                       "knowledge, it is correct."),
        18, 183.5, 9);

    sheetRule(sheet, 18, 196.5, 69, 196.5);
    sheetRule(sheet, 74, 196.5, 152, 196.5);
    sheetRule(sheet, 158, 196.5, 192, 196.5);
    sheetLabel(sheet, QStringLiteral("Signature of Owner or Officer"), 18, 196.75, 10);
    sheetLabel(sheet, QStringLiteral("Company Name"), 74, 196.75, 10);
    sheetLabel(sheet, QStringLiteral("Date"), 158, 196.75, 10);
    // Each field's 5.5-unit height ends just above its rule: 190.5 + 5.5 = 196, the rule at 196.5,
    // the caption below it at 196.75.
    m_fields->text("txtQHTCCompanyName", sheet, fieldAt(75, 190.5, 76));
    // The signature date is not checked when it loses the focus.
    m_fields->masked("mskQHTCSignatureDate", sheet, fieldAt(158.5, 190.5, 33));

    sheetRule(sheet, 18, 208.5, 153, 208.5);
    sheetRule(sheet, 158, 208.5, 192, 208.5);
    sheetLabel(sheet, QStringLiteral("Company Address"), 18, 209.5, 10);
    sheetLabel(sheet, QStringLiteral("Telephone Number"), 158, 209.5, 10);
    m_fields->text("txtQHTCCompanyAddress", sheet, fieldAt(18, 202.5, 134));
    m_fields->masked("mskQHTCTelephoneNo", sheet, fieldAt(158.5, 202.5, 33));

    sheetRule(sheet, 18, 221.25, 53, 221.25);
    sheetRule(sheet, 74, 221.25, 153, 221.25);
    sheetLabel(sheet, QStringLiteral("Fax Number"), 18, 222.25, 10);
    sheetLabel(sheet, QStringLiteral("E-mail Address"), 74, 222.25, 10);
    m_fields->masked("mskQHTCFaxNo", sheet, fieldAt(18, 215.25, 34));
    m_fields->text("txtQHTCEmailAddress", sheet, fieldAt(75, 215.25, 78));

    auto *company = new QPushButton(QStringLiteral("Get Company Information"), sheet);
    company->setObjectName(QStringLiteral("cmdQHTCCompanyInformation"));
    company->setGeometry(sheetRect(158, 214.5, 42, 7));
    connect(company, &QPushButton::clicked, this, [this] { copyFromPage1(GetCompanyInformation); });
}

void QhtcPage::buildInstructions()
{
    auto *instructions = new QTextEdit(panel());
    instructions->setObjectName(QStringLiteral("RichTextBox1"));
    instructions->setReadOnly(true);
    instructions->setGeometry(sheetRect(10, InstructionsTop, SheetWidth - 20, InstructionsHeight));
    // Without Tab focus the box is never taken as a field by fieldForTab.
    instructions->setFocusPolicy(Qt::NoFocus);

    QTextCursor cursor(instructions->document());
    QTextCharFormat plain;
    plain.setFontFamilies({ QStringLiteral("Arial") });
    plain.setFontPointSize(9);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);

    // The document starts with one empty block, so the first line goes into it and every later
    // line opens a new block.
    int index = 0;
    for (const char *line : InstructionLines) {
        const bool heading = index < InstructionHeadingLines;
        if (index > 0)
            cursor.insertBlock();
        // The alignment is set before the text so it governs that block.
        cursor.setBlockFormat(heading ? centred : left);
        // Each line ends in a blank before its line break.
        cursor.insertText(QString::fromUtf8(line) + QLatin1Char(' '), heading ? bold : plain);
        ++index;
    }
}

void QhtcPage::copyFromPage1(void (*copy)(ReturnDocument &))
{
    // A snapshot taken before the copy decides whether the copy changed anything.
    Qhtc before = m_session.doc.qhtc;
    copy(m_session.doc);
    // Taking the choice buttons' new states into the snapshot makes them equal on both sides, so a
    // copy that only flips FEIN or SSN does not mark the return changed.
    before.chkQHTCFEIN = m_session.doc.qhtc.chkQHTCFEIN;
    before.chkQHTCSSN = m_session.doc.qhtc.chkQHTCSSN;
    // The fields are reloaded even when nothing changed.
    m_fields->showReturn();
    if (!(before == m_session.doc.qhtc))
        m_session.MarkReturnChanged();
}

} // namespace karno::gui
