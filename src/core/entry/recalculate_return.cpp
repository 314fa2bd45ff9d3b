#include "recalculate_return.h"

#include "core/session/session.h"
#include "extension_worksheet.h"
#include "page2_computation.h"
#include "schedule_a.h"
#include "schedule_a_values.h"
#include "schedules_b_to_d2.h"

namespace karno
{

namespace
{

constexpr int CostColumn = 5;

} // namespace

void RecalculateReturn(Session &session)
{
    // Each row's change ends in the carry to page 2; carrying once, after the
    // last row, gives the same page 2.
    // Likewise each row's change sums its location's totals: summing once per
    // location, after its last row, gives the same totals.
    // A row's change writes only into a row that has entries, so the list of
    // rows in use stays good throughout; a location's totals depend on its
    // own rows alone, so one sum after all rows gives each location's.
    const ScheduleARowsInUse rowsInUse(session.doc.schedules);
    bool remainingSummed[LocationCount + 1] = {};
    for (int location = 1; location <= LocationCount; ++location) {
        for (const int tableRow : rowsInUse.ofLocation(location)) {
            const int row = tableRow - scheduleATableRow(location, 1) + 1;
            remainingSummed[location]
                = RecalcScheduleARowCells(session, location, CostColumn, row) || remainingSummed[location];
        }
    }
    const ScheduleASums sums = sumScheduleARows(session.doc.schedules, rowsInUse);
    for (int location = 1; location <= LocationCount; ++location) {
        if (remainingSummed[location])
            SumScheduleATotalRemaining(session.doc, location, sums);
        if (!rowsInUse.ofLocation(location).empty())
            SumScheduleATotalCost(session.doc, location, sums);
    }
    for (int location = 1; location <= LocationCount; ++location)
        ScheduleBChanged(session, location, 3, 1);

    CarryScheduleTotals(session.doc);
    RecalcPage2(session.doc, 2);
    RecalcPage2(session.doc, 3);
    EstimatedCostChanged(session.doc, 3, 1);
}

} // namespace karno
