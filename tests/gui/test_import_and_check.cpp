/*
 * Exercises the return check window, the print path that offers findings first, and the asset
 * import dialog, each against a fixture holding a session document and a main window. Each test
 * first wires one feature onto the window (connectCheckReturn, connectPrinting,
 * connectImportAssets), then triggers its menu action or button. It reads results back from named
 * child widgets and from the session document. The fixture's prompter records every message and
 * hands out queued answers, so prompts are checked without a real message box. Import tests read
 * CSV files under the test data folder, or one written into the fixture's folder.
 */
#include "core/assets/asset_import.h"
#include "core/check/check_return.h"
#include "core/session/return_model.h"
#include "core/settings/setting_names.h"
#include "gui/assets/import_assets_dialog.h"
#include "gui/assets/import_assets_wiring.h"
#include "gui/check/check_return_window.h"
#include "gui/check/check_wiring.h"
#include "gui/printing/print_dialog.h"
#include "gui/printing/print_wiring.h"
#include "shell_fixture.h"
#include "support/check_samples.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace karno;

namespace
{

// Joins a name onto the assets folder under the build-time KARNO_TEST_DATA path, so "clean.csv"
// becomes KARNO_TEST_DATA "/assets/clean.csv".
QString fixture(const char *name)
{
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + QLatin1String(name);
}

// Matches the finding text in column 1 exactly, top-level items only; gives -1 when no item
// matches, which callers check with QVERIFY(row >= 0) before using the row.
int findingRow(QTreeWidget *list, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == text)
            return i;
    return -1;
}

} // namespace

class ImportAndCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // Five edits to a clean return give two errors and three warnings, listed errors first and
    // counted in the summary; once the name is filled in again, Check again drops the list to four
    // findings.
    void checkWindowListsFindingsErrorsFirst()
    {
        test::ShellFixture f;
        gui::connectCheckReturn(*f.window);
        f.session.doc = test::checkedCleanReturn();
        f.session.doc.page2.txtFirmName.clear(); // a warning
        f.session.doc.page2.txtTitle.clear(); // a warning
        f.session.doc.page2.mskDayTimePhone = EmptyValue::Phone; // a warning
        f.session.doc.page1.txtName.clear(); // an error
        f.session.doc.page1.txtZipCode2 = QStringLiteral("22201"); // an error
        // The action reaches the check window only because connectCheckReturn wired it above; the
        // window is then found by its object name.
        f.window->findChild<QAction *>(QStringLiteral("mnuCheckReturn"))->trigger();
        auto *window = f.window->findChild<gui::CheckReturnWindow *>(QStringLiteral("frmCheckReturn"));
        QVERIFY(window && window->isVisibleTo(f.window.get()));
        QTreeWidget *list = window->findingList();
        QCOMPARE(list->topLevelItemCount(), 5);
        QStringList kinds;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            kinds << list->topLevelItem(i)->text(0);
        QCOMPARE(kinds, (QStringList { "error", "error", "warning", "warning", "warning" }));
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Page 1: the business name is missing."));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblCheckSummary"))->text(),
            QStringLiteral("2 error(s) and 3 warning(s). Double click a finding to go to its field."));

        // Corrected, then checked again.
        f.session.doc.page1.txtName = QStringLiteral("Corner Bakery LLC");
        // The same `list` pointer is read after the recheck, so the findings are refilled into the
        // tree already shown.
        window->findChild<QPushButton *>(QStringLiteral("cmdCheckAgain"))->click();
        QCOMPARE(list->topLevelItemCount(), 4);
    }

    // A date with no cost at location 2, row 3 is written into the document; activating its
    // finding must switch to the Schedules tab and location 2 and put the cursor on that row's
    // cost cell.
    void doubleClickGoesToTheCellOfItsLocation()
    {
        test::ShellFixture f;
        f.session.doc = test::checkedCleanReturn();
        f.session.doc.schedules.ScheduleARows.at(scheduleATableRow(2, 3), 3) = QStringLiteral("05-2016");
        f.window->show();
        gui::CheckReturnWindow &window = gui::showCheckReturn(*f.window);
        QTreeWidget *list = window.findingList();
        const int row = findingRow(list, QStringLiteral("Schedule A, location 2, row 3: a date acquired and no cost."));
        QVERIFY(row >= 0);
        // Emitting itemActivated directly runs the same handler a double click would, with no
        // mouse event.
        emit list->itemActivated(list->topLevelItem(row), 0);
        QCOMPARE(f.window->tabStrip()->currentIndex(), 2);
        QCOMPARE(effectiveLocation(f.session.state), 2);
        auto *grid = f.window->findChild<QAbstractItemView *>(QStringLiteral("grdScheduleA"));
        // Grid rows and columns are zero-based and one below the document's: row 3 is grid row 2,
        // the date written at column 3 reads back at grid column 2, and the cursor lands on grid
        // column 4, the cost cell.
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->currentIndex().column(), 4);
        QCOMPARE(grid->model()->index(2, 2).data().toString(), QStringLiteral("05-2016"));

        // The same row at location 2 also makes question B's count of one location disagree; that
        // finding leads to page 1, tab 0.
        const int questionB = findingRow(list,
            QStringLiteral("Page 1: question B gives 1 DC location(s), but 2 "
                           "location(s) hold schedule rows."));
        QVERIFY(questionB >= 0);
        emit list->itemActivated(list->topLevelItem(questionB), 0);
        QCOMPARE(f.window->tabStrip()->currentIndex(), 0);
    }

    void printingOffersTheFindingsFirst()
    {
        test::ShellFixture f;
        gui::connectPrinting(*f.window);
        f.prompter.answers << Answer::Yes;
        f.window->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(f.prompter.messages.size(), 1);
        // The expected counts come from running the check on the current document, so the message
        // text follows whatever findings it holds.
        const FindingCounts counts = countFindings(CheckReturn(f.session.doc));
        QCOMPARE(f.prompter.last().text,
            QStringLiteral(
                "The check of this return found %1 error(s) and %2 warning(s).\n\nLook at them before printing?")
                .arg(counts.errors)
                .arg(counts.warnings));
        QVERIFY(f.window->findChild<gui::CheckReturnWindow *>(QStringLiteral("frmCheckReturn"))
                    ->isVisibleTo(f.window.get()));
        // Answering Yes opens the check window instead of printing, so no print dialog exists yet.
        QVERIFY(!f.window->findChild<PrintDialog *>(QStringLiteral("frmLUMAS")));

        // A return without findings goes straight to the print dialog.
        f.session.doc = test::checkedCleanReturn();
        f.window->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
        // Still one message: a return without findings raises no new prompt.
        QCOMPARE(f.prompter.messages.size(), 1);
        auto *dialog = f.window->findChild<PrintDialog *>(QStringLiteral("frmLUMAS"));
        QVERIFY(dialog && dialog->isVisible());
        dialog->close();
    }

    void importDialogGuessesPreviewsAndLands()
    {
        test::DesktopFixture f;
        gui::ImportAssetsDialog dialog(f.session, &f.settings);
        QVERIFY(dialog.loadFile(fixture("assets_comma.csv")));
        QCOMPARE(dialog.mappingBox(AssetField::DateAcquired)->currentData().toInt(), 2);
        QCOMPARE(dialog.mappingBox(AssetField::OriginalCost)->currentData().toInt(), 4);
        QCOMPARE(dialog.findChild<QTableWidget *>(QStringLiteral("grdSheetRows"))->rowCount(), 7);
        auto *preview = dialog.findChild<QTableWidget *>(QStringLiteral("grdImportPreview"));
        QCOMPARE(preview->rowCount(), 6);
        QCOMPARE(preview->item(3, 7)->text(), QStringLiteral("the date \"2016-02-30\" is not a date"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblImportSummary"))->text(),
            QStringLiteral("2 row(s) will land in Schedule A of location 1; 4 row(s) cannot land."));
        // Loading and previewing leave the session document as a default-constructed one.
        QCOMPARE(f.session.doc, ReturnDocument {}); // nothing written before Import

        // Unmapping the cost column refuses every row.
        dialog.mappingBox(AssetField::OriginalCost)->setCurrentIndex(0);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdImport"))->isEnabled());
        // Index 0 is the unmapped choice, so index 5 is the item whose data is column 4, the cost
        // column guessed above, which enables Import again.
        dialog.mappingBox(AssetField::OriginalCost)->setCurrentIndex(5);

        dialog.findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Landed rows start at document row 1; row 3 stays empty because its cost is below zero.
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(1, 5), QStringLiteral("1,500.00"));
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(2, 2), QStringLiteral("Laptop"));
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(3, 2), QString()); // a cost below zero
        QVERIFY(f.session.state.FormsChanged);
        // The mapped date column's header is stored under the preparer section, the setting the
        // next test plants beforehand.
        QCOMPARE(f.settings.ReadSetting(preparerSection(), QStringLiteral("ASSET COLUMN DATE")).value,
            QStringLiteral("Date Acquired"));
    }

    void importDialogPrefersTheRememberedColumns()
    {
        test::DesktopFixture f;
        f.write(preparerSection(), QStringLiteral("ASSET COLUMN DATE"), QStringLiteral("In Service"));
        const QString path = f.dir.filePath(QStringLiteral("list.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Purchase Date,In Service,Cost\n01/01/2015,02/01/2015,100\n");
        file.close();
        gui::ImportAssetsDialog dialog(f.session, &f.settings);
        QVERIFY(dialog.loadFile(path));
        // The remembered "In Service" header wins over "Purchase Date": data 1 is that column, and
        // its 02/01/2015 becomes "02-2015" in the plan.
        QCOMPARE(dialog.mappingBox(AssetField::DateAcquired)->currentData().toInt(), 1);
        QCOMPARE(dialog.plan().rows[0].dateAcquired, QStringLiteral("02-2015"));
    }

    // The Schedules page's button opens the import over unsaved edits; the
    // rows landed are one step, which Undo takes back leaving the edits.
    void importOverUnsavedEditsIsOneStepUndone()
    {
        test::ShellFixture f;
        gui::connectImportAssets(*f.window, nullptr);
        f.session.doc.page1.txtName = QStringLiteral("EDITED BEFORE");
        f.session.MarkReturnChanged();
        // Committing here closes the earlier edit as its own undo step, so one undo later takes
        // back only the import.
        f.session.model->commit();
        const ReturnDocument before = f.session.doc;

        bool dialogShown = false;
        // The import dialog runs modally, so the click below returns only after it closes; this
        // zero-delay timer fires inside the dialog's event loop and drives it, rejecting if the
        // file fails to load so the test cannot hang.
        QTimer::singleShot(0, [&dialogShown] {
            auto *dialog = qobject_cast<gui::ImportAssetsDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogShown = true;
            if (!dialog->loadFile(fixture("clean.csv")))
                dialog->reject();
            else
                dialog->findChild<QPushButton *>(QStringLiteral("cmdImport"))->click();
        });
        f.page("frmSchedules")->findChild<QPushButton *>(QStringLiteral("cmdImportAssets"))->click();
        QVERIFY(dialogShown);
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(1, 2), QStringLiteral("Desk"));
        // Closes the landed rows as a single undo step.
        f.session.model->commit();

        f.session.model->undo();
        // Undo must give back the document exactly as it stood after the committed edit.
        QVERIFY(f.session.doc == before);
        QCOMPARE(f.session.doc.page1.txtName, QStringLiteral("EDITED BEFORE"));
        f.session.model->redo();
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(1, 2), QStringLiteral("Desk"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn.
QTEST_MAIN(ImportAndCheckTest)
#include "test_import_and_check.moc"
