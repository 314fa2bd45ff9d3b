/*
 * Checks the yearly rollover of Schedule A depreciation. Each case puts raw cells into the
 * document's row table and calls RolloverDepreciation with a count of locations. It then reads
 * back the accumulated and remaining columns, the location totals, the page-2 grid after
 * RefreshTotalsAfterRollover, and the messages the ScriptedPrompter recorded. A data-driven case
 * covers single rows, including blank, invalid and negative outcomes; further cases cover which
 * totals are rewritten, a cell that stops the rollover, and ScheduleARowInvalid on its own. Every
 * case builds a fresh Session around its own prompter, so no state carries between cases.
 */
#include "core/session/caption.h"
#include "core/session/session.h"
#include "core/transfer/rollover.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{

// Expected text of the negative-depreciation warning, without the row prefix that the test adds
// before comparing.
const QString Negative
    = QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\nCheck your date and cost.\r\n\r\n\n");

// Builds the expected invalid-date message for the date as the message quotes it, which need not
// match the typed cell: the "tax year" row types 05-2019 and expects 5-2019.
QString invalidDate(const char *monthYear)
{
    return QStringLiteral("The date %1 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n")
        .arg(QLatin1String(monthYear));
}

// Writes the cells into columns 1 to n of one row of the document's Schedule A table. Rows there
// are numbered across all locations, 200 to a location as the tests use them: location 10, row 137
// is 9 × 200 + 137 = 1937.
void putRow(ReturnDocument &doc, int tableRow, const QStringList &cells)
{
    for (int column = 1; column <= cells.size(); ++column)
        doc.schedules.ScheduleARows.at(tableRow, column) = cells[column - 1];
}

} // namespace

class RolloverTest : public QObject
{
    Q_OBJECT

private slots:
    void rollsARowForward_data()
    {
        QTest::addColumn<QStringList>("row"); // category, type, date, rate, cost, last year's accumulated
        // Expected column 6 after the rollover; blank where no depreciation is worked out.
        QTest::addColumn<QString>("accumulated");
        // Expected column 7, the cost less the accumulated depreciation.
        QTest::addColumn<QString>("remaining");
        // Expected message texts in order, before the row prefix is added.
        QTest::addColumn<QStringList>("messages");

        // A July 2017 date gives 12 months; 10 % of 1,000.00 over 12 months is 100.00, leaving
        // 900.00.
        QTest::newRow("12 months") << QStringList { "2", "Desk", "07-2017", "10", "1,000.00", "0.00" } << "100.00"
                                   << "900.00" << QStringList();
        // 30 % over more than eight years would pass the cost, so the result stops at 900.00,
        // keeping 10 % of the cost.
        QTest::newRow("30 % keeps 10 %") << QStringList { "2", "Car", "01-2010", "30.00", "1,000.00", "800.00" }
                                         << "900.00"
                                         << "100.00" << QStringList();
        // Likewise 20 % stops at 750.00, keeping 25 % of the cost.
        QTest::newRow("20 % keeps 25 %") << QStringList { "2", "Car", "01-2010", "20.00", "1,000.00", "800.00" }
                                         << "750.00"
                                         << "250.00" << QStringList();
        // A blank last-year value gives 0.00 accumulated rather than a year's depreciation, and
        // the whole cost as remaining.
        QTest::newRow("no depreciation last year")
            << QStringList { "2", "Desk", "07-2017", "10", "1,000.00", "" } << "0.00"
            << "1,000.00" << QStringList();
        // A missing rate, cost or date, or category 4, leaves both results blank and shows
        // nothing.
        QTest::newRow("no rate") << QStringList { "2", "Desk", "07-2017", "", "1,000.00", "1.00" } << ""
                                 << "" << QStringList();
        QTest::newRow("no cost") << QStringList { "2", "Desk", "07-2017", "10", "", "1.00" } << ""
                                 << "" << QStringList();
        QTest::newRow("no date") << QStringList { "2", "Desk", "", "10", "1,000.00", "1.00" } << ""
                                 << "" << QStringList();
        QTest::newRow("category 4") << QStringList { "4", "Desk", "07-2017", "10", "1,000.00", "1.00" } << ""
                                    << "" << QStringList();
        // An impossible month leaves the results blank and shows only the invalid-date message.
        QTest::newRow("month 13") << QStringList { "2", "Desk", "13-2015", "10", "1,000.00", "1.00" } << ""
                                  << "" << QStringList { invalidDate("13-2015") };
        // A date in the tax year itself brings the invalid-date message and then the negative
        // warning, still with blank results.
        QTest::newRow("tax year") << QStringList { "2", "Desk", "05-2019", "10", "1,000.00", "1.00" } << ""
                                  << "" << QStringList { invalidDate("5-2019"), Negative };
        // August 2018 counts as −1 month, so 1,000.00 × 10 % / 12 gives −8.33 and a remaining
        // 1,008.33, with the warning; last year's 5.00 is not added to the figure.
        QTest::newRow("August of the prior year")
            << QStringList { "2", "Desk", "08-2018", "10", "1,000.00", "5.00" } << "-8.33"
            << "1,008.33" << QStringList { Negative };
        // With last year blank the figure is 0.00, yet the negative warning is still shown.
        QTest::newRow("August, nothing last year")
            << QStringList { "2", "Desk", "08-2018", "10", "1,000.00", "" } << "0.00"
            << "1,000.00" << QStringList { Negative };
        // A zero cost rolls to 0.00 in both columns without a message.
        QTest::newRow("zero cost") << QStringList { "1", "Gift", "07-2017", "10", "0.00", "" } << "0.00"
                                   << "0.00" << QStringList();
    }
    void rollsARowForward()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, accumulated);
        QFETCH(QString, remaining);
        QFETCH(QStringList, messages);

        test::ScriptedPrompter prompter;
        Session session(prompter);
        putRow(session.doc, 1937, row); // location 10, row 137
        // The call reports success even when it shows messages for the row.
        QVERIFY(RolloverDepreciation(session, 10));
        QCOMPARE(session.doc.schedules.ScheduleARows.at(1937, 6), accumulated);
        QCOMPARE(session.doc.schedules.ScheduleARows.at(1937, 7), remaining);
        QStringList shown;
        // Every recorded message must carry the application title as its caption.
        for (const auto &message : prompter.messages) {
            shown << message.text;
            QCOMPARE(message.title, applicationTitle());
        }
        // Each message names the row it is about.
        for (QString &message : messages)
            message.prepend(QStringLiteral("Schedule A, location 10, row 137:\r\n\r\n"));
        QCOMPARE(shown, messages);
        // The location's remaining total equals the row's remaining value, with a blank row
        // counting as 0.00.
        QCOMPARE(session.doc.schedules.ScheduleATotals.at(10, 2), remaining.isEmpty() ? "0.00" : remaining);
    }

    // With a count of 2, the totals of locations 1 and 2 are rewritten, location 2 getting 0.00
    // though it has no rows, while location 3's preset totals stay and its row is still rolled
    // forward to 1,800.00. Location 1's remaining total is 900.00 for the desk plus 400.00 for the
    // books, 24 months at 10 % of 500.00.
    void totalsOfTheCountedLocationsOnly()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        putRow(session.doc, 1, { "2", "Desk", "07-2017", "10", "1,000.00", "0.00" });
        putRow(session.doc, 2, { "1", "Books", "07-2016", "10", "500.00", "1.00" });
        putRow(session.doc, 401, { "3", "Trailer", "07-2017", "10", "2,000.00", "0.00" });
        // Preset values that a count of 2 must leave as they are.
        session.doc.schedules.ScheduleATotals.at(3, 1) = QStringLiteral("9.99");
        session.doc.schedules.ScheduleATotals.at(3, 2) = QStringLiteral("8.88");
        QVERIFY(RolloverDepreciation(session, 2));
        const auto &totals = session.doc.schedules.ScheduleATotals;
        QCOMPARE(totals.at(1, 1), QStringLiteral("1,500.00"));
        QCOMPARE(totals.at(1, 2), QStringLiteral("1,300.00"));
        QCOMPARE(totals.at(2, 1), QStringLiteral("0.00"));
        QCOMPARE(totals.at(3, 2), QStringLiteral("8.88"));
        QCOMPARE(session.doc.schedules.ScheduleARows.at(401, 7), QStringLiteral("1,800.00"));
        QVERIFY(prompter.messages.isEmpty());
    }

    // After RefreshTotalsAfterRollover every location with rows has fresh totals, including
    // location 3 beyond the count of 2, while location 7, which has no rows, keeps its value. On
    // page 2, as the expected values show, grid rows 2 to 4 hold categories 1 to 3, column 2 their
    // cost and column 3 their remaining value in whole dollars, with the sums in row 6, column 2
    // and row 7, column 3: 900 + 1,600 + 3,000 is 5,500.
    void refreshAfterRolloverReachesEveryLocationWithRows()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &doc = session.doc;
        doc.locations.LocationAddresses.at(3, 1) = QStringLiteral("300 Third St");
        putRow(doc, 1, { "2", "Desk", "07-2017", "10", "1,000.00", "0.00" });
        putRow(doc, 401, { "1", "Books", "07-2016", "10", "2,000.00", "0.00" });
        putRow(doc, 402, { "3", "Trailer", "07-2017", "10", "3,000.00", "" });
        doc.schedules.ScheduleATotals.at(3, 1) = QStringLiteral("1.00"); // last year's
        doc.schedules.ScheduleATotals.at(3, 2) = QStringLiteral("1.00");
        doc.schedules.ScheduleATotals.at(7, 2) = QStringLiteral("7.00"); // no rows: kept
        doc.page2.grdComputationOfPPT.at(3, 3) = QStringLiteral("123"); // last year's page 2
        QVERIFY(RolloverDepreciation(session, 2));
        RefreshTotalsAfterRollover(doc);

        const auto &totals = doc.schedules.ScheduleATotals;
        QCOMPARE(totals.at(1, 1), QStringLiteral("1,000.00"));
        QCOMPARE(totals.at(1, 2), QStringLiteral("900.00"));
        QCOMPARE(totals.at(3, 1), QStringLiteral("5,000.00"));
        QCOMPARE(totals.at(3, 2), QStringLiteral("4,600.00"));
        QCOMPARE(totals.at(7, 2), QStringLiteral("7.00"));
        const auto &grid = doc.page2.grdComputationOfPPT;
        QCOMPARE(grid.at(2, 2), QStringLiteral("2,000"));
        QCOMPARE(grid.at(2, 3), QStringLiteral("1,600"));
        QCOMPARE(grid.at(3, 3), QStringLiteral("900"));
        QCOMPARE(grid.at(4, 3), QStringLiteral("3,000"));
        QCOMPARE(grid.at(6, 2), QStringLiteral("6,000"));
        QCOMPARE(grid.at(7, 3), QStringLiteral("5,500"));
    }

    // Rows are rolled in order, and the first cost that can't be read as an amount ends the
    // rollover with false and a single error message: row 1 is already done, row 3 is left blank.
    void anUnreadableAmountStopsTheRollover()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        putRow(session.doc, 1, { "2", "Desk", "07-2017", "10", "1,000.00", "0.00" });
        putRow(session.doc, 2, { "2", "Desk", "07-2017", "10", "lots", "1.00" });
        putRow(session.doc, 3, { "2", "Desk", "07-2017", "10", "1,000.00", "" });
        QVERIFY(!RolloverDepreciation(session, 1));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().text, QStringLiteral("Error Rolling Over this File"));
        QCOMPARE(session.doc.schedules.ScheduleARows.at(1, 7), QStringLiteral("900.00"));
        QVERIFY(session.doc.schedules.ScheduleARows.at(3, 7).isEmpty()); // not reached
    }

    void rowInvalid_data()
    {
        QTest::addColumn<QStringList>("row"); // category, type, date, rate, cost
        QTest::addColumn<bool>("invalid");
        QTest::newRow("complete") << QStringList { "1", "", "01-2015", "5", "1" } << false;
        // A category of 3x still counts as valid, while 0 does not.
        QTest::newRow("category with text after it") << QStringList { "3x", "", "01-2015", "5", "1" } << false;
        QTest::newRow("category 0") << QStringList { "0", "", "01-2015", "5", "1" } << true;
        // 00-0000 is accepted, whereas a 2019 date is rejected.
        QTest::newRow("00-0000") << QStringList { "1", "", "00-0000", "5", "1" } << false;
        QTest::newRow("year after") << QStringList { "1", "", "01-2019", "5", "1" } << true;
    }
    // Passes category, type, date, rate and cost in that order; a blank type still lets a row
    // count as valid.
    void rowInvalid()
    {
        QFETCH(QStringList, row);
        QFETCH(bool, invalid);
        QCOMPARE(ScheduleARowInvalid(row[0], row[1], row[2], row[3], row[4]), invalid);
    }
};

// Runs the tests under a GUI-less Qt application.
QTEST_GUILESS_MAIN(RolloverTest)
#include "test_rollover.moc"
