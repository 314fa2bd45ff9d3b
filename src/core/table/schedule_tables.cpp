/*
 * Builds the descriptions of the Schedules page's five grids. Each is built once, in a
 * function-local static on first call, and returned by reference. Every grid starts from
 * scheduleGrid's shared settings and then sets its own columns, roles and keys. Its cells come
 * from locationCells and its change rule from rule; both read the current location at each call,
 * so one description serves whichever location is shown.
 */
#include "schedule_tables.h"

#include "core/entry/schedule_a.h"
#include "core/entry/schedules_b_to_d2.h"
#include "core/session/session.h"

namespace karno
{

namespace
{

// Every schedule grid's row height, in mm.
constexpr double RowHeightMm = 5;
// A digit place of a date that was not typed is kept as a space.
const QChar Blank = QLatin1Char(' ');

// The cells of the current location in a table of every location's rows.
template <typename Table>
std::function<QString *(Session &, int, int)> locationCells(Table Schedules::*table, int rowsPerLocation)
{
    // Only the member pointer and row count are captured. With rowsPerLocation 4, location 3's
    // grid row 2 is table row (3 - 1) * 4 + 2 = 10. Location 1's row 1 is table row 1.
    return [table, rowsPerLocation](Session &session, int row, int column) {
        const int location = effectiveLocation(session.state);
        return &(session.doc.schedules.*table).at((location - 1) * rowsPerLocation + row, column);
    };
}

// The change rules take (location, column, row); the grids speak of (row,
// column) of the location they show.
std::function<void(Session &, int, int)> rule(void (*changed)(Session &, int location, int column, int row))
{
    // Reorders the grid's (row, column) into the rule's (location, column, row).
    return [changed](Session &session, int row, int column) {
        changed(session, effectiveLocation(session.state), column, row);
    };
}

// Shared defaults: every cell entered, and Enter moves right up to the last column and then on to
// the next row. On the last row Enter leaves only from the last column. Space in an editor cuts
// the cell.
TableDescription scheduleGrid(const char *name, int rows, QList<TableColumn> columns)
{
    TableDescription t;
    t.name = name;
    t.rows = rows;
    t.columns = std::move(columns);
    t.rowHeightMm = RowHeightMm;
    t.role = [](int, int) { return CellRole::Entered; };
    // Both this and leaveColumn read the column count, so they must follow the assignment of
    // columns above.
    t.enterMovesRightBeforeColumn = t.columnCount();
    t.enterLeavesAtOnce = false;
    t.leaveColumn = t.columnCount();
    t.spaceInEditor = SpaceInEditor::CutsCell;
    t.ruleStaysInRow = true;
    return t;
}

// D1 and D2 share these five columns and differ only in name, table and rule.
TableDescription leaseGrid(
    const char *name, decltype(&Schedules::ScheduleD1Rows) table, void (*changed)(Session &, int, int, int))
{
    TableDescription t = scheduleGrid(name, OtherScheduleRowsPerLocation,
        { textColumn(20, 40), textColumn(35, 70), amountColumn(8, 0, 27.5), dateColumn("99-99-9999", Blank, 27.5),
            amountColumn(8, 0, 30) });
    t.cell = locationCells(table, OtherScheduleRowsPerLocation);
    t.changed = rule(changed);
    // Space cuts only the amount and date columns, not the two text columns.
    t.spaceClearsColumns = { 3, 4, 5 };
    return t;
}

} // namespace

const TableDescription &scheduleATable()
{
    static const TableDescription table = [] {
        TableDescription t = scheduleGrid("grdScheduleA", ScheduleARowsPerLocation,
            { textColumn(1, 10, Qt::AlignCenter), textColumn(22, 45), dateColumn("99-9999", Blank, 22.5),
                rateColumn(22.5), amountColumn(9, 2, 30), amountColumn(9, 2, 35), amountColumn(9, 2, 30) });
        // Columns 6 and 7, the computed depreciation and remaining cost, are locked. F5 can unlock
        // column 6 through unlockableColumn below.
        t.role = [](int, int column) { return column <= 5 ? CellRole::Entered : CellRole::Locked; };
        constexpr int TypeOfPropertyColumn = 2;
        // The column list counts from 0 while grid columns count from 1, hence the - 1.
        t.columns[TypeOfPropertyColumn - 1].textAsToolTip = true;
        t.cell = locationCells(&Schedules::ScheduleARows, ScheduleARowsPerLocation);
        t.changed = rule(RecalcScheduleARow);
        // Stopping Enter at column 5, and leaving from there on the last row, keeps it out of the
        // locked computed columns.
        t.enterMovesRightBeforeColumn = 5;
        t.leaveColumn = 5;
        // Column 2, the type of property, is the one typed column that Space does not cut.
        t.spaceClearsColumns = { 1, 3, 4, 5, 6, 7 };
        t.unlockableColumn = AccumulatedDepreciationColumn;
        return t;
    }();
    return table;
}

const TableDescription &scheduleBTable()
{
    static const TableDescription table = [] {
        TableDescription t = scheduleGrid("grdScheduleB", OtherScheduleRowsPerLocation,
            { textColumn(58, 92.5), textColumn(44, 67.5), amountColumn(9, 2, 35) });
        t.cell = locationCells(&Schedules::ScheduleBRows, OtherScheduleRowsPerLocation);
        t.changed = rule(ScheduleBChanged);
        t.spaceClearsColumns = { 3 };
        return t;
    }();
    return table;
}

const TableDescription &scheduleCTable()
{
    static const TableDescription table = [] {
        TableDescription t = scheduleGrid("grdScheduleC", OtherScheduleRowsPerLocation,
            { textColumn(16, 30), dateColumn("99-99-9999", Blank, 22.5), amountColumn(8, 0, 22.5),
                dateColumn("99-99-9999", Blank, 22.5), textColumn(14, 27.5), textColumn(40, 47.5),
                amountColumn(8, 0, 22.5) });
        t.cell = locationCells(&Schedules::ScheduleCRows, OtherScheduleRowsPerLocation);
        t.changed = rule(ScheduleCChanged);
        t.spaceClearsColumns = { 2, 3, 4, 7 };
        return t;
    }();
    return table;
}

const TableDescription &scheduleD1Table()
{
    static const TableDescription table = leaseGrid("grdScheduleD1", &Schedules::ScheduleD1Rows, ScheduleD1Changed);
    return table;
}

const TableDescription &scheduleD2Table()
{
    static const TableDescription table = leaseGrid("grdScheduleD2", &Schedules::ScheduleD2Rows, ScheduleD2Changed);
    return table;
}

} // namespace karno
