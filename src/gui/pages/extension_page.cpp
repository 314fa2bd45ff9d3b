/*
 * Builds the on-screen FP-129A extension request as one tall sheet of widgets on the page panel.
 * The constructor runs the build steps from the top of the sheet down, shows the return, and
 * scrolls to the top. Fields are created through DocumentFields labelled "extension". The
 * worksheet is a TableView whose model showReturn() refreshes alongside those fields. Two buttons
 * copy data into the session's document and then re-show the fields. Some fields, and a whole
 * frame of return-type boxes, are created and bound but kept hidden. Captions that mention a year
 * are built from TaxYear by the static helpers.
 */
#include "gui/pages/extension_page.h"

#include "core/entry/extension_worksheet.h"
#include "core/entry/preparer_information.h"
#include "core/session/session.h"
#include "core/table/form_tables.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "gui/widgets/document_fields.h"
#include "gui/widgets/form_colours.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "print/barcode_values.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace karno::gui
{

namespace
{

// Sheet units, converted to pixels by sheetPixels. The height reaches past the payment text, which
// starts at 366 and is 8 high.
constexpr double SheetWidth = 215.9;
constexpr double SheetHeight = 385;
constexpr double FieldHeight = 5.5;
// The frame is 58 high, so it ends at 32 + 58 = 90, above the identification block at 95.
constexpr double FrameTop = 32;
constexpr double GridLeftInFrame = 140;
constexpr double GridTopInFrame = 4;
// 30 twips of the original page, in pixels.
constexpr int BusinessAddress2ScrollOffset = 2;

QString year()
{
    // In the captions, year() is the ending year (June 30). prior() is one less and serves as the
    // beginning year, the due year and the extension year.
    return QString::number(TaxYear);
}

QString prior()
{
    return QString::number(TaxYear - 1);
}

QRect fieldAt(double x, double y, double width)
{
    // Every single-line field shares FieldHeight; only its position and width vary.
    return sheetRect(x, y, width, FieldHeight);
}

// Runs `action` once the current event (and the field rules it triggers) is done.
void afterCurrentEvent(QObject *context, std::function<void()> action)
{
    // The queued call runs once control returns to the event loop. If context is deleted before
    // then, the call is dropped.
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// Calls `onFocusIn` or `onFocusOut` after the shared field rules have run.
class FocusFollower : public QObject
{
public:
    // Parented to the field, so the follower is deleted with it.
    FocusFollower(QWidget *field, std::function<void()> onFocusIn, std::function<void()> onFocusOut)
        : QObject(field)
        , m_in(std::move(onFocusIn))
        , m_out(std::move(onFocusOut))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A null callback is skipped, so a follower may watch only focus-in or only focus-out.
        if (event->type() == QEvent::FocusIn && m_in)
            afterCurrentEvent(this, m_in);
        else if (event->type() == QEvent::FocusOut && m_out)
            afterCurrentEvent(this, m_out);
        // Returning false lets the field and the shared rules still receive the focus event.
        return false;
    }

private:
    std::function<void()> m_in;
    std::function<void()> m_out;
};

void setGreyBackground(QWidget *button)
{
    // Both palette roles are set, and autoFillBackground is turned on, so the button paints its
    // own grey instead of showing the panel behind it.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, FormColours::grey());
    palette.setColor(QPalette::Base, FormColours::grey());
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

} // namespace

QString ExtensionPage::worksheetLine1Label()
{
    return QStringLiteral("1.  Estimated taxable remaining cost (current value) of tangible personal property as of "
                          "July 1, ")
        + prior();
}

QString ExtensionPage::taxYearLine()
{
    return QStringLiteral("Tax year beginning July 1, ") + prior() + QStringLiteral("       and ending June 30, ")
        + year() + QStringLiteral("       Due Date: July 31, ") + prior() + QStringLiteral(" OFFICIAL USE");
}

QString ExtensionPage::requestLine()
{
    return QStringLiteral("Request for a 3-month extension until October 31, ") + prior()
        + QStringLiteral("  Amount submitted with this form (see Line 3 above).");
}

QString ExtensionPage::returnTypeHeading()
{
    return QStringLiteral("1.  A 3-month extension until October 31, ") + prior()
        + QStringLiteral(", is requested to file the following DC return or report (check one):");
}

QString ExtensionPage::paymentInstructions()
{
    return QStringLiteral("Make check or money order payable to the DC Treasurer.  Include your FEIN/SSN, "
                          "\"FP-129A\" and tax year ")
        + year()
        + QStringLiteral(" on your payment.  Mail this form and payment to:  Office of Tax and Revenue, PO Box 96196, "
                         "Washington, DC 20090-6196.");
}

ExtensionPage::ExtensionPage(Session &session, QWidget *parent)
    : PageWindow(
        QStringLiteral("frmExtension"), QStringLiteral("extension"), Scrolling::BothHorizontalOnRelease, parent)
    , m_session(session)
    , m_fields(new DocumentFields(session, "extension", this))
{
    setPanelSize(QSize(sheetPixels(SheetWidth), sheetPixels(SheetHeight)));
    buildHeader();
    buildWorksheet();
    buildIdentification();
    buildReturnTypeBoxes();
    buildSignatureBlock();
    buildPreparerBlock();
    buildInstructions();
    // Runs once every build step has created its fields, so all of them are filled.
    showReturn();
    // Comes after showReturn(), so the page opens at its header.
    scrollToTop();
}

void ExtensionPage::showReturn()
{
    m_fields->showReturn();
    // The worksheet model is not covered by m_fields and is refreshed here.
    m_worksheet->tableModel()->refresh();
}

void ExtensionPage::buildHeader()
{
    QWidget *sheet = panel();
    sheetTextBlock(sheet,
        QStringLiteral("Form FP-129A Extension of Time to File DC Personal Property Tax Return Worksheet"), 15, 9, 110,
        12, true);
    auto *barcode = new FormBarcode(barcodeValue(ExtensionFormCode), FormBarcode::ReadableLine::Below, sheet);
    barcode->setGeometry(sheetRect(130, 8, 75, 16));
    sheetLabel(sheet, taxYearLine(), 15, 25, 8);
}

void ExtensionPage::buildWorksheet()
{
    auto *frame = new QFrame(panel());
    frame->setObjectName(QStringLiteral("FrameExtensionCalc"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(sheetRect(10, FrameTop, 196, 58));

    sheetTextBlock(frame, worksheetLine1Label(), 4, 4, 130, 9);
    sheetLabel(frame, QStringLiteral("2.  Tax rate ($3.40 per hundred) ") + QString(40, QLatin1Char('.')), 4, 14.5, 9);
    sheetLabel(frame, QStringLiteral("3.  Balance due (multiply line 1 amount by line 2 rate).  "), 4, 21.5, 9);
    const char *const note[] = {
        "Payment of the entire balance due",
        "must be submitted with this form, otherwise, your extension request will be denied.",
        "(Note:  A failure to pay penalty and interest amount will be added to any tax due and not paid with this "
        "extension request)",
        "due and not paid with this extension request)",
    };
    double y = 26;
    for (const char *line : note) {
        sheetLabel(frame, QLatin1String(line), 9, y, 7);
        y += 3.8;
    }
    sheetLabel(frame, QStringLiteral("4.  Enter the amount from Line 3 onto the FP-129A form"), 4, 50, 9);

    m_worksheet = new TableView(new TableModel(m_session, extensionWorksheetTable()), frame);
    m_worksheet->fitToRows(extensionWorksheetTable().rows);
    // The grid is a child of the frame, so this position is relative to the frame.
    m_worksheet->move(sheetPoint(GridLeftInFrame, GridTopInFrame));
    // Registered with the page like any field, using default-constructed FieldRules.
    attachField(m_worksheet, FieldRules());
}

void ExtensionPage::buildIdentification()
{
    QWidget *sheet = panel();
    // Every row of this block is an offset from Top.
    constexpr double Top = 95;
    sheetLabel(sheet, QStringLiteral("Taxpayer Identification Number"), 15, Top);
    m_fields->masked("TaxpayerIDNo", sheet, fieldAt(15, Top + 4, 35));
    auto [fein, ssn] = m_fields->choicePair("chkFEIN", QStringLiteral("Mark if           FEIN"), fieldAt(60, Top, 45),
        "chkSSN", QStringLiteral("Mark if           SSN"), fieldAt(60, Top + 5.5, 45), sheet);
    // The option buttons take their grey back once the highlight has gone.
    for (QRadioButton *button : { fein, ssn }) {
        setGreyBackground(button);
        // No focus-in action. On focus-out the grey is reapplied after the current event, so it
        // comes after whatever the shared rules set for the button.
        new FocusFollower(button, nullptr, [button] { setGreyBackground(button); });
    }

    auto *copy = new QPushButton(QStringLiteral("Copy Address From Page 1"), sheet);
    copy->setObjectName(QStringLiteral("Command1"));
    copy->setGeometry(sheetRect(140, Top + 4, 50, 7));
    connect(copy, &QPushButton::clicked, this, [this] {
        // The copy does not mark the return changed.
        CopyAddressFromPage1(m_session.doc);
        // Re-shows the fields so the copied address appears; the worksheet grid is not refreshed.
        m_fields->showReturn();
    });

    sheetLabel(sheet, QStringLiteral("Business Name"), 15, Top + 11);
    m_fields->text("txtName", sheet, fieldAt(15, Top + 15, 90), Marking::Never);
    sheetLabel(sheet, QStringLiteral("Mailing Address"), 15, Top + 22);
    m_fields->text("txtPrincipalDCBusinessAddress", sheet, fieldAt(15, Top + 26, 90), Marking::Never);
    sheetLabel(sheet, QStringLiteral("Mailing Address (Continued)"), 15, Top + 33);
    QLineEdit *address2 = m_fields->text("txtBusinessAddress2", sheet, fieldAt(15, Top + 37, 90), Marking::Never);
    // This field scrolls the page to its own top rather than by the general rule.
    new FocusFollower(
        address2,
        [this, address2] {
            // The scroll position is the field's top in panel coordinates plus the offset. Because
            // it is set after the current event, it stands over any scrolling done while the focus
            // event is handled.
            verticalBar()->setValue(address2->mapTo(panel(), QPoint(0, 0)).y() + BusinessAddress2ScrollOffset);
        },
        nullptr);
    sheetLabel(sheet, QStringLiteral("City"), 15, Top + 44);
    sheetLabel(sheet, QStringLiteral("State"), 80, Top + 44);
    sheetLabel(sheet, QStringLiteral("Zip  + 4"), 95, Top + 44);
    m_fields->text("txtBusinessCity", sheet, fieldAt(15, Top + 48, 60), Marking::Never);
    m_fields->text("txtBusinessState", sheet, fieldAt(80, Top + 48, 10), Marking::Never);
    m_fields->text("txtZipCode2", sheet, fieldAt(95, Top + 48, 16), Marking::Never);
    sheetLabel(sheet, QStringLiteral("-"), 112, Top + 48.5, 9);
    m_fields->text("txtZipCode2plus4", sheet, fieldAt(115, Top + 48, 13), Marking::Never);

    // Kept in the return but not shown on this page.
    QWidget *hidden[] = {
        sheetLabel(sheet, QStringLiteral("Social Security Number (if self employed)"), 140, Top + 15),
        m_fields->masked("mskFedEmployerIDNo", sheet, fieldAt(140, Top + 15, 30), Rules::Masked, Marking::Never),
        m_fields->masked("mskSSN", sheet, fieldAt(140, Top + 19, 30), Rules::Masked, Marking::Never),
        m_fields->check("chkAddressChange", QStringLiteral("Mark if your address changed from your last return"), sheet,
            fieldAt(140, Top + 26, 60), Rules::Check, Marking::Never),
    };
    // These widgets were made through m_fields like the others, so they stay bound and are still
    // filled by showReturn(); they are only hidden.
    for (QWidget *widget : hidden)
        widget->hide();

    sheetLabel(sheet, requestLine(), 15, Top + 57, 8, true);
}

void ExtensionPage::buildReturnTypeBoxes()
{
    // The request's return-type boxes are kept in the return but never shown.
    auto *frame = new QFrame(panel());
    frame->setObjectName(QStringLiteral("FrameExtensionCheckBoxes"));
    frame->setGeometry(sheetRect(10, 160, 196, 30));
    // Hiding the frame hides every label and box inside it.
    frame->hide();
    sheetLabel(frame,
        QStringLiteral("Submit this form along with your payment in full of any  tax due as shown on Line 4 below"), 2,
        1, 8, true);
    sheetLabel(frame, returnTypeHeading(), 2, 5, 8);
    const std::pair<const char *, const char *> boxes[] = {
        { "chkFP31", "Personal Property Tax Return, Form FP-31" },
        { "chkFP32", "Railroad Tangible Property Return, Form FP-32" },
        { "chkFP33", "Railroad Company Report, Form FP-33" },
        { "chkFP34", "Rolling Stock Tax Return, Form FP-34" },
    };
    QList<QCheckBox *> created;
    // The boxes sit at 10, 15, 20 and 25 within the frame's 30-unit height.
    double y = 10;
    for (const auto &[name, caption] : boxes) {
        created << m_fields->check(name, QLatin1String(caption), frame, fieldAt(4, y, 90), Rules::XCheck);
        y += 5;
    }
    // At most one of the four is checked.
    for (QCheckBox *box : created) {
        // created is copied into each lambda only after the loop above has filled it, so every
        // handler sees all four boxes.
        connect(box, &QCheckBox::toggled, this, [this, box, created](bool checked) {
            // While m_fields->filling() is true, a return with several boxes set is shown as
            // stored. Unchecking does nothing, so the other boxes' handlers return at once when
            // this one clears them.
            if (!checked || m_fields->filling())
                return;
            for (QCheckBox *other : created)
                if (other != box)
                    other->setChecked(false);
        });
    }
}

void ExtensionPage::buildSignatureBlock()
{
    QWidget *sheet = panel();
    constexpr double Top = 160;
    sheetTextBlock(sheet,
        QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                       "knowledge, it is correct. Declaration of paid preparer is based on the information available "
                       "to the preparer."),
        15, Top, 185, 8);
    sheetTextBlock(sheet, QStringLiteral("PLEASE SIGN HERE"), 15, Top + 10, 20, 8, true);
    // The signature rule runs from 40 to 105 at Top + 17, with its caption just below at Top +
    // 17.5.
    sheetRule(sheet, 40, Top + 17, 105, Top + 17);
    sheetLabel(sheet, QStringLiteral("Taxpayer's Signature"), 40, Top + 17.5);
    sheetLabel(sheet, QStringLiteral("Print Name"), 40, Top + 22);
    m_fields->text("txtPrintName", sheet, fieldAt(40, Top + 26, 60), Marking::Never);
    sheetLabel(sheet, QStringLiteral("Date"), 110, Top + 22);
    m_fields->masked("mskOwnerDate", sheet, fieldAt(110, Top + 26, 28), Rules::Date, Marking::Never);
    sheetLabel(sheet, QStringLiteral("Telephone Number of Person to Contact"), 145, Top + 22);
    m_fields->masked("mskDayTimePhone", sheet, fieldAt(145, Top + 26, 35), Rules::Masked, Marking::Never);
    m_fields->check("chkPowerOfAttorney",
        QStringLiteral("Mark the box if you are granting preparer power of attorney authority"), sheet,
        fieldAt(40, Top + 34, 120), Rules::XCheck);
}

void ExtensionPage::buildPreparerBlock()
{
    QWidget *sheet = panel();
    // Starts below the power-of-attorney box, which sits at 160 + 34 = 194.
    constexpr double Top = 203;
    sheetTextBlock(sheet, QStringLiteral("PAID Preparer ONLY"), 15, Top + 2, 20, 8, true);
    sheetRule(sheet, 40, Top + 8, 105, Top + 8);
    sheetLabel(sheet, QStringLiteral("Preparer's Signature (If other than taxpayer)"), 40, Top + 8.5);
    sheetLabel(sheet, QStringLiteral("Date"), 110, Top + 4);
    m_fields->masked("mskPreparerDate", sheet, fieldAt(110, Top + 8, 28), Rules::Date, Marking::Never);
    sheetLabel(sheet, QStringLiteral("Preparer\u2019s FEIN, SSN or PTIN"), 145, Top + 4);
    m_fields->text("txtPreparerPTIN", sheet, fieldAt(145, Top + 8, 30), Marking::Never);
    sheetLabel(sheet, QStringLiteral("Firm Name"), 40, Top + 14);
    m_fields->text("txtFirmName", sheet, fieldAt(40, Top + 18, 90), Marking::Never);
    sheetLabel(sheet, QStringLiteral("Preparer's Telephone Number"), 145, Top + 14);
    m_fields->masked("mskDayTimePhonePreparer", sheet, fieldAt(145, Top + 18, 35), Rules::Masked, Marking::Never);
    sheetLabel(sheet, QStringLiteral("Firm Address"), 40, Top + 25);
    m_fields->text("txtAddress", sheet, fieldAt(40, Top + 29, 90), Marking::Never);

    auto *preparer = new QPushButton(QStringLiteral("Get Preparer's Information"), sheet);
    preparer->setObjectName(QStringLiteral("cmdPreparerInformation"));
    preparer->setGeometry(sheetRect(145, Top + 27, 45, 7));
    // If savedPreparerInformation() holds nothing, a default PreparerInformation is copied
    // instead.
    connect(preparer, &QPushButton::clicked, this, [this] {
        // Unlike page 2's button, this copy does not mark the return changed.
        GetPreparersInformationExtension(
            m_session.doc, savedPreparerInformation(m_session).value_or(PreparerInformation {}));
        // Re-shows the fields so the copied preparer details appear.
        m_fields->showReturn();
    });

    // Kept in the return but not shown on this page.
    QWidget *hidden[] = {
        sheetLabel(sheet, QStringLiteral("Preparer's FEIN"), 145, Top + 36),
        sheetLabel(sheet, QStringLiteral("OR"), 170, Top + 36),
        sheetLabel(sheet, QStringLiteral("Preparer's SSN"), 180, Top + 36),
        m_fields->masked("mskPreparerFEIN", sheet, fieldAt(145, Top + 40, 25), Rules::Masked, Marking::Never),
        m_fields->masked("mskPreparerSSN", sheet, fieldAt(175, Top + 40, 25), Rules::Masked, Marking::Never),
    };
    for (QWidget *widget : hidden)
        widget->hide();
}

void ExtensionPage::buildInstructions()
{
    // Read-only and with no focus, so Tab never stops in the instructions. The edit spans 245 to
    // 363, just above the payment text at 366.
    auto *instructions = new QTextEdit(panel());
    instructions->setObjectName(QStringLiteral("RichTextBox1"));
    instructions->setReadOnly(true);
    instructions->setFocusPolicy(Qt::NoFocus);
    instructions->setGeometry(sheetRect(10, 245, SheetWidth - 20, 118));
    sheetTextBlock(panel(), paymentInstructions(), 10, 366, SheetWidth - 20, 8, true);

    // The cursor writes the whole instructions text into the edit's document, one block at a time.
    QTextCursor cursor(instructions->document());
    QTextCharFormat plain;
    plain.setFontFamilies({ QStringLiteral("Arial") });
    plain.setFontPointSize(9);
    // The bold format starts as a copy of plain, so the two differ only in weight.
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);

    // The first line goes into the document's existing empty block; inserting a block before it
    // would leave an empty first line.
    bool first = true;
    auto line = [&](const QString &text, const QTextBlockFormat &format, const QTextCharFormat &chars) {
        if (!first)
            cursor.insertBlock(format, chars);
        else
            cursor.setBlockFormat(format);
        first = false;
        cursor.insertText(text, chars);
    };
    // createList starts a new disc list each time, with the block just written as its only item.
    auto bullet = [&](const QString &text) {
        line(text, left, bold);
        cursor.createList(bullets);
    };

    // Centred heading lines; the empty string makes a blank spacer line.
    for (const char *text :
        { "Instructions", "Form FP-129A", "Extension of Time to File DC Personal Property Tax Return", "" })
        line(QLatin1String(text), centred, plain);
    line(QStringLiteral("A 3-month extension of time to file will be granted if you properly complete and timely file "
                        "this FP-129A form together with full payment of any tax due. If you are granted an extension "
                        "of time to file you must attach a copy of this form FP-129A when you actually file your "
                        "personal property tax return or report. "),
        left, bold);
    line(QStringLiteral(" "), left, bold);
    line(QStringLiteral("The request for an extension of time to file must be submitted no later than the due date of "
                        "the return or report. "),
        left, bold);
    line(QString(), left, bold);
    for (const char *text : {
             "Enter your federal employer identification number (FEIN) or your social security number (SSN)",
             "Fill in the oval for the indentification number you entered.",
             "Enter your business name and mailing address.",
             "Enter the amount you are paying by check or money order (do not send cash).",
             "Make check or money order (US dollars) payable to the DC Treasurer.",
             "Write your FEIN or SSN and tax year on your check or money order.",
             "Staple your payment to the FP-129A form.",
             "Mail the FP-129 form to the:",
         })
        bullet(QLatin1String(text));
    // The address and notes lines continue left-aligned and bold, without bullets.
    for (const char *text : { "Office of Tax and Revenue", "PO Box 96196", "Washington, DC 20090-6196", "",
             "Be sure to sign and date this form.", "", "Notes: " })
        line(QLatin1String(text), left, bold);
    bullet(QStringLiteral("A tax liability of $5,000 or greater must be paid electronically. Visit MyTax.DC.gov for "
                          "instructions."));
    line(QStringLiteral(" "), left, bold);
    bullet(QStringLiteral("For electronic filers, in order to comply with the banking rules, you will be asked the "
                          "question 'Will the funds for this payment come from an account outside of the United "
                          "States?' If the answer is yes, you will be required to pay by money order (US dollars) or "
                          "credit card. Please notify this agency if your response changes in the future."));
}

} // namespace karno::gui
