#pragma once

#include "core/document/return_document.h"

#include <array>
#include <optional>
#include <span>

namespace karno
{

// Schedule A computations read the same cells many times over (a row's
// change, the location's totals, the carry to page 2, an import's refresh and
// rollover). Each cell is parsed again only when its text changed since it was
// last read, so these reads cost little more than a look at the cell.

// What the totals need of one Schedule A table row, read from its texts.
struct ScheduleARowValues {
    int category = 0; // 1, 2 or 3 when column 1 holds exactly that number, otherwise 0
    long long costCents = 0; // column 5
    long long remainingCents = 0; // column 7
};

// The values of a table row (1 to 2000).
ScheduleARowValues scheduleARowValues(const Schedules &schedules, int tableRow);

// A cell of a table row read as amountValue, cellValue and leadingValue read
// its text.
std::optional<double> scheduleAAmount(const Schedules &schedules, int tableRow, int column);
double scheduleACellValue(const Schedules &schedules, int tableRow, int column);
double scheduleALeadingValue(const Schedules &schedules, int tableRow, int column);

// The month and year of a row's date (column 3), as scheduleADateMonth and
// scheduleADateYear read them.
struct MonthAndYear {
    int month = 0;
    int year = 0;
};
MonthAndYear scheduleADate(const Schedules &schedules, int tableRow);

// Writes formatTwoDecimals(value) into a cell; a cell that already shows the
// text of exactly that value keeps it, unformatted.
void setScheduleATwoDecimals(Schedules &schedules, int tableRow, int column, double value);

// The table rows that hold any text, in order, found in one pass over the
// table. Computations that cannot put text into an empty row (they write only
// the results of rows that have entries) may keep using the list after they
// changed rows; they must still check each row for what they need.
class ScheduleARowsInUse
{
public:
    explicit ScheduleARowsInUse(const Schedules &schedules);

    std::span<const short> all() const;
    std::span<const short> ofLocation(int location) const;

private:
    std::array<short, decltype(Schedules::ScheduleARows)::rowCount> m_rows {};
    std::array<int, LocationCount + 1> locationEnds_ {}; // [0] is 0, [n] the end of location n
};

// The cents of the rows in use, summed in one pass: by location for the
// location totals, by category for page 2 (index 1 and 2 for categories 1 and
// 2, index 3 for every other category, an empty or unreadable one included).
struct ScheduleASums {
    std::array<long long, LocationCount + 1> locationCostCents {};
    std::array<long long, LocationCount + 1> locationRemainingCents {};
    std::array<long long, 4> categoryCostCents {};
    std::array<long long, 4> categoryRemainingCents {};
};
ScheduleASums sumScheduleARows(const Schedules &schedules, const ScheduleARowsInUse &rows);

// The page 2 category of a row's values.
inline int page2Category(const ScheduleARowValues &row)
{
    return row.category == 1 || row.category == 2 ? row.category : 3;
}

} // namespace karno
