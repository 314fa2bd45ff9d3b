#pragma once

#include "table_description.h"

namespace karno
{

// The grids of the Schedules page, each showing the current location's rows.
const TableDescription &scheduleATable();
const TableDescription &scheduleBTable();
const TableDescription &scheduleCTable();
const TableDescription &scheduleD1Table();
const TableDescription &scheduleD2Table();

// Schedule A's computed columns.
constexpr int AccumulatedDepreciationColumn = 6;
constexpr int RemainingCostColumn = 7;

} // namespace karno
