/*
 * GUI tests that walk the accessibility tree of every page, many dialogs and the grids to confirm
 * each entry control has a screen-reader name. walk() visits the interfaces depth first, counts
 * controls whose role takes input, and records unnamed ones and an object-name-to-name map. Tests
 * assert that no control is unnamed and compare chosen names with their expected label text. Grid
 * names follow the current location, and grid cells read their heading, row and value.
 */
#include "core/letters/letter_editor_model.h"
#include "gui/assets/import_assets_dialog.h"
#include "gui/batch/batch_finder_window.h"
#include "gui/check/check_return_window.h"
#include "gui/check/check_wiring.h"
#include "gui/dialogs/default_directories_dialog.h"
#include "gui/dialogs/folder_browser.h"
#include "gui/dialogs/preparer_dialog.h"
#include "gui/letters/font_dialog.h"
#include "gui/letters/letter_editor_window.h"
#include "gui/letters/margins_dialog.h"
#include "gui/office/client_list_window.h"
#include "gui/office/restore_version_dialog.h"
#include "gui/pages/entry_pages.h"
#include "gui/printing/print_dialog.h"
#include "gui/printing/print_progress_window.h"
#include "gui/schedules/schedules_page.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "gui/widgets/accessible_names.h"
#include "shell_fixture.h"

#include <QAccessible>
#include <QPrinter>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Roles counted as entry controls; table, list and tree count as one control each, and walk does
// not descend into them.
bool isEntryRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// A combo box reads its current text as its name here; its label comes with
// it as the label it is labelled by, which a screen reader announces with it.
QString nameRead(QAccessibleInterface *face)
{
    // Other roles use their own accessible Name, trimmed of surrounding spaces.
    if (face->role() != QAccessible::ComboBox)
        return face->text(QAccessible::Name).trimmed();
    // An explicit accessible name set on the combo widget wins over its label.
    auto *widget = qobject_cast<QWidget *>(face->object());
    if (widget && !widget->accessibleName().isEmpty())
        return widget->accessibleName();
    const auto labels = face->relations(QAccessible::Label);
    // Otherwise the first label relation's name is used, and empty when there is none.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name).trimmed();
}

// Totals gathered over one widget's tree by walk().
struct Walk {
    int controls = 0;
    // Object names of controls read with no name, or their class name when the object has no name.
    QStringList unnamed;
    QHash<QString, QString> names; // object name -> accessible name
};

// The entry controls under `face` as a screen reader reaches them; the cells
// of a grid are not entered.
void walk(QAccessibleInterface *face, Walk &result)
{
    if (!face)
        return;
    if (isEntryRole(face->role())) {
        ++result.controls;
        const QString name = nameRead(face);
        const QString object = face->object() ? face->object()->objectName() : QString();
        if (name.isEmpty())
            result.unnamed.append(
                object.isEmpty() ? QString::fromLatin1(face->object()->metaObject()->className()) : object);
        // Only controls with an object name are keyed; a second control with the same object name
        // replaces the first entry.
        if (!object.isEmpty())
            result.names.insert(object, name);
        // Grids are one control here; their cells are tested separately in
        // gridCellsReadTheirHeadingRowAndState.
        if (face->role() == QAccessible::Table || face->role() == QAccessible::List
            || face->role() == QAccessible::Tree)
            return;
    }
    for (int i = 0; i < face->childCount(); ++i)
        walk(face->child(i), result);
}

Walk walkWidget(QWidget *widget)
{
    Walk result;
    // A null interface is handled by walk's first check and leaves the totals at zero.
    walk(QAccessible::queryAccessibleInterface(widget), result);
    return result;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void everyPageNamesEveryEntryControl();
    void fieldsReadTheirLabels_data();
    void fieldsReadTheirLabels();
    void scheduleGridsReadTheLocationShown();
    void everyDialogNamesEveryEntryControl();
    void gridCellsReadTheirHeadingRowAndState();
};

// Each tab page plus the location page must name all entry controls, and so must the whole main
// window.
void TestAccessibleNames::everyPageNamesEveryEntryControl()
{
    ShellFixture shell;
    QList<gui::PageWindow *> pages = shell.window->pages().tabPages;
    pages.append(shell.window->pages().location);
    // The tab pages plus the location page come to 8; a page added or dropped changes this count.
    QCOMPARE(pages.size(), 8);
    for (gui::PageWindow *page : pages) {
        const Walk result = walkWidget(page);
        qInfo("%s: %d entry controls, %d named", qPrintable(page->objectName()), result.controls,
            result.controls - int(result.unnamed.size()));
        // A page with no entry controls would pass the unnamed check trivially, so at least one is
        // required.
        QVERIFY2(result.controls > 0, qPrintable(page->objectName()));
        // The page itself must carry an accessible name as well as its controls.
        QVERIFY2(!gui::accessibleNameOf(page).isEmpty(), qPrintable(page->objectName()));
        QVERIFY2(result.unnamed.isEmpty(),
            qPrintable(page->objectName() + QStringLiteral(" unnamed: ") + result.unnamed.join(QStringLiteral(", "))));
    }
    // The rest of the window: the panel above the pages, the location's
    // companion windows.
    const Walk whole = walkWidget(shell.window.get());
    // The whole-window walk also covers controls that sit outside the pages.
    qInfo("main window: %d entry controls, %d named", whole.controls, whole.controls - int(whole.unnamed.size()));
    QVERIFY2(whole.unnamed.isEmpty(), qPrintable(whole.unnamed.join(QStringLiteral(", "))));
}

// Each row gives a page, a control's object name, and the exact name it must read.
void TestAccessibleNames::fieldsReadTheirLabels_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    auto row = [](const char *page, const char *field, const char *name) {
        // Rows are tagged "page/field" so a failure names the control.
        QTest::addRow("%s/%s", page, field)
            << QString::fromLatin1(page) << QString::fromLatin1(field) << QString::fromLatin1(name);
    };
    row("frmPage1", "TaxpayerIDNo", "Taxpayer Identification Code");
    row("frmPage1", "txtName", "Business Name");
    row("frmPage1", "txtMailingAddress2", "Mailing Address (continued)");
    row("frmPage1", "txtZipCode1plus4", "Mailing ZIP + 4");
    row("frmPage1", "txtKindofBusiness", "A. Kind of business or profession");
    row("frmPage1", "chkBoxDYes", "Question D, lessee or lessor: Yes");
    row("frmPage1", "chkBoxGNo", "Question G, other companies at your address: No");
    row("frmPage1", "chkFinalReturn", "Final Return");
    row("frmPage2", "txtFirmName", "Firm Name");
    row("frmPage2", "txtTaxPayerName", "Taxpayer Name");
    row("frmPage2", "rdoOutSideUSNo", "Refund to an account outside the US: No");
    row("frmExtension", "txtBusinessCity", "City");
    row("frmExtension", "txtPrincipalDCBusinessAddress", "Mailing Address");
    row("frmNoteGeneral", "mskDateReturnFiled", "Date return filed");
    row("frmD3D4", "mskTaxYearBeginning", "Tax Return Year Beginning");
    row("frmQHTC", "txtDHTCFirstYearCertified", "First Year Certified as a QHTC");
    row("frmLocation", "TxtLocationNo", "Location Number");
    // A grid reads a name too, checked with the same rule as the fields.
    row("frmPage2", "grdComputationOfPPT", "Computation of Personal Property Tax");
}

void TestAccessibleNames::fieldsReadTheirLabels()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, name);
    ShellFixture shell;
    const Walk result = walkWidget(shell.page(qPrintable(page)));
    // Checked first so a control missing from the walk fails with its name instead of as an
    // empty-string mismatch.
    QVERIFY2(result.names.contains(field), qPrintable(field));
    QCOMPARE(result.names.value(field), name);
}

void TestAccessibleNames::scheduleGridsReadTheLocationShown()
{
    ShellFixture shell;
    auto *schedules = qobject_cast<gui::SchedulesPage *>(shell.page("frmSchedules"));
    QVERIFY(schedules);
    auto *scheduleA = schedules->findChild<gui::TableView *>(QStringLiteral("grdScheduleA"));
    auto *scheduleC = schedules->findChild<gui::TableView *>(QStringLiteral("grdScheduleC"));
    QVERIFY(scheduleA && scheduleC);
    // A new return starts at location 1.
    QCOMPARE(gui::accessibleNameOf(scheduleA), QStringLiteral("Schedule A, location 1"));

    // The location is set in the session state, then the page is asked to show it; both grids must
    // then name location 3.
    shell.session.state.CurrentLocation = 3;
    schedules->showCurrentLocation();
    QCOMPARE(gui::accessibleNameOf(scheduleA), QStringLiteral("Schedule A, location 3"));
    QCOMPARE(gui::accessibleNameOf(scheduleC), QStringLiteral("Schedule C, location 3"));
}

// The windows the program opens over the main window are named as they are
// first shown.
void TestAccessibleNames::everyDialogNamesEveryEntryControl()
{
    // Created without start-up so no splash or return file interferes.
    DesktopFixture desktop;
    desktop.create();
    QPrinter printer;
    // Declared before `windows`, so it is destroyed after the LetterEditorWindow that is built
    // over it.
    LetterEditorModel letters { desktop.session };
    std::vector<std::unique_ptr<QWidget>> windows;
    // An empty std::function is passed for the dialog's string provider.
    windows.emplace_back(std::make_unique<PrintDialog>(desktop.session, printer, std::function<QString()> {}));
    windows.emplace_back(std::make_unique<gui::PreparerDialog>(desktop.settings));
    windows.emplace_back(std::make_unique<gui::DefaultDirectoriesDialog>(desktop.settings));
    windows.emplace_back(std::make_unique<gui::ImportAssetsDialog>(desktop.session, &desktop.settings));
    windows.emplace_back(std::make_unique<gui::ClientListWindow>(desktop.session));
    windows.emplace_back(std::make_unique<gui::LetterEditorWindow>(letters));
    windows.emplace_back(std::make_unique<PrintProgressWindow>(desktop.session.state, desktop.prompter, false));
    windows.emplace_back(std::make_unique<gui::BatchFinderWindow>(desktop.session, true, nullptr));
    windows.emplace_back(std::make_unique<gui::FontDialog>(QTextCharFormat()));
    windows.emplace_back(std::make_unique<gui::MarginsDialog>(LetterMargins {}, desktop.prompter));
    windows.emplace_back(std::make_unique<gui::RestoreVersionDialog>(desktop.dir.filePath(QStringLiteral("A.D19"))));
    windows.emplace_back(std::make_unique<gui::FolderBrowser>());
    // Raw pointers to walk; ownership stays with `windows`, or with the main window for Check
    // Return.
    QList<QWidget *> shown;
    for (const std::unique_ptr<QWidget> &window : windows)
        shown.append(window.get());
    // Check Return is docked into the main window once that is up.
    desktop.shell->window().show();
    // Check Return is docked into the main window, so that window is shown first.
    shown.append(&gui::showCheckReturn(desktop.shell->window()));
    QStringList unnamed;
    for (QWidget *window : shown) {
        // Shown before the walk because these windows take their names when first shown.
        window->show();
        const Walk result = walkWidget(window);
        qInfo("%s: %d entry controls, %d named", qPrintable(window->objectName()), result.controls,
            result.controls - int(result.unnamed.size()));
        // A window with no entry controls would make its unnamed list meaningless.
        QVERIFY2(result.controls > 0, qPrintable(window->objectName()));
        // Failures are collected across all windows as "window/control" and reported together.
        for (const QString &control : result.unnamed)
            unnamed.append(window->objectName() + QLatin1Char('/') + control);
        window->hide();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

    // Walks the window again by its object name; an unknown window gives an empty string, which
    // fails the compare.
    auto nameOf = [&windows](const char *window, const char *control) {
        for (const std::unique_ptr<QWidget> &w : windows)
            if (w->objectName() == QLatin1String(window))
                return walkWidget(w.get()).names.value(QLatin1String(control));
        return QString();
    };
    // Object names can include an index in parentheses; they are matched as they stand.
    QCOMPARE(nameOf("frmPreparer", "txtSetup(3)"), QStringLiteral("Company Address (continued)"));
    QCOMPARE(nameOf("frmPreparer", "txtPreparerPTIN"), QStringLiteral("FEIN, SSN or PTIN"));
    QCOMPARE(nameOf("frmImportAssets", "cboDefaultCategory"), QStringLiteral("Category when no column gives it"));
    QCOMPARE(nameOf("frmImportAssets", "optReplaceAssets"), QStringLiteral("Schedule A: Replace the location's rows"));
    QCOMPARE(nameOf("frmClientList", "txtFilter"), QStringLiteral("Filter"));
    QCOMPARE(nameOf("frmedit", "cboFontSize"), QStringLiteral("Font size"));
}

void TestAccessibleNames::gridCellsReadTheirHeadingRowAndState()
{
    ShellFixture shell;
    auto *scheduleA = shell.page("frmSchedules")->findChild<gui::TableView *>(QStringLiteral("grdScheduleA"));
    QVERIFY(scheduleA);
    // The table interface gives 0-based cell access to the grid.
    auto *table = QAccessible::queryAccessibleInterface(scheduleA)->tableInterface();
    QVERIFY(table);
    // The value is written straight into the document, so the cell's text comes from the model and
    // not from typing.
    shell.session.doc.schedules.ScheduleARows.at(scheduleATableRow(1, 3), 2) = QStringLiteral("Desks");
    // Type of property, third row.
    QAccessibleInterface *cell = table->cellAt(2, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("(1) Type of Property, row 3: Desks"));

    // A grid whose first row holds its headings, and a computed cell.
    auto *computation = shell.page("frmPage2")->findChild<gui::TableView *>(QStringLiteral("grdComputationOfPPT"));
    QVERIFY(computation);
    const gui::TableModel *model = computation->tableModel();
    bool sawComputed = false;
    // The loop stops at the first computed cell it finds; break leaves the column loop and
    // sawComputed ends the row loop.
    for (int row = 0; row < model->rowCount() && !sawComputed; ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->cellRole(row + 1, column + 1) == CellRole::Computed) {
                const QModelIndex index = model->index(row, column);
                QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("computed"));
                QVERIFY(
                    index.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral(", row %1: ").arg(row + 1)));
                sawComputed = true;
                break;
            }
    // Fails if the grid has no computed cell, so the checks above are known to have run.
    QVERIFY(sawComputed);
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
