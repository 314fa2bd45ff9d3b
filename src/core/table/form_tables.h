#pragma once

#include "core/entry/d3d4_schedules.h"
#include "table_description.h"

namespace karno
{

// The property grid of Schedule D-3 or D-4: a heading row, four property
// rows and the totals row.
const TableDescription &d3d4Table(D3D4Schedule schedule);

// The extension worksheet `grdEstimatedCost`: line 1 typed, the rate and the
// balance due worked out.
const TableDescription &extensionWorksheetTable();

// Page 2's computation of tax `grdComputationOfPPT`: lines 1 to 15 with their
// texts in column 1 and the amounts of columns A and B, kept in whole dollars.
const TableDescription &page2ComputationTable();

} // namespace karno
