#include "schedule_a_values.h"

#include "core/document/amounts.h"
#include "schedule_a.h"

#include <bit>
#include <cstdint>
#include <memory>

namespace karno
{

namespace
{

using Rows = decltype(Schedules::ScheduleARows);

// A cell text as last read, with what has been read from it so far. Holding
// a copy keeps its buffer alive and shared, so a cell that still points at the
// same characters cannot have changed: writing to a shared string makes it a
// new one. Texts without a buffer of their own (literals, raw data) are never
// remembered.
struct ReadCell {
    QString text;
    bool haveReadings = false;
    bool haveDate = false;
    bool formatted = false;
    CellReadings readings;
    long long cents = 0; // of the amount, as cellCents gives them
    MonthAndYear date;
    std::uint64_t formattedFrom = 0; // the bits of the value the text was formatted from

    bool holds(const QString &current) const
    {
        return current.constData() == text.constData() && current.size() == text.size();
    }
};

// A row's values for the sums as last worked out from the texts of columns
// 1, 5 and 7. Those texts are held by the row's remembered cells, and the memo
// is dropped whenever one of the row's cells is read afresh, so the same
// characters and size mean the same text.
struct RowValuesMemo {
    std::array<const QChar *, 3> texts {};
    std::array<qsizetype, 3> sizes {};
    ScheduleARowValues values;
    bool valid = false;

    static bool same(const QString &text, const QChar *characters, qsizetype size)
    {
        return text.size() == size && (size == 0 || text.constData() == characters);
    }
    bool holds(const QString &category, const QString &cost, const QString &remaining) const
    {
        return valid && same(category, texts[0], sizes[0]) && same(cost, texts[1], sizes[1])
            && same(remaining, texts[2], sizes[2]);
    }
};

struct CellCache {
    std::array<ReadCell, std::size_t(Rows::rowCount) * Rows::columnCount> cells;
    std::array<RowValuesMemo, Rows::rowCount> rows;
};

// On the heap: a megabyte of thread-local storage would be set aside for
// every thread. Each read looks at the plain pointer only.
thread_local CellCache *threadCache = nullptr;

CellCache &newCache()
{
    thread_local const std::unique_ptr<CellCache> owner = std::make_unique<CellCache>();
    threadCache = owner.get();
    return *owner;
}

inline CellCache &cache()
{
    return threadCache ? *threadCache : newCache();
}

// The remembered reading of a non-empty cell, started afresh when its text
// changed; null when the text cannot be remembered.
inline ReadCell *rememberedCell(CellCache &cells, const QString &text, int tableRow, int column)
{
    if (!text.data_ptr().isMutable())
        return nullptr;
    ReadCell &cell = cells.cells[std::size_t(tableRow - 1) * Rows::columnCount + std::size_t(column - 1)];
    if (!cell.holds(text)) {
        cells.rows[std::size_t(tableRow - 1)].valid = false;
        cell.text = text;
        cell.haveReadings = false;
        cell.haveDate = false;
        cell.formatted = false;
    }
    return &cell;
}

ReadCell *rememberedCell(const QString &text, int tableRow, int column)
{
    return rememberedCell(cache(), text, tableRow, column);
}

struct Readings {
    CellReadings readings;
    long long cents = 0;
};

Readings readingsOfText(const QString &text)
{
    const CellReadings readings = readCell(text);
    return { readings, amountCents(readings.amount.value_or(0.0)) };
}

// The remembered cell of a non-empty text with its readings; null when the
// text cannot be remembered.
inline const ReadCell *readCellOf(CellCache &cells, const QString &text, int tableRow, int column)
{
    ReadCell *cell = rememberedCell(cells, text, tableRow, column);
    if (cell && !cell->haveReadings) {
        const Readings readings = readingsOfText(text);
        cell->readings = readings.readings;
        cell->cents = readings.cents;
        cell->haveReadings = true;
    }
    return cell;
}

inline Readings readingsOf(CellCache &cells, const Schedules &schedules, int tableRow, int column)
{
    const QString &text = schedules.ScheduleARows.at(tableRow, column);
    if (text.isEmpty())
        return {};
    if (const ReadCell *cell = readCellOf(cells, text, tableRow, column))
        return { cell->readings, cell->cents };
    return readingsOfText(text);
}

Readings readingsOf(const Schedules &schedules, int tableRow, int column)
{
    return readingsOf(cache(), schedules, tableRow, column);
}

int categoryOf(double value)
{
    return value == 1 || value == 2 || value == 3 ? static_cast<int>(value) : 0;
}

} // namespace

std::optional<double> scheduleAAmount(const Schedules &schedules, int tableRow, int column)
{
    return readingsOf(schedules, tableRow, column).readings.amount;
}

double scheduleACellValue(const Schedules &schedules, int tableRow, int column)
{
    return readingsOf(schedules, tableRow, column).readings.amount.value_or(0.0);
}

double scheduleALeadingValue(const Schedules &schedules, int tableRow, int column)
{
    return readingsOf(schedules, tableRow, column).readings.leading;
}

MonthAndYear scheduleADate(const Schedules &schedules, int tableRow)
{
    constexpr int DateColumn = 3;
    const QString &text = schedules.ScheduleARows.at(tableRow, DateColumn);
    if (text.isEmpty())
        return {};
    ReadCell *cell = rememberedCell(text, tableRow, DateColumn);
    if (cell && cell->haveDate)
        return cell->date;
    const MonthAndYear date { scheduleADateMonth(text), scheduleADateYear(text) };
    if (cell) {
        cell->date = date;
        cell->haveDate = true;
    }
    return date;
}

ScheduleARowValues scheduleARowValues(const Schedules &schedules, int tableRow)
{
    const Rows &rows = schedules.ScheduleARows;
    const QString &category = rows.at(tableRow, 1);
    const QString &cost = rows.at(tableRow, 5);
    const QString &remaining = rows.at(tableRow, 7);
    // Most rows are empty: nothing to read.
    if (category.isEmpty() && cost.isEmpty() && remaining.isEmpty())
        return {};
    CellCache &cells = cache();
    RowValuesMemo &memo = cells.rows[std::size_t(tableRow - 1)];
    if (memo.holds(category, cost, remaining))
        return memo.values;
    const ScheduleARowValues values { categoryOf(
                                          readingsOf(cells, schedules, tableRow, 1).readings.amount.value_or(0.0)),
        readingsOf(cells, schedules, tableRow, 5).cents, readingsOf(cells, schedules, tableRow, 7).cents };
    const auto remembered = [](const QString &text) { return text.isEmpty() || text.data_ptr().isMutable(); };
    memo.valid = remembered(category) && remembered(cost) && remembered(remaining);
    memo.texts = { category.constData(), cost.constData(), remaining.constData() };
    memo.sizes = { category.size(), cost.size(), remaining.size() };
    memo.values = values;
    return values;
}

void setScheduleATwoDecimals(Schedules &schedules, int tableRow, int column, double value)
{
    QString &text = schedules.ScheduleARows.at(tableRow, column);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if (!text.isEmpty()) {
        const ReadCell *cell = rememberedCell(text, tableRow, column);
        if (cell && cell->formatted && cell->formattedFrom == bits)
            return;
    }
    // A cell that already shows the figure keeps its text (and what was read
    // from it).
    char buffer[TwoDecimalsRoom];
    const QLatin1String figure = writeTwoDecimals(value, buffer);
    if (text != figure)
        text = QString(figure);
    ReadCell *cell = rememberedCell(text, tableRow, column);
    if (!cell)
        return;
    cell->formatted = true;
    cell->formattedFrom = bits;
    if (!cell->haveReadings) {
        if (const std::optional<CellReadings> readings = twoDecimalsReadings(value)) {
            cell->readings = *readings;
            cell->cents = amountCents(readings->amount.value_or(0.0));
            cell->haveReadings = true;
        }
    }
}

ScheduleASums sumScheduleARows(const Schedules &schedules, const ScheduleARowsInUse &rows)
{
    ScheduleASums sums;
    for (int location = 1; location <= LocationCount; ++location) {
        for (const int tableRow : rows.ofLocation(location)) {
            const ScheduleARowValues row = scheduleARowValues(schedules, tableRow);
            sums.locationCostCents[std::size_t(location)] += row.costCents;
            sums.locationRemainingCents[std::size_t(location)] += row.remainingCents;
            sums.categoryCostCents[std::size_t(page2Category(row))] += row.costCents;
            sums.categoryRemainingCents[std::size_t(page2Category(row))] += row.remainingCents;
        }
    }
    return sums;
}

ScheduleARowsInUse::ScheduleARowsInUse(const Schedules &schedules)
{
    const Rows &rows = schedules.ScheduleARows;
    int count = 0;
    for (int location = 1; location <= LocationCount; ++location) {
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
            const int tableRow = scheduleATableRow(location, row);
            // The seven cells of a row follow each other in the table.
            static_assert(Rows::columnCount == 7);
            const QString *cells = &rows.at(tableRow, 1);
            if ((cells[0].size() | cells[1].size() | cells[2].size() | cells[3].size() | cells[4].size()
                    | cells[5].size() | cells[6].size())
                != 0)
                m_rows[std::size_t(count++)] = static_cast<short>(tableRow);
        }
        locationEnds_[std::size_t(location)] = count;
    }
}

std::span<const short> ScheduleARowsInUse::all() const
{
    return std::span<const short>(m_rows.data(), std::size_t(locationEnds_[LocationCount]));
}

std::span<const short> ScheduleARowsInUse::ofLocation(int location) const
{
    const int begin = locationEnds_[std::size_t(location - 1)];
    return std::span<const short>(m_rows.data() + begin, std::size_t(locationEnds_[std::size_t(location)] - begin));
}

} // namespace karno
