#pragma once

#include "table_description.h"

namespace karno
{

// The grey display-only grids around the Schedules page's grids: the column
// headings above each schedule and the location's totals below Schedules A
// and B. Their columns line up with the schedule's own.
const TableDescription &scheduleAHeadingTable();
const TableDescription &scheduleATotalsTable();
const TableDescription &scheduleBHeadingTable();
const TableDescription &scheduleBTotalsTable();
const TableDescription &scheduleCHeadingTable();
const TableDescription &scheduleD1HeadingTable();
const TableDescription &scheduleD2HeadingTable();

} // namespace karno
