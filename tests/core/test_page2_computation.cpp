/*
 * Tests the Page 2 computation of personal property tax. Schedule A rows are carried into the grid
 * by category. The tax and payment lines are then derived from the grid's totals: exclusion, rate,
 * tax and the balance or overpayment. A line typed into column 2 is kept until a Schedule A row is
 * recalculated. Cells are read through grid row numbers, with line() defaulting to column 3.
 */
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{

// Puts a finished Schedule A row (category, cost, remaining) into the table.
void putRow(
    ReturnDocument &doc, int location, int row, const QString &category, const QString &cost, const QString &remaining)
{
    auto &rows = doc.schedules.ScheduleARows;
    // Location and row are mapped to the single Schedule A table before the category (column 1),
    // cost (5) and remaining value (7) are written.
    const int tableRow = scheduleATableRow(location, row);
    rows.at(tableRow, 1) = category;
    rows.at(tableRow, 5) = cost;
    rows.at(tableRow, 7) = remaining;
}

QString line(const ReturnDocument &doc, int row, int column = 3)
{
    return doc.page2.grdComputationOfPPT.at(row, column);
}

} // namespace

class Page2ComputationTest : public QObject
{
    Q_OBJECT

private slots:
    void twoLocationsCarryByCategory()
    {
        ReturnDocument doc;
        putRow(doc, 1, 1, "1", "230,000.00", "200,000.00");
        putRow(doc, 4, 200, "2", "60,000.00", "50,000.00");
        CarryScheduleTotals(doc);
        // Cost goes to column 2 and remaining value to column 3, rounded to whole dollars with
        // thousands separators.
        QCOMPARE(line(doc, 2, 2), QStringLiteral("230,000"));
        QCOMPARE(line(doc, 2, 3), QStringLiteral("200,000"));
        QCOMPARE(line(doc, 3, 2), QStringLiteral("60,000"));
        QCOMPARE(line(doc, 3, 3), QStringLiteral("50,000"));
        // An empty category row still shows 0 rather than being blank.
        QCOMPARE(line(doc, 4, 2), QStringLiteral("0"));
        QCOMPARE(line(doc, 6, 2), QStringLiteral("290,000"));
        QCOMPARE(line(doc, 7), QStringLiteral("250,000"));
        // 250,000 in remaining value less the 225,000 exclusion leaves 25,000 taxable. At a rate
        // of .0340 that gives a tax of 850, which is also the balance due when nothing is paid.
        QCOMPARE(line(doc, 8), QStringLiteral("225,000"));
        QCOMPARE(line(doc, 9), QStringLiteral("25,000"));
        QCOMPARE(line(doc, 10), QStringLiteral(".0340"));
        QCOMPARE(line(doc, 11), QStringLiteral("850"));
        QCOMPARE(line(doc, 16), QStringLiteral("850"));
        QCOMPARE(line(doc, 17), QStringLiteral("0"));
    }

    void categoriesOtherThanOneAndTwoGoToLine3()
    {
        ReturnDocument doc;
        putRow(doc, 1, 1, "", "100.40", "");
        putRow(doc, 2, 5, "3", "200.20", "150.50");
        putRow(doc, 3, 7, "x", "1,000.00", "");
        putRow(doc, 10, 200, "7", "0.10", "");
        CarryScheduleTotals(doc);
        // 100.40 + 200.20 + 1,000.00 + 0.10 = 1,300.70, which rounds to 1,301. A blank remaining
        // value adds nothing, so the remaining total is 150.50, which rounds to 151.
        QCOMPARE(line(doc, 4, 2), QStringLiteral("1,301"));
        QCOMPARE(line(doc, 4, 3), QStringLiteral("151"));
        QCOMPARE(line(doc, 2, 2), QStringLiteral("0"));
    }

    void taxAndPayments_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QStringList>("payments"); // lines 10, 11, 12
        QTest::addColumn<QStringList>("expected"); // lines 6, 8, 9, 13, 14, 15

        QTest::newRow("below the exclusion, payment overpaid")
            << "225,000" << QStringList { "100", "", "" } << QStringList { "225,000", "", "0", "100", "0", "100" };
        // 25 × .0340 = 0.85, which rounds up to 1, while 14 × .0340 = 0.476 rounds down to 0.
        QTest::newRow("line 8 of 25 gives 1")
            << "225,025" << QStringList { "", "", "" } << QStringList { "225,025", "25", "1", "0", "1", "0" };
        QTest::newRow("line 8 of 14 gives 0")
            << "225,014" << QStringList { "", "", "" } << QStringList { "225,014", "14", "0", "0", "0", "0" };
        // 14,706 × .0340 ≈ 500. The expected 120 equals 100 + 50 − 30, so the third payment line
        // is subtracted, leaving 380 due.
        QTest::newRow("tax 500, balance due") << "239,706" << QStringList { "100", "50", "30" }
                                              << QStringList { "239,706", "14,706", "500", "120", "380", "0" };
        QTest::newRow("tax 500, overpayment") << "239,706" << QStringList { "600", "0", "0" }
                                              << QStringList { "239,706", "14,706", "500", "600", "0", "100" };
    }
    void taxAndPayments()
    {
        QFETCH(QString, line1);
        QFETCH(QStringList, payments);
        QFETCH(QStringList, expected);
        ReturnDocument doc;
        auto &grid = doc.page2.grdComputationOfPPT;
        grid.at(2, 3) = line1;
        for (int i = 0; i < 3; ++i)
            grid.at(12 + i, 3) = payments[i];
        // Recalculates as if column 3 had just been edited.
        RecalcPage2(doc, 3);
        const int rows[] = { 7, 9, 11, 15, 16, 17 };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(line(doc, rows[i]), expected[i]);
        QVERIFY(line(doc, 6, 2).isEmpty()); // a change of column B leaves line 5 alone
    }

    void typedLineStaysUntilScheduleAChanges()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &rows = session.doc.schedules.ScheduleARows;
        // Column values for row 1 are entered one at a time, each followed by its own
        // recalculation, so the carry runs after every entry.
        const QStringList entries = { "2", "Desk", "01-2015", "10.00", "1,000.00" };
        for (int column = 1; column <= 5; ++column) {
            rows.at(1, column) = entries[column - 1];
            RecalcScheduleARow(session, 1, column, 1);
        }
        auto &grid = session.doc.page2.grdComputationOfPPT;
        QCOMPARE(grid.at(6, 2), QStringLiteral("1,000"));
        grid.at(3, 2) = QStringLiteral("5,000");
        RecalcPage2(session.doc, 2);
        QCOMPARE(grid.at(6, 2), QStringLiteral("5,000"));
        QCOMPARE(grid.at(7, 3), QStringLiteral("650")); // column B untouched
        // Recalculating any Schedule A cell carries the table again and replaces the typed 5,000.
        RecalcScheduleARow(session, 1, 2, 1);
        QCOMPARE(grid.at(3, 2), QStringLiteral("1,000"));
        QCOMPARE(grid.at(6, 2), QStringLiteral("1,000"));
    }

    void carryFollowsEditsOfAFullTable()
    {
        // Every row filled; the carry must notice a changed cell anywhere.
        ReturnDocument doc;
        // Fills 2,000 rows of category 2, each with a cost of 1.00 and a remaining value of 0.50.
        for (int tableRow = 1; tableRow <= 2000; ++tableRow)
            putRow(doc, 1, tableRow, "2", "1.00", "0.50");
        CarryScheduleTotals(doc);
        QCOMPARE(line(doc, 3, 2), QStringLiteral("2,000"));
        QCOMPARE(line(doc, 3, 3), QStringLiteral("1,000"));
        doc.schedules.ScheduleARows.at(1999, 5) = QStringLiteral("101.00");
        doc.schedules.ScheduleARows.at(1500, 1) = QStringLiteral("1");
        CarryScheduleTotals(doc);
        // 2,000 + 100 (the cost raised from 1.00 to 101.00) − 1 (the row moved to category 1) =
        // 2,099.
        QCOMPARE(line(doc, 3, 2), QStringLiteral("2,099"));
        QCOMPARE(line(doc, 2, 2), QStringLiteral("1"));
        ReturnDocument other;
        // An empty table carries zeros, not blanks.
        CarryScheduleTotals(other);
        QCOMPARE(line(other, 3, 2), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(Page2ComputationTest)
#include "test_page2_computation.moc"
