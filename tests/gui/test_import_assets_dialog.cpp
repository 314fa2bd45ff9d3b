// The Import Assets dialog driven from the keyboard over lists as clients
// send them.
#include "core/assets/asset_import.h"
#include "core/assets/asset_sheet.h"
#include "core/assets/remembered_import.h"
#include "core/session/session.h"
#include "gui/assets/import_assets_dialog.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

namespace
{

// Joins the compile-time test data folder, its assets subfolder and the given list's file name;
// KARNO_TEST_DATA must expand to a string literal for the QStringLiteral concatenation to compile.
QString fixture(const char *name)
{
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + QLatin1String(name);
}

// Members are built in declaration order, so the prompter exists before the session that takes it,
// and destroyed in reverse, so the dialog goes before the session it was made with.
struct DialogFixture {
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    Session session { prompter };
    std::unique_ptr<gui::ImportAssetsDialog> dialog;

    // Points the return's file name into the temporary directory, so files whose paths derive from
    // it, such as the remembered import, are made there and go away with it.
    DialogFixture() { session.state.CurrentFileName = dir.filePath(QStringLiteral("ACME.D19")); }

    // The dialog shown and active, so that its shortcuts take keys.
    bool open(const char *list)
    {
        // Each call replaces the previous dialog; with no parent it is a top-level window, and a
        // list that fails to load leaves it unshown.
        dialog = std::make_unique<gui::ImportAssetsDialog>(session, nullptr);
        if (!dialog->loadFile(fixture(list)))
            return false;
        dialog->show();
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog.get());
    }
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    // Alt+I; a button's shortcut clicks it a moment later.
    void pressImport(int questionsBefore = 0)
    {
        alt(Qt::Key_I);
        // Waits until the dialog has closed or the prompter holds more messages than
        // questionsBefore; a second press after one answered question passes 1, so the old message
        // does not end the wait at once.
        QTRY_VERIFY(!dialog->isVisible() || prompter.messages.size() > questionsBefore);
    }
    void key(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
    }
    QPushButton *importButton() const { return dialog->findChild<QPushButton *>(QStringLiteral("cmdImport")); }
    QString summary() const { return dialog->findChild<QLabel *>(QStringLiteral("lblImportSummary"))->text(); }
    QString cell(int location, int row, int column) const
    {
        // Maps the location and its row to a row of the whole Schedule A table before reading the
        // column; as the tests call it, cell(1, 2, 3) is column 3 of location 1's second row.
        return session.doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
    }
};

} // namespace

class ImportAssetsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void aMonthChosenForYearsGivenAlone()
    {
        DialogFixture f;
        QVERIFY(f.open("year_number.xlsx"));
        QVERIFY(!f.importButton()->isEnabled());
        QCOMPARE(f.dialog->plan().rows[0].refusal, QStringLiteral("year only: give the month"));
        f.alt(Qt::Key_M);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cboYearOnlyMonth"));
        // Six Down presses move the month box to the entry that makes the row's date 06-2015,
        // which clears the refusal and enables Import.
        f.key(Qt::Key_Down, 6);
        QCOMPARE(f.dialog->plan().rows[0].dateAcquired, QStringLiteral("06-2015"));
        QVERIFY(f.importButton()->isEnabled());
        f.pressImport();
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.cell(1, 2, 3), QStringLiteral("06-2016"));
    }

    void aCategoryChosenWhenNoColumnGivesIt()
    {
        DialogFixture f;
        QVERIFY(f.open("no_category.csv"));
        QVERIFY(!f.importButton()->isEnabled());
        QCOMPARE(f.summary(), QStringLiteral("No column gives the category: choose the category of the rows."));
        f.alt(Qt::Key_I); // refused: nothing lands without a category
        QTest::qWait(300); // past the moment a shortcut's click would come
        QVERIFY(f.dialog->isVisible());
        // Comparing with a default ReturnDocument shows that nothing at all landed, not only that
        // the dialog stayed open.
        QCOMPARE(f.session.doc, ReturnDocument {});
        f.alt(Qt::Key_G);
        // Two Down presses pick category 2, which is what column 1 of the first landed row shows
        // below.
        f.key(Qt::Key_Down, 2);
        QCOMPARE(f.summary(), QStringLiteral("2 row(s) will land in Schedule A of location 1; 0 row(s) cannot land."));
        f.pressImport();
        QCOMPARE(f.cell(1, 1, 1), QStringLiteral("2"));
        QCOMPARE(f.cell(1, 2, 2), QStringLiteral("Cash register"));
    }

    void aRepeatedListIsImportedAgainOnlyWhenAsked()
    {
        DialogFixture f;
        // The list is landed once through the core calls, without the dialog, so that opening it
        // again in the dialog meets its two rows already present.
        const SheetTable clean = readAssetSheet(fixture("clean.csv")).table;
        AssetImportOptions options;
        options.mapping = guessAssetMapping(clean);
        landAssetImport(f.session, planAssetImport(f.session.doc, clean, options));
        const ReturnDocument once = f.session.doc;

        QVERIFY(f.open("clean.csv"));
        f.prompter.answers = { Answer::No };
        f.pressImport();
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages[0].text,
            QStringLiteral("2 row(s) of this list are already in the location: the list seems imported before. "
                           "Import them again?"));
        // The question defaults to No, so Enter alone does not import the rows twice.
        QCOMPARE(f.prompter.messages[0].defaultAnswer, Answer::No);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.session.doc, once);

        f.prompter.answers = { Answer::Yes };
        f.pressImport(1);
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        // The second import appends after the first import's two rows, so the Laptop row now sits
        // in row 4.
        QCOMPARE(f.cell(1, 4, 2), QStringLiteral("Laptop"));
    }

    void categoryNamesTypedAndRememberedForTheClient()
    {
        DialogFixture f;
        QVERIFY(f.open("category_names.csv"));
        QVERIFY(f.dialog->plan().rows[0].refusal.contains(QStringLiteral("\"Furniture\"")));
        f.alt(Qt::Key_N);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Furniture=2, Computers=4"));
        QCOMPARE(f.summary(), QStringLiteral("Category names: \"Computers=4\" is not NAME=1, 2 or 3."));
        QVERIFY(!f.importButton()->isEnabled());
        // Backspace takes off the refused 4, so the next typing completes the text to
        // "Furniture=2, Computers=2, Vehicles=3", the exact string later read back from the
        // remembered file.
        f.key(Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2, Vehicles=3"));
        QCOMPARE(f.dialog->plan().landingCount(), 3);
        f.pressImport();
        QCOMPARE(f.cell(1, 3, 1), QStringLiteral("3"));
        const RememberedAssetImport remembered = readRememberedAssetImport(f.session.state.CurrentFileName);
        QCOMPARE(remembered.categoryNames.text(), QStringLiteral("Furniture=2, Computers=2, Vehicles=3"));

        // The client's next import starts with the names.
        DialogFixture next;
        // The second fixture has its own temporary directory, so the copied file is its only
        // source of the names; three rows landing without any typing shows they were read.
        QVERIFY(QFile::copy(rememberedAssetImportPath(f.session.state.CurrentFileName),
            rememberedAssetImportPath(next.session.state.CurrentFileName)));
        QVERIFY(next.open("category_names.csv"));
        QCOMPARE(next.dialog->plan().landingCount(), 3);
    }

    void disposalsPreviewedIntoScheduleC()
    {
        DialogFixture f;
        QVERIFY(f.open("disposals.csv"));
        f.alt(Qt::Key_G);
        f.key(Qt::Key_Down, 2);
        QCOMPARE(f.summary(),
            QStringLiteral("2 row(s) will land in Schedule A of location 1 (1 of them disposals, into Schedule C); 1 "
                           "row(s) cannot land."));
        auto *preview = f.dialog->findChild<QTableWidget *>(QStringLiteral("grdImportPreview"));
        QCOMPARE(preview->item(0, 1)->text(), QStringLiteral("C 1"));
        QCOMPARE(preview->item(0, 8)->text(), QStringLiteral("05-02-2019"));
        f.pressImport();
        // The disposal row lands in two places: its date in column 4 of location 1's first
        // Schedule C row, and its description in Schedule A.
        QCOMPARE(
            f.session.doc.schedules.ScheduleCRows.at(otherScheduleTableRow(1, 1), 4), QStringLiteral("05-02-2019"));
        QCOMPARE(f.cell(1, 1, 2), QStringLiteral("Old oven"));
    }

    void titleAboveTheHeaderShown()
    {
        DialogFixture f;
        QVERIFY(f.open("title_line.csv"));
        QCOMPARE(f.dialog->findChild<QLabel *>(QStringLiteral("lblSkippedRows"))->text(),
            QStringLiteral("The header is on row 3; skipped above it: row 1: \"ACME Bakery - fixed asset list as of "
                           "6/30/2019\"."));
        QCOMPARE(f.dialog->plan().landingCount(), 2);
    }
};

// QTEST_MAIN supplies main, creating the QApplication the dialogs need and running every private
// slot; the .moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(ImportAssetsDialogTest)
#include "test_import_assets_dialog.moc"
