#pragma once

#include <QString>

namespace karno
{

class Session;
struct ReturnDocument;

// Schedule A of `location` (1 to 10): the grid shows its 200 rows, so `row`
// counts from 1 to 200 within the location and `column` from 1 to 7. The cell
// text is already in the table when a handler runs.

// The change handler of the grid: recomputes the row's accumulated
// depreciation and remaining cost, the location's totals, then carries all
// locations to page 2.
void RecalcScheduleARow(Session &session, int location, int column, int row);

// Whether a recomputation shows the row's messages. A row recomputed twice,
// or checked again later (an import's rollover), reports once.
enum class RowMessages { Shown, Silent };

// RecalcScheduleARow without the final carry to page 2, for a reader that
// refreshes many rows and carries once at the end.
void RecalcScheduleARowWithoutCarry(
    Session &session, int location, int column, int row, RowMessages messages = RowMessages::Shown);

// Only the row's own cells (accumulated depreciation and remaining cost) with
// the row's messages; true when the totals would have been summed. For a loop
// over many rows that sums the totals once after the last.
bool RecalcScheduleARowCells(
    Session &session, int location, int column, int row, RowMessages messages = RowMessages::Shown);

// True when the row lacks what its depreciation needs: a valid date, a
// category of exactly 1, 2 or 3, a date, a rate and a cost.
bool KeyFieldBlank(const Session &session, int location, int column, int row);

struct RowSubject;

// Warns when the last two places of a typed year are blank; the message names
// the row of `subject`.
void WarnShortYear(Session &session, const QString &lastTwoYearCharacters, const RowSubject &subject);

// A Schedule A date (month and year as read from "MM-YYYY") that is not a
// month of a year up to the year before the tax year; 00-0000 is not invalid.
bool ScheduleADateInvalid(int month, int year);

// Month and year of a Schedule A date text, as their whole-number values.
int scheduleADateMonth(const QString &dateText);
int scheduleADateYear(const QString &dateText);

// A location's total original cost (ScheduleATotals column 1) and total
// remaining cost (column 2), summed from its 200 rows.
void SumScheduleATotalCost(ReturnDocument &doc, int location);
void SumScheduleATotalRemaining(ReturnDocument &doc, int location);

// The same from the sums of all rows, made once for all locations.
struct ScheduleASums;
void SumScheduleATotalCost(ReturnDocument &doc, int location, const ScheduleASums &sums);
void SumScheduleATotalRemaining(ReturnDocument &doc, int location, const ScheduleASums &sums);

} // namespace karno
