#pragma once

#include "core/document/return_document.h"

namespace karno
{

class Session;

enum class D3D4Schedule { D3, D4 };

// The change handler of grdScheduleD3 / grdScheduleD4 (rows 2 to 5 hold
// property, row 6 the totals of columns 4 and 5): marks the return changed,
// totals the cost columns with the $1,000,000,000 warnings, and checks the
// date columns.
void D3D4CellChanged(Session &session, D3D4Schedule schedule, int column, int row);

// "Get Page 1 Information" of the D-3/D-4 page: both TIN boxes and the
// taxpayer's name from page 1; each assignment counts as an edit.
void GetPage1InformationD3D4(Session &session);

D3D4Grid &d3d4Grid(ReturnDocument &doc, D3D4Schedule schedule);

} // namespace karno
