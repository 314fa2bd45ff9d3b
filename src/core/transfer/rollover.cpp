/*
 * Rolls Schedule A forward a year. RolloverDepreciation rewrites each used row's accumulated
 * depreciation and remaining cost, then writes the remaining-cost and cost totals of the first
 * `locations` locations. RefreshTotalsAfterRollover then resums the totals of every location with
 * rows, carries them and recalculates page 2. Both take a ScheduleARowsInUse list; the overloads
 * without one build it from the schedules at the call. A cost or summed cell that is not an amount
 * stops the rollover with a message and false, and rows already rolled stay as written.
 */
#include "rollover.h"

#include "core/document/amounts.h"
#include "core/entry/entry_messages.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedule_a_values.h"
#include "core/session/session.h"

#include <optional>
#include <span>

namespace karno
{

namespace
{

// The month after the last month depreciated: July of the year before the tax year.
constexpr int MonthsToJulyOfPriorYear = 12 * (TaxYear - 1) + 7;

// Only the leading values 1, 2 and 3 are categories.
bool isCategory(double category)
{
    return category == 1 || category == 2 || category == 3;
}

// The accumulated depreciation of a row whose figures allow it; 0 otherwise.
double rolledDepreciation(Session &session, const RowSubject &subject, int month, int year, double rate, double cost,
    double category, bool hadAccumulatedDepreciation)
{
    // Any missing or out-of-range figure gives 0. A rate of 0 passes and also gives 0.
    if (!(month > 0 && category > 0 && year > 1000 && rate >= 0 && cost > 0))
        return 0;
    // The months from acquisition to July of the year before the tax year, times the monthly rate
    // and the cost. With a rate of 0.1 and 30 such months, depreciation is 0.1 / 12 * 30 = 0.25 of
    // the cost.
    double depreciation = rate / 12 * (MonthsToJulyOfPriorYear - month - 12 * year) * cost;
    // The cap is 90% of cost at a 30% rate and 75% otherwise. At a rate of 0.1 over 100 months,
    // 0.83 of the cost is cut to 0.75.
    if (depreciation > 0.9 * cost && rate == 0.3)
        depreciation = 0.9 * cost;
    if (depreciation > 0.75 * cost && rate != 0.3)
        depreciation = 0.75 * cost;
    // A date after that July makes the figure negative; the message is shown but the value is
    // kept.
    if (depreciation < 0)
        showRowMessage(session, subject, EntryMessage::negativeDepreciation());
    // Last year's return showed no depreciation for the row: it starts now.
    if (!hadAccumulatedDepreciation)
        depreciation = 0;
    return depreciation;
}

// The sum of the amounts of a column's non-empty cells over a location's rows;
// nothing when a cell is not an amount.
std::optional<double> locationColumnSum(const Schedules &schedules, std::span<const short> locationRows, int column)
{
    double sum = 0;
    for (const int tableRow : locationRows) {
        // Empty cells are skipped, so a location with no filled cell sums to 0.
        if (schedules.ScheduleARows.at(tableRow, column).isEmpty())
            continue;
        const std::optional<double> value = scheduleAAmount(schedules, tableRow, column);
        // One cell that is not an amount abandons the whole sum.
        if (!value)
            return std::nullopt;
        sum += *value;
    }
    return sum;
}

bool rowIsEmpty(const decltype(Schedules::ScheduleARows) &rows, int tableRow)
{
    for (int column = 1; column <= rows.columnCount; ++column)
        if (!rows.at(tableRow, column).isEmpty())
            return false;
    return true;
}

bool locationHasScheduleARows(const ReturnDocument &doc, std::span<const short> locationRows)
{
    for (const int tableRow : locationRows)
        if (!rowIsEmpty(doc.schedules.ScheduleARows, tableRow))
            return true;
    return false;
}

bool rowInvalid(const MonthAndYear &date, double category, bool dateEmpty, bool rateEmpty, bool costEmpty)
{
    // A row is invalid when its date is invalid, its category is not 1 to 3, or its date, rate or
    // cost is empty.
    return ScheduleADateInvalid(date.month, date.year) || !isCategory(category) || dateEmpty || rateEmpty || costEmpty;
}

} // namespace

bool ScheduleARowInvalid(
    const QString &category, const QString &type, const QString &dateAcquired, const QString &rate, const QString &cost)
{
    // The type takes no part in the check.
    Q_UNUSED(type);
    return rowInvalid({ scheduleADateMonth(dateAcquired), scheduleADateYear(dateAcquired) }, leadingValue(category),
        dateAcquired.isEmpty(), rate.isEmpty(), cost.isEmpty());
}

bool RolloverDepreciation(Session &session, int locations)
{
    return RolloverDepreciation(session, locations, ScheduleARowsInUse(session.doc.schedules));
}

bool RolloverDepreciation(Session &session, int locations, const ScheduleARowsInUse &rowsInUse)
{
    Schedules &schedules = session.doc.schedules;
    auto &rows = schedules.ScheduleARows;
    for (const int tableRow : rowsInUse.all()) {
        // An earlier step may have emptied a row: nothing to roll and nothing to say.
        if (rowIsEmpty(rows, tableRow))
            continue;
        // Column 5 is the cost; an empty cost counts as 0 below rather than stopping the rollover.
        const bool costEmpty = rows.at(tableRow, 5).isEmpty();
        const MonthAndYear date = scheduleADate(schedules, tableRow);
        // Table rows count from 1. With R rows per location, table row R + 1 is row 1 of location
        // 2.
        const RowSubject subject { QStringLiteral("Schedule A"), (tableRow - 1) / ScheduleARowsPerLocation + 1,
            (tableRow - 1) % ScheduleARowsPerLocation + 1 };
        // Only a message here: the row's computed cells are cleared below as invalid.
        if (ScheduleADateInvalid(date.month, date.year))
            showRowMessage(session, subject, EntryMessage::scheduleADateInvalid(date.month, date.year));

        const std::optional<double> costValue
            = costEmpty ? std::optional<double>(0.0) : scheduleAAmount(schedules, tableRow, 5);
        if (!costValue) {
            showEntryMessage(session, EntryMessage::errorRollingOver());
            return false;
        }
        const double category = scheduleALeadingValue(schedules, tableRow, 1);
        const double depreciation = rolledDepreciation(session, subject, date.month, date.year,
            scheduleALeadingValue(schedules, tableRow, 4) / 100, *costValue, category, !rows.at(tableRow, 6).isEmpty());

        // Invalid rows get their computed columns cleared, even though their messages were shown
        // above.
        if (rowInvalid(date, category, rows.at(tableRow, 3).isEmpty(), rows.at(tableRow, 4).isEmpty(), costEmpty)) {
            rows.at(tableRow, 6).clear();
            rows.at(tableRow, 7).clear();
        } else {
            setScheduleATwoDecimals(schedules, tableRow, 6, depreciation);
            setScheduleATwoDecimals(schedules, tableRow, 7, *costValue - depreciation);
        }
    }

    auto &totals = schedules.ScheduleATotals;
    // At most LocationCount locations get totals; a count of 0 or less writes none.
    const int lastLocation = std::min(locations, LocationCount);
    // Pass 0 writes each location's remaining cost, column 7, into totals column 2. Pass 1 writes
    // the cost, column 5, into totals column 1. A failure in pass 1 leaves pass 0's totals
    // written.
    for (int pass = 0; pass < 2; ++pass) {
        // First the remaining cost of every location, then the original cost.
        const int column = pass == 0 ? 7 : 5;
        for (int location = 1; location <= lastLocation; ++location) {
            const std::optional<double> sum = locationColumnSum(schedules, rowsInUse.ofLocation(location), column);
            if (!sum) {
                showEntryMessage(session, EntryMessage::errorRollingOver());
                return false;
            }
            totals.at(location, pass == 0 ? 2 : 1) = formatTwoDecimals(*sum);
        }
    }
    return true;
}

void RefreshTotalsAfterRollover(ReturnDocument &doc)
{
    RefreshTotalsAfterRollover(doc, ScheduleARowsInUse(doc.schedules));
}

void RefreshTotalsAfterRollover(ReturnDocument &doc, const ScheduleARowsInUse &rowsInUse)
{
    const ScheduleASums sums = sumScheduleARows(doc.schedules, rowsInUse);
    // Every location is visited, not only those the rollover counted. A location whose rows are
    // all empty keeps its totals.
    for (int location = 1; location <= LocationCount; ++location) {
        if (!locationHasScheduleARows(doc, rowsInUse.ofLocation(location)))
            continue;
        SumScheduleATotalRemaining(doc, location, sums);
        SumScheduleATotalCost(doc, location, sums);
    }
    CarryScheduleTotals(doc, sums);
    RecalcPage2(doc, 2);
    RecalcPage2(doc, 3);
}

} // namespace karno
