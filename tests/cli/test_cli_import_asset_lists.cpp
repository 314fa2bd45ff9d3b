// karno-cli import-assets on lists as clients send them: what it prints, and
// a return that stays byte for byte as it was whenever nothing is imported.
#include "core/assets/remembered_import.h"
#include "core/document/return_document.h"
#include "support/cli_run.h"
#include "support/office_files.h"

#include <QtTest>

using namespace karno;
using test::runKarnoCli;

namespace
{

// Builds a path under the assets folder of the test data; KARNO_TEST_DATA is a string literal
// joined to the folder name at compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + name;
}

// Returns the whole file, or an empty array when it cannot be opened, so a before/after comparison
// also catches a return that was removed or made unreadable.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines karno-cli wrote, with the list's and the return's paths as SHEET
// and RETURN; the platform's own notes left out.
QStringList linesOf(const QString &text, const QString &sheet, const QString &returnPath)
{
    QStringList lines;
    // Empty lines are dropped by the split, and so is any line that starts with neither path, so
    // only lines naming the list or the return are compared.
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(sheet) && !line.startsWith(returnPath))
            continue;
        // Replacing the temporary paths with SHEET and RETURN lets the expected lines stay the
        // same wherever the temporary folder is; the sheet is replaced first, on every occurrence
        // in the line.
        line.replace(sheet, QStringLiteral("SHEET"));
        line.replace(returnPath, QStringLiteral("RETURN"));
        lines << line;
    }
    return lines;
}

// Marks column 2 of the given rows of location 1 in Schedule A as "held", so an import has to find
// rows that are still free; with rows 1 to 8 and 200 held, a two-row list lands in rows 9 and 10.
ReturnDocument withRowsHeld(const QList<int> &rows)
{
    ReturnDocument doc;
    for (int row : rows)
        doc.schedules.ScheduleARows.at(scheduleATableRow(1, row), 2) = QStringLiteral("held");
    return doc;
}

} // namespace

// Runs karno-cli as its own process against returns written into numbered subfolders of one
// temporary folder that lives as long as the test object.
class CliImportAssetListsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Counts the returns made so far; newReturn uses it to give each return its own folder,
    // client1, client2 and so on.
    int returns = 0;

    QString newReturn(const ReturnDocument &doc = {})
    {
        // The increment comes first, so the first return is client1/RETURN.D19 and no two test
        // rows ever share a return.
        const QString path = dir.filePath(QStringLiteral("client%1/RETURN.D19").arg(++returns));
        // qFatal ends the whole run, because none of the checks mean anything without a return to
        // import into.
        if (!test::writeThisYearsFile(path, doc))
            qFatal("cannot write a return");
        return path;
    }

private slots:
    // Each row gives the list, the extra options, the location 1 rows to fill beforehand, the
    // expected exit status and the expected lines, written with SHEET and RETURN in place of the
    // paths.
    void eachListAsTheCommandPrintsIt_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("heldRows"); // rows of location 1 already filled
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");
        const QStringList location1 { "--location", "1" };
        QTest::newRow("1904 date system") << "dates_1904.xlsx" << location1 << QList<int> {} << 0
                                          << QStringList { "RETURN: 2 row(s) imported into location 1" };
        // When some dates give only a year, every such row is reported and nothing is imported,
        // exit 1, until --month supplies the month; the next row shows the same list passing with
        // --month 7.
        QTest::newRow("year as a number")
            << "year_number.xlsx" << location1 << QList<int> {} << 1
            << QStringList { "SHEET: row 2: year only: give the month", "SHEET: row 3: year only: give the month",
                   "SHEET: --month M gives the month of the dates that give only the year",
                   "SHEET: nothing imported: 2 row(s) cannot land (--skip-bad imports the others)" };
        QTest::newRow("year as a number, --month")
            << "year_number.xlsx" << (location1 + QStringList { "--month", "7" }) << QList<int> {} << 0
            << QStringList { "RETURN: 2 row(s) imported into location 1" };
        QTest::newRow("no category column")
            << "no_category.csv" << location1 << QList<int> {} << 1
            << QStringList { "SHEET: nothing imported: no column gives the category and no category was chosen for "
                             "the rows (--category 1|2|3 gives every row one)" };
        QTest::newRow("title above the header")
            << "title_line.csv" << location1 << QList<int> {} << 0
            << QStringList { "SHEET: row 1 skipped, above the header on row 3: \"ACME Bakery - fixed asset list as "
                             "of 6/30/2019\"",
                   "RETURN: 2 row(s) imported into location 1" };
        // An accounting-style cost in parentheses counts as below zero; without --skip-bad the
        // whole list is refused, and with it the other row is imported.
        QTest::newRow("accounting negative cost")
            << "negative_cost.csv" << location1 << QList<int> {} << 1
            << QStringList { "SHEET: row 2: the cost \"(450.00)\" is below zero",
                   "SHEET: nothing imported: 1 row(s) cannot land (--skip-bad imports the others)" };
        QTest::newRow("accounting negative cost, --skip-bad")
            << "negative_cost.csv" << (location1 + QStringList { "--skip-bad" }) << QList<int> {} << 0
            << QStringList { "SHEET: row 2: the cost \"(450.00)\" is below zero",
                   "RETURN: 1 row(s) imported into location 1" };
        // Two rows are still imported although nine rows are held, so the import goes into free
        // rows and does not overwrite held ones.
        QTest::newRow("rows 1 to 8 and 200 held")
            << "clean.csv" << location1 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 200 } << 0
            << QStringList { "RETURN: 2 row(s) imported into location 1" };
        // Row 4 of this list names no location (see the last row); with --location 2 all three
        // rows land, spread over locations 1, 2 and 3 by the list's own column.
        QTest::newRow("location column") << "locations.csv" << QStringList { "--location", "2" } << QList<int> {} << 0
                                         << QStringList { "RETURN: 3 row(s) imported into locations 1, 2, 3" };
        // --category 2 gives every row a category, and --skip-bad leaves out row 4, whose date has
        // no day; one of the two imported rows is a disposal and goes to Schedule C.
        QTest::newRow("disposals")
            << "disposals.csv" << (location1 + QStringList { "--category", "2", "--skip-bad" }) << QList<int> {} << 0
            << QStringList { "SHEET: row 4: the date acquired \"3/2014\" is not a date with its day",
                   "RETURN: 2 row(s) imported into location 1 (1 of them disposals, into Schedule C)" };
        QTest::newRow("location column, no --location")
            << "locations.csv" << QStringList {} << QList<int> {} << 1
            << QStringList { "SHEET: row 4: no location",
                   "SHEET: nothing imported: 1 row(s) cannot land (--skip-bad imports the others)" };
    }
    // Writes a fresh return with the row's held rows, runs the command and compares the printed
    // lines and the exit status; a failed run must leave the return byte for byte as it was and
    // create no remembered import beside it.
    void eachListAsTheCommandPrintsIt()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, options);
        QFETCH(QList<int>, heldRows);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        const QString path = newReturn(withRowsHeld(heldRows));
        const QByteArray before = bytesOf(path);
        const QString sheet = fixture(list);
        const test::CliRun run = runKarnoCli(QStringList { "import-assets", sheet, "--return", path } + options);
        // Standard error comes before standard output in the joined text, which is why the sheet's
        // messages come before the RETURN summary in the expected lines.
        QCOMPARE(linesOf(run.errText() + run.outText(), sheet, path), lines);
        QCOMPARE(run.exitCode, exitCode);
        // Only failing runs are checked this way, since a successful run is meant to rewrite the
        // return.
        if (exitCode != 0) {
            QCOMPARE(bytesOf(path), before);
            QVERIFY(!QFile::exists(rememberedAssetImportPath(path)));
        }
    }

    void landedCellsOfTheReadLists()
    {
        const QString dated = newReturn();
        QCOMPARE(
            runKarnoCli({ "import-assets", fixture("dates_1904.xlsx"), "--return", dated, "--location", "1" }).exitCode,
            0);
        const ReturnDocument doc = test::readReturnFile(dated);
        // Column 3 holds the date acquired as month and year; the list's 1904-based dates must
        // land as 03-2015 and 03-2011.
        QCOMPARE(doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), 3), QStringLiteral("03-2015"));
        QCOMPARE(doc.schedules.ScheduleARows.at(scheduleATableRow(1, 2), 3), QStringLiteral("03-2011"));

        // With rows 1 to 8 and 200 held, the two assets must land in rows 9 and 10, and row 200
        // must still read "held".
        const QString tagged = newReturn(withRowsHeld({ 1, 2, 3, 4, 5, 6, 7, 8, 200 }));
        QCOMPARE(
            runKarnoCli({ "import-assets", fixture("asset_tag.csv"), "--return", tagged, "--location", "1" }).exitCode,
            0);
        const ReturnDocument held = test::readReturnFile(tagged);
        QCOMPARE(held.schedules.ScheduleARows.at(scheduleATableRow(1, 9), 2), QStringLiteral("Walk-in cooler"));
        QCOMPARE(held.schedules.ScheduleARows.at(scheduleATableRow(1, 10), 2), QStringLiteral("Espresso machine"));
        QCOMPARE(held.schedules.ScheduleARows.at(scheduleATableRow(1, 200), 2), QStringLiteral("held"));
    }

    void aRepeatedImportNeedsAppendAskedFor()
    {
        const QString path = newReturn();
        const QString sheet = fixture("clean.csv");
        const QStringList import { "import-assets", sheet, "--return", path, "--location", "1" };
        QCOMPARE(runKarnoCli(import).exitCode, 0);
        const QByteArray once = bytesOf(path);

        // Running the same import again is refused with exit 1, because the rows are already in
        // location 1, and the return keeps the bytes it had after the first import.
        test::CliRun run = runKarnoCli(import);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(linesOf(run.errText(), sheet, path),
            QStringList { "SHEET: nothing imported: 2 row(s) are already in location 1: the list was imported "
                          "before (--append imports them again, --replace replaces the location's rows)" });
        QCOMPARE(bytesOf(path), once);

        // --append imports the two rows again, after the first two, so row 4 receives the list's
        // "Laptop".
        run = runKarnoCli(import + QStringList { "--append" });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(test::readReturnFile(path).schedules.ScheduleARows.at(scheduleATableRow(1, 4), 2),
            QStringLiteral("Laptop"));
        // --replace clears the location's rows before importing, so row 3, filled by the append,
        // is empty again.
        QCOMPARE(runKarnoCli(import + QStringList { "--replace" }).exitCode, 0);
        QCOMPARE(test::readReturnFile(path).schedules.ScheduleARows.at(scheduleATableRow(1, 3), 2), QString());
    }

    // An unknown category name fails the import; a mapping to a number other than 1, 2 or 3 is a
    // usage error, exit 2; a valid mapping imports, and its names are remembered with the Category
    // column's heading.
    void categoryNamesAndColumnsRememberedForTheClient()
    {
        const QString path = newReturn();
        const QString sheet = fixture("category_names.csv");
        const QStringList import { "import-assets", sheet, "--return", path, "--location", "1" };
        test::CliRun run = runKarnoCli(import);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errText().contains(
                     "row 2: the category \"Furniture\" is neither 1, 2 or 3 nor a name in the category table"),
            run.err.constData());
        QCOMPARE(runKarnoCli(import + QStringList { "--categories", "Furniture=5" }).exitCode, 2);

        run = runKarnoCli(import + QStringList { "--categories", "Furniture=2,Computers=2,Vehicles=3" });
        QCOMPARE(run.exitCode, 0);
        const ReturnDocument doc = test::readReturnFile(path);
        QCOMPARE(doc.schedules.ScheduleARows.at(scheduleATableRow(1, 3), 1), QStringLiteral("3"));
        const RememberedAssetImport remembered = readRememberedAssetImport(path);
        // The names are kept in the order given and rewritten with ", " between them, whatever the
        // spacing on the command line.
        QCOMPARE(remembered.categoryNames.text(), QStringLiteral("Furniture=2, Computers=2, Vehicles=3"));
        QCOMPARE(remembered.columnNames.value(AssetField::Category), QStringLiteral("Category"));

        // The client's next list is read with the names remembered.
        const QString next = newReturn();
        // Copying the remembered import to the new return's path lets the same list import into
        // location 2 without --categories; exit 0 shows the remembered names were used.
        QFile::copy(rememberedAssetImportPath(path), rememberedAssetImportPath(next));
        QCOMPARE(runKarnoCli({ "import-assets", sheet, "--return", next, "--location", "2" }).exitCode, 0);
    }
};

// QTEST_MAIN makes the application object and runs every private slot, data functions included.
QTEST_MAIN(CliImportAssetListsTest)
#include "test_cli_import_asset_lists.moc"
