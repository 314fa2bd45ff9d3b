/*
 * Checks Schedule A data entry and the related Schedule B to D-2 checks. Fixture types a row cell
 * by cell, calling RecalcScheduleARow after each cell as the grid would, and collects the
 * prompter's message texts. Tests then read the depreciation and remaining columns, the location
 * totals in ScheduleATotals and the whole-dollar figures on page 2. Other tests cover clearing a
 * cost, a typed depreciation, KeyFieldBlank, the whole-dollar Schedule B totals and the date
 * checks of Schedules C, D-1 and D-2.
 */
#include "core/entry/schedule_a.h"
#include "core/entry/schedules_b_to_d2.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{

// Expected message texts without the row prefix; the invalid-date text quotes the month without
// its leading zero, as in 5-2019.
const QString InvalidDate13
    = QStringLiteral("The date 13-2017 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n");
const QString InvalidDate5
    = QStringLiteral("The date 5-2019 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n");
const QString Negative
    = QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\nCheck your date and cost.\r\n\r\n\n");
// Shown for a two-digit year, alone in a Schedule A row or after the invalid-date text in Schedule
// D-2.
const QString ShortYear = QStringLiteral("Warning:  All dates must include the full year such as 1999.  Using short "
                                         "year dates such as 99 to represent 1999 is incorrect.");

// The prompter must stay declared before the session, since members are built in declaration order
// and the session is built from the prompter.
struct Fixture {
    test::ScriptedPrompter prompter;
    Session session { prompter };
    // Location the row helpers act on; a test sets it before typing.
    int location = 1;

    // Maps a row within the current location to the table's absolute row through
    // scheduleATableRow; row 1 of location 3 is table row 401.
    QString &cell(int row, int column)
    {
        return session.doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
    }
    // Types the row's entries one cell after the other, as the grid would.
    void typeRow(int row, const QStringList &entries)
    {
        // Each recalculation sees only the cells typed so far; the expected message lists show
        // each problem reported once for the whole row.
        for (int column = 1; column <= entries.size(); ++column) {
            cell(row, column) = entries[column - 1];
            RecalcScheduleARow(session, location, column, row);
        }
    }
    // Message texts in the order the prompter received them.
    QStringList texts() const
    {
        QStringList result;
        for (const auto &message : prompter.messages)
            result << message.text;
        return result;
    }
};

} // namespace

class ScheduleATest : public QObject
{
    Q_OBJECT

private slots:
    // Every case types a cost of 1,000.00 in column 5.
    void depreciationOfARow_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("accumulated");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QStringList>("messages");

        // January 2015 gives 42 months: 1,000.00 × 10 % × 42 / 12 is 350.00.
        QTest::newRow("42 months") << "2"
                                   << "01-2015"
                                   << "10.00"
                                   << "350.00"
                                   << "650.00" << QStringList();
        // Depreciation stops at 900.00 for a 30 % rate and at 750.00 for 20 %, keeping 10 % and 25
        // % of the cost.
        QTest::newRow("30 % rate keeps 10 %") << "1"
                                              << "01-2010"
                                              << "30.00"
                                              << "900.00"
                                              << "100.00" << QStringList();
        QTest::newRow("20 % rate keeps 25 %") << "3"
                                              << "01-2010"
                                              << "20.00"
                                              << "750.00"
                                              << "250.00" << QStringList();
        // July 2018 counts zero months and June 2018 one, so 12 % gives 10.00.
        QTest::newRow("July of the prior year: 0 months") << "2"
                                                          << "07-2018"
                                                          << "10.00"
                                                          << "0.00"
                                                          << "1,000.00" << QStringList();
        QTest::newRow("June of the prior year: 1 month") << "2"
                                                         << "06-2018"
                                                         << "12.00"
                                                         << "10.00"
                                                         << "990.00" << QStringList();
        // December 2018 counts −5 months, giving −41.67 with the negative warning.
        QTest::newRow("December of the prior year: -5 months") << "2"
                                                               << "12-2018"
                                                               << "10.00"
                                                               << "-41.67"
                                                               << "1,041.67" << QStringList { Negative };
        // An impossible month, or a date in the tax year, leaves both columns blank; the latter
        // also brings the negative warning.
        QTest::newRow("month 13") << "2"
                                  << "13-2017"
                                  << "10.00"
                                  << ""
                                  << "" << QStringList { InvalidDate13 };
        QTest::newRow("tax year itself") << "2"
                                         << "05-2019"
                                         << "10.00"
                                         << ""
                                         << "" << QStringList { InvalidDate5, Negative };
        // Category 4, a blank category or a blank rate gives no figures and no message.
        QTest::newRow("category 4") << "4"
                                    << "01-2015"
                                    << "10.00"
                                    << ""
                                    << "" << QStringList();
        QTest::newRow("no category") << ""
                                     << "01-2015"
                                     << "10.00"
                                     << ""
                                     << "" << QStringList();
        QTest::newRow("no rate") << "2"
                                 << "01-2015"
                                 << ""
                                 << ""
                                 << "" << QStringList();
        // A two-digit year with trailing spaces gives only the short-year warning and no figures.
        QTest::newRow("two-digit year") << "2"
                                        << "01-15  "
                                        << "10.00"
                                        << ""
                                        << "" << QStringList { ShortYear };
    }
    void depreciationOfARow()
    {
        QFETCH(QString, category);
        QFETCH(QString, date);
        QFETCH(QString, rate);
        QFETCH(QString, accumulated);
        QFETCH(QString, remaining);
        QFETCH(QStringList, messages);

        Fixture f;
        f.typeRow(1, { category, QStringLiteral("Desk"), date, rate, QStringLiteral("1,000.00") });
        QCOMPARE(f.cell(1, 6), accumulated);
        QCOMPARE(f.cell(1, 7), remaining);
        for (QString &message : messages)
            message.prepend(QStringLiteral("Schedule A, location 1, row 1:\r\n\r\n"));
        QCOMPARE(f.texts(), messages);
        for (const auto &message : f.prompter.messages)
            QCOMPARE(message.title, applicationTitle());
        // The location's cost total counts the row whether or not depreciation was worked out.
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 1), QStringLiteral("1,000.00"));
    }

    // Location 3's rows are table rows 401 and 402, leaving location 1 empty. The books, from July
    // 2017, get 12 months: 10 % of 2,500.50 is 250.05. The page-2 grid rounds to whole dollars,
    // 2,500.50 to 2,501 and 3,500.50 to 3,501.
    void rowsOfALocationAndItsTotals()
    {
        Fixture f;
        f.location = 3;
        f.typeRow(1, { "2", "Desk", "01-2015", "10.00", "1,000.00" });
        f.typeRow(2, { "1", "Books", "07-2017", "10.00", "2,500.50" });
        const auto &table = f.session.doc.schedules.ScheduleARows;
        QCOMPARE(table.at(401, 7), QStringLiteral("650.00"));
        QCOMPARE(table.at(402, 6), QStringLiteral("250.05"));
        QCOMPARE(table.at(402, 7), QStringLiteral("2,250.45"));
        QVERIFY(table.at(1, 7).isEmpty());
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(3, 1), QStringLiteral("3,500.50"));
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(3, 2), QStringLiteral("2,900.45"));
        QVERIFY(f.session.doc.schedules.ScheduleATotals.at(1, 1).isEmpty());
        // Page 2 sums every location by category.
        QCOMPARE(f.session.doc.page2.grdComputationOfPPT.at(2, 2), QStringLiteral("2,501"));
        QCOMPARE(f.session.doc.page2.grdComputationOfPPT.at(3, 3), QStringLiteral("650"));
        QCOMPARE(f.session.doc.page2.grdComputationOfPPT.at(6, 2), QStringLiteral("3,501"));
    }

    // Once the cost is cleared and column 5 recalculated, the row's results are blank and the
    // totals hold only the chair: 200.00 less 70.00 for 42 months at 10 % leaves 130.00, as on
    // page 2.
    void clearingTheCostEmptiesTheResultsAndDropsTheTotals()
    {
        Fixture f;
        f.typeRow(1, { "2", "Desk", "01-2015", "10.00", "1,000.00" });
        f.typeRow(2, { "2", "Chair", "01-2015", "10.00", "200.00" });
        // 780.00 is the desk's 650.00 plus the chair's 130.00.
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 2), QStringLiteral("780.00"));
        f.cell(1, 5).clear();
        RecalcScheduleARow(f.session, 1, 5, 1);
        QVERIFY(f.cell(1, 6).isEmpty());
        QVERIFY(f.cell(1, 7).isEmpty());
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 1), QStringLiteral("200.00"));
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 2), QStringLiteral("130.00"));
        QCOMPARE(f.session.doc.page2.grdComputationOfPPT.at(3, 3), QStringLiteral("130"));
    }

    // A depreciation typed into column 6 stays and sets the remaining value, 1,000.00 − 123.45 =
    // 876.55, until a recalculation for another column works it out again.
    void typedDepreciationLastsUntilTheRowChangesAgain()
    {
        Fixture f;
        f.typeRow(1, { "2", "Desk", "01-2015", "10.00", "1,000.00" });
        f.cell(1, 6) = QStringLiteral("123.45");
        RecalcScheduleARow(f.session, 1, 6, 1);
        QCOMPARE(f.cell(1, 6), QStringLiteral("123.45"));
        QCOMPARE(f.cell(1, 7), QStringLiteral("876.55"));
        QCOMPARE(f.session.doc.schedules.ScheduleATotals.at(1, 2), QStringLiteral("876.55"));
        RecalcScheduleARow(f.session, 1, 2, 1);
        QCOMPARE(f.cell(1, 6), QStringLiteral("350.00"));
    }

    void keyFieldBlank()
    {
        Fixture f;
        f.typeRow(1, { "2", "", "01-2015", "10.00", "1,000.00" });
        QVERIFY(!KeyFieldBlank(f.session, 1, 6, 1)); // the type is not needed
        QCOMPARE(f.cell(1, 7), QStringLiteral("650.00"));
        // A category that isn't a number counts as a blank key field, though the cell is not
        // empty.
        f.cell(1, 1) = QStringLiteral("x");
        QVERIFY(KeyFieldBlank(f.session, 1, 6, 1));
    }

    // Schedule B totals are cut to whole dollars after the rows are added: 100.60 + 200.70 =
    // 301.30 gives 301.00, and 1,234.99 gives 1,234.00. Page 2 row 5 then carries 301 + 1,234 =
    // 1,535 in both columns and in the sums.
    void scheduleBTotalIsCutToWholeDollars()
    {
        Fixture f;
        auto &rows = f.session.doc.schedules.ScheduleBRows;
        rows.at(otherScheduleTableRow(2, 1), 3) = QStringLiteral("100.60");
        ScheduleBChanged(f.session, 2, 3, 1);
        rows.at(otherScheduleTableRow(2, 2), 3) = QStringLiteral("200.70");
        ScheduleBChanged(f.session, 2, 3, 2);
        QCOMPARE(f.session.doc.schedules.ScheduleBTotals.at(2, 1), QStringLiteral("301.00"));
        rows.at(otherScheduleTableRow(5, 30), 3) = QStringLiteral("1,234.99");
        ScheduleBChanged(f.session, 5, 3, 30);
        QCOMPARE(f.session.doc.schedules.ScheduleBTotals.at(5, 1), QStringLiteral("1,234.00"));
        const auto &grid = f.session.doc.page2.grdComputationOfPPT;
        QCOMPARE(grid.at(5, 2), QStringLiteral("1,535"));
        QCOMPARE(grid.at(5, 3), QStringLiteral("1,535"));
        QCOMPARE(grid.at(6, 2), QStringLiteral("1,535"));
        QCOMPARE(grid.at(7, 3), QStringLiteral("1,535"));
        // A sum that is whole in cents stays whole (100.30 + 200.70 is 301).
        rows.at(otherScheduleTableRow(5, 30), 3) = QStringLiteral("100.30");
        rows.at(otherScheduleTableRow(5, 29), 3) = QStringLiteral("200.70");
        // Only row 29 is reported, yet the total also takes row 30's new 100.30, so the whole
        // location is summed again.
        ScheduleBChanged(f.session, 5, 3, 29);
        QCOMPARE(f.session.doc.schedules.ScheduleBTotals.at(5, 1), QStringLiteral("301.00"));
    }

    // Dates are checked in the date columns only: 02-29-2016 is a real leap day and passes, and a
    // date-like text in the description column gives no message. These messages read "The Date"
    // and have no future-date clause. A D-2 year of two digits brings the invalid-date message and
    // then the short-year warning.
    void datesOfSchedulesCToD2()
    {
        Fixture f;
        auto &c = f.session.doc.schedules.ScheduleCRows;
        c.at(1, 2) = QStringLiteral("13-45-2019");
        ScheduleCChanged(f.session, 1, 2, 1);
        c.at(1, 4) = QStringLiteral("02-29-2016");
        ScheduleCChanged(f.session, 1, 4, 1);
        c.at(1, 1) = QStringLiteral("Old printer 13-45-2019");
        ScheduleCChanged(f.session, 1, 1, 1);
        f.session.doc.schedules.ScheduleD1Rows.at(1, 4) = QStringLiteral("02-30-2017");
        ScheduleD1Changed(f.session, 1, 4, 1);
        f.session.doc.schedules.ScheduleD2Rows.at(1, 4) = QStringLiteral("01-01-20  ");
        ScheduleD2Changed(f.session, 1, 4, 1);
        const QString d2Row = QStringLiteral("Schedule D-2, location 1, row 1:\r\n\r\n");
        QCOMPARE(f.texts(),
            QStringList({ QStringLiteral("Schedule C, location 1, row 1:\r\n\r\n"
                                         "The Date 13-45-2019 is invalid. \r\n\r\nPlease enter a valid date.\n"),
                QStringLiteral("Schedule D-1, location 1, row 1:\r\n\r\n"
                               "The Date 02-30-2017 is invalid. \r\n\r\nPlease enter a valid date.\n"),
                d2Row + QStringLiteral("The Date 01-01-20   is invalid. \r\n\r\nPlease enter a valid date.\n"),
                d2Row + ShortYear }));
        // The invalid date stays in the cell as typed.
        QCOMPARE(c.at(1, 2), QStringLiteral("13-45-2019"));
    }
};

// Runs the tests under a GUI-less Qt application.
QTEST_GUILESS_MAIN(ScheduleATest)
#include "test_schedule_a.moc"
