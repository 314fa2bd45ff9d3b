#include "recalculated_figures.h"

#include "core/entry/recalculate_return.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedule_a_values.h"
#include "core/session/session.h"
#include "core/session/silent_prompter.h"

namespace karno::check
{

const ReturnDocument &recalculatedFigures(const ReturnDocument &doc)
{
    // The computations run on a copy: what they would tell the preparer is
    // the check's to say.
    thread_local SilentPrompter prompter;
    thread_local Session copy(prompter);
    copy.doc = doc;
    copy.state = AppState {};
    RecalculateReturn(copy);
    // A location's totals are the sums of its rows, also where no row is left
    // to have summed them.
    const ScheduleASums sums = sumScheduleARows(copy.doc.schedules, ScheduleARowsInUse(copy.doc.schedules));
    for (int location = 1; location <= LocationCount; ++location) {
        SumScheduleATotalCost(copy.doc, location, sums);
        SumScheduleATotalRemaining(copy.doc, location, sums);
    }
    return copy.doc;
}

} // namespace karno::check
