/*
 * One static list describes every table of the return: its group, name, kept rows and columns, and
 * a function that returns the table's cells in a ReturnDocument. findTable looks a table up by
 * name in that list.
 */
#include "return_tables.h"

#include <cstring>

namespace karno
{

const std::vector<TableInfo> &returnTables()
{
    // Fields follow TableInfo: group, name, first and last row, row step, first and last column.
    // grdEstimatedCost keeps rows 1 and 3 of column 3, so rowCount is (3 - 1) / 2 + 1 = 2.
    // grdComputationOfPPT keeps rows 2 to 20 (19 rows) in columns 2 and 3.
    static const std::vector<TableInfo> tables = {
        { "page2", "grdComputationOfPPT", 2, 20, 1, 2, 3,
            [](ReturnDocument &d) -> CellStore & { return d.page2.grdComputationOfPPT; } },
        { "schedules", "ScheduleARows", 1, 2000, 1, 1, 7,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleARows; } },
        { "schedules", "ScheduleATotals", 1, 10, 1, 1, 2,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleATotals; } },
        { "schedules", "ScheduleBRows", 1, 300, 1, 1, 3,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleBRows; } },
        { "schedules", "ScheduleBTotals", 1, 10, 1, 1, 1,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleBTotals; } },
        { "schedules", "ScheduleCRows", 1, 300, 1, 1, 7,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleCRows; } },
        { "schedules", "ScheduleD1Rows", 1, 300, 1, 1, 5,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleD1Rows; } },
        { "schedules", "ScheduleD2Rows", 1, 300, 1, 1, 5,
            [](ReturnDocument &d) -> CellStore & { return d.schedules.ScheduleD2Rows; } },
        { "locations", "LocationAddresses", 1, 10, 1, 1, 2,
            [](ReturnDocument &d) -> CellStore & { return d.locations.LocationAddresses; } },
        { "extension", "grdEstimatedCost", 1, 3, 2, 3, 3,
            [](ReturnDocument &d) -> CellStore & { return d.extension.grdEstimatedCost; } },
        { "d3d4", "grdScheduleD3", 2, 6, 1, 1, 8,
            [](ReturnDocument &d) -> CellStore & { return d.d3d4.grdScheduleD3; } },
        { "d3d4", "grdScheduleD4", 2, 6, 1, 1, 8,
            [](ReturnDocument &d) -> CellStore & { return d.d3d4.grdScheduleD4; } },
    };
    return tables;
}

// A linear, case-sensitive scan of names only, not groups, where the first match wins. The
// returned pointer stays valid because the list is static. name must not be null.
const TableInfo *findTable(const char *name)
{
    for (const TableInfo &table : returnTables())
        if (std::strcmp(table.name, name) == 0)
            return &table;
    return nullptr;
}

} // namespace karno
