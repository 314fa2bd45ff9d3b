#pragma once

namespace karno
{

class Session;

// Change handlers of Schedules B, C, D-1 and D-2 of `location` (1 to 10):
// `row` counts from 1 to 30 within the location. The cell text is already in
// the table when a handler runs.

// Schedule B: a change of the remaining cost (column 3) totals the location,
// cut to whole dollars, and puts all locations' totals on line 4 of page 2;
// every change then carries Schedule A to page 2.
void ScheduleBChanged(Session &session, int location, int column, int row);

// Schedules C, D-1 and D-2 have no totals; their date cells are checked.
void ScheduleCChanged(Session &session, int location, int column, int row);
void ScheduleD1Changed(Session &session, int location, int column, int row);
void ScheduleD2Changed(Session &session, int location, int column, int row);

} // namespace karno
