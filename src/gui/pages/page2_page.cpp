/*
 * Builds the on-screen copy of FP-31 page 2 on a scrolling sheet and binds its fields to the
 * session's page 2 data. Each section builder takes the top of its section in millimetres and
 * returns the bottom of what it placed. The constructor chains them, adding a small gap each time,
 * so a section that grows pushes every later section down. After the fields are built,
 * attachConventions applies field rules and installs an event filter on three fields. Focusing the
 * taxpayer name refreshes the FEIN/SSN label from page 1. Enter on the preparer date checks that
 * date first, and Enter on the last phone field moves on to the Schedules page.
 */
#include "gui/pages/page2_page.h"

#include "core/entry/preparer_information.h"
#include "core/session/session.h"
#include "core/table/form_tables.h"
#include "gui/shell/main_window.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "gui/widgets/masked_field.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace karno::gui
{

namespace
{
// Sheet width and field height are in millimetres; LabelSize is the size argument passed to the
// sheet labels and text blocks.
constexpr double SheetWidthMm = 216;
constexpr double FieldHeightMm = 6;
constexpr double LabelSize = 8;

QString yearText()
{
    return QString::number(TaxYear);
}

// Makes and places a radio button without binding it. Pairs are bound together through optionPair
// in buildAccountQuestions.
QRadioButton *optionButton(QWidget *sheet, const char *name, const QString &caption, double left, double top)
{
    auto *button = new QRadioButton(caption, sheet);
    button->setObjectName(QLatin1String(name));
    button->adjustSize();
    button->move(sheetPoint(left, top));
    return button;
}
} // namespace

QString Page2Page::barcodeValue()
{
    // Same pattern as page 1: the last two digits of the tax year, then a fixed digit string that
    // differs from page 1's.
    return yearText().mid(2, 2) + QStringLiteral("0310224872");
}

QString Page2Page::paymentInstructions()
{
    // The quotation marks around FP-31 are added as separate characters, and the tax year is
    // inserted mid-sentence.
    return QStringLiteral("Make check or money order (US dollars) payable to the DC Treasurer.  Include your TIN, ")
        + QLatin1Char('"') + QStringLiteral("FP-31") + QLatin1Char('"') + QStringLiteral(" and the tax year ")
        + yearText()
        + QStringLiteral(" on your payment.  Mail this return and payment voucher FP-31P with payment to: Office of "
                         "Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.  If this return does not require "
                         "a payment, mail the return to: Office of Tax and Revenue, PO Box 96144, Washington, DC "
                         "20090-6144.");
}

Page2Page::Page2Page(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmPage2"), QStringLiteral("page2"), Scrolling::Both, parent)
    , m_session(session)
    , m_binder(session, Marking::OnUserEdit, MaskedCursor::AtStart)
{
    QWidget *sheet = panel();
    // Fields are made in the order Tab visits them.
    double top = buildHeading(sheet);
    top = buildAccountQuestions(sheet, top + 4);
    top = buildDesignee(sheet, top + 2);
    top = buildSignature(sheet, top + 2);
    top = buildPreparer(sheet, top + 4);
    QLabel *instructions = sheetTextBlock(sheet, paymentInstructions(), 17.5, top + 4, 185, LabelSize, true);
    instructions->setObjectName(QStringLiteral("lblPaymentInstructions"));
    attachConventions();
    // The panel height runs to 12 mm past the payment instructions, which are the lowest item on
    // the sheet.
    setPanelSize(QSize(sheetPixels(SheetWidthMm), sheetPixels(sheetBottom(instructions) + 12)));
    scrollToTop();
    showReturn();
}

// Same as page 1's helper: the field is owned by sheet and bound to a reference into the session's
// page 2 data.
QLineEdit *Page2Page::textField(QWidget *sheet, const char *name, int maxLength, const QRect &geometry, QString &value)
{
    auto *field = new QLineEdit(sheet);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    field->setGeometry(geometry);
    m_binder.text(field, value);
    return field;
}

// The mask comes from the shared Mask constants, and the field is bound like a plain text field.
QLineEdit *Page2Page::maskedField(
    QWidget *sheet, const char *name, const QString &mask, const QRect &geometry, QString &value)
{
    QLineEdit *field = maskedLineEdit(name, mask, sheet);
    field->setGeometry(geometry);
    m_binder.text(field, value);
    return field;
}

double Page2Page::buildHeading(QWidget *sheet)
{
    Page2 &page2 = m_session.doc.page2;
    sheetLabel(sheet, QStringLiteral("Taxpayer Name:"), 17.5, 14, LabelSize);
    textField(sheet, "txtTaxPayerName", 29, sheetRect(42, 13, 75, FieldHeightMm), page2.txtTaxPayerName);
    sheetLabel(sheet, QStringLiteral("FEIN or SSN:"), 17.5, 22, LabelSize);
    // Built empty and given a fixed 40 mm width so it can hold the number later;
    // showIdentificationNumber and showReturn fill it.
    m_identificationNumber = sheetLabel(sheet, QString(), 42, 22, LabelSize, true);
    m_identificationNumber->setObjectName(QStringLiteral("lblFEIN_SSN"));
    m_identificationNumber->resize(sheetPixels(40), m_identificationNumber->height());

    auto *barcode = new FormBarcode(barcodeValue(), FormBarcode::ReadableLine::Above, sheet);
    barcode->setGeometry(sheetRect(121, 9, 75, 16));

    // The grid's model reads from the session through the page 2 computation table, and fitToRows
    // sizes the view to show all of that table's rows.
    m_grid = new TableView(new TableModel(m_session, page2ComputationTable()), sheet);
    m_grid->fitToRows(page2ComputationTable().rows);
    m_grid->move(sheetPoint(13, 30));
    // The grid is the lowest item in the heading, so its bottom is where the next section starts.
    return sheetBottom(m_grid);
}

double Page2Page::buildAccountQuestions(QWidget *sheet, double top)
{
    Page2 &page2 = m_session.doc.page2;
    struct Question {
        const char *text;
        const char *yes;
        const char *no;
        bool &yesValue;
        bool &noValue;
    };
    // Each question binds a Yes and a No radio button to two separate bool flags in the return.
    const Question questions[] = {
        { "Will this payment come from an account outside of the US?", "rdoPaymentOutSideUSYes",
            "rdoPaymentOutSideUSNo", page2.rdoPaymentOutSideUSYes, page2.rdoPaymentOutSideUSNo },
        { "Will this refund go to an account outside of the US?", "rdoOutSideUSYes", "rdoOutSideUSNo",
            page2.rdoOutSideUSYes, page2.rdoOutSideUSNo },
    };
    for (const Question &question : questions) {
        sheetLabel(sheet, QLatin1String(question.text), 17.5, top + 0.5, LabelSize);
        // Made one after the other, so that Tab visits Yes before No.
        QRadioButton *yes = optionButton(sheet, question.yes, QStringLiteral("Yes"), 120, top);
        QRadioButton *no = optionButton(sheet, question.no, QStringLiteral("No"), 137, top);
        m_binder.optionPair(yes, question.yesValue, no, question.noValue);
        sheetLabel(sheet, QStringLiteral("See instructions"), 154, top + 0.5, LabelSize);
        // Rows are 7 mm apart, so the two questions return top + 14.
        top += 7;
    }
    return top;
}

double Page2Page::buildDesignee(QWidget *sheet, double top)
{
    Page2 &page2 = m_session.doc.page2;
    sheetRule(sheet, 15, top, 205, top);
    // The box stands in the blank of the sentence, after "mark here".
    QLabel *lead = sheetLabel(sheet,
        QStringLiteral("Third Party Designee:  To authorize another person to discuss this return with OTR, mark here"),
        17.5, top + 2, LabelSize);
    auto *designee = new QCheckBox(sheet);
    designee->setObjectName(QStringLiteral("chkDesignee"));
    designee->adjustSize();
    // The checkbox is placed 2 mm past the right edge of the measured lead sentence, on the same
    // line. A change to the sentence's text or font moves the box with it.
    designee->move(lead->geometry().right() + sheetPixels(2), lead->y());
    m_binder.check(designee, page2.chkDesignee);
    // The rest of the sentence starts 1 mm right of the box. Its width, 203 - tailLeft, keeps it
    // wrapping inside a 203 mm right edge.
    const double tailLeft = (designee->geometry().right() + 1) / SheetPixelsPerMm + 1;
    QLabel *text = sheetTextBlock(sheet, QStringLiteral("and enter the name and phone number of that person."),
        tailLeft, top + 2, 203 - tailLeft, LabelSize);

    // The name and phone row starts 2 mm below the wrapped tail text, however many lines it took.
    const double row = sheetBottom(text) + 2;
    sheetLabel(sheet, QStringLiteral("Designee Name:"), 17.5, row + 1, LabelSize);
    textField(sheet, "txtDesignee", 30, sheetRect(45, row, 80, FieldHeightMm), page2.txtDesignee);
    sheetLabel(sheet, QStringLiteral("Phone Number"), 135, row + 1, LabelSize);
    maskedField(sheet, "mskDesigneePhoneNumber", Mask::Phone, sheetRect(160, row, 36, FieldHeightMm),
        page2.mskDesigneePhoneNumber);
    sheetRule(sheet, 15, row + 9, 205, row + 9);
    // The returned bottom is the rule drawn just below the name and phone row.
    return row + 9;
}

double Page2Page::buildSignature(QWidget *sheet, double top)
{
    Page2 &page2 = m_session.doc.page2;
    QLabel *declaration = sheetTextBlock(sheet,
        QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                       "knowledge, it is correct. Declaration of paid preparer is based on the information available "
                       "to the preparer."),
        17.5, top, 185, LabelSize);
    const double row = sheetBottom(declaration) + 4;
    sheetTextBlock(sheet, QStringLiteral("PLEASE SIGN HERE"), 17.5, row, 18, LabelSize, true);
    // The signature is only a drawn line with a caption; it has no input field.
    sheetRule(sheet, 40, row + 6, 110, row + 6);
    sheetLabel(sheet, QStringLiteral("Officer's or Owner's Signature"), 40, row + 6.5, 7);
    textField(sheet, "txtTitle", 23, sheetRect(114, row, 45, FieldHeightMm), page2.txtTitle);
    sheetLabel(sheet, QStringLiteral("Title"), 114, row + 6.5, 7);
    maskedField(sheet, "mskOwnerDate", Mask::Date, sheetRect(163, row, 28, FieldHeightMm), page2.mskOwnerDate);
    sheetLabel(sheet, QStringLiteral("Date"), 163, row + 6.5, 7);
    sheetLabel(sheet, QStringLiteral("Telephone Number of Person to Contact"), 114, row + 11, 7);
    maskedField(
        sheet, "mskDayTimePhone", Mask::Phone, sheetRect(114, row + 15, 36, FieldHeightMm), page2.mskDayTimePhone);
    // Returns the bottom of the contact phone field: 15 mm below the row plus one field height.
    return row + 15 + FieldHeightMm;
}

double Page2Page::buildPreparer(QWidget *sheet, double top)
{
    Page2 &page2 = m_session.doc.page2;
    sheetTextBlock(sheet, QStringLiteral("PAID Preparer ONLY"), 17.5, top + 9, 18, LabelSize, true);
    auto *button = new QPushButton(QStringLiteral("Get Preparer's Information"), sheet);
    button->setObjectName(QStringLiteral("cmdPreparerInformation"));
    button->setGeometry(sheetRect(150, top, 46, 7));
    connect(button, &QPushButton::clicked, this, &Page2Page::getPreparersInformation);

    // The preparer's signature line sits 9 mm below the button. The firm row is 13 mm below that,
    // and the address row 11 mm further, so the firm row starts at top + 22 and the address row at
    // top + 33.
    const double signatureRow = top + 9;
    sheetRule(sheet, 40, signatureRow + 6, 110, signatureRow + 6);
    sheetLabel(sheet, QStringLiteral("Preparer's Signature (If other than taxpayer)"), 40, signatureRow + 6.5, 7);

    const double firmRow = signatureRow + 13;
    const double addressRow = firmRow + 11;
    sheetLabel(sheet, QStringLiteral("Firm Name"), 17.5, firmRow + 1, LabelSize);
    textField(sheet, "txtFirmName", 35, sheetRect(40, firmRow, 92, FieldHeightMm), page2.txtFirmName);
    // The preparer's date sits on the signature row but is made after the firm name, so Tab goes
    // button, firm name, date, PTIN, address, phone.
    maskedField(
        sheet, "mskPreparerDate", Mask::Date, sheetRect(163, signatureRow, 28, FieldHeightMm), page2.mskPreparerDate);
    sheetLabel(sheet, QStringLiteral("Date"), 163, signatureRow + 6.5, 7);
    sheetLabel(sheet, QStringLiteral("Preparer\u2019s FEIN, SSN or PTIN"), 140, firmRow - 3.5, 7);
    textField(sheet, "txtPreparerPTIN", 9, sheetRect(140, firmRow, 30, FieldHeightMm), page2.txtPreparerPTIN);
    sheetLabel(sheet, QStringLiteral("Firm Address"), 17.5, addressRow + 1, LabelSize);
    textField(sheet, "txtAddress", 35, sheetRect(40, addressRow, 92, FieldHeightMm), page2.txtAddress);
    sheetLabel(sheet, QStringLiteral("Preparer's Telephone Number"), 140, addressRow - 3.5, 7);
    maskedField(sheet, "mskDayTimePhonePreparer", Mask::Phone, sheetRect(140, addressRow, 36, FieldHeightMm),
        page2.mskDayTimePhonePreparer);

    // Kept with the return but not shown.
    struct Hidden {
        const char *name;
        const char *caption;
        const QString &mask;
        QString &value;
    };
    // Both hidden fields stack at the position of the preparer's phone field. They stay hidden but
    // bound, so their values still load and save with the return.
    for (const Hidden &hidden : { Hidden { "mskPreparerSSN", "Preparer's SSN", Mask::SSN, page2.mskPreparerSSN },
             Hidden { "mskPreparerFEIN", "Preparer's FEIN", Mask::FEIN, page2.mskPreparerFEIN } }) {
        sheetLabel(sheet, QLatin1String(hidden.caption), 140, addressRow, 7)->hide();
        maskedField(sheet, hidden.name, hidden.mask, sheetRect(140, addressRow, 30, FieldHeightMm), hidden.value)
            ->hide();
    }
    // Returns top + 39 for a given top: the bottom of the address row's fields.
    return addressRow + FieldHeightMm;
}

void Page2Page::attachConventions()
{
    QWidget *sheet = panel();
    // Names must match the object names set by the builders. mskDayTimePhonePreparer is handled
    // apart from the other phone fields below.
    attachFields(sheet,
        { "txtTaxPayerName", "txtDesignee", "txtTitle", "txtFirmName", "txtPreparerPTIN", "txtAddress" }, Rules::Text);
    attachFields(sheet, { "mskDesigneePhoneNumber", "mskDayTimePhone" }, Rules::Masked);
    attachFields(sheet, { "mskOwnerDate", "mskPreparerDate" }, Rules::Date);
    attachFields(sheet,
        { "rdoPaymentOutSideUSYes", "rdoPaymentOutSideUSNo", "rdoOutSideUSYes", "rdoOutSideUSNo", "chkDesignee" },
        Rules::Check);
    // The grid paints its own cells; it only scrolls into view.
    attachField(m_grid, FieldRules());
    // The last field: Enter goes on to the Schedules page.
    attachFields(sheet, { "mskDayTimePhonePreparer" }, FieldRule::Highlight);

    // These three fields get this page's eventFilter, which handles their focus and Enter keys.
    for (const char *name : { "txtTaxPayerName", "mskPreparerDate", "mskDayTimePhonePreparer" })
        sheet->findChild<QWidget *>(QLatin1String(name))->installEventFilter(this);
}

bool Page2Page::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    // The focus event is not consumed, so it still reaches the base filter after the label is
    // refreshed.
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtTaxPayerName")) {
        showIdentificationNumber();
    } else if (event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event))) {
        if (name == QLatin1String("mskPreparerDate")) {
            auto *date = static_cast<QLineEdit *>(watched);
            // The date is checked through the session's prompter. Tab moves on only if the check
            // passes, and Enter is consumed either way, so a failing date does not move focus.
            if (CheckDateField(date, m_session.prompter))
                EnterToTab(date);
            return true;
        }
        if (name == QLatin1String("mskDayTimePhonePreparer")) {
            // Enter on the last field is consumed and replaced by the move to the Schedules page.
            // Enter on any other watched field falls through to the base filter.
            goToSchedules();
            return true;
        }
    }
    return PageWindow::eventFilter(watched, event);
}

void Page2Page::showIdentificationNumber()
{
    // The page 1 ID is stored in session state before it is shown. showReturn reads this stored
    // copy, so the label shows page 1's ID as it was the last time the taxpayer-name field took
    // focus.
    m_session.state.lblFEIN_SSN = m_session.doc.page1.TaxpayerIDNo;
    m_identificationNumber->setText(m_session.state.lblFEIN_SSN);
}

void Page2Page::goToSchedules()
{
    // Focus moves to this page's grid before the page is scrolled back to its top.
    m_grid->setFocus();
    scrollToTop();
    auto *mainWindow = qobject_cast<MainWindow *>(window());
    if (!mainWindow)
        return;
    // Selects tab index 2, then focuses the Schedule A grid on the page named frmSchedules if both
    // are found.
    mainWindow->selectTab(2);
    if (PageWindow *schedules = mainWindow->pages().byName(QStringLiteral("frmSchedules")))
        if (auto *grid = schedules->findChild<QWidget *>(QStringLiteral("grdScheduleA")))
            grid->setFocus();
}

void Page2Page::getPreparersInformation()
{
    // When saved preparer information exists, it is written into the return. Otherwise the return
    // is only marked changed. Either way, showReturn then redisplays all the fields.
    if (const std::optional<PreparerInformation> preparer = savedPreparerInformation(m_session))
        GetPreparersInformationPage2(m_session, *preparer);
    else
        m_session.MarkReturnChanged();
    showReturn();
}

void Page2Page::showReturn()
{
    m_binder.showAll();
    // The grid's model is refreshed along with the bound fields, so computed cells follow the
    // return. The label shows the ID last stored by showIdentificationNumber.
    m_grid->tableModel()->refresh();
    m_identificationNumber->setText(m_session.state.lblFEIN_SSN);
}

} // namespace karno::gui
