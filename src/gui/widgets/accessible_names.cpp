/*
 * Gives the controls of each window the names a screen reader announces. installAccessibleNames
 * puts one NameOnShow filter on the application, and every time a window or dock widget is shown
 * it calls nameAccessibleControls on it. That walk names grids through nameGrid (column headings,
 * plus the current location for some schedules) and page windows from the table. Entry controls
 * take their name from the table, then from the title of their option group, then from the nearest
 * label drawn beside them. The static name table is shared by all lookups, and a dynamic property
 * on each grid keeps its location handlers from being connected twice.
 */
#include "gui/widgets/accessible_names.h"

#include "core/session/session.h"
#include "gui/pages/page_window.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace karno::gui
{

namespace
{

// Names for the controls whose label is not beside them, or whose label
// alone does not say which field it is (the two address blocks share
// "City"; Yes and No read with their question). Keyed by object name, or by
// "window/object" where two windows use one object name differently.
const QHash<QString, QString> &nameTable()
{
    // A function-local static, so the table is built once on the first lookup and shared by every
    // later call. A qualified key such as "frmExtension/txtBusinessCity" wins over the plain
    // "txtBusinessCity" whenever any ancestor of the control is named "frmExtension".
    static const QHash<QString, QString> names = {
        // Parts of the standard widgets
        { QStringLiteral("qt_toolbar_ext_button"), QStringLiteral("More tools") },
        // The letter editor and the print progress
        { QStringLiteral("cbofonts"), QStringLiteral("Font") },
        { QStringLiteral("cboFontSize"), QStringLiteral("Font size") },
        { QStringLiteral("frmedit/RichTextBox1"), QStringLiteral("Letter text") },
        { QStringLiteral("txtPrintProgress"), QStringLiteral("Print progress") },
        // Dialogs
        { QStringLiteral("frmPreparer/txtSetup(3)"), QStringLiteral("Company Address (continued)") },
        { QStringLiteral("frmPreparer/txtPreparerPTIN"), QStringLiteral("FEIN, SSN or PTIN") },
        { QStringLiteral("frmDefaultDirectories/RichTextBox1"), QStringLiteral("About these folders") },
        { QStringLiteral("frmClientList/txtFilter"), QStringLiteral("Filter") },
        { QStringLiteral("grdClients"), QStringLiteral("Client returns") },
        { QStringLiteral("grdImportPreview"), QStringLiteral("Import preview") },
        { QStringLiteral("txtListFilesType"), QStringLiteral("List Files of Type") },
        { QStringLiteral("lstFoundFiles"), QStringLiteral("Files Found") },
        { QStringLiteral("txtImportInstructions"), QStringLiteral("Import instructions") },
        { QStringLiteral("txtBatchPrintInstructions"), QStringLiteral("Batch print instructions") },
        { QStringLiteral("lstFindings"), QStringLiteral("Check Return findings") },
        // The pages, by the captions of their tabs
        { QStringLiteral("frmPage1"), QStringLiteral("Page 1") },
        { QStringLiteral("frmPage2"), QStringLiteral("Page 2") },
        { QStringLiteral("frmSchedules"), QStringLiteral("Schedules") },
        { QStringLiteral("frmNoteGeneral"), QStringLiteral("Preparation Notes") },
        { QStringLiteral("frmExtension"), QStringLiteral("Extensions") },
        { QStringLiteral("frmD3D4"), QStringLiteral("D3-D4") },
        { QStringLiteral("frmQHTC"), QStringLiteral("QHTC") },
        { QStringLiteral("frmLocation"), QStringLiteral("Location Form") },
        // The panel above the pages
        { QStringLiteral("chkTime"), QStringLiteral("Time clock running") },
        // Page 1
        { QStringLiteral("TaxpayerIDNo"), QStringLiteral("Taxpayer Identification Code") },
        { QStringLiteral("chkFEIN"), QStringLiteral("Taxpayer Identification Code is an FEIN") },
        { QStringLiteral("chkSSN"), QStringLiteral("Taxpayer Identification Code is an SSN") },
        { QStringLiteral("txtBusinessCity"), QStringLiteral("Business City") },
        { QStringLiteral("txtBusinessState"), QStringLiteral("Business State") },
        { QStringLiteral("txtZipCode2"), QStringLiteral("Business ZIP code") },
        { QStringLiteral("txtZipCode2plus4"), QStringLiteral("Business ZIP + 4") },
        { QStringLiteral("txtCity"), QStringLiteral("Mailing City") },
        { QStringLiteral("txtState"), QStringLiteral("Mailing State") },
        { QStringLiteral("txtZipCode1"), QStringLiteral("Mailing ZIP code") },
        { QStringLiteral("txtZipCode1plus4"), QStringLiteral("Mailing ZIP + 4") },
        { QStringLiteral("chkBoxDYes"), QStringLiteral("Question D, lessee or lessor: Yes") },
        { QStringLiteral("chkBoxDNo"), QStringLiteral("Question D, lessee or lessor: No") },
        { QStringLiteral("chkBoxEYes"), QStringLiteral("Question E, certified QHTC purchase: Yes") },
        { QStringLiteral("chkBoxENo"), QStringLiteral("Question E, certified QHTC purchase: No") },
        { QStringLiteral("chkBoxFYes"), QStringLiteral("Question F, lease to a certified QHTC: Yes") },
        { QStringLiteral("chkBoxFNo"), QStringLiteral("Question F, lease to a certified QHTC: No") },
        { QStringLiteral("chkBoxGYes"), QStringLiteral("Question G, other companies at your address: Yes") },
        { QStringLiteral("chkBoxGNo"), QStringLiteral("Question G, other companies at your address: No") },
        { QStringLiteral("chkAddressChange"), QStringLiteral("Address changed from the last return") },
        { QStringLiteral("mskFedEmployerIDNo"), QStringLiteral("Federal Employer Identification Number") },
        { QStringLiteral("mskSSN"), QStringLiteral("Social Security Number") },
        { QStringLiteral("rdoPaymentOutSideUSYes"), QStringLiteral("Payment from an account outside the US: Yes") },
        { QStringLiteral("rdoPaymentOutSideUSNo"), QStringLiteral("Payment from an account outside the US: No") },
        { QStringLiteral("rdoOutSideUSYes"), QStringLiteral("Refund to an account outside the US: Yes") },
        { QStringLiteral("rdoOutSideUSNo"), QStringLiteral("Refund to an account outside the US: No") },
        { QStringLiteral("chkDesignee"), QStringLiteral("Third Party Designee") },
        { QStringLiteral("txtDesignee"), QStringLiteral("Designee Name") },
        { QStringLiteral("mskDesigneePhoneNumber"), QStringLiteral("Designee Phone Number") },
        { QStringLiteral("txtTitle"), QStringLiteral("Title") },
        { QStringLiteral("mskOwnerDate"), QStringLiteral("Taxpayer's Signature Date") },
        { QStringLiteral("mskDayTimePhone"), QStringLiteral("Telephone Number of Person to Contact") },
        { QStringLiteral("txtFirmName"), QStringLiteral("Firm Name") },
        { QStringLiteral("txtAddress"), QStringLiteral("Firm Address") },
        { QStringLiteral("mskPreparerDate"), QStringLiteral("Preparer's Signature Date") },
        { QStringLiteral("mskDayTimePhonePreparer"), QStringLiteral("Preparer's Telephone Number") },
        { QStringLiteral("mskPreparerSSN"), QStringLiteral("Preparer's SSN") },
        { QStringLiteral("mskPreparerFEIN"), QStringLiteral("Preparer's FEIN") },
        { QStringLiteral("grdComputationOfPPT"), QStringLiteral("Computation of Personal Property Tax") },
        { QStringLiteral("grdScheduleA"), QStringLiteral("Schedule A") },
        { QStringLiteral("grdScheduleAHeader"), QStringLiteral("Schedule A, column headings") },
        { QStringLiteral("grdScheduleAFooter"), QStringLiteral("Schedule A, totals") },
        { QStringLiteral("grdScheduleB"), QStringLiteral("Schedule B") },
        { QStringLiteral("grdScheduleBHeader"), QStringLiteral("Schedule B, column headings") },
        { QStringLiteral("grdScheduleBFooter"), QStringLiteral("Schedule B, totals") },
        { QStringLiteral("grdScheduleC"), QStringLiteral("Schedule C") },
        { QStringLiteral("grdScheduleCPrefix"), QStringLiteral("Schedule C, column headings") },
        { QStringLiteral("grdScheduleD1"), QStringLiteral("Schedule D-1") },
        { QStringLiteral("grdScheduleD1Prefix"), QStringLiteral("Schedule D-1, column headings") },
        { QStringLiteral("grdScheduleD2"), QStringLiteral("Schedule D-2") },
        { QStringLiteral("grdScheduleD2Prefix"), QStringLiteral("Schedule D-2, column headings") },
        { QStringLiteral("txtGeneralNotes"), QStringLiteral("Preparation Notes") },
        { QStringLiteral("frmExtension/txtPrincipalDCBusinessAddress"), QStringLiteral("Mailing Address") },
        { QStringLiteral("frmExtension/txtBusinessAddress2"), QStringLiteral("Mailing Address (Continued)") },
        { QStringLiteral("frmExtension/txtBusinessCity"), QStringLiteral("City") },
        { QStringLiteral("frmExtension/txtBusinessState"), QStringLiteral("State") },
        { QStringLiteral("frmExtension/txtZipCode2"), QStringLiteral("ZIP code") },
        { QStringLiteral("frmExtension/txtZipCode2plus4"), QStringLiteral("ZIP + 4") },
        { QStringLiteral("frmExtension/TaxpayerIDNo"), QStringLiteral("Taxpayer Identification Number") },
        { QStringLiteral("frmExtension/chkFEIN"), QStringLiteral("Taxpayer Identification Number is an FEIN") },
        { QStringLiteral("frmExtension/chkSSN"), QStringLiteral("Taxpayer Identification Number is an SSN") },
        { QStringLiteral("frmExtension/RichTextBox1"), QStringLiteral("Extension instructions") },
        { QStringLiteral("grdEstimatedCost"), QStringLiteral("Extension of Time to File Worksheet") },
        { QStringLiteral("txtPrintName"), QStringLiteral("Print Name") },
        { QStringLiteral("txtD3D4TaxPayerName"), QStringLiteral("Taxpayer Name") },
        { QStringLiteral("mskD3D4Tin"), QStringLiteral("TIN") },
        { QStringLiteral("mskTaxYearBeginning"), QStringLiteral("Tax Return Year Beginning") },
        { QStringLiteral("mskTaxYearEnding"), QStringLiteral("Tax Return Year Ending") },
        { QStringLiteral("mskD3D4Tin2"), QStringLiteral("Schedules D-3 and D-4 TIN") },
        { QStringLiteral("grdScheduleD3"), QStringLiteral("Schedule D-3") },
        { QStringLiteral("grdScheduleD4"), QStringLiteral("Schedule D-4") },
        { QStringLiteral("txtQHTCCertYear"), QStringLiteral("QHTC-CERT year") },
        { QStringLiteral("txtQHTC_TIN"), QStringLiteral("Taxpayer Identification Number") },
        { QStringLiteral("chkQHTCFEIN"), QStringLiteral("Taxpayer Identification Number is an FEIN") },
        { QStringLiteral("chkQHTCSSN"), QStringLiteral("Taxpayer Identification Number is an SSN") },
        { QStringLiteral("chkQHTCQuestion1"), QStringLiteral("1. Organized for profit") },
        { QStringLiteral("chkQHTCQuestion2"), QStringLiteral("2. Leases or owns an office in the District") },
        { QStringLiteral("chkQHTCQuestion3"), QStringLiteral("3. Two or more qualified employees in the District") },
        { QStringLiteral("chkQHTCQuestion4"),
            QStringLiteral("4. At least 51% of District gross revenues from the following") },
        { QStringLiteral("chkQHTCQuestion4a"), QStringLiteral("4a. Internet-related services and sales") },
        { QStringLiteral("chkQHTCQuestion4b"), QStringLiteral("4b. Information and communication technologies") },
        { QStringLiteral("chkQHTCQuestion4c"), QStringLiteral("4c. Advanced materials and processing technologies") },
        { QStringLiteral("chkQHTCQuestion4d"),
            QStringLiteral("4d. Engineering, production, biotechnology and defense technologies") },
        { QStringLiteral("chkQHTCQuestion4e"), QStringLiteral("4e. Electronic and photonic devices and components") },
        { QStringLiteral("chkQHTCQuestion5"),
            QStringLiteral("5. Not 51% or more of gross revenue from retail, construction or athletics") },
        { QStringLiteral("chkQHTCQuestion6"), QStringLiteral("6. Not located in the DC Ballpark TIF Area") },
        { QStringLiteral("chkQHTCQuestion7"), QStringLiteral("7. Registered as a business in DC") },
        { QStringLiteral("chkQHTCQuestion8"), QStringLiteral("8. Description of the principal business activity") },
        { QStringLiteral("txtQHTCQuestion8Text"), QStringLiteral("Description of the principal business activity") },
        { QStringLiteral("txtQHTCCompanyName"), QStringLiteral("Company Name") },
        { QStringLiteral("mskQHTCSignatureDate"), QStringLiteral("Signature Date") },
        { QStringLiteral("txtQHTCCompanyAddress"), QStringLiteral("Company Address") },
        { QStringLiteral("mskQHTCTelephoneNo"), QStringLiteral("Telephone Number") },
        { QStringLiteral("mskQHTCFaxNo"), QStringLiteral("Fax Number") },
        { QStringLiteral("txtQHTCEmailAddress"), QStringLiteral("E-mail Address") },
        { QStringLiteral("frmQHTC/RichTextBox1"), QStringLiteral("QHTC instructions") },
        { QStringLiteral("TxtLocationNo"), QStringLiteral("Location Number") },
        { QStringLiteral("txtLocationAddress1"), QStringLiteral("Location Address") },
        { QStringLiteral("txtLocationAddress2"), QStringLiteral("Location Address (continued)") },
        { QStringLiteral("txtLocationInstruction"), QStringLiteral("Location instructions") },
        { QStringLiteral("txtSpecialSchAInst"), QStringLiteral("Special instructions for Schedule A") },
    };
    return names;
}

// Example: "&Business City:  " loses the mnemonic ampersand, has its whitespace collapsed and its
// trailing colons dropped, giving "Business City".
QString cleanLabel(const QString &text)
{
    QString clean = text;
    // Removes every '&', so a doubled "&&" meant as a literal ampersand is removed as well.
    clean.remove(QLatin1Char('&'));
    clean = clean.simplified();
    // Strips a run of colons ("Name::" gives "Name"). A colon followed by a space is kept and only
    // loses the space.
    while (clean.endsWith(QLatin1Char(':')))
        clean.chop(1);
    return clean.trimmed();
}

// Only controls a user enters or chooses values in are named by label. Push, check, option and
// tool buttons all count, because they derive from QAbstractButton.
bool isEntryControl(const QWidget *widget)
{
    // The typing field inside a spin box or a combo box is skipped here. The combo box's field is
    // named with it in nameComboParts.
    if (qobject_cast<const QLineEdit *>(widget) && qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()))
        return false; // the spin box is named for it
    if (qobject_cast<const QLineEdit *>(widget) && qobject_cast<const QComboBox *>(widget->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget);
}

// The window-qualified key first, then the plain object name.
QString tableName(const QWidget *control)
{
    // A control without an object name cannot match any key, so it gets no table name.
    const QString object = control->objectName();
    if (object.isEmpty())
        return {};
    // Walks every ancestor, nearest first, and skips unnamed ones. The first window-qualified
    // match wins, so the innermost named container decides.
    for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (up->objectName().isEmpty())
            continue;
        const auto found = nameTable().constFind(up->objectName() + QLatin1Char('/') + object);
        if (found != nameTable().constEnd())
            return *found;
    }
    // QHash::value returns an empty QString when the plain name is not listed either.
    return nameTable().value(object);
}

// The label the window shows just above the control, starting near its left
// edge, or on its line just before it; the nearer of the two.
QString besideLabel(const QWidget *control)
{
    // Only sibling labels are compared, because geometry() is in the parent's coordinates and
    // labels elsewhere could not be measured against the field.
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return {};
    const QRect field = control->geometry();
    // The tolerance is at least 6 pixels, otherwise half the field's height. A 20-pixel field gets
    // 10.
    const int slack = qMax(6, field.height() / 2);
    const QLabel *best = nullptr;
    int bestGap = std::numeric_limits<int>::max();
    // Hidden labels, labels empty after cleaning, rich-text labels and picture labels are skipped,
    // since none of them gives a usable plain name.
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->isHidden() || cleanLabel(label->text()).isEmpty() || label->textFormat() == Qt::RichText
            || !label->pixmap().isNull())
            continue;
        const QRect text = label->geometry();
        int gap = std::numeric_limits<int>::max();
        // A label counts as "above" when its bottom is no lower than slack past the field's top,
        // it sits within three field heights above, and its left edge is within 3 × slack of the
        // field's. Example: a field at (100, 50) sized 80×20 has slack 10. A label whose bottom is
        // at 40 and left edge at 95 qualifies with gap 10.
        const bool aboveInLine = text.bottom() <= field.top() + slack
            && field.top() - text.bottom() <= 3 * field.height() && qAbs(text.left() - field.left()) <= 3 * slack;
        // A label counts as "before" when its vertical centre is within slack of the field's, it
        // starts left of the field, and it ends no more than slack past the field's left edge.
        const bool beforeOnLine = qAbs(text.center().y() - field.center().y()) <= slack && text.left() < field.left()
            && text.right() <= field.left() + slack;
        // Overlap is clamped to a gap of 0. A label that is both above and before takes the
        // smaller of its two gaps.
        if (aboveInLine)
            gap = qMax(0, field.top() - text.bottom());
        if (beforeOnLine)
            gap = qMin(gap, qMax(0, field.left() - text.right()));
        // A label that fits neither position keeps the maximum gap and so is never chosen. The
        // strict comparison makes the earlier child win a tie.
        if (gap < bestGap) {
            bestGap = gap;
            best = label;
        }
    }
    return best ? cleanLabel(best->text()) : QString();
}

// Only an option button placed directly in a group box with a non-empty title gets a grouped name,
// such as "Payment: Yes".
QString groupedName(const QWidget *control)
{
    auto *button = qobject_cast<const QRadioButton *>(control);
    if (!button)
        return {};
    auto *group = qobject_cast<const QGroupBox *>(button->parentWidget());
    if (!group || cleanLabel(group->title()).isEmpty())
        return {};
    return cleanLabel(group->title()) + QStringLiteral(": ") + cleanLabel(button->text());
}

// The grids that show one location at a time read with it.
bool showsOneLocation(const QString &gridName)
{
    // These are compared with the grid's description name, not its object name or table name.
    return gridName == QLatin1String("grdScheduleA") || gridName == QLatin1String("grdScheduleB")
        || gridName == QLatin1String("grdScheduleC");
}

// Builds a fallback name for a grid missing from the table, from its description name with any
// "grd" prefix removed.
QString gridName(const TableView *grid)
{
    QString name = QString::fromLatin1(grid->description().name);
    if (name.startsWith(QLatin1String("grd")))
        name = name.mid(3);
    // "ScheduleAHeader" -> "Schedule A Header"
    QString spaced;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A space goes before a capital that follows a non-capital ("ScheduleA" gives "Schedule
        // A"), and before the last capital of a capital run when a lowercase letter follows
        // ("QHTCCert" gives "QHTC Cert"). A space also goes before a digit run that follows a
        // lowercase letter ("Page1" gives "Page 1"). Digits after a capital stay joined, so
        // "ScheduleD1Prefix" gives "Schedule D1 Prefix".
        const bool startsWord = i > 0
            && ((c.isUpper() && !name.at(i - 1).isUpper())
                || (c.isUpper() && i + 1 < name.size() && name.at(i + 1).isLower() && name.at(i - 1).isUpper())
                || (c.isDigit() && !name.at(i - 1).isDigit() && !name.at(i - 1).isUpper()));
        if (startsWord)
            spaced += QLatin1Char(' ');
        spaced += c;
    }
    return spaced;
}

// The headings over a grid's columns, read from the headings grid drawn above
// it ("grdScheduleAHeader" over "grdScheduleA"): its rows joined, column by column.
QStringList columnHeadings(const TableView *grid)
{
    // The headings grid is looked for among the grid's sibling grids only. Its name is the grid's
    // name plus "Header" or "Prefix", so "grdScheduleC" pairs with "grdScheduleCPrefix".
    const QString name = QString::fromLatin1(grid->description().name);
    const QWidget *parent = grid->parentWidget();
    if (!parent || name.isEmpty())
        return {};
    for (const TableView *other : parent->findChildren<TableView *>(Qt::FindDirectChildrenOnly)) {
        const QString otherName = QString::fromLatin1(other->description().name);
        if (otherName != name + QLatin1String("Header") && otherName != name + QLatin1String("Prefix"))
            continue;
        const int columns = int(other->description().columns.size());
        // If the column counts differ the headings cannot be matched column to column, so no
        // headings are returned. Other siblings are not searched.
        if (columns != int(grid->description().columns.size()))
            return {};
        QStringList headings;
        // Rows and columns of cellText count from 1. Empty cells are left out, so a column whose
        // cells are all blank gets an empty heading, and the list always has one entry per column.
        for (int column = 1; column <= columns; ++column) {
            QStringList lines;
            for (int row = 1; row <= other->description().rows; ++row) {
                const QString text = other->cellText(row, column).simplified();
                if (!text.isEmpty())
                    lines.append(text);
            }
            headings.append(lines.join(QLatin1Char(' ')));
        }
        return headings;
    }
    // With no headings grid the list is empty, and nameGrid leaves the model's headings as they
    // were.
    return {};
}

void nameGrid(TableView *grid)
{
    const QStringList headings = columnHeadings(grid);
    // The headings are handed to the model only when a matching headings grid was found.
    if (!headings.isEmpty())
        grid->tableModel()->setAccessibleHeadings(headings);

    // The table's name is preferred. Otherwise the spaced description name is used, so every grid
    // ends up with some name.
    const QString base = tableName(grid).isEmpty() ? gridName(grid) : tableName(grid);
    if (!showsOneLocation(QString::fromLatin1(grid->description().name))) {
        // Grids not tied to one location get a fixed name, set again on every show.
        grid->setAccessibleName(base);
        return;
    }
    // The location is read from the session's state each time the lambda runs, so the name follows
    // it. Example: "Schedule A, location 2".
    auto rename = [grid, base] {
        const int location = effectiveLocation(grid->tableModel()->session().state);
        const QString name = base + QStringLiteral(", location ") + QString::number(location);
        // Leaves the name alone when it already matches, so repeated data changes do not keep
        // resetting it.
        if (grid->accessibleName() != name)
            grid->setAccessibleName(name);
    };
    rename();
    // nameAccessibleControls runs again on every show. The property marks a grid whose handlers
    // are already connected, so the same rename is not connected once per show.
    if (!grid->property("karnoNamedByLocation").toBool()) {
        grid->setProperty("karnoNamedByLocation", true);
        // The grid is the connection's context, so the handlers are dropped when the grid is
        // destroyed. They rename the grid after any data change or reset of its model.
        QObject::connect(grid->tableModel(), &QAbstractItemModel::dataChanged, grid, rename);
        QObject::connect(grid->tableModel(), &QAbstractItemModel::modelReset, grid, rename);
    }
}

// Searches every label in the whole window, not just siblings, and returns the first one whose
// buddy is this control.
QString buddyLabel(const QWidget *control)
{
    for (const QLabel *label : control->window()->findChildren<QLabel *>())
        if (label->buddy() == control)
            return cleanLabel(label->text());
    return {};
}

// A combo box's list and its typing field read with the combo box. (The
// combo box itself reads its current text as its name on some desktops,
// with its label beside it as the label it is labelled by.)
void nameComboParts(QComboBox *combo)
{
    // The name comes from the combo box's own name, else its buddy label, else the nearest label
    // beside it. With none of these the parts stay unnamed.
    QString name = combo->accessibleName();
    if (name.isEmpty())
        name = buddyLabel(combo);
    if (name.isEmpty())
        name = besideLabel(combo);
    if (name.isEmpty())
        return;
    // A name already set on the combo box or on either part is kept. The line edit is null for
    // combo boxes that cannot be typed into.
    if (combo->accessibleName().isEmpty())
        combo->setAccessibleName(name);
    if (combo->view() && combo->view()->accessibleName().isEmpty())
        combo->view()->setAccessibleName(name);
    if (combo->lineEdit() && combo->lineEdit()->accessibleName().isEmpty())
        combo->lineEdit()->setAccessibleName(name);
}

// Installed on the application, so it sees the events of every object.
class NameOnShow : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show arrives each time a widget is shown, not only the first, so windows are renamed on
        // every show.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Windows, and the panels docked into one after it was shown.
            if (widget->isWindow() || qobject_cast<QDockWidget *>(widget))
                nameAccessibleControls(widget);
        }
        // Always returns false so the Show event still reaches its widget.
        return false;
    }
};

} // namespace

// Asks the accessibility interface rather than the property, so a name Qt derives (a button's own
// text, for instance) counts too. Without an interface the result is empty.
QString accessibleNameOf(QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

void nameAccessibleControls(QWidget *root)
{
    // Recursive search over all descendants. The root is put first so a grid or page window passed
    // as the root is named too.
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    controls.prepend(root);
    for (QWidget *control : controls) {
        // Grids are handled before the entry-control test and never reach the label lookup.
        if (auto *grid = qobject_cast<TableView *>(control)) {
            nameGrid(grid);
            continue;
        }
        if (qobject_cast<PageWindow *>(control)) {
            // A page window keeps a name it already has. Otherwise it gets its table name, which
            // may be empty.
            if (control->accessibleName().isEmpty())
                control->setAccessibleName(tableName(control));
            continue;
        }
        if (!isEntryControl(control))
            continue;
        // A table name replaces any name the control already has. This is the only place an
        // existing name is overwritten.
        const QString listed = tableName(control);
        if (!listed.isEmpty())
            control->setAccessibleName(listed);
        // A combo box's list and typing field are named even when its name came from the table,
        // and take that name.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            nameComboParts(combo);
        if (!listed.isEmpty())
            continue;
        // Any other existing name is kept.
        if (!control->accessibleName().isEmpty())
            continue;
        // Option buttons read with their group, though their own text names them.
        QString name = groupedName(control);
        // Other controls that already read a name through their accessibility interface are left
        // as they are.
        if (name.isEmpty() && !accessibleNameOf(control).isEmpty())
            continue;
        if (name.isEmpty())
            name = besideLabel(control);
        // When nothing is found the control stays unnamed.
        if (!name.isEmpty())
            control->setAccessibleName(name);
    }
}

// Safe to call more than once. The filter is found by its object name among the application's
// direct children, and a second call then installs nothing.
void installAccessibleNames(QObject *application)
{
    const QString name = QStringLiteral("accessibleNamesOnShow");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    // The application is the filter's parent and owns it, so the filter lives as long as the
    // application.
    auto *filter = new NameOnShow(application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

} // namespace karno::gui
