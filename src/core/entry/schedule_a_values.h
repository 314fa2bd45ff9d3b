#pragma once

#include "core/document/return_document.h"

namespace karno
{

// What the totals need of one Schedule A table row, read from its texts.
struct ScheduleARowValues {
    int category = 0; // 1, 2 or 3 when column 1 holds exactly that number, otherwise 0
    long long costCents = 0; // column 5
    long long remainingCents = 0; // column 7
};

// The values of a table row (1 to 2000). Each cell is parsed again only when
// its text changed since it was last read, so summing all 2,000 rows after one
// edit costs little more than a pass over the table.
const ScheduleARowValues &scheduleARowValues(const Schedules &schedules, int tableRow);

} // namespace karno
