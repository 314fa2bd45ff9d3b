// Asset lists as clients send them: each list either lands as the preparer
// means it or is refused with the reason, never lands wrong.
#include "core/assets/asset_import.h"
#include "core/assets/asset_sheet.h"
#include "core/assets/csv_sheet.h"
#include "core/assets/remembered_import.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace karno;

namespace
{

QString fixture(const QString &name)
{
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + name;
}

// Each case gets a fresh prompter and a session built on it. The prompter is declared first so
// that it already exists when the session is constructed with a reference to it, since members are
// initialized in declaration order.
struct Fixture {
    test::ScriptedPrompter prompter;
    Session session { prompter };
};

// A planned row in one line: "row 2 -> 1/9: 2|Oven|03-2015||4,500.00", a
// disposal "row 2 -> C1/1: Van|04-12-2012|21,000|05-02-2019", or "row 2: why
// it cannot land".
QString described(const PlannedAssetRow &row)
{
    // A refused row prints only its sheet row and the reason. Its location and target row are not
    // shown, so two refusals compare equal whatever row they would have taken.
    if (!row.lands())
        return QStringLiteral("row %1: %2").arg(row.sheetRow).arg(row.refusal);
    // A disposal prints a C before its location and carries the date disposed in place of category
    // and rate, each value printed as the planned row holds its text.
    if (row.disposal)
        return QStringLiteral("row %1 -> C%2/%3: %4")
            .arg(row.sheetRow)
            .arg(row.location)
            .arg(row.targetRow)
            .arg(QStringList { row.typeOfProperty, row.dateAcquired, row.originalCost, row.dateDisposed }.join(
                QLatin1Char('|')));
    // Fields are joined with '|', so an empty field shows as two bars side by side. In
    // "2|Oven|03-2015||4,500.00" the empty one is the rate.
    return QStringLiteral("row %1 -> %2/%3: %4")
        .arg(row.sheetRow)
        .arg(row.location)
        .arg(row.targetRow)
        .arg(QStringList { row.category, row.typeOfProperty, row.dateAcquired, row.rate, row.originalCost }.join(
            QLatin1Char('|')));
}

// Descriptions are listed in plan order, so a case can check the whole plan, refusals included,
// with one list comparison.
QStringList described(const AssetImportPlan &plan)
{
    QStringList rows;
    for (const PlannedAssetRow &row : plan.rows)
        rows << described(row);
    return rows;
}

// Options keep their defaults except for the column mapping guessed from the table. Each case then
// changes only what it needs in its choose step.
AssetImportOptions optionsFor(const SheetTable &table)
{
    AssetImportOptions options;
    options.mapping = guessAssetMapping(table);
    return options;
}

// Writes "held" into column 2 of each listed row of the given location in Schedule A. This stands
// for rows a preparer already filled. landedRowsWithLocationsAndReplace reads landed types of
// property from that same column, and the listed rows need not be next to each other.
void fillRows(Session &session, int location, const QList<int> &rows)
{
    for (int row : rows)
        session.doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), 2) = QStringLiteral("held");
}

// The return as a preparer had it before the list came.
void importedBefore(Session &session, const QString &list)
{
    // Plans the list with the guessed mapping and default options and lands it, so a plan made
    // afterwards sees these rows already in the return.
    const SheetTable table = readAssetSheet(fixture(list)).table;
    landAssetImport(session, planAssetImport(session.doc, table, optionsFor(table)));
}

// name labels failure messages, list is the fixture file, choose adjusts the options, and before
// prepares the session. planRefusal is the expected refusal of the whole plan, empty when there is
// none, and rows are the expected row descriptions in plan order.
struct ListCase {
    const char *name;
    const char *list;
    std::function<void(AssetImportOptions &)> choose;
    std::function<void(Session &)> before;
    QString planRefusal;
    QStringList rows;
};

} // namespace

class TestAssetLists : public QObject
{
    Q_OBJECT

private slots:
    void eachListLandsAsMeantOrIsRefused()
    {
        // No-op steps for cases that keep the default options or start from an empty return.
        const auto none = [](AssetImportOptions &) {};
        const auto nothing = [](Session &) {};
        // A refused plan still lists the rows it would land. "imported twice" expects the same
        // rows at 1/3 and 1/4 as the case that asks to append, and only the refusal differs.
        const QList<ListCase> cases {
            { "1904 date system", "dates_1904.xlsx", none, nothing, "",
                { "row 2 -> 1/1: 2|Oven|03-2015||4,500.00", "row 3 -> 1/2: 2|Mixer|03-2011||800.00" } },
            { "year as a number", "year_number.xlsx", none, nothing, "",
                { "row 2: year only: give the month", "row 3: year only: give the month" } },
            { "year as a number, month given", "year_number.xlsx", [](AssetImportOptions &o) { o.yearOnlyMonth = 6; },
                nothing, "",
                { "row 2 -> 1/1: 3|Delivery van|06-2015||18,000.00", "row 3 -> 1/2: 2|Shelving|06-2016||1,200.00" } },
            { "no category column", "no_category.csv", none, nothing,
                "no column gives the category and no category was chosen for the rows",
                { "row 2 -> 1/1: |Display case|03-2016|10.00|2,500.00",
                    "row 3 -> 1/2: |Cash register|06-2017|20.00|900.00" } },
            { "no category column, one chosen", "no_category.csv", [](AssetImportOptions &o) { o.defaultCategory = 2; },
                nothing, "",
                { "row 2 -> 1/1: 2|Display case|03-2016|10.00|2,500.00",
                    "row 3 -> 1/2: 2|Cash register|06-2017|20.00|900.00" } },
            { "title above the header", "title_line.csv", none, nothing, "",
                { "row 4 -> 1/1: 2|Deck oven|04-2014|10.00|12,000.00",
                    "row 5 -> 1/2: 2|Proofing cabinet|09-2016|10.00|3,150.00" } },
            { "asset tag first", "asset_tag.csv", none, nothing, "",
                { "row 2 -> 1/1: 2|Walk-in cooler|05-2015||7,400.00",
                    "row 3 -> 1/2: 2|Espresso machine|11-2017||2,850.00" } },
            { "accounting negative cost", "negative_cost.csv", none, nothing, "",
                { "row 2: the cost \"(450.00)\" is below zero", "row 3 -> 1/1: 2|Oven|03-2015||4,500.00" } },
            { "imported twice", "clean.csv", none, [](Session &s) { importedBefore(s, "clean.csv"); },
                "2 row(s) are already in location 1: the list was imported before",
                { "row 2 -> 1/3: 2|Desk|03-2016|10.00|1,500.00", "row 3 -> 1/4: 2|Laptop|01-2017|20.00|2,400.00" } },
            { "imported twice, append asked", "clean.csv", [](AssetImportOptions &o) { o.appendRepeats = true; },
                [](Session &s) { importedBefore(s, "clean.csv"); }, "",
                { "row 2 -> 1/3: 2|Desk|03-2016|10.00|1,500.00", "row 3 -> 1/4: 2|Laptop|01-2017|20.00|2,400.00" } },
            { "a new list after another", "clean.csv", none, [](Session &s) { importedBefore(s, "title_line.csv"); },
                "",
                { "row 2 -> 1/3: 2|Desk|03-2016|10.00|1,500.00", "row 3 -> 1/4: 2|Laptop|01-2017|20.00|2,400.00" } },
            { "rows 1 to 8 and 200 held", "clean.csv", none,
                [](Session &s) {
                    // Held rows 1 to 8 push the list down to rows 9 and 10. The held row 200 does
                    // not move it past 200, so the planner takes the first free rows rather than
                    // rows after the last held one.
                    fillRows(s, 1, { 1, 2, 3, 4, 5, 6, 7, 8, 200 });
                },
                "",
                { "row 2 -> 1/9: 2|Desk|03-2016|10.00|1,500.00", "row 3 -> 1/10: 2|Laptop|01-2017|20.00|2,400.00" } },
            { "category names", "category_names.csv",
                [](AssetImportOptions &o) {
                    // Furniture and Computers both map to category 2 and Vehicles to 3. The next
                    // case names only Vehicles and expects the other two rows refused.
                    o.categoryNames = parseCategoryNames(QStringLiteral("Furniture=2, Computers=2, Vehicles=3")).names;
                },
                nothing, "",
                { "row 2 -> 1/1: 2|Conference table|03-2016||1,800.00", "row 3 -> 1/2: 2|Server|01-2017||6,200.00",
                    "row 4 -> 1/3: 3|Forklift|08-2015||14,000.00" } },
            { "category names not in the table", "category_names.csv",
                [](AssetImportOptions &o) { o.categoryNames = parseCategoryNames(QStringLiteral("Vehicles=3")).names; },
                nothing, "",
                { "row 2: the category \"Furniture\" is neither 1, 2 or 3 nor a name in the category table",
                    "row 3: the category \"computers\" is neither 1, 2 or 3 nor a name in the category table",
                    "row 4 -> 1/1: 3|Forklift|08-2015||14,000.00" } },
            { "location column", "locations.csv", [](AssetImportOptions &o) { o.location = 2; }, nothing, "",
                { "row 2 -> 1/1: 2|Desk|03-2016||1,500.00", "row 3 -> 3/1: 2|Shelving|01-2017||900.00",
                    "row 4 -> 2/1: 2|Safe|06-2014||1,100.00" } },
            { "disposals", "disposals.csv", [](AssetImportOptions &o) { o.defaultCategory = 2; }, nothing, "",
                { "row 2 -> C1/1: Delivery van|04-12-2012|21,000|05-02-2019",
                    "row 3 -> 1/1: 2|Old oven|06-2010||4,500.00",
                    "row 4: the date acquired \"3/2014\" is not a date with its day" } },
            { "disposals imported twice", "disposals.csv", [](AssetImportOptions &o) { o.defaultCategory = 2; },
                [](Session &s) {
                    // Lands the same disposals list with category 2 first. That moves the planned
                    // rows to the next free rows, C1/2 and 1/2, and refuses the plan as a repeat
                    // of an earlier import.
                    const SheetTable table = readAssetSheet(fixture(QStringLiteral("disposals.csv"))).table;
                    AssetImportOptions o = optionsFor(table);
                    o.defaultCategory = 2;
                    landAssetImport(s, planAssetImport(s.doc, table, o));
                },
                "2 row(s) are already in location 1: the list was imported before",
                { "row 2 -> C1/2: Delivery van|04-12-2012|21,000|05-02-2019",
                    "row 3 -> 1/2: 2|Old oven|06-2010||4,500.00",
                    "row 4: the date acquired \"3/2014\" is not a date with its day" } },
            { "location column, no location given", "locations.csv", [](AssetImportOptions &o) { o.location = 0; },
                nothing, "",
                { "row 2 -> 1/1: 2|Desk|03-2016||1,500.00", "row 3 -> 3/1: 2|Shelving|01-2017||900.00",
                    "row 4: no location" } },
        };
        // A new Fixture for each case keeps rows landed by one case out of the next.
        for (const ListCase &c : cases) {
            Fixture f;
            c.before(f.session);
            const SheetReadResult read = readAssetSheet(fixture(QLatin1String(c.list)));
            // A sheet that cannot be read stops the test and names the case.
            QVERIFY2(read.error.isEmpty(), c.name);
            AssetImportOptions options = optionsFor(read.table);
            c.choose(options);
            // A copy of the return from before planning, compared at the end to show that planning
            // alone changes nothing in it.
            const ReturnDocument before = f.session.doc;
            const AssetImportPlan plan = planAssetImport(f.session.doc, read.table, options);
            // The message carries the refusal the planner actually gave, so a mismatch shows it
            // next to the case name.
            QVERIFY2(plan.refusal() == c.planRefusal, qPrintable(QLatin1String(c.name) + ": " + plan.refusal()));
            // On a mismatch the whole planned list is printed, one row per line.
            QVERIFY2(described(plan) == c.rows,
                qPrintable(QLatin1String(c.name) + ":\n" + described(plan).join(QLatin1Char('\n'))));
            // Planning must leave the return exactly as it was. Only landAssetImport writes to it.
            QVERIFY2(f.session.doc == before, c.name);
        }
    }

    void landedRowsWithLocationsAndReplace()
    {
        Fixture f;
        // Location 3 has two held rows and location 4 one. Only location 3 also gets a landed row,
        // so these show which locations Replace clears.
        fillRows(f.session, 3, { 1, 2 });
        fillRows(f.session, 4, { 1 });
        const SheetTable table = readAssetSheet(fixture(QStringLiteral("locations.csv"))).table;
        AssetImportOptions options = optionsFor(table);
        options.location = 2;
        options.mode = AssetImportMode::Replace;
        const AssetImportPlan plan = planAssetImport(f.session.doc, table, options);
        // The rows of locations.csv go to locations 1, 3 and 2 in sheet order, yet the locations
        // come back ascending.
        QCOMPARE(plan.landingLocations(), (QList<int> { 1, 2, 3 }));
        landAssetImport(f.session, plan);
        // Reads one cell of a location's row in Schedule A after landing.
        auto cell = [&](int location, int row, int column) {
            return f.session.doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
        };
        // Replace empties the locations rows land in, and no other.
        QCOMPARE(cell(3, 1, 2), QStringLiteral("Shelving"));
        // Row 2 of location 3 was held and is now empty, even though only one row landed there.
        QCOMPARE(cell(3, 2, 2), QString());
        // Location 4 got no row from the list, so its held row survives Replace.
        QCOMPARE(cell(4, 1, 2), QStringLiteral("held"));
        QCOMPARE(cell(2, 1, 2), QStringLiteral("Safe"));
        // Each location has its own total.
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 1), QStringLiteral("1,500.00"));
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(3, 1), QStringLiteral("900.00"));
    }

    void sheetsKeepTheirRowNumbersAndFlags()
    {
        const SheetReadResult titled = readAssetSheet(fixture(QStringLiteral("title_line.csv")));
        // Sheet row numbers count from 1 as the sheet shows them. With the header on row 3, the
        // data rows are 4 and 5, matching the "title above the header" case.
        QCOMPARE(titled.table.headerRowNumber, 3);
        // The title line is kept as a skipped row with its number and text rather than dropped
        // without a trace.
        QCOMPARE(titled.table.skippedRows,
            (QList<SkippedSheetRow> { { 1, QStringLiteral("ACME Bakery - fixed asset list as of 6/30/2019") } }));
        QCOMPARE(titled.table.header.first(), QStringLiteral("Description"));

        const SheetReadResult dated = readAssetSheet(fixture(QStringLiteral("dates_1904.xlsx")));
        QVERIFY(dated.table.dates1904);
        // cell(1, 0) is the second data row, first column.
        QCOMPARE(dated.table.cell(1, 0), (SheetCell { QStringLiteral("Mixer"), false })); // an inline string
        // A workbook without the 1904 setting reads with dates1904 false.
        QVERIFY(!readAssetSheet(fixture(QStringLiteral("year_number.xlsx"))).table.dates1904);

        // A sheet whose rows start lower down numbers them as the sheet does.
        SheetTable low = tableWithHeaderFound(
            { { { "Type" }, { "Date" }, { "Cost" } }, { { "Desk" }, { "03/2016" }, { "5" } } }, 4);
        // The second argument is the sheet row of the first row given. The header found there
        // keeps number 4, and data row 0 becomes sheet row 5.
        QCOMPARE(low.headerRowNumber, 4);
        QCOMPARE(low.sheetRowNumber(0), 5);
        // No row names two fields: the first row stays the header.
        QCOMPARE(tableWithHeaderFound({ { { "Notes" } }, { { "x" } } }).header, QStringList { "Notes" });
    }

    void csvRowLongerThanAListIsRefused()
    {
        // 1024 commas make 1025 fields, one more than the limit the message names.
        QCOMPARE(readCsvSheet("Type,Cost\n" + QByteArray(1024, ',') + "\n").error,
            QStringLiteral("has a row longer than an asset list can be (more than 1024 fields)"));
        // 1023 commas make exactly 1024 fields, which still reads without error, so 1024 is the
        // largest row allowed.
        QVERIFY(readCsvSheet("Type,Cost\n" + QByteArray(1023, ',') + "\n").error.isEmpty());
    }

    // Each row gives a header and the column expected for the type of property, or -1 when no
    // column should take it. Tags, numbers, serials, IDs and a location never take it, while a
    // description, a plain "Asset" or "Type of Property" does.
    void typeOfPropertyIsNeverAnIdentifier_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<int>("typeColumn");
        QTest::newRow("tag before description") << QStringList { "Asset Tag", "Description", "Cost" } << 1;
        QTest::newRow("description after type") << QStringList { "Asset Type", "Item Description", "Cost" } << 1;
        // "Asset" at index 2 is taken even though "Asset No." comes first.
        QTest::newRow("asset number and serial") << QStringList { "Asset No.", "Serial #", "Asset", "Cost" } << 2;
        QTest::newRow("only identifiers") << QStringList { "Asset ID", "Location", "Cost" } << -1;
        QTest::newRow("type of property") << QStringList { "Type of Property", "Cost" } << 0;
    }
    void typeOfPropertyIsNeverAnIdentifier()
    {
        QFETCH(QStringList, header);
        QFETCH(int, typeColumn);
        // guessAssetMapping also accepts a bare header list, here without any rows to look at.
        QCOMPARE(guessAssetMapping(header).column(AssetField::TypeOfProperty), typeColumn);
    }

    void locationColumnGuessedOnlyForLocationNumbers()
    {
        SheetTable table;
        table.header = QStringList { "Description", "Location", "Cost" };
        table.rows = { { { "Desk" }, { "3" }, { "1" } }, { { "Safe" }, {}, { "1" } } };
        // Both filled Location cells are numbers, and the empty cell in the second row does not
        // count against the column, so it is mapped.
        QCOMPARE(guessAssetMapping(table).column(AssetField::Location), 1);
        table.rows << QList<SheetCell> { { "Oven" }, { "Kitchen" }, { "1" } };
        // One text value such as "Kitchen" is enough to leave Location unmapped.
        QCOMPARE(guessAssetMapping(table).column(AssetField::Location), -1);
    }

    void categoryNamesParsedAndMatchedLoosely()
    {
        const CategoryNamesParse parsed = parseCategoryNames(QStringLiteral(" Office  furniture=2, vehicles=3,"));
        QVERIFY(parsed.error.isEmpty());
        // Names match regardless of letter case and runs of spaces: " Office  furniture" with two
        // spaces matches "OFFICE FURNITURE".
        QCOMPARE(parsed.names.category(QStringLiteral("OFFICE FURNITURE")), 2);
        // text() gives the names back trimmed, single-spaced, in the order given and without the
        // trailing comma.
        QCOMPARE(parsed.names.text(), QStringLiteral("Office furniture=2, vehicles=3"));
        // The second argument passes names already held, and the parsed result still resolves
        // "VEHICLES" to 3.
        QCOMPARE(parseCategoryNames(QStringLiteral("Vehicles=3"), parsed.names).names.category("VEHICLES"), 3);
        // Each entry must be refused: one without '=', a category outside 1 to 3, an empty name,
        // and a category that is not a number.
        for (const char *bad : { "Furniture", "Furniture=4", "=2", "Furniture=two" })
            QVERIFY2(!parseCategoryNames(QLatin1String(bad)).error.isEmpty(), bad);
    }

    void mappingRememberedBesideTheReturn()
    {
        QTemporaryDir dir;
        const QString returnPath = dir.filePath(QStringLiteral("ACME.D19"));
        // The file sits beside the return with the same base name and .assetmap in place of the
        // return's extension.
        QCOMPARE(rememberedAssetImportPath(returnPath), dir.filePath(QStringLiteral("ACME.assetmap")));
        // With no file written yet, reading gives an empty RememberedAssetImport.
        QCOMPARE(readRememberedAssetImport(returnPath), RememberedAssetImport {});

        const QStringList header { "Tag", "Kind", "Bought", "Price", "Group" };
        AssetMapping used;
        used.setColumn(AssetField::TypeOfProperty, 1);
        used.setColumn(AssetField::DateAcquired, 2);
        used.setColumn(AssetField::OriginalCost, 3);
        used.setColumn(AssetField::Category, 4);
        // Remembers the used columns by their header names, together with the category names.
        const RememberedAssetImport remembered
            = rememberedFrom(used, header, parseCategoryNames(QStringLiteral("Furniture=2")).names);
        QVERIFY(writeRememberedAssetImport(returnPath, remembered));
        // Writing and reading back must give an equal value.
        QCOMPARE(readRememberedAssetImport(returnPath), remembered);

        // The next list of the client has the columns in another order.
        const QStringList next { "price", "Kind", "Group", "Bought" };
        // withRememberedColumns applies the remembered header names to the new header. Each field
        // finds its column in the new order, and "price" matches the remembered "Price" despite
        // the case.
        const AssetMapping mapping = withRememberedColumns(guessAssetMapping(next), next, remembered);
        QCOMPARE(mapping.column(AssetField::OriginalCost), 0);
        QCOMPARE(mapping.column(AssetField::TypeOfProperty), 1);
        QCOMPARE(mapping.column(AssetField::Category), 2);
        QCOMPARE(mapping.column(AssetField::DateAcquired), 3);

        // A damaged file gives what can be read of it.
        const RememberedAssetImport partial = parseRememberedAssetImport(
            "column cost=Price\ncolumn colour=Red\ncategory Vans=9\ncategory Vans=3\nnonsense\n");
        QCOMPARE(partial.columnNames.value(AssetField::OriginalCost), QStringLiteral("Price"));
        QCOMPARE(partial.columnNames.size(), 1);
        QCOMPARE(partial.categoryNames.text(), QStringLiteral("Vans=3"));
    }
};

// Runs the slots with a QCoreApplication only, without a GUI application.
QTEST_GUILESS_MAIN(TestAssetLists)
#include "test_asset_lists.moc"
