#include "schedule_a_values.h"

#include "core/document/amounts.h"

#include <array>

namespace karno
{

namespace
{

constexpr int TableRows = decltype(Schedules::ScheduleARows)::rowCount;

// A cell text as last read. Holding a copy keeps its buffer alive and shared,
// so a cell that still points at the same characters cannot have changed:
// writing to a shared string makes it a new one.
struct ReadCell {
    QString text;
    bool read = false;

    bool holds(const QString &current) const
    {
        return read && current.size() == text.size() && current.constData() == text.constData();
    }
    void remember(const QString &current)
    {
        text = current;
        read = true;
    }
};

struct RowCache {
    ReadCell category;
    ReadCell cost;
    ReadCell remaining;
    ScheduleARowValues values;
};

int categoryOf(const QString &text)
{
    const double value = cellValue(text);
    if (value == 1)
        return 1;
    if (value == 2)
        return 2;
    if (value == 3)
        return 3;
    return 0;
}

std::array<RowCache, TableRows> &cache()
{
    thread_local std::array<RowCache, TableRows> rows;
    return rows;
}

} // namespace

const ScheduleARowValues &scheduleARowValues(const Schedules &schedules, int tableRow)
{
    const QString &category = schedules.ScheduleARows.at(tableRow, 1);
    const QString &cost = schedules.ScheduleARows.at(tableRow, 5);
    const QString &remaining = schedules.ScheduleARows.at(tableRow, 7);
    // Most rows are empty: nothing to read and nothing to remember.
    static const ScheduleARowValues none;
    if (category.isEmpty() && cost.isEmpty() && remaining.isEmpty())
        return none;
    RowCache &row = cache()[static_cast<std::size_t>(tableRow - 1)];
    if (!row.category.holds(category)) {
        row.values.category = categoryOf(category);
        row.category.remember(category);
    }
    if (!row.cost.holds(cost)) {
        row.values.costCents = cellCents(cost);
        row.cost.remember(cost);
    }
    if (!row.remaining.holds(remaining)) {
        row.values.remainingCents = cellCents(remaining);
        row.remaining.remember(remaining);
    }
    return row.values;
}

} // namespace karno
