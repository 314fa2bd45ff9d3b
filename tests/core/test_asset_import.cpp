/*
 * Checks the import of asset lists from CSV and XLSX sheets into Schedule A. This covers reading
 * cells as dates, amounts and rates, reading the sheets themselves, mapping sheet columns to asset
 * fields, and planning and landing the rows. planAssetImport turns a SheetTable, a mapping and the
 * options into a plan that gives each sheet row either a target row or a refusal, without touching
 * the document; landAssetImport then writes the landing rows through the session. Landed rows are
 * compared with rows typed cell by cell through RecalcScheduleARow, so an import must leave the
 * same computed figures that typing does.
 */
#include "core/assets/asset_import.h"
#include "core/assets/asset_values.h"
#include "core/assets/csv_sheet.h"
#include "core/assets/xlsx_sheet.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace karno;

namespace
{

// Path of a named file under the assets folder of KARNO_TEST_DATA.
QString fixture(const char *name)
{
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + QLatin1String(name);
}

struct Fixture {
    // Must stay declared before session: members are built in declaration order, and the session
    // is built with the prompter.
    test::ScriptedPrompter prompter;
    Session session { prompter };

    // Maps a location and a row within it to the row of the single Schedule A table that holds
    // every location.
    QString &cell(int location, int row, int column)
    {
        return session.doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
    }
    QStringList row(int location, int row)
    {
        QStringList texts;
        for (int column = 1; column <= 7; ++column)
            texts << cell(location, row, column);
        return texts;
    }
    // Types a row cell by cell into the grid of `location`, as the preparer would.
    void typeRow(int location, int row, const QStringList &entries)
    {
        for (int column = 1; column <= entries.size(); ++column) {
            cell(location, row, column) = entries[column - 1];
            RecalcScheduleARow(session, location, column, row);
        }
    }
};

// Options whose column mapping is guessed from the sheet's header; every other option keeps its
// AssetImportOptions default.
AssetImportOptions guessedOptions(const SheetTable &table, int location, AssetImportMode mode = AssetImportMode::Append)
{
    AssetImportOptions options;
    options.location = location;
    options.mode = mode;
    options.mapping = guessAssetMapping(table.header);
    return options;
}

// Builds a sheet whose cells are all plain text, with the number flag false.
SheetTable table(const QStringList &header, const QList<QStringList> &rows)
{
    SheetTable t;
    t.header = header;
    for (const QStringList &r : rows) {
        QList<SheetCell> cells;
        for (const QString &text : r)
            cells << SheetCell { text, false };
        t.rows << cells;
    }
    return t;
}

} // namespace

class TestAssetImport : public QObject
{
    Q_OBJECT

private slots:
    void datesInSpreadsheetShapes_data()
    {
        QTest::addColumn<QString>("text");
        // number marks a cell the spreadsheet stored as a number. Only such a cell may be read as
        // a serial day count.
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("month"); // 0: not a date
        QTest::addColumn<int>("year");
        QTest::newRow("m/d/y") << "03/15/2016" << false << 3 << 2016;
        QTest::newRow("m/d/y short") << "3/5/2016" << false << 3 << 2016;
        QTest::newRow("iso") << "2016-03-15" << false << 3 << 2016;
        QTest::newRow("iso with time") << "2016-03-15 00:00:00" << false << 3 << 2016;
        QTest::newRow("month/year") << "3/2016" << false << 3 << 2016;
        QTest::newRow("grid shape") << "03-2016" << false << 3 << 2016;
        QTest::newRow("year-month") << "2016-03" << false << 3 << 2016;
        // 42444 read as a serial day count falls in March 2016. The same digits stored as text are
        // not a date.
        QTest::newRow("serial") << "42444" << true << 3 << 2016;
        // A time of day in the fraction does not change the month.
        QTest::newRow("serial with time") << "42444.75" << true << 3 << 2016;
        QTest::newRow("leap day") << "02/29/2016" << false << 2 << 2016;
        QTest::newRow("no leap day") << "02/29/2017" << false << 0 << 0;
        QTest::newRow("month 13") << "13/01/2016" << false << 0 << 0;
        QTest::newRow("two-digit year") << "03/15/16" << false << 0 << 0;
        QTest::newRow("digits as text") << "42444" << false << 0 << 0;
        QTest::newRow("words") << "last spring" << false << 0 << 0;
        // Serial 0 and serials beyond year 9999 give no date.
        QTest::newRow("serial 0") << "0" << true << 0 << 0;
        QTest::newRow("serial past 9999") << "3000000" << true << 0 << 0;
    }
    void datesInSpreadsheetShapes()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(int, month);
        QFETCH(int, year);
        const auto date = assetDate(SheetCell { text, number });
        if (month == 0)
            QVERIFY(!date);
        else
            QCOMPARE(date, (MonthYear { month, year }));
    }

    void amountsWithSeparatorsSignsAndParentheses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("plain") << "1500" << 1500.0 << true;
        QTest::newRow("dollar and separators") << "$1,234,567.89" << 1234567.89 << true;
        QTest::newRow("blank separators") << "1 200.50" << 1200.5 << true;
        // Parentheses make the amount negative, with or without a dollar sign.
        QTest::newRow("parentheses") << "(75.00)" << -75.0 << true;
        QTest::newRow("dollar in parentheses") << "($1,000)" << -1000.0 << true;
        QTest::newRow("minus and dollar") << "-$20" << -20.0 << true;
        QTest::newRow("exponent") << "1.5E+3" << 1500.0 << true;
        // A decimal comma is not read, and a comma not followed by a group of three digits is
        // refused.
        QTest::newRow("decimal comma") << "1 200,00" << 0.0 << false;
        QTest::newRow("misplaced separator") << "12,34" << 0.0 << false;
        QTest::newRow("words") << "n/a" << 0.0 << false;
        QTest::newRow("only a sign") << "-" << 0.0 << false;
    }
    void amountsWithSeparatorsSignsAndParentheses()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, readable);
        const auto amount = assetAmount(text);
        QCOMPARE(amount.has_value(), readable);
        if (readable)
            QCOMPARE(*amount, value);
    }

    void ratesAsPercentOrFraction()
    {
        QCOMPARE(assetRatePercent(QStringLiteral("12")), 12.0);
        QCOMPARE(assetRatePercent(QStringLiteral("12.5 %")), 12.5);
        // A bare 0.2 is read as a fraction and scaled to 20 percent; the product is not exact,
        // hence qFuzzyCompare. With a percent sign, 0.5% stays 0.5.
        QVERIFY(qFuzzyCompare(*assetRatePercent(QStringLiteral("0.2")), 20.0));
        QCOMPARE(assetRatePercent(QStringLiteral("0.5%")), 0.5);
        QVERIFY(!assetRatePercent(QStringLiteral("ten")));
    }

    void csvSeparatorsQuotesAndCodePages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstRow");
        // A doubled quote inside a quoted field stands for one quote, and the comma inside the
        // quotes does not split the field.
        QTest::newRow("comma, quoted") << QByteArray("A,B,C\r\n\"x, \"\"y\"\"\",2,3\r\n")
                                       << QStringList { "A", "B", "C" } << QStringList { "x, \"y\"", "2", "3" };
        // When semicolons or tabs separate the cells, commas stay inside them, as in 1,5 and in
        // the header "B, with comma".
        QTest::newRow("semicolon") << QByteArray("A;B\n1,5;2\n") << QStringList { "A", "B" }
                                   << QStringList { "1,5", "2" };
        QTest::newRow("tab") << QByteArray("A\tB, with comma\n1\t2\n") << QStringList { "A", "B, with comma" }
                             << QStringList { "1", "2" };
        // A line break inside quotes belongs to the cell instead of ending the record.
        QTest::newRow("line break in quotes")
            << QByteArray("A,B\n\"two\nlines\",2\n") << QStringList { "A", "B" } << QStringList { "two\nlines", "2" };
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBFName\nCaf\xC3\xA9\n") << QStringList { "Name" }
                                        << QStringList { QString::fromUtf8("Caf\xC3\xA9") };
        QTest::newRow("windows-1252") << QByteArray("Name\n\x93"
                                                    "Caf\xE9\x94\n")
                                      << QStringList { "Name" }
                                      << QStringList { QString::fromUtf8("\xE2\x80\x9C"
                                                                         "Caf\xC3\xA9\xE2\x80\x9D") };
    }
    void csvSeparatorsQuotesAndCodePages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstRow);
        const SheetReadResult read = readCsvSheet(bytes);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.table.header, header);
        QStringList texts;
        for (int column = 0; column < firstRow.size(); ++column)
            texts << read.table.cell(0, column).text;
        QCOMPARE(texts, firstRow);
    }

    void csvWithoutHeaderIsRefused()
    {
        QVERIFY(!readCsvSheet(QByteArray()).error.isEmpty());
        // A lone line break gives no header, just as empty input does.
        QVERIFY(!readCsvSheet(QByteArray("\r\n")).error.isEmpty());
    }

    void xlsxSharedStringsNumbersAndGaps()
    {
        const SheetReadResult read = readXlsxSheet(fixture("assets.xlsx"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.table.header, (QStringList { "Description", "Cat", "Date Acquired", "Rate", "Original Cost" }));
        // The header is sheet row 1. Data rows 2 to 7 give six rows, and the empty row 5 is kept
        // as an empty list so the later rows keep their positions.
        QCOMPARE(read.table.rows.size(), 6); // rows 2 to 7, row 5 empty
        QCOMPARE(read.table.cell(0, 0), (SheetCell { "Desk", false }));
        // A cell stored as a number carries its raw text and the number flag; here it is a date
        // serial.
        QCOMPARE(read.table.cell(0, 2), (SheetCell { "42444", true }));
        QCOMPARE(read.table.cell(2, 0), (SheetCell { "Delivery van", false }));
        QCOMPARE(read.table.cell(2, 4), (SheetCell { "18250.5", true }));
        QVERIFY(read.table.rows[3].isEmpty());
        // A cell past the stored end of its row reads as a default SheetCell.
        QCOMPARE(read.table.cell(5, 4), SheetCell {});

        // The second argument picks a sheet by its name, and readXlsxSheetNames lists the
        // workbook's sheets.
        const SheetReadResult second = readXlsxSheet(fixture("assets.xlsx"), QStringLiteral("Location 2"));
        QCOMPARE(second.table.header, (QStringList { "Type", "Date", "Cost" }));
        QCOMPARE(second.table.cell(0, 1).text, QStringLiteral("3/2015"));
        QCOMPARE(readXlsxSheetNames(fixture("assets.xlsx")).names, (QStringList { "Register", "Location 2" }));
    }

    void xlsxHostileOrWrongFilesAreRefused()
    {
        const SheetReadResult bomb = readXlsxSheet(fixture("bomb.xlsx"));
        // This fixture is refused with the size message instead of being read.
        QCOMPARE(bomb.error, QStringLiteral("is larger than an asset list can be"));
        QCOMPARE(readXlsxSheet(fixture("assets.xlsx"), QStringLiteral("Nope")).error,
            QStringLiteral("has no sheet named \"Nope\""));
        // A CSV file handed to the XLSX reader is refused as not a workbook, and a missing file
        // also gives an error.
        QCOMPARE(readXlsxSheet(fixture("assets_comma.csv")).error, QStringLiteral("is not an XLSX workbook"));
        QVERIFY(!readXlsxSheet(fixture("no such file.xlsx")).error.isEmpty());
    }

    void mappingGuessedFromHeaderNames()
    {
        // Header names are matched loosely, through abbreviations and extra words. The cost maps
        // to "Cost Basis" (5), not to the accumulated depreciation column.
        const AssetMapping guessed = guessAssetMapping({ "Asset Description", "Cat.", "In Service Date", "Dep. Rate %",
            "Accumulated Depreciation", "Cost Basis" });
        QCOMPARE(guessed.column(AssetField::TypeOfProperty), 0);
        QCOMPARE(guessed.column(AssetField::Category), 1);
        QCOMPARE(guessed.column(AssetField::DateAcquired), 2);
        QCOMPARE(guessed.column(AssetField::Rate), 3);
        QCOMPARE(guessed.column(AssetField::OriginalCost), 5);
        // Headers with no recognised names give an empty mapping.
        QCOMPARE(guessAssetMapping({ "Notes", "Serial" }), AssetMapping {});
    }

    void mappingWrittenOnTheCommandLine()
    {
        const QStringList header { "Item", "When", "Amount" };
        const MappingParse parsed
            = parseAssetMapping(QStringLiteral("item=type,B=date,3=cost"), header, guessAssetMapping(header));
        QVERIFY(parsed.error.isEmpty());
        QCOMPARE(parsed.mapping.column(AssetField::TypeOfProperty), 0);
        QCOMPARE(parsed.mapping.column(AssetField::DateAcquired), 1);
        QCOMPARE(parsed.mapping.column(AssetField::OriginalCost), 2);
        QCOMPARE(parseAssetMapping(QStringLiteral("Item=colour"), header, {}).error,
            QStringLiteral("\"colour\" is not a field (category, type, date, rate, cost, location or disposed)"));
        QCOMPARE(parseAssetMapping(QStringLiteral("Price=cost"), header, {}).error,
            QStringLiteral("the sheet has no column \"Price\""));
        QCOMPARE(columnLetter(0), QStringLiteral("A"));
        // Zero-based: 0 is A and 27 is AB.
        QCOMPARE(columnLetter(27), QStringLiteral("AB"));
    }

    void csvPreviewLandsOrRefusesEachRow()
    {
        Fixture f;
        const SheetReadResult read = readCsvSheetFile(fixture("assets_comma.csv"));
        QVERIFY(read.error.isEmpty());
        const AssetImportPlan plan = planAssetImport(f.session.doc, read.table, guessedOptions(read.table, 1));
        struct Expected {
            int sheetRow;
            int targetRow;
            QString date;
            QString rate;
            QString cost;
            QString refusal;
        };
        // Sheet rows count the header as row 1. The landing rows take Schedule A rows 1 and 2,
        // while refused rows have target 0 and still show any date they read. "(75.00)" reads as
        // -75, and a negative cost is refused. Dates after July 1, 2018 are refused as future.
        // Sheet row 7 yields no planned row.
        const QList<Expected> expected {
            { 2, 1, "03-2016", "10.00", "1,500.00", "" },
            { 3, 2, "01-2017", "20.00", "2,400.00", "" },
            { 4, 0, "03-2016", "10.00", "", "the cost \"(75.00)\" is below zero" },
            { 5, 0, "", "", "", "the date \"2016-02-30\" is not a date" },
            { 6, 0, "01-2015", "10.00", "", "no cost" },
            { 8, 0, "09-2018", "", "", "the date 09-2018 is in the future (after July 1, 2018)" },
        };
        QCOMPARE(plan.rows.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const PlannedAssetRow &row = plan.rows[i];
            QCOMPARE(row.sheetRow, expected[i].sheetRow);
            QCOMPARE(row.targetRow, expected[i].targetRow);
            QCOMPARE(row.dateAcquired, expected[i].date);
            QCOMPARE(row.refusal, expected[i].refusal);
            if (row.lands()) {
                QCOMPARE(row.rate, expected[i].rate);
                QCOMPARE(row.originalCost, expected[i].cost);
                QCOMPARE(row.category, QStringLiteral("2"));
            }
        }
        QCOMPARE(plan.rows[0].typeOfProperty, QStringLiteral("Desk, 'oak'"));
        // Planning alone leaves the document equal to a default-built one.
        QCOMPARE(f.session.doc, ReturnDocument {}); // the preview changes nothing
    }

    void xlsxPreviewReadsSerialDatesFractionsAndTextAmounts()
    {
        Fixture f;
        const SheetReadResult read = readXlsxSheet(fixture("assets.xlsx"));
        const AssetImportPlan plan = planAssetImport(f.session.doc, read.table, guessedOptions(read.table, 1));
        // Five rows: the empty sheet row 5 gives no plan row, which is why the fourth plan row is
        // sheet row 6.
        QCOMPARE(plan.rows.size(), 5);
        QCOMPARE((QStringList { plan.rows[0].dateAcquired, plan.rows[0].rate, plan.rows[0].originalCost }),
            (QStringList { "03-2016", "10.00", "1,500.00" }));
        QCOMPARE((QStringList { plan.rows[1].dateAcquired, plan.rows[1].rate, plan.rows[1].originalCost }),
            (QStringList { "01-2017", "20.00", "2,400.00" }));
        // A numeric cost cell of 18250.5 is written as 18,250.50.
        QCOMPARE((QStringList { plan.rows[2].category, plan.rows[2].dateAcquired, plan.rows[2].originalCost }),
            (QStringList { "3", "07-2018", "18,250.50" }));
        QCOMPARE(plan.rows[3].sheetRow, 6);
        QCOMPARE(plan.rows[3].refusal, QStringLiteral("the date \"13/45/2016\" is not a date"));
        QCOMPARE(plan.rows[4].refusal, QStringLiteral("no cost"));
        QCOMPARE(plan.landingCount(), 3);
        QCOMPARE(plan.refusedCount(), 2);
    }

    void landedRowsEqualTypedRows()
    {
        // Location 3 already holds two rows: the import appends after them.
        Fixture imported;
        Fixture typed;
        for (Fixture *f : { &imported, &typed }) {
            f->typeRow(3, 1, { "1", "Books", "01-2015", "10.00", "1,000.00" });
            f->typeRow(3, 2, { "2", "Sofa", "06-2012", "30.00", "400.00" });
        }
        // Cleared after the two typed rows, so the later check shows that landing itself sets the
        // flag.
        imported.session.state.FormsChanged = false;
        const SheetReadResult read = readCsvSheetFile(fixture("assets_comma.csv"));
        const AssetImportPlan plan = planAssetImport(imported.session.doc, read.table, guessedOptions(read.table, 3));
        // Appended rows start right after the two rows already typed.
        QCOMPARE(plan.rows[0].targetRow, 3);
        landAssetImport(imported.session, plan);

        typed.typeRow(3, 3, { "2", "Desk, 'oak'", "03-2016", "10.00", "1,500.00" });
        typed.typeRow(3, 4, { "2", "Laptop", "01-2017", "20.00", "2,400.00" });
        QCOMPARE(imported.row(3, 3), typed.row(3, 3));
        // Depreciation and book value: 1,500.00 - 350.00 = 1,150.00.
        QCOMPARE(imported.row(3, 3).mid(5), (QStringList { "350.00", "1,150.00" }));
        QCOMPARE(imported.session.doc.schedules, typed.session.doc.schedules);
        QCOMPARE(imported.session.doc.page2, typed.session.doc.page2);
        QVERIFY(imported.session.state.FormsChanged);
        // Landing into location 3 does not switch the grids, which stay on location 1 (index 0).
        QCOMPARE(imported.session.state.CurrentLocation, 0); // the grids still show location 1
        // No prompt is raised while landing.
        QVERIFY(imported.prompter.messages.isEmpty());
    }

    void replaceEmptiesTheLocationFirst()
    {
        Fixture f;
        for (int row = 1; row <= 3; ++row)
            f.typeRow(2, row, { "2", "Old", "01-2010", "10.00", "100.00" });
        f.typeRow(1, 1, { "1", "Other location", "01-2010", "10.00", "50.00" });
        const SheetTable sheet
            = table({ "Type", "Cat", "Date", "Rate", "Cost" }, { { "New", "2", "05/01/2017", "10", "900" } });
        landAssetImport(
            f.session, planAssetImport(f.session.doc, sheet, guessedOptions(sheet, 2, AssetImportMode::Replace)));
        QCOMPARE(f.row(2, 1).mid(1, 4), (QStringList { "New", "05-2017", "10.00", "900.00" }));
        // Replace empties the whole location first, so rows 2 and 3 come back as seven empty
        // cells.
        QCOMPARE(f.row(2, 2), QStringList(7));
        QCOMPARE(f.row(2, 3), QStringList(7));
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(2, 1), QStringLiteral("900.00"));
        // Other locations are left untouched by a replace.
        QCOMPARE(f.cell(1, 1, 2), QStringLiteral("Other location"));
        // Line 2 of page 2 now holds location 2's new row only.
        QCOMPARE(f.session.doc.page2.grdComputationOfPPT.at(3, 2), QStringLiteral("900"));
    }

    void appendedRowsTakeTheFreeRows()
    {
        Fixture f;
        // Only the type cell of each of these rows is filled, and that is enough for the row to
        // count as taken. Row 200 is taken too, yet the import still fills rows 9 and 10, the
        // lowest free rows.
        for (int row : { 1, 2, 3, 4, 5, 6, 7, 8, 200 })
            f.cell(1, row, 2) = QStringLiteral("filled");
        const SheetTable sheet = table(
            { "Type", "Cat", "Date", "Cost" }, { { "a", "2", "01/01/2015", "1" }, { "b", "2", "01/01/2015", "2" } });
        AssetImportPlan plan = planAssetImport(f.session.doc, sheet, guessedOptions(sheet, 1));
        QCOMPARE(plan.rows[0].targetRow, 9);
        QCOMPARE(plan.rows[1].targetRow, 10);

        // With rows 9 to 199 also filled, all 200 rows of location 1 are taken, and every sheet
        // row is refused for lack of room.
        for (int row = 9; row <= 199; ++row)
            f.cell(1, row, 2) = QStringLiteral("filled");
        plan = planAssetImport(f.session.doc, sheet, guessedOptions(sheet, 1));
        QCOMPARE(plan.rows[0].refusal, QStringLiteral("no room: location 1 holds 200 rows"));
        QCOMPARE(plan.rows[1].refusal, plan.rows[0].refusal);
    }

    void categoryRateAndCostOutOfRange()
    {
        Fixture f;
        // Each row breaks one limit: category 4, rate 100, a cost of one billion, and a zero cost,
        // which counts as no cost.
        const SheetTable sheet = table({ "Cat", "Date", "Rate", "Cost" },
            { { "4", "01/01/2015", "10", "1" }, { "2", "01/01/2015", "100", "1" },
                { "2", "01/01/2015", "10", "1,000,000,000" }, { "2", "01/01/2015", "10", "0.00" } });
        const AssetImportPlan plan = planAssetImport(f.session.doc, sheet, guessedOptions(sheet, 1));
        QCOMPARE(plan.rows[0].refusal, QStringLiteral("the category \"4\" is not 1, 2 or 3"));
        QCOMPARE(plan.rows[1].refusal, QStringLiteral("the rate \"100\" is not a rate from 0 to 99.99"));
        QCOMPARE(plan.rows[2].refusal, QStringLiteral("the cost \"1,000,000,000\" is larger than the form holds"));
        QCOMPARE(plan.rows[3].refusal, QStringLiteral("no cost"));
    }

    void defaultCategoryWhenNoColumnGivesIt()
    {
        Fixture f;
        const SheetReadResult read = readCsvSheetFile(fixture("assets_semicolon_1252.csv"));
        AssetImportOptions options = guessedOptions(read.table, 1);
        // -1 means no sheet column gives the category, so the rows take theirs from
        // defaultCategory.
        QCOMPARE(options.mapping.column(AssetField::Category), -1);
        options.defaultCategory = 2;
        const AssetImportPlan plan = planAssetImport(f.session.doc, read.table, options);
        QCOMPARE(plan.rows.size(), 1);
        QCOMPARE(plan.rows[0].category, QStringLiteral("2"));
        // The accented name shows that the semicolon-separated Windows-1252 file was decoded as it
        // was read.
        QCOMPARE(plan.rows[0].typeOfProperty, QString::fromUtf8("Caf\xC3\xA9 table"));
        QCOMPARE(plan.rows[0].originalCost, QStringLiteral("1,200.00"));
    }
};

QTEST_GUILESS_MAIN(TestAssetImport)
#include "test_asset_import.moc"
