/*
 * Builds the on-screen copy of FP-31 page 1 on a scrolling sheet placed in millimetres, then loads
 * it from the return held by the session. The constructor runs the builders top to bottom; each
 * builder both places a widget and registers it with the shared binder against a member of the
 * session's page 1 data. The bound values are references into the session, so edits go straight to
 * the return and showReturn pushes the return back into the widgets. attachConventions must run
 * after every builder, because it finds fields by the object names the builders gave them. An
 * event filter on the last box sends Enter on to page 2.
 */
#include "gui/pages/page1_page.h"

#include "core/document/return_document.h"
#include "core/session/session.h"
#include "gui/shell/main_window.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "gui/widgets/grey_option_button.h"
#include "gui/widgets/masked_field.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace karno::gui
{

namespace
{
// Sheet width and field height are in millimetres; LabelSize is the size argument passed to every
// sheetLabel and sheetTextBlock call on this page.
constexpr double SheetWidthMm = 216;
constexpr double FieldHeightMm = 6;
constexpr double LabelSize = 8;

// Plain decimal digits with no padding, so a four-digit year gives four characters.
QString yearText(int year)
{
    return QString::number(year);
}

// The long question texts live at namespace scope so the Question entries in buildQuestions can
// hold references to them for as long as the page exists.
const QString QuestionD = QStringLiteral(
    "D.  Are you a lessee or lessor of personal property not reported in Schedule A of this return?  If YES, complete "
    "schedule D-1 or D-2 as appropriate.");
const QString QuestionE = QStringLiteral(
    "E.  Are you a certified QHTC that purchased qualifying tangible personal property after December 31, 2000 that is "
    "used or held for use by the QHTC or leased under a capital lease to a certified QHTC? If so, complete Schedule "
    "D-3.");
const QString QuestionF = QStringLiteral(
    "F. Are you a non QHTC that purchased qualifying tangible personal property after December 31, 2000 that is leased "
    "to a certified QHTC under a capital lease? If so, complete Schedule D-4.");
const QString QuestionG = QStringLiteral(
    "G.  Are there other companies doing business from your address under a lease, sublease or concession?  If YES, "
    "attach a separate schedule listing the name of each company.");
} // namespace

QString Page1Page::formTitleFirstLine()
{
    // If TaxYear were 2024, this gives "2024 FP-31 Personal".
    return yearText(TaxYear) + QStringLiteral(" FP-31 ") + QStringLiteral("Personal");
}

QString Page1Page::taxYearLine()
{
    // The tax year starts in TaxYear - 1 and ends in TaxYear, and the due date uses the starting
    // year. If TaxYear were 2024, this reads "... July 1, 2023 ... June 30, 2024 ... July 31,
    // 2023".
    return QStringLiteral("Tax year beginning July 1, ") + yearText(TaxYear - 1)
        + QStringLiteral("       and ending June 30, ") + yearText(TaxYear) + QStringLiteral("    Due Date: July 31, ")
        + yearText(TaxYear - 1);
}

QString Page1Page::barcodeValue()
{
    // mid(2, 2) takes the last two digits of a four-digit year, e.g. "24" for 2024, and puts them
    // in front of the fixed digits.
    return yearText(TaxYear).mid(2, 2) + QStringLiteral("0310214872");
}

QString Page1Page::officeBuildingNote()
{
    return QStringLiteral("Office building owners must attach a list of tenants as of July 1, ") + yearText(TaxYear - 1)
        + QStringLiteral(".  Include the building address, taxpayer ID and room number");
}

// m_session is declared before m_binder, so the session reference is ready when the binder is
// built from it. Every builder below registers its fields with this binder.
Page1Page::Page1Page(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmPage1"), QStringLiteral("page1"), Scrolling::Both, parent)
    , m_session(session)
    , m_binder(session, Marking::OnUserEdit, MaskedCursor::AtStart)
{
    // Every widget is placed on the scrolling panel, not on the page window itself.
    QWidget *sheet = panel();
    // Fields are made in the order Tab visits them.
    buildHeading(sheet);
    buildIdentification(sheet);
    buildAddresses(sheet);
    buildReturnMarks(sheet);
    buildQuestions(sheet);
    attachConventions();
    // The panel is the sheet's width, and its height runs to 12 mm below the questions frame.
    // buildQuestions must run first, because it sets that frame's final height.
    setPanelSize(QSize(sheetPixels(SheetWidthMm), m_questionsFrame->geometry().bottom() + sheetPixels(12)));
    // The view starts at the heading, and only then are the return's values loaded into the
    // finished widgets.
    scrollToTop();
    showReturn();
}

// Creates a line edit owned by parent and binds it to value, a reference into the session's return
// that must stay valid for the page's lifetime. maxLength caps what can be typed.
QLineEdit *Page1Page::textField(QWidget *parent, const char *name, int maxLength, const QRect &geometry, QString &value)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    field->setGeometry(geometry);
    m_binder.text(field, value);
    return field;
}

// Only makes and places the box. Callers bind it through check or yesNoPair, so a box that is
// never passed to the binder does not take part in loading or saving.
QCheckBox *Page1Page::checkBox(QWidget *parent, const char *name, const QString &caption, const QPoint &position)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->adjustSize();
    box->move(position);
    return box;
}

void Page1Page::buildHeading(QWidget *sheet)
{
    // Heading labels are positioned in millimetres from the sheet's top-left corner. The trailing
    // arguments are the size and, where given, bold.
    sheetLabel(sheet, QStringLiteral("Government of the"), 14.75, 13, 7);
    sheetLabel(sheet, QStringLiteral("District of Columbia"), 14.75, 16.5, 7);
    sheetLabel(sheet, formTitleFirstLine(), 50, 12, 13, true)->setObjectName(QStringLiteral("lblFormTitle1"));
    sheetLabel(sheet, QStringLiteral("Property Tax Return"), 55.8, 18, 13, true)
        ->setObjectName(QStringLiteral("lblFormTitle2"));
    // The readable form of the barcode value is printed above the bars.
    auto *barcode = new FormBarcode(barcodeValue(), FormBarcode::ReadableLine::Above, sheet);
    barcode->setGeometry(sheetRect(120, 9, 75, 16));
    sheetLabel(sheet, taxYearLine(), 17.3, 27, LabelSize)->setObjectName(QStringLiteral("lblTaxYear"));
    sheetLabel(sheet, QStringLiteral("OFFICIAL USE ONLY"), 160, 27, LabelSize, true);
}

void Page1Page::buildIdentification(QWidget *sheet)
{
    // Taken by reference, so the fields bind to the session's own page 1 data rather than to a
    // copy.
    Page1 &page1 = m_session.doc.page1;
    auto *fein = new GreyOptionButton(QStringLiteral("Mark if           FEIN"), sheet);
    fein->setObjectName(QStringLiteral("chkFEIN"));
    fein->adjustSize();
    fein->move(sheetPoint(70, 36));
    auto *ssn = new GreyOptionButton(QStringLiteral("Mark if           SSN"), sheet);
    ssn->setObjectName(QStringLiteral("chkSSN"));
    // The SSN button takes the FEIN button's adjusted size so the two line up with equal widths.
    ssn->resize(fein->size());
    ssn->move(sheetPoint(70, 43));
    // The two buttons are bound as one pair to the two flags, chkFEIN and chkSSN.
    m_binder.optionPair(fein, page1.chkFEIN, ssn, page1.chkSSN);

    sheetLabel(sheet, QStringLiteral("Taxpayer Indentification Code"), 17.3, 35, LabelSize);
    QLineEdit *id = maskedLineEdit("TaxpayerIDNo", Mask::TIN, sheet);
    id->setGeometry(sheetRect(17.3, 39, 40, FieldHeightMm));
    m_binder.text(id, page1.TaxpayerIDNo);

    sheetLabel(sheet, QStringLiteral("Business Name"), 17.3, 50, LabelSize);
    QLineEdit *name = textField(sheet, "txtName", 30, sheetRect(17.3, 54, 80, FieldHeightMm), page1.txtName);

    // Enter goes from the number to the kind of number, then to the name.
    QWidget::setTabOrder(id, fein);
    QWidget::setTabOrder(fein, ssn);
    QWidget::setTabOrder(ssn, name);
}

void Page1Page::buildAddresses(QWidget *sheet)
{
    Page1 &page1 = m_session.doc.page1;
    struct AddressBlock {
        double left;
        const char *firstCaption;
        const char *secondCaption;
        const char *line1;
        const char *line2;
        const char *city;
        const char *state;
        const char *zip;
        const char *plus4;
        QString *values[6];
    };
    // values lists, in order, the second line, city, state, zip and plus-4 after the first address
    // line; the loop reads them by index 0 to 5 in that order.
    const AddressBlock blocks[] = {
        { 17.3, "Principal DC business address", "Business address (continued)", "txtPrincipalDCBusinessAddress",
            "txtBusinessAddress2", "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4",
            { &page1.txtPrincipalDCBusinessAddress, &page1.txtBusinessAddress2, &page1.txtBusinessCity,
                &page1.txtBusinessState, &page1.txtZipCode2, &page1.txtZipCode2plus4 } },
        { 112, "Mailing Address (If different from above)", "Mailing Address (continued)", "txtMailingAddress",
            "txtMailingAddress2", "txtCity", "txtState", "txtZipCode1", "txtZipCode1plus4",
            { &page1.txtMailingAddress, &page1.txtMailingAddress2, &page1.txtCity, &page1.txtState, &page1.txtZipCode1,
                &page1.txtZipCode1plus4 } },
    };
    // Both blocks use the same vertical positions, so the business and mailing addresses sit side
    // by side and differ only in their left edge.
    for (const AddressBlock &block : blocks) {
        const double x = block.left;
        sheetLabel(sheet, QLatin1String(block.firstCaption), x, 63, LabelSize);
        textField(sheet, block.line1, 30, sheetRect(x, 67, 80, FieldHeightMm), *block.values[0]);
        sheetLabel(sheet, QLatin1String(block.secondCaption), x, 75, LabelSize);
        textField(sheet, block.line2, 30, sheetRect(x, 79, 80, FieldHeightMm), *block.values[1]);

        sheetLabel(sheet, QStringLiteral("City"), x, 87, LabelSize);
        // Offsets are taken from the block's left edge. For the mailing block at x = 112, state
        // falls at 164.7 mm, zip at 174.7 mm, the dash at 188.5 mm and plus-4 at 190.7 mm.
        sheetLabel(sheet, QStringLiteral("State"), x + 52.7, 87, LabelSize);
        sheetLabel(sheet, QStringLiteral("Zipcode  + 4"), x + 62.7, 87, LabelSize);
        textField(sheet, block.city, 20, sheetRect(x, 91, 50, FieldHeightMm), *block.values[2]);
        textField(sheet, block.state, 2, sheetRect(x + 52.7, 91, 8, FieldHeightMm), *block.values[3]);
        textField(sheet, block.zip, 5, sheetRect(x + 62.7, 91, 13, FieldHeightMm), *block.values[4]);
        sheetLabel(sheet, QStringLiteral("-"), x + 76.5, 91.5, LabelSize);
        textField(sheet, block.plus4, 4, sheetRect(x + 78.7, 91, 11, FieldHeightMm), *block.values[5]);
    }
}

void Page1Page::buildReturnMarks(QWidget *sheet)
{
    Page1 &page1 = m_session.doc.page1;
    // The two horizontal rules at 101 mm and 127 mm frame the return marks.
    sheetRule(sheet, 17, 101, 205, 101);
    sheetRule(sheet, 17, 127, 205, 127);
    sheetLabel(sheet, QStringLiteral("Mark if"), 17.3, 103, LabelSize, true);
    m_binder.check(checkBox(sheet, "chkAmendedReturn", QStringLiteral("Amended Return"), sheetPoint(20, 108)),
        page1.chkAmendedReturn);
    m_binder.check(checkBox(sheet, "chkQHTC", QStringLiteral("Certified QHTC"), sheetPoint(100, 108)), page1.chkQHTC);
    m_binder.check(
        checkBox(sheet, "chkFinalReturn", QStringLiteral("Final Return"), sheetPoint(20, 118)), page1.chkFinalReturn);
    m_binder.check(
        checkBox(sheet, "chkUnder50000", QStringLiteral("Remaining cost is $225,000 or less"), sheetPoint(100, 118)),
        page1.chkUnder50000);
}

void Page1Page::buildQuestions(QWidget *sheet)
{
    Page1 &page1 = m_session.doc.page1;
    // Kept in a member because the constructor sizes the panel from this frame's bottom edge.
    m_questionsFrame = new QFrame(sheet);
    m_questionsFrame->setObjectName(QStringLiteral("framePage1Bottom"));
    m_questionsFrame->setFrameShape(QFrame::Box);
    // The 150 mm height is only a starting value; it is replaced once the note's actual position
    // is known.
    m_questionsFrame->setGeometry(sheetRect(13, 131, 192, 150));
    QWidget *frame = m_questionsFrame;

    sheetLabel(frame, QStringLiteral("STATEMENT OF PERSONAL PROPERTY AND COMPUTATION OF PERSONAL PROPERTY TAX "), 4, 2,
        9, true);

    sheetLabel(frame, QStringLiteral("A.  Kind of business or profession"), 4, 11, LabelSize);
    textField(frame, "txtKindofBusiness", 38, sheetRect(70, 10, 100, FieldHeightMm), page1.txtKindofBusiness);

    sheetLabel(frame, QStringLiteral("B.  Number of DC locations"), 4, 20, LabelSize);
    textField(frame, "txtNoDCLocation", 4, sheetRect(150, 19, 18, FieldHeightMm), page1.txtNoDCLocation)
        ->setAlignment(Qt::AlignRight);
    sheetLabel(frame,
        QStringLiteral("Report for all business locations in the District on one personal property tax return."), 9, 26,
        LabelSize);
    sheetLabel(
        frame, QStringLiteral("Do not file separate returns for each location. (See instructions)"), 9, 30, LabelSize);

    sheetLabel(frame, QStringLiteral("C.  If a hotel or motel, enter the number of rooms"), 4, 38, LabelSize);
    textField(frame, "txtNoOfRooms", 4, sheetRect(150, 37, 18, FieldHeightMm), page1.txtNoOfRooms)
        ->setAlignment(Qt::AlignRight);

    struct Question {
        const QString &text;
        const char *yes;
        const char *no;
        int &yesValue;
        int &noValue;
    };
    // Each entry pairs a question text with its two box names and references to the two int flags
    // that the yes/no pair is bound to.
    const Question questions[] = {
        { QuestionD, "chkBoxDYes", "chkBoxDNo", page1.chkBoxDYes, page1.chkBoxDNo },
        { QuestionE, "chkBoxEYes", "chkBoxENo", page1.chkBoxEYes, page1.chkBoxENo },
        { QuestionF, "chkBoxFYes", "chkBoxFNo", page1.chkBoxFYes, page1.chkBoxFNo },
        { QuestionG, "chkBoxGYes", "chkBoxGNo", page1.chkBoxGYes, page1.chkBoxGNo },
    };
    double top = 47;
    for (const Question &question : questions) {
        QLabel *text = sheetTextBlock(frame, question.text, 4, top, 130, LabelSize);
        // Made one after the other, so that Tab visits Yes before No.
        QCheckBox *yes = checkBox(frame, question.yes, QStringLiteral("Yes"), sheetPoint(145, top));
        QCheckBox *no = checkBox(frame, question.no, QStringLiteral("No"), sheetPoint(165, top));
        m_binder.yesNoPair(yes, question.yesValue, no, question.noValue);
        // The next question starts 5 mm below this wrapped text block. bottom() is the last pixel
        // row, so + 1 gives the edge just past the block before it is converted back to
        // millimetres.
        top = (text->geometry().bottom() + 1) / SheetPixelsPerMm + 5;
    }
    QLabel *note = sheetTextBlock(frame, officeBuildingNote(), 4, top, 180, LabelSize);
    note->setObjectName(QStringLiteral("lblOfficeNote"));
    // The frame shrinks or grows to end 5 mm below the office-building note, however many lines
    // the wrapped questions took.
    m_questionsFrame->setFixedHeight(note->geometry().bottom() + sheetPixels(5));

    // Kept with the return but not shown on this page.
    QCheckBox *addressChange = checkBox(frame, "chkAddressChange",
        QStringLiteral("Mark if your address is changed from your last return"), sheetPoint(4, top));
    addressChange->hide();
    m_binder.check(addressChange, page1.chkAddressChange);
    m_binder.text(maskedLineEdit("mskFedEmployerIDNo", Mask::FEIN, frame), page1.mskFedEmployerIDNo);
    m_binder.text(maskedLineEdit("mskSSN", Mask::SSN, frame), page1.mskSSN);
    // The hidden masked fields are looked up by the names given to maskedLineEdit, so those names
    // must match.
    for (const char *hidden : { "mskFedEmployerIDNo", "mskSSN" })
        frame->findChild<QWidget *>(QLatin1String(hidden))->hide();
}

void Page1Page::attachConventions()
{
    QWidget *sheet = panel();
    // Every name here must match an object name set by the builders. Yes boxes get XCheck and No
    // boxes get Check; chkBoxGNo appears in none of these lists because it is set up separately
    // below.
    attachFields(sheet,
        { "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2", "txtBusinessCity", "txtBusinessState",
            "txtZipCode2", "txtZipCode2plus4", "txtMailingAddress", "txtMailingAddress2", "txtCity", "txtState",
            "txtZipCode1", "txtZipCode1plus4", "txtKindofBusiness", "txtNoDCLocation", "txtNoOfRooms" },
        Rules::Text);
    attachFields(sheet, { "TaxpayerIDNo" }, Rules::Masked);
    attachFields(sheet,
        { "chkFEIN", "chkSSN", "chkAmendedReturn", "chkFinalReturn", "chkBoxDNo", "chkBoxENo", "chkBoxFNo" },
        Rules::Check);
    attachFields(sheet, { "chkBoxDYes", "chkBoxEYes", "chkBoxFYes", "chkBoxGYes" }, Rules::XCheck);
    attachFields(sheet, { "chkQHTC", "chkUnder50000" }, Rules::XCheck | FieldRule::NoScroll);
    attachFields(sheet, { "chkAddressChange" }, Rules::Check | FieldRule::NoScroll);

    // The last field: Enter goes on to page 2 rather than to the next field.
    auto *lastBox = sheet->findChild<QCheckBox *>(QStringLiteral("chkBoxGNo"));
    attachField(lastBox, FieldRules(FieldRule::Highlight) | FieldRule::XChecks);
    lastBox->installEventFilter(this);
}

bool Page1Page::eventFilter(QObject *watched, QEvent *event)
{
    // Only a key press on the box named chkBoxGNo that isEnterKey accepts is taken here. Returning
    // true consumes it, so the box itself never sees that Enter.
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("chkBoxGNo")
        && isEnterKey(static_cast<QKeyEvent *>(event))) {
        goToPage2();
        return true;
    }
    return PageWindow::eventFilter(watched, event);
}

void Page1Page::goToPage2()
{
    // Page 1 is scrolled back to its top before leaving. If the page is not inside a MainWindow,
    // the scroll is all that happens.
    scrollToTop();
    auto *mainWindow = qobject_cast<MainWindow *>(window());
    if (!mainWindow)
        return;
    // Selects tab index 1, then looks up the page named frmPage2 and its taxpayer-name field. If
    // either is missing, focus stays where it was.
    mainWindow->selectTab(1);
    if (PageWindow *page2 = mainWindow->pages().byName(QStringLiteral("frmPage2")))
        if (auto *name = page2->findChild<QWidget *>(QStringLiteral("txtTaxPayerName")))
            name->setFocus();
}

void Page1Page::showReturn()
{
    // Copies every bound value from the session's return into its widget.
    m_binder.showAll();
}

} // namespace karno::gui
