/*
 * Exercises the Schedules page through SchedulesFixture: rows typed into the Schedule A to D
 * grids, the depreciation columns computed from them, the footer totals, the Page 2 computation
 * grid, the location switcher, keyboard movement, scrolling and the read-only instruction texts.
 * Tests type through the fixture's helpers, then read grid cells, footer cells, Page 2 cells and
 * the document's row stores. Messages raised while typing are collected by the fixture's prompter
 * and compared, including their "Schedule X, location n, row r" prefix. The last test leaves the
 * GUI aside and calls amountInputAcceptable and storedCellText on the column layouts directly.
 */
#include "core/entry/entry_messages.h"
#include "core/table/cell_entry.h"
#include "core/table/schedule_tables.h"
#include "gui/schedules/schedules_page.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "schedules_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace karno;
using namespace karno::test;
using gui::TableView;

namespace
{

// Object name of the Schedule A grid, the grid most tests use.
const char *const A = "grdScheduleA";

} // namespace

class SchedulesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void typedRowShowsDepreciationTotalsAndPage2()
    {
        SchedulesFixture f;
        // typeRow fills the row's five entry columns in order; cell() takes a 1-based row and then
        // a column.
        f.typeRow(A, 1, { "2", "Desk", "012015", "10", "1000" });
        QCOMPARE(f.cell(A, 1, 1), QStringLiteral("2"));
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Desk"));
        QCOMPARE(f.cell(A, 1, 3), QStringLiteral("01-2015"));
        QCOMPARE(f.cell(A, 1, 4), QStringLiteral("10.00"));
        QCOMPARE(f.cell(A, 1, 5), QStringLiteral("1,000.00"));
        // Columns 6 and 7 are computed: accumulated depreciation 350.00 and remaining cost 650.00,
        // which is 1,000 less 350.
        QCOMPARE(f.cell(A, 1, 6), QStringLiteral("350.00"));
        QCOMPARE(f.cell(A, 1, 7), QStringLiteral("650.00"));
        // activeCell() is a point of column then row, so after the fifth column Enter moved to
        // column 1 of row 2.
        QCOMPARE(f.grid(A)->activeCell(), QPoint(1, 2));
        // footer() takes the row and then the column; row 4 of the footer totals cost in column 2
        // and remaining cost in column 4.
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QStringLiteral("1,000.00"));
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 4), QStringLiteral("650.00"));
        // Category 2 is line 2 of page 2: original cost, then remaining cost.
        QCOMPARE(f.page2(3, 2), QStringLiteral("1,000"));
        QCOMPARE(f.page2(3, 3), QStringLiteral("650"));
        QVERIFY(f.session.state.FormsChanged);
        QVERIFY(f.prompter.messages.isEmpty());

        f.window->selectTab(1);
        // The Page 2 tab's own grid shows the same figures as the fixture's page2 helper.
        auto *computation = f.page("frmPage2")->findChild<gui::TableView *>("grdComputationOfPPT");
        QVERIFY(computation);
        QCOMPARE(computation->cellText(3, 2), QStringLiteral("1,000"));
        QCOMPARE(computation->cellText(3, 3), QStringLiteral("650"));
    }

    void invalidDateIsReportedAndLeavesTheComputedCellsEmpty_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("month 13") << "132017"
                                  << "13-2017";
        // The expected text drops the leading zero of the typed month, so "052019" is named
        // "5-2019".
        QTest::newRow("future year") << "052019"
                                     << "5-2019";
    }

    void invalidDateIsReportedAndLeavesTheComputedCellsEmpty()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        SchedulesFixture f;
        f.typeRow(A, 3, { "1", "Chair", typed, "10", "500" });
        // The message comes when the date is typed; a future date also gives
        // the negative depreciation warning once the cost is in.
        QVERIFY(!f.prompter.messages.isEmpty());
        // The message names the row it is about.
        QCOMPARE(f.prompter.messages.first().text,
            QStringLiteral("Schedule A, location 1, row 3:\r\n\r\n")
                + EntryMessage::scheduleADateInvalid(
                    named.section('-', 0, 0).toInt(), named.section('-', 1, 1).toInt()));
        QVERIFY(f.prompter.messages.first().text.contains("The date " + named + " is invalid"));
        // The cost is kept and counted in the footer total, while both computed columns stay
        // empty.
        QCOMPARE(f.cell(A, 3, 5), QStringLiteral("500.00"));
        QCOMPARE(f.cell(A, 3, 6), QString());
        QCOMPARE(f.cell(A, 3, 7), QString());
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QStringLiteral("500.00"));
    }

    void shortYearIsWarnedAndKept()
    {
        SchedulesFixture f;
        f.typeRow(A, 1, { "1", "Lamp", "0315" });
        // Four typed digits are shown as month and two-digit year padded with two spaces, and kept
        // after the warning.
        QCOMPARE(f.cell(A, 1, 3), QStringLiteral("03-15  "));
        QCOMPARE(f.prompter.last().text,
            QStringLiteral("Schedule A, location 1, row 1:\r\n\r\n") + EntryMessage::shortYear());
    }

    void f5UnlocksTheAccumulatedDepreciationUntilPressedAgain()
    {
        SchedulesFixture f;
        f.typeRow(A, 1, { "2", "Desk", "012015", "10", "1000" });
        TableView *g = f.grid(A);
        gui::TableModel *model = g->tableModel();
        // The model is zero-based, so row 0 and column 5 are row 1, column 6, the accumulated
        // depreciation.
        const QModelIndex accumulated = model->index(0, 5);
        // A locked cell is painted this grey and an editable one white.
        const QColor grey(0xC0, 0xC0, 0xC0);
        QVERIFY(!(model->flags(accumulated) & Qt::ItemIsEditable));
        QCOMPARE(accumulated.data(Qt::BackgroundRole).value<QColor>(), grey);

        f.press(Qt::Key_F5);
        QVERIFY(model->flags(accumulated) & Qt::ItemIsEditable);
        QCOMPARE(accumulated.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        // setActiveCell takes the row first, unlike the column-first point activeCell() returns.
        g->setActiveCell(1, 6);
        f.type("200");
        f.press(Qt::Key_Return);
        QCOMPARE(f.cell(A, 1, 6), QStringLiteral("200.00"));
        // The remaining cost follows the typed value: 1,000 less 200 is 800.
        QCOMPARE(f.cell(A, 1, 7), QStringLiteral("800.00"));
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 4), QStringLiteral("800.00"));

        f.press(Qt::Key_F5);
        QVERIFY(!(model->flags(accumulated) & Qt::ItemIsEditable));
        QCOMPARE(accumulated.data(Qt::BackgroundRole).value<QColor>(), grey);
        // The next change in the row computes the column again.
        g->setActiveCell(1, 2);
        f.type("X");
        f.press(Qt::Key_Return);
        QCOMPARE(f.cell(A, 1, 6), QStringLiteral("350.00"));
        QCOMPARE(f.cell(A, 1, 7), QStringLiteral("650.00"));
    }

    void spaceClearsTheCostAndTheRowsResults()
    {
        SchedulesFixture f;
        f.typeRow(A, 1, { "2", "Desk", "012015", "10", "1000" });
        f.typeRow(A, 2, { "1", "Books", "062018", "20", "300" });
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QStringLiteral("1,300.00"));
        TableView *g = f.grid(A);
        g->setActiveCell(1, 5);
        // Space in the cost column empties it and both computed cells, and puts the old cost on
        // the clipboard.
        f.press(Qt::Key_Space);
        QCOMPARE(f.cell(A, 1, 5), QString());
        QCOMPARE(f.cell(A, 1, 6), QString());
        QCOMPARE(f.cell(A, 1, 7), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,000.00"));
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QStringLiteral("300.00"));
        // Only row 2 is left: cost 300.00, and 295.00 remaining.
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 4), QStringLiteral("295.00"));
        // Row 2 is category 1, so the category 2 line on Page 2 drops to zero.
        QCOMPARE(f.page2(3, 2), QStringLiteral("0"));

        // In the type column a space is typed like any other character.
        g->setActiveCell(2, 2);
        f.type(" A");
        f.press(Qt::Key_Return);
        QCOMPARE(f.cell(A, 2, 2), QStringLiteral(" A"));
    }

    void typedDoubleQuoteBecomesAnApostrophe()
    {
        SchedulesFixture f;
        f.typeRow(A, 1, { "", "12\" saw" });
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("12' saw"));
    }

    void enterMovesThroughARowAndLeavesFromTheLastRow()
    {
        SchedulesFixture f;
        TableView *g = f.grid(A);
        g->setFocus();
        g->setActiveCell(1, 1);
        // Enter moves through the five entry columns, then wraps to column 1 of the next row; the
        // computed columns are skipped.
        const QList<QPoint> path = { { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 1, 2 } };
        for (const QPoint &next : path) {
            f.press(Qt::Key_Return);
            QCOMPARE(g->activeCell(), next);
        }

        // Row 200 is the last row of Schedule A; from column 4 Enter still moves to column 5.
        g->setActiveCell(200, 4);
        f.press(Qt::Key_Return);
        QCOMPARE(g->activeCell(), QPoint(5, 200));
        f.press(Qt::Key_Return); // nowhere below the last row
        QCoreApplication::processEvents();
        QCOMPARE(g->activeCell(), QPoint(5, 200));
        QVERIFY(g->hasFocus());
        f.press(Qt::Key_Return); // the second Enter there leaves the grid
        QTRY_COMPARE(QApplication::focusWidget(), f.grid("grdScheduleB"));
        QCOMPARE(f.grid("grdScheduleB")->activeCell(), QPoint(1, 1));
        // The grid that loses focus clears its highlight, and Schedule B highlights its first
        // cell.
        QCOMPARE(g->highlightedCell(), QPoint());
        QCOMPARE(f.grid("grdScheduleB")->highlightedCell(), QPoint(1, 1));

        // Schedule B leaves from row 30 after column 3.
        TableView *b = f.grid("grdScheduleB");
        b->setActiveCell(30, 3);
        f.press(Qt::Key_Return);
        f.press(Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), f.grid("grdScheduleC"));
    }

    void highlightFollowsTheEntryColumnsOnly()
    {
        SchedulesFixture f;
        TableView *g = f.grid(A);
        g->setFocus();
        g->setActiveCell(4, 5);
        // Only entry columns are highlighted, in cyan.
        QCOMPARE(g->highlightedCell(), QPoint(5, 4));
        QCOMPARE(g->cellColour(4, 5), QColor(0, 255, 255));
        g->setActiveCell(4, 7);
        // Column 7 is computed, so nothing is highlighted and the cell left behind turns white
        // again.
        QCOMPARE(g->highlightedCell(), QPoint());
        QCOMPARE(g->cellColour(4, 5), QColor(Qt::white));
        // Keys on a locked cell neither edit it nor move the cursor.
        f.session.doc.schedules.ScheduleARows.at(1, 7) = QStringLiteral("1,000.00");
        // Typing on the locked cell changes neither its text nor the active cell.
        f.type("1");
        QCOMPARE(g->activeCell(), QPoint(7, 4));
        QCOMPARE(f.cell(A, 4, 7), QString());
    }

    void gridsScrollThePageWhenTheyGainTheFocus()
    {
        SchedulesFixture f;
        // The window is made short enough for the vertical bar to have a range.
        f.window->resize(1000, 500);
        QScrollBar *bar = f.schedules->verticalBar();
        QVERIFY(bar->maximum() > 0);
        // Focusing the D2 grid scrolls the page down and activates and highlights its first cell.
        f.grid("grdScheduleD2")->setFocus();
        const int d2Value = bar->value();
        QVERIFY(d2Value > 0);
        QCOMPARE(f.grid("grdScheduleD2")->activeCell(), QPoint(1, 1));
        QCOMPARE(f.grid("grdScheduleD2")->highlightedCell(), QPoint(1, 1));
        // Focusing Schedule A scrolls back to the top and takes the highlight from D2.
        f.grid(A)->setFocus();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(f.grid("grdScheduleD2")->highlightedCell(), QPoint());
    }

    // In the smallest window every column can be scrolled to, and the page
    // follows the keyboard to the active cell, in either direction.
    void pageFollowsTheActiveCellInASmallWindow()
    {
        SchedulesFixture f;
        f.window->resize(800, 600);
        // Lets the resize settle before the bars and geometry are read.
        QTest::qWait(0);
        QScrollBar *across = f.schedules->horizontalBar();
        QScrollBar *down = f.schedules->verticalBar();
        TableView *a = f.grid(A);
        // Maps a rectangle from panel to page coordinates and checks that it lies in the area left
        // of the vertical bar and above the horizontal one.
        const auto inSight = [&](const QRect &onPanel) {
            const QRect onPage(f.schedules->panel()->mapTo(f.schedules, onPanel.topLeft()), onPanel.size());
            return QRect(0, 0, down->x(), across->y()).contains(onPage);
        };
        const auto activeCellInSight = [&] {
            const QRect cell = a->visualRect(a->currentIndex());
            return inSight(QRect(a->viewport()->mapTo(f.schedules->panel(), cell.topLeft()), cell.size()));
        };
        const QRect gridOnPanel = a->geometry();
        // At this size Schedule A does not fit whole, yet scrolling fully right brings its right
        // edge into view.
        QVERIFY(!inSight(gridOnPanel));
        across->setValue(across->maximum());
        QVERIFY(inSight(QRect(gridOnPanel.right(), gridOnPanel.top(), 1, 1)));
        across->setValue(0);

        a->setFocus();
        // One Right press per column after the first reaches the last column, 7.
        for (int column = 2; column <= scheduleATable().columnCount(); ++column)
            f.press(Qt::Key_Right);
        QCOMPARE(a->activeCell(), QPoint(7, 1));
        QVERIFY(activeCellInSight());
        for (int row = 2; row <= 16; ++row)
            f.press(Qt::Key_Down);
        QCOMPARE(a->activeCell(), QPoint(7, 16));
        QVERIFY(activeCellInSight());
        // Home returns to column 1 and Up then moves from row 16 to row 15.
        f.press(Qt::Key_Home);
        f.press(Qt::Key_Up);
        QCOMPARE(a->activeCell(), QPoint(1, 15));
        QVERIFY(activeCellInSight());
    }

    void newReturnEmptiesTheGridsAndShowsLocationOne()
    {
        SchedulesFixture f;
        // Two steps up and OK show location 3.
        f.switchLocation(Qt::UpArrow, 2);
        f.pressOk();
        f.typeRow(A, 1, { "1", "Desk" });
        // Each location has 200 rows in the store: row r of location n is (n − 1) × 200 + r, so
        // row 1 of location 3 is row 401.
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(401, 2), QStringLiteral("Desk"));
        // Queues No as the answer to any question NewReturn asks.
        f.prompter.answers = { Answer::No };
        QVERIFY(f.session.NewReturn());
        QCOMPARE(f.window->tabStrip()->tabText(2), QStringLiteral("Schedules"));
        QCOMPARE(f.cell(A, 1, 2), QString());
        // The location number is shown right-aligned in two characters.
        QCOMPARE(f.field<QLineEdit>("frmLocation", "TxtLocationNo")->text(), QStringLiteral(" 1"));
        f.typeRow(A, 1, { "2" });
        // After a new return, typing goes to location 1's rows again.
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(1, 1), QStringLiteral("2"));
    }

    void scheduleBTotalsCutToDollarsAndFillLine4()
    {
        SchedulesFixture f;
        f.typeRow("grdScheduleB", 1, { "Paper", "", "100.60" });
        f.typeRow("grdScheduleB", 2, { "Toner", "", "200.70" });
        QCOMPARE(f.cell("grdScheduleB", 2, 3), QStringLiteral("200.70"));
        // 100.60 and 200.70 are shown as typed, but the total is cut to whole dollars: 301.30
        // becomes 301.00.
        QCOMPARE(f.footer("grdScheduleBFooter", 1, 2), QStringLiteral("301.00"));
        QCOMPARE(f.page2(5, 2), QStringLiteral("301"));
        QCOMPARE(f.page2(5, 3), QStringLiteral("301"));
    }

    void otherSchedulesCheckTheirDatesAndKeepThem()
    {
        SchedulesFixture f;
        f.typeRow("grdScheduleC", 1, { "Truck", "02302017", "12345", "01152018", "Sold", "J. Doe", "5000" });
        // The impossible date 02-30-2017 is formatted and kept; only the message is raised.
        QCOMPARE(f.cell("grdScheduleC", 1, 2), QStringLiteral("02-30-2017"));
        // Schedule C amounts are whole dollars with thousands separators.
        QCOMPARE(f.cell("grdScheduleC", 1, 3), QStringLiteral("12,345"));
        QCOMPARE(f.cell("grdScheduleC", 1, 4), QStringLiteral("01-15-2018"));
        QCOMPARE(f.cell("grdScheduleC", 1, 7), QStringLiteral("5,000"));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().text,
            QStringLiteral("Schedule C, location 1, row 1:\r\n\r\n")
                + EntryMessage::dateInvalid(QStringLiteral("02-30-2017")));

        f.typeRow("grdScheduleD2", 30, { "Copier", "Lessor Inc.", "9000", "07012018", "1200" });
        QCOMPARE(f.session.doc.schedules.ScheduleD2Rows.at(30, 4), QStringLiteral("07-01-2018"));
        QCOMPARE(f.session.doc.schedules.ScheduleD2Rows.at(30, 5), QStringLiteral("1,200"));
        // The valid D2 row adds no message, so the count stays at one.
        QCOMPARE(f.prompter.messages.size(), 1);
    }

    void switchingLocationsKeepsEachLocationsRowsAndTotals()
    {
        SchedulesFixture f;
        f.typeRow(A, 1, { "2", "Desk", "012015", "10", "1000" });
        f.typeRow("grdScheduleB", 1, { "Paper", "", "100" });

        f.switchLocation(Qt::UpArrow);
        auto *number = f.field<QLineEdit>("frmLocation", "TxtLocationNo");
        auto *address1 = f.field<QLineEdit>("frmLocation", "txtLocationAddress1");
        // One step up from location 1 shows number 2 with empty address lines.
        QCOMPARE(number->text(), QStringLiteral(" 2"));
        QCOMPARE(address1->text(), QString());
        address1->setFocus();
        f.type("2 Main St");
        f.pressOk();
        // OK returns to the Schedules tab, whose title now names the location.
        QCOMPARE(f.window->tabStrip()->currentIndex(), 2);
        QCOMPARE(f.window->tabStrip()->tabText(2), QStringLiteral("Schedules - Loc. 2"));
        QCOMPARE(f.session.doc.locations.LocationAddresses.at(2, 1), QStringLiteral("2 Main St"));
        QCOMPARE(f.cell(A, 1, 5), QString());
        QCOMPARE(f.cell("grdScheduleB", 1, 3), QString());
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QString());
        QCOMPARE(f.footer("grdScheduleBFooter", 1, 2), QString());

        f.typeRow(A, 1, { "2", "Safe", "072017", "10", "2000" });
        f.typeRow("grdScheduleB", 1, { "Ink", "", "50" });
        // Location 2's row 1 is store row 201.
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(201, 5), QStringLiteral("2,000.00"));
        // Page 2 sums every location, whichever is shown.
        QCOMPARE(f.page2(3, 2), QStringLiteral("3,000"));
        // The Safe's remaining cost, 1,800, plus the Desk's 650 gives 2,450.
        QCOMPARE(f.page2(3, 3), QStringLiteral("2,450"));
        // Schedule B totals also sum across locations: 100 plus 50.
        QCOMPARE(f.page2(5, 2), QStringLiteral("150"));

        f.switchLocation(Qt::DownArrow);
        QCOMPARE(number->text(), QStringLiteral(" 1"));
        f.pressOk();
        QCOMPARE(f.window->tabStrip()->tabText(2), QStringLiteral("Schedules - Loc. 1"));
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Desk"));
        QCOMPARE(f.cell(A, 1, 7), QStringLiteral("650.00"));
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 2), QStringLiteral("1,000.00"));
        QCOMPARE(f.footer("grdScheduleAFooter", 4, 4), QStringLiteral("650.00"));
        QCOMPARE(f.footer("grdScheduleBFooter", 1, 2), QStringLiteral("100.00"));
        // Coming back to a location puts the cursor on its first cell.
        QCOMPARE(f.grid(A)->activeCell(), QPoint(1, 1));
    }

    // The totals below Schedules A and B are repainted with each change of
    // their schedule; like the headings they are never focused or typed into.
    void totalsFollowEachChangeOfTheirSchedule()
    {
        SchedulesFixture f;
        const struct {
            const char *grid;
            const char *totals;
            QStringList row;
            QPoint totalCell; // (column, row)
            const char *total;
        } cases[] = {
            { A, "grdScheduleAFooter", { "1", "Desk", "012015", "10", "1000" }, { 4, 4 }, "650.00" },
            { "grdScheduleB", "grdScheduleBFooter", { "Ink", "", "50" }, { 2, 1 }, "50.00" },
        };
        for (const auto &c : cases) {
            TableView *totals = f.headingGrid(c.totals);
            QVERIFY(totals);
            // dataChanged on the footer's model is recorded so the test can check the total was
            // repainted.
            QSignalSpy repainted(totals->model(), &QAbstractItemModel::dataChanged);
            f.typeRow(c.grid, 1, c.row);
            QVERIFY2(!repainted.isEmpty(), c.totals);
            // totalCell is 1-based, column then row; the model index is zero-based, row then
            // column.
            const QModelIndex total = totals->model()->index(c.totalCell.y() - 1, c.totalCell.x() - 1);
            // The last dataChanged range must cover the total cell.
            const QItemSelection covered(repainted.last().at(0).toModelIndex(), repainted.last().at(1).toModelIndex());
            QVERIFY2(covered.contains(total), c.totals);
            QCOMPARE(total.data().toString(), QLatin1String(c.total));
            QCOMPARE(totals->focusPolicy(), Qt::NoFocus);
            QVERIFY(!(total.flags() & Qt::ItemIsEditable));
        }
    }

    void spinButtonStaysWithinTheTenLocations()
    {
        SchedulesFixture f;
        auto *number = f.field<QLineEdit>("frmLocation", "TxtLocationNo");
        // Twelve steps up stop at 10, and eleven steps down stop at 1.
        f.switchLocation(Qt::UpArrow, 12);
        QCOMPARE(number->text(), QStringLiteral("10"));
        f.switchLocation(Qt::DownArrow, 11);
        QCOMPARE(number->text(), QStringLiteral(" 1"));
        // Stepping alone does not change the location the grids show.
        f.switchLocation(Qt::UpArrow, 3);
        // Stepping without OK leaves CurrentLocation at 0, and typed rows still go to store row 1.
        QCOMPARE(f.session.state.CurrentLocation, 0);
        f.typeRow(A, 1, { "3" });
        QCOMPARE(f.session.doc.schedules.ScheduleARows.at(1, 1), QStringLiteral("3"));

        auto *address1 = f.field<QLineEdit>("frmLocation", "txtLocationAddress1");
        address1->setFocus();
        // Typed while the switcher shows location 4.
        f.type("Four");
        auto typeNumber = [&](const char *typed) {
            number->setFocus();
            number->selectAll();
            f.type(QLatin1String(typed));
        };

        // A typed number that is no location switches nothing.
        for (const char *typed : { "11", "0", "x", "2.5" }) {
            typeNumber(typed);
            f.pressOk();
            QCOMPARE(f.session.state.CurrentLocation, 0);
            QCOMPARE(f.window->tabStrip()->tabText(2), QStringLiteral("Schedules"));
        }
        // A typed location shows its own address lines, and OK keeps them apart.
        typeNumber("7");
        // Typing a number shows that location's address lines, which for 7 are empty.
        QCOMPARE(address1->text(), QString());
        f.pressOk();
        QCOMPARE(f.session.state.CurrentLocation, 7);
        QCOMPARE(f.window->tabStrip()->tabText(2), QStringLiteral("Schedules - Loc. 7"));
        // The text typed while 4 was shown is stored as location 4's address, not location 7's.
        QCOMPARE(f.session.doc.locations.LocationAddresses.at(4, 1), QStringLiteral("Four"));
        QCOMPARE(f.session.doc.locations.LocationAddresses.at(7, 1), QString());
    }

    void emptiedAddressOfLocationOneGetsItsDefaultBack()
    {
        SchedulesFixture f;
        f.switchLocation(Qt::DownArrow);
        auto *address1 = f.field<QLineEdit>("frmLocation", "txtLocationAddress1");
        auto *address2 = f.field<QLineEdit>("frmLocation", "txtLocationAddress2");
        // Location 1's first address line defaults to 18 spaces and "1/1".
        QCOMPARE(address1->text(), QString(18, ' ') + "1/1");
        address1->setFocus();
        address1->selectAll();
        f.press(Qt::Key_Delete);
        address2->setFocus();
        // Leaving the emptied field stores it empty; only OK puts the default back, in the field
        // and the document.
        QCOMPARE(f.session.doc.locations.LocationAddresses.at(1, 1), QString());
        f.pressOk();
        QCOMPARE(address1->text(), QString(18, ' ') + "1/1");
        QCOMPARE(f.session.doc.locations.LocationAddresses.at(1, 1), QString(18, ' ') + "1/1");
    }

    void instructionTextsAreReadOnly()
    {
        SchedulesFixture f;
        QTest::mouseClick(f.field<QPushButton>("frmSchedules", "cmdSpecialInstructions"), Qt::LeftButton);
        QWidget *special = f.form("frmSpecialInst");
        QVERIFY(special->isVisible());
        auto *text = special->findChild<QPlainTextEdit *>("txtSpecialSchAInst");
        const QStringList lines = text->toPlainText().split('\n');
        // The Schedule A instructions run to 71 lines.
        QCOMPARE(lines.size(), 71);
        QCOMPARE(lines.at(2), "Note 1:" + QString(104, '-'));
        QCOMPARE(lines.at(18),
            QStringLiteral("also use {Shift}-{Tab} keys to move back a Schedule.  Finally, you can use the "));
        QCOMPARE(lines.at(66), "Note 8:" + QString(104, '-'));
        const QString before = text->toPlainText();
        text->setFocus();
        f.type("abc");
        // Typing into the text leaves it unchanged.
        QCOMPARE(text->toPlainText(), before);

        // Zero steps still opens the location form, so its instruction text can be checked.
        f.switchLocation(Qt::UpArrow, 0);
        auto *instruction = f.field<QPlainTextEdit>("frmLocation", "txtLocationInstruction");
        QCOMPARE(instruction->toPlainText().split('\n').size(), 18);
        instruction->setFocus();
        f.type("abc");
        QVERIFY(
            instruction->toPlainText().startsWith("         *** Instructions for Multiple Location Return  ***\n\n"));
        QVERIFY(!instruction->toPlainText().contains("abc"));
    }

    void cellInputIsStoredAsTheCellShowsIt_data()
    {
        QTest::addColumn<int>("column"); // of Schedule A, or 13 for a whole-dollar column of Schedule C
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("stored");
        // Each row gives a column, the typed text, whether it is accepted and, when accepted, the
        // stored text.
        QTest::newRow("cost") << 5 << "1234567.5" << true << "1,234,567.50";
        // A negative cost with three decimals is rejected, while two decimals are accepted.
        QTest::newRow("negative cost") << 5 << "-12.345" << false << "";
        QTest::newRow("negative cost, two decimals") << 5 << "-1234.5" << true << "-1,234.50";
        // Ten digits is too many for a cost; seven are accepted and stored with separators.
        QTest::newRow("cost of ten digits") << 5 << "1234567890" << false << "";
        QTest::newRow("typed separators") << 5 << "1,000" << true << "1,000.00";
        QTest::newRow("rate has no separator") << 4 << "12.5" << true << "12.50";
        // A rate takes at most two whole digits and no sign.
        QTest::newRow("rate of three digits") << 4 << "100" << false << "";
        QTest::newRow("negative rate") << 4 << "-1" << false << "";
        // A lone minus sign is accepted and stored as empty text.
        QTest::newRow("sign alone") << 5 << "-" << true << "";
        QTest::newRow("whole dollars") << 13 << "1234567" << true << "1,234,567";
        QTest::newRow("whole dollars take no decimals") << 13 << "12.5" << false << "";
    }

    void cellInputIsStoredAsTheCellShowsIt()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, acceptable);
        QFETCH(QString, stored);
        const TableColumn &layout
            = column > 10 ? scheduleCTable().columns.at(column - 11) : scheduleATable().columns.at(column - 1);
        QCOMPARE(amountInputAcceptable(layout, typed), acceptable);
        if (acceptable)
            QCOMPARE(storedCellText(layout, typed), stored);
    }
};

QTEST_MAIN(SchedulesPageTest)
#include "test_schedules_page.moc"
