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
    long long cents = 0;
    for (int row = 1; row <= OtherScheduleRowsPerLocation; ++row)
        cents += cellCents(doc.schedules.ScheduleBRows.at(otherScheduleTableRow(location, row), 3));
    // Cut toward zero to whole dollars: 1,234.99 becomes 1,234.
    const long long dollars = cents / 100;
    doc.schedules.ScheduleBTotals.at(location, 1) = formatCents(dollars * 100);
}

void checkDateCell(Session &session, const QString &text)
{
    if (!isBlankDateText(text) && !isValidDashedDate(text))
        showEntryMessage(session, EntryMessage::dateInvalid(text));
    WarnShortYear(session, text.mid(8, 2));
}

} // namespace

void ScheduleBChanged(Session &session, int column, int row)
{
    Q_UNUSED(row);
    if (column == 3) {
        sumScheduleBLocation(session.doc, effectiveLocation(session.state));
        CarryScheduleBTotals(session.doc);
    }
    CarryScheduleTotals(session.doc);
}

void ScheduleCChanged(Session &session, int column, int row)
{
    if (column == 2 || column == 4)
        checkDateCell(session,
            session.doc.schedules.ScheduleCRows.at(
                otherScheduleTableRow(effectiveLocation(session.state), row), column));
}

void ScheduleD1Changed(Session &session, int column, int row)
{
    if (column == 4)
        checkDateCell(session,
            session.doc.schedules.ScheduleD1Rows.at(
                otherScheduleTableRow(effectiveLocation(session.state), row), column));
}

void ScheduleD2Changed(Session &session, int column, int row)
{
    if (column == 4)
        checkDateCell(session,
            session.doc.schedules.ScheduleD2Rows.at(
                otherScheduleTableRow(effectiveLocation(session.state), row), column));
}

} // namespace karno
