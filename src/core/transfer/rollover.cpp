#include "rollover.h"

#include "core/document/amounts.h"
#include "core/entry/entry_messages.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"

#include <optional>

namespace karno
{

namespace
{

// The month after the last month depreciated: July of the year before the tax year.
constexpr int MonthsToJulyOfPriorYear = 12 * (TaxYear - 1) + 7;

bool isCategory(double category)
{
    return category == 1 || category == 2 || category == 3;
}

// The accumulated depreciation of a row whose figures allow it; 0 otherwise.
double rolledDepreciation(Session &session, const RowSubject &subject, int month, int year, double rate, double cost,
    double category, bool hadAccumulatedDepreciation)
{
    if (!(month > 0 && category > 0 && year > 1000 && rate >= 0 && cost > 0))
        return 0;
    double depreciation = rate / 12 * (MonthsToJulyOfPriorYear - month - 12 * year) * cost;
    if (depreciation > 0.9 * cost && rate == 0.3)
        depreciation = 0.9 * cost;
    if (depreciation > 0.75 * cost && rate != 0.3)
        depreciation = 0.75 * cost;
    if (depreciation < 0)
        showRowMessage(session, subject, EntryMessage::negativeDepreciation());
    // Last year's return showed no depreciation for the row: it starts now.
    if (!hadAccumulatedDepreciation)
        depreciation = 0;
    return depreciation;
}

// The sum of the amounts of a column's non-empty cells over a location's rows;
// nothing when a cell is not an amount.
std::optional<double> locationColumnSum(const ReturnDocument &doc, int location, int column)
{
    double sum = 0;
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
        const QString &text = doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
        if (text.isEmpty())
            continue;
        const std::optional<double> value = amountValue(text);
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

bool locationHasScheduleARows(const ReturnDocument &doc, int location)
{
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
        if (!rowIsEmpty(doc.schedules.ScheduleARows, scheduleATableRow(location, row)))
            return true;
    return false;
}

} // namespace

bool ScheduleARowInvalid(
    const QString &category, const QString &type, const QString &dateAcquired, const QString &rate, const QString &cost)
{
    Q_UNUSED(type);
    return ScheduleADateInvalid(scheduleADateMonth(dateAcquired), scheduleADateYear(dateAcquired))
        || !isCategory(leadingValue(category)) || dateAcquired.isEmpty() || rate.isEmpty() || cost.isEmpty();
}

bool RolloverDepreciation(Session &session, int locations)
{
    auto &rows = session.doc.schedules.ScheduleARows;
    for (int tableRow = 1; tableRow <= rows.rowCount; ++tableRow) {
        // Nothing to roll and nothing to say: most of the 2,000 rows.
        if (rowIsEmpty(rows, tableRow))
            continue;
        const QString category = rows.at(tableRow, 1);
        const QString date = rows.at(tableRow, 3);
        const QString rate = rows.at(tableRow, 4);
        const QString cost = rows.at(tableRow, 5);

        const int month = scheduleADateMonth(date);
        const int year = scheduleADateYear(date);
        const RowSubject subject { QStringLiteral("Schedule A"), (tableRow - 1) / ScheduleARowsPerLocation + 1,
            (tableRow - 1) % ScheduleARowsPerLocation + 1 };
        if (ScheduleADateInvalid(month, year))
            showRowMessage(session, subject, EntryMessage::scheduleADateInvalid(month, year));

        std::optional<double> costValue = cost.isEmpty() ? std::optional<double>(0.0) : amountValue(cost);
        if (!costValue) {
            showEntryMessage(session, EntryMessage::errorRollingOver());
            return false;
        }
        const double depreciation = rolledDepreciation(session, subject, month, year, leadingValue(rate) / 100,
            *costValue, leadingValue(category), !rows.at(tableRow, 6).isEmpty());

        if (ScheduleARowInvalid(category, rows.at(tableRow, 2), date, rate, cost)) {
            rows.at(tableRow, 6).clear();
            rows.at(tableRow, 7).clear();
        } else {
            rows.at(tableRow, 6) = formatTwoDecimals(depreciation);
            rows.at(tableRow, 7) = formatTwoDecimals(*costValue - depreciation);
        }
    }

    auto &totals = session.doc.schedules.ScheduleATotals;
    const int lastLocation = std::min(locations, LocationCount);
    for (int pass = 0; pass < 2; ++pass) {
        // First the remaining cost of every location, then the original cost.
        const int column = pass == 0 ? 7 : 5;
        for (int location = 1; location <= lastLocation; ++location) {
            const std::optional<double> sum = locationColumnSum(session.doc, location, column);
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
    for (int location = 1; location <= LocationCount; ++location) {
        if (!locationHasScheduleARows(doc, location))
            continue;
        SumScheduleATotalRemaining(doc, location);
        SumScheduleATotalCost(doc, location);
    }
    CarryScheduleTotals(doc);
    RecalcPage2(doc, 2);
    RecalcPage2(doc, 3);
}

} // namespace karno
