#include "recalculate_return.h"

#include "core/session/session.h"
#include "extension_worksheet.h"
#include "page2_computation.h"
#include "schedule_a.h"
#include "schedules_b_to_d2.h"

namespace karno
{

namespace
{

constexpr int CostColumn = 5;

bool rowHoldsText(const Session &session, int location, int row)
{
    const auto &rows = session.doc.schedules.ScheduleARows;
    for (int column = 1; column <= rows.columnCount; ++column)
        if (!rows.at(scheduleATableRow(location, row), column).isEmpty())
            return true;
    return false;
}

} // namespace

void RecalculateReturn(Session &session)
{
    const int shownLocation = session.state.CurrentLocation;
    // Each row's change ends in the carry to page 2; carrying once, after the
    // last row, gives the same page 2.
    // Likewise each row's change sums its location's totals: summing once per
    // location, after its last row, gives the same totals.
    for (int location = 1; location <= LocationCount; ++location) {
        session.state.CurrentLocation = location;
        bool anyRow = false;
        bool remainingSummed = false;
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
            if (rowHoldsText(session, location, row)) {
                remainingSummed = RecalcScheduleARowCells(session, CostColumn, row) || remainingSummed;
                anyRow = true;
            }
        }
        if (remainingSummed)
            SumScheduleATotalRemaining(session.doc, location);
        if (anyRow)
            SumScheduleATotalCost(session.doc, location);
    }
    for (int location = 1; location <= LocationCount; ++location) {
        session.state.CurrentLocation = location;
        ScheduleBChanged(session, 3, 1);
    }
    session.state.CurrentLocation = shownLocation;

    CarryScheduleTotals(session.doc);
    RecalcPage2(session.doc, 2);
    RecalcPage2(session.doc, 3);
    EstimatedCostChanged(session.doc, 3, 1);
}

} // namespace karno
