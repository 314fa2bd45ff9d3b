/*
 * Reacts to an edited cell of Schedules B, C, D-1 and D-2: Schedule B keeps each location's
 * whole-dollar total of column 3 up to date and carries totals on, while the other three only
 * check their date cells and report bad text through row messages.
 */
#include "schedules_b_to_d2.h"

#include "core/document/amounts.h"
#include "core/document/calendar_date.h"
#include "core/session/session.h"
#include "entry_messages.h"
#include "page2_computation.h"
#include "schedule_a.h"

namespace karno
{

namespace
{

void sumScheduleBLocation(ReturnDocument &doc, int location)
{
    // Summed in cents, so the rows' amounts add up without rounding drift.
    long long cents = 0;
    for (int row = 1; row <= OtherScheduleRowsPerLocation; ++row)
        cents += cellCents(doc.schedules.ScheduleBRows.at(otherScheduleTableRow(location, row), 3));
    // Cut toward zero to whole dollars: 1,234.99 becomes 1,234.
    const long long dollars = cents / 100;
    // The whole dollars go back through formatCents as cents.
    doc.schedules.ScheduleBTotals.at(location, 1) = formatCents(dollars * 100);
}

// The date in `column` of a row of a per-location schedule.
template <typename Rows>
void checkDateCell(Session &session, const char *schedule, const Rows &rows, int location, int column, int row)
{
    const QString &text = rows.at(otherScheduleTableRow(location, row), column);
    const RowSubject subject { QLatin1String(schedule), location, row };
    // A blank date is accepted; only text that is neither blank nor a valid dashed date is
    // reported.
    if (!isBlankDateText(text) && !isValidDashedDate(text))
        showRowMessage(session, subject, EntryMessage::dateInvalid(text));
    // Runs whether or not the date was valid, on the two characters from index 8.
    WarnShortYear(session, text.mid(8, 2), subject);
}

} // namespace

void ScheduleBChanged(Session &session, int location, int column, int row)
{
    Q_UNUSED(row);
    if (column == 3) {
        // The location total is rewritten before it is carried.
        sumScheduleBLocation(session.doc, location);
        CarryScheduleBTotals(session.doc);
    }
    // Runs after every change, whatever the column.
    CarryScheduleTotals(session.doc);
}

void ScheduleCChanged(Session &session, int location, int column, int row)
{
    if (column == 2 || column == 4)
        checkDateCell(session, "Schedule C", session.doc.schedules.ScheduleCRows, location, column, row);
}

void ScheduleD1Changed(Session &session, int location, int column, int row)
{
    if (column == 4)
        checkDateCell(session, "Schedule D-1", session.doc.schedules.ScheduleD1Rows, location, column, row);
}

void ScheduleD2Changed(Session &session, int location, int column, int row)
{
    if (column == 4)
        checkDateCell(session, "Schedule D-2", session.doc.schedules.ScheduleD2Rows, location, column, row);
}

} // namespace karno
