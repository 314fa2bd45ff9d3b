/*
 * Builds the display-only grids drawn above and below the schedule grids: column headings in a
 * small font, and the Schedule A and B totals footers. Heading grids copy the widths of the
 * schedule grid they sit over, one column each, so each heading lines up with its column; footers
 * join spans of its columns by adding up their widths. Every cell is a heading with fixed text,
 * but the totals cells that showTotals marks, which read the current location's totals from the
 * document. Each grid is built once, on first use.
 */
#include "schedule_headings.h"

#include "core/session/session.h"
#include "schedule_tables.h"

namespace karno
{

namespace
{

constexpr double HeadingRowHeightMm = 4;
constexpr double HeadingPointSize = 7;
// Shown in Schedule A's headings; right(2) keeps its last two digits, so 2016 gives "16".
const QString PriorYear = QString::number(TaxYear - 1);
const Qt::Alignment Centred = Qt::AlignCenter;
const Qt::Alignment LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;

double widthOf(const TableDescription &table, int firstColumn, int lastColumn)
{
    double width = 0;
    // Both ends are included and count from 1: widthOf(a, 1, 4) adds up the first four widths.
    for (int column = firstColumn; column <= lastColumn; ++column)
        width += table.columns.at(column - 1).widthMm;
    return width;
}

// `texts` holds the grid's texts row by row; a missing text is an empty cell.
TableDescription headingTable(const char *name, QList<TableColumn> columns, QList<QStringList> texts)
{
    TableDescription t;
    t.name = name;
    // One row per list of texts, so texts.at(row - 1) below always has its row.
    t.rows = static_cast<int>(texts.size());
    t.columns = std::move(columns);
    t.rowHeightMm = HeadingRowHeightMm;
    t.displayOnly = true;
    t.pointSize = HeadingPointSize;
    t.role = [](int, int) { return CellRole::Heading; };
    // value() gives an empty text past the end of a row's list, so a short row leaves its last
    // cells empty.
    t.fixedText = [texts = std::move(texts)](int row, int column) { return texts.at(row - 1).value(column - 1); };
    return t;
}

// Headings centred over each of the schedule's columns.
TableDescription columnHeadings(const char *name, const TableDescription &schedule, QList<QStringList> texts)
{
    QList<TableColumn> columns;
    for (const TableColumn &column : schedule.columns)
        columns.append(labelColumn(column.widthMm, Centred));
    return headingTable(name, std::move(columns), std::move(texts));
}

// A totals grid whose `totalsRow` shows the current location's totals at the
// given columns, each read from the table of every location's totals.
template <typename Totals>
void showTotals(TableDescription &t, int totalsRow, Totals Schedules::*totals, QList<std::pair<int, int>> columns)
{
    // The totals cells are locked and every other cell stays a heading.
    t.role = [totalsRow, columns](int row, int column) {
        for (const auto &[shownAt, totalColumn] : columns)
            if (row == totalsRow && column == shownAt)
                return CellRole::Locked;
        return CellRole::Heading;
    };
    t.cell = [totalsRow, totals, columns](Session &session, int row, int column) -> QString * {
        for (const auto &[shownAt, totalColumn] : columns)
            if (row == totalsRow && column == shownAt)
                return &(session.doc.schedules.*totals).at(effectiveLocation(session.state), totalColumn);
        return nullptr;
    };
}

TableDescription leaseHeadings(const char *name, const TableDescription &schedule)
{
    return columnHeadings(name, schedule,
        { { "(1)", "(2)", "(3)", "(4)", "(5)" },
            { "Type of", "Owner's Name and Complete Address", "Original", "Date Lease", "Annual Rent" },
            { "Property", "", "Cost", "Started", "" } });
}

} // namespace

const TableDescription &scheduleAHeadingTable()
{
    static const TableDescription table = columnHeadings("grdScheduleAHeader", scheduleATable(),
        { { "Cat.", "(1)", "(2)", "(3)", "(4)", "(5)", "(6)" },
            { "1,2", "Type of", "Date", "Depreciation", "Original", "Accumulated", "Remaining Cost" },
            { "or", "Property", "Aquired", "Rate Used", "Cost", "Depreciation", "July 1, " + PriorYear },
            { "3", "", "Month-Year", "", "", "as of 6/30/" + PriorYear.right(2), "" } });
    return table;
}

const TableDescription &scheduleATotalsTable()
{
    static const TableDescription table = [] {
        const TableDescription &a = scheduleATable();
        TableDescription t = headingTable("grdScheduleAFooter",
            { labelColumn(widthOf(a, 1, 4), LeftAligned), labelColumn(widthOf(a, 5, 5), RightAligned),
                labelColumn(widthOf(a, 6, 6), Centred), labelColumn(widthOf(a, 7, 7), RightAligned) },
            { { "", "", "Total Remaining Cost", "" }, { "", "", "(Current Value) Also enter", "" },
                { "Total Original Cost (Also enter on Line(s) 1,2, and/", "", "on appropriate line(s) 1,2,", "" },
                { "or 3 of Col. A, Page 2 of FP-31", "", "3 of Col. B, pg 2 of FP-31", "" } });
        // Row 4, the footer's last: column 2, over Schedule A's column 5 (Original Cost), shows
        // totals column 1, and column 4, over column 7 (Remaining Cost), shows totals column 2.
        showTotals(t, 4, &Schedules::ScheduleATotals, { { 2, 1 }, { 4, 2 } });
        return t;
    }();
    return table;
}

const TableDescription &scheduleBHeadingTable()
{
    static const TableDescription table = columnHeadings("grdScheduleBHeader", scheduleBTable(),
        { { "Type of Supplies", "Basis of Valuation if other", "Remaining Cost" },
            { "", "Than Physical Inventory", "(Current Value)" } });
    return table;
}

const TableDescription &scheduleBTotalsTable()
{
    static const TableDescription table = [] {
        const TableDescription &b = scheduleBTable();
        TableDescription t = headingTable("grdScheduleBFooter",
            { labelColumn(widthOf(b, 1, 2), LeftAligned), labelColumn(widthOf(b, 3, 3), RightAligned) },
            { { "", "" },
                { "Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. B, page 2 of "
                  "FP-31.)",
                    "" } });
        // Row 1, column 2 sits over Schedule B's column 3 (Remaining Cost) and shows totals column
        // 1.
        showTotals(t, 1, &Schedules::ScheduleBTotals, { { 2, 1 } });
        return t;
    }();
    return table;
}

const TableDescription &scheduleCHeadingTable()
{
    static const TableDescription table = columnHeadings("grdScheduleCPrefix", scheduleCTable(),
        { { "(1)", "(2)", "(3)", "(4)", "(5)", "If Sold                (6)", "(7)" },
            { "Type of", "Date", "Original", "Date of", "Method of", "Name and Address of", "Sales" },
            { "Property", "Aquired", "Cost", "Disposition", "Disposition", "Purchaser", "Price" } });
    return table;
}

const TableDescription &scheduleD1HeadingTable()
{
    // D-1 and D-2 share the lease heading texts, each with the widths of its own schedule grid.
    static const TableDescription table = leaseHeadings("grdScheduleD1Prefix", scheduleD1Table());
    return table;
}

const TableDescription &scheduleD2HeadingTable()
{
    static const TableDescription table = leaseHeadings("grdScheduleD2Prefix", scheduleD2Table());
    return table;
}

} // namespace karno
