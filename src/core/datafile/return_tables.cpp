#include "return_tables.h"

#include <cstring>

namespace karno
{

const std::vector<TableInfo> &returnTables()
{
    static const std::vector<TableInfo> tables = {
        { "page2", "grdComputationOfPPT", 2, 20, 1, 2, 3,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.page2.grdComputationOfPPT.at(r, c); } },
        { "schedules", "ScheduleARows", 1, 2000, 1, 1, 7,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleARows.at(r, c); } },
        { "schedules", "ScheduleATotals", 1, 10, 1, 1, 2,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleATotals.at(r, c); } },
        { "schedules", "ScheduleBRows", 1, 300, 1, 1, 3,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleBRows.at(r, c); } },
        { "schedules", "ScheduleBTotals", 1, 10, 1, 1, 1,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleBTotals.at(r, c); } },
        { "schedules", "ScheduleCRows", 1, 300, 1, 1, 7,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleCRows.at(r, c); } },
        { "schedules", "ScheduleD1Rows", 1, 300, 1, 1, 5,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleD1Rows.at(r, c); } },
        { "schedules", "ScheduleD2Rows", 1, 300, 1, 1, 5,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.schedules.ScheduleD2Rows.at(r, c); } },
        { "locations", "LocationAddresses", 1, 10, 1, 1, 2,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.locations.LocationAddresses.at(r, c); } },
        { "extension", "grdEstimatedCost", 1, 3, 2, 3, 3,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.extension.grdEstimatedCost.at(r, c); } },
        { "d3d4", "grdScheduleD3", 2, 6, 1, 1, 8,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.d3d4.grdScheduleD3.at(r, c); } },
        { "d3d4", "grdScheduleD4", 2, 6, 1, 1, 8,
            [](ReturnDocument &d, int r, int c) -> QString & { return d.d3d4.grdScheduleD4.at(r, c); } },
    };
    return tables;
}

const TableInfo *findTable(const char *name)
{
    for (const TableInfo &table : returnTables())
        if (std::strcmp(table.name, name) == 0)
            return &table;
    return nullptr;
}

} // namespace karno
