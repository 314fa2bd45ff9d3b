#include "asset_import.h"

#include "asset_values.h"
#include "core/document/amounts.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "core/table/schedule_tables.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace karno
{

namespace
{

constexpr int TypeOfPropertyColumn = 2;
constexpr double LargestCost = 999999999.99;
constexpr double LargestRate = 99.99;

// The first month after the tax year's start: later acquisitions are not on
// this return.
constexpr int FirstMonthAfterTaxYearStart = 12 * (TaxYear - 1) + 7;

QString quoted(const QString &text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

QString monthYearText(const MonthYear &date)
{
    return QStringLiteral("%1-%2").arg(date.month, 2, 10, QLatin1Char('0')).arg(date.year, 4, 10, QLatin1Char('0'));
}

struct MappedCells {
    SheetCell category, type, date, rate, cost, location;
};

MappedCells mappedCells(const SheetTable &table, int row, const AssetMapping &mapping)
{
    auto at = [&](AssetField field) { return table.cell(row, mapping.column(field)); };
    return { at(AssetField::Category), at(AssetField::TypeOfProperty), at(AssetField::DateAcquired),
        at(AssetField::Rate), at(AssetField::OriginalCost), at(AssetField::Location) };
}

bool allEmpty(const MappedCells &c)
{
    return c.category.text.isEmpty() && c.type.text.isEmpty() && c.date.text.isEmpty() && c.rate.text.isEmpty()
        && c.cost.text.isEmpty() && c.location.text.isEmpty();
}

// The category's text, or the reason the row cannot have one. An empty
// result with no reason leaves the category to the whole import's check.
QString readCategory(const MappedCells &cells, const AssetImportOptions &options, PlannedAssetRow &row)
{
    const QString &text = cells.category.text;
    if (options.mapping.column(AssetField::Category) < 0 || text.isEmpty()) {
        if (options.defaultCategory >= 1 && options.defaultCategory <= 3)
            row.category = QString::number(options.defaultCategory);
        else if (options.mapping.column(AssetField::Category) >= 0)
            return QStringLiteral("no category");
        return QString();
    }
    if (const auto named = options.categoryNames.category(text)) {
        row.category = QString::number(*named);
        return QString();
    }
    const auto category = assetAmount(text);
    if (!category)
        return QStringLiteral("the category ") + quoted(text)
            + QStringLiteral(" is neither 1, 2 or 3 nor a name in the category table");
    if (*category != 1 && *category != 2 && *category != 3)
        return QStringLiteral("the category ") + quoted(text) + QStringLiteral(" is not 1, 2 or 3");
    row.category = QString::number(static_cast<int>(*category));
    return QString();
}

QString readLocation(const MappedCells &cells, const AssetImportOptions &options, PlannedAssetRow &row)
{
    const QString &text = cells.location.text;
    if (options.mapping.column(AssetField::Location) < 0 || text.isEmpty()) {
        row.location = options.location;
        return row.location >= 1 && row.location <= LocationCount ? QString() : QStringLiteral("no location");
    }
    bool ok = false;
    const int location = text.toInt(&ok);
    if (!ok || location < 1 || location > LocationCount)
        return QStringLiteral("the location ") + quoted(text) + QStringLiteral(" is not 1 to 10");
    row.location = location;
    return QString();
}

QString readDate(
    const SheetCell &cell, const SheetTable &table, const AssetImportOptions &options, PlannedAssetRow &row)
{
    if (cell.text.isEmpty())
        return QStringLiteral("no date acquired");
    std::optional<MonthYear> date;
    if (const auto year = assetYearOnly(cell)) {
        if (options.yearOnlyMonth < 1 || options.yearOnlyMonth > 12)
            return QStringLiteral("year only: give the month");
        date = MonthYear { options.yearOnlyMonth, *year };
    } else {
        date = assetDate(cell, table.dates1904);
    }
    if (!date)
        return QStringLiteral("the date ") + quoted(cell.text) + QStringLiteral(" is not a date");
    row.dateAcquired = monthYearText(*date);
    if (12 * date->year + date->month > FirstMonthAfterTaxYearStart)
        return QStringLiteral("the date ") + row.dateAcquired + QStringLiteral(" is in the future (after July 1, ")
            + QString::number(TaxYear - 1) + QStringLiteral(")");
    return QString();
}

// Fills the row's cell texts; the first reason it cannot land, or empty.
QString readRow(
    const MappedCells &cells, const SheetTable &table, const AssetImportOptions &options, PlannedAssetRow &row)
{
    row.typeOfProperty = storedCellText(scheduleATable().columns.at(TypeOfPropertyColumn - 1), cells.type.text);

    if (const QString why = readLocation(cells, options, row); !why.isEmpty())
        return why;
    if (const QString why = readCategory(cells, options, row); !why.isEmpty())
        return why;
    if (const QString why = readDate(cells.date, table, options, row); !why.isEmpty())
        return why;

    if (!cells.rate.text.isEmpty()) {
        const auto rate = assetRatePercent(cells.rate.text);
        if (!rate || *rate < 0 || std::round(*rate * 100) / 100 > LargestRate)
            return QStringLiteral("the rate ") + quoted(cells.rate.text)
                + QStringLiteral(" is not a rate from 0 to 99.99");
        row.rate = formatTwoDecimalsPlain(*rate);
    }

    if (cells.cost.text.isEmpty())
        return QStringLiteral("no cost");
    const auto cost = assetAmount(cells.cost.text);
    if (!cost)
        return QStringLiteral("the cost ") + quoted(cells.cost.text) + QStringLiteral(" is not an amount");
    if (*cost < 0)
        return QStringLiteral("the cost ") + quoted(cells.cost.text) + QStringLiteral(" is below zero");
    if (*cost > LargestCost)
        return QStringLiteral("the cost ") + quoted(cells.cost.text) + QStringLiteral(" is larger than the form holds");
    row.originalCost = formatTwoDecimals(*cost);
    if (cellCents(row.originalCost) == 0)
        return QStringLiteral("no cost");
    return QString();
}

bool rowHoldsText(const ReturnDocument &doc, int location, int row)
{
    for (int column = 1; column <= 7; ++column)
        if (!doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column).isEmpty())
            return true;
    return false;
}

// What makes two rows the same asset: the five entered cells.
QString rowKey(const QStringList &entered)
{
    return entered.join(QChar(0x1F));
}

QString plannedKey(const PlannedAssetRow &row)
{
    return rowKey({ row.category, row.typeOfProperty, row.dateAcquired, row.rate, row.originalCost });
}

QHash<QString, int> heldRowKeys(const ReturnDocument &doc, int location)
{
    QHash<QString, int> keys;
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
        QStringList entered;
        for (int column = 1; column <= 5; ++column)
            entered << doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
        if (rowHoldsText(doc, location, row))
            ++keys[rowKey(entered)];
    }
    return keys;
}

} // namespace

int AssetImportPlan::landingCount() const
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.lands(); }));
}

int AssetImportPlan::refusedCount() const
{
    return static_cast<int>(rows.size()) - landingCount();
}

QList<int> AssetImportPlan::landingLocations() const
{
    QList<int> locations;
    for (const PlannedAssetRow &row : rows)
        if (row.lands() && !locations.contains(row.location))
            locations << row.location;
    std::sort(locations.begin(), locations.end());
    return locations;
}

QString AssetImportPlan::refusal() const
{
    if (categoryMissing)
        return QStringLiteral("no column gives the category and no category was chosen for the rows");
    if (refusedAsRepeat()) {
        QStringList names;
        for (int l : landingLocations())
            names << QString::number(l);
        return QString::number(repeatedCount) + QStringLiteral(" row(s) are already in location ")
            + names.join(QStringLiteral(", ")) + QStringLiteral(": the list was imported before");
    }
    return QString();
}

QList<int> freeScheduleARows(const ReturnDocument &doc, int location)
{
    QList<int> free;
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
        if (!rowHoldsText(doc, location, row))
            free << row;
    return free;
}

AssetImportPlan planAssetImport(const ReturnDocument &doc, const SheetTable &table, const AssetImportOptions &options)
{
    AssetImportPlan plan;
    plan.location = options.location;
    plan.mode = options.mode;
    plan.appendRepeats = options.appendRepeats;
    plan.categoryMissing = options.mapping.column(AssetField::Category) < 0
        && (options.defaultCategory < 1 || options.defaultCategory > 3);
    const bool replacing = options.mode == AssetImportMode::Replace;
    QHash<int, QList<int>> freeRows; // by location, taken from the front
    QHash<int, QHash<QString, int>> heldKeys; // by location, when appending
    for (int i = 0; i < table.rows.size(); ++i) {
        const MappedCells cells = mappedCells(table, i, options.mapping);
        if (allEmpty(cells))
            continue;
        PlannedAssetRow row;
        row.sheetRow = table.sheetRowNumber(i);
        row.refusal = readRow(cells, table, options, row);
        if (row.lands()) {
            if (!freeRows.contains(row.location)) {
                QList<int> all;
                for (int r = 1; r <= ScheduleARowsPerLocation; ++r)
                    all << r;
                freeRows.insert(row.location, replacing ? all : freeScheduleARows(doc, row.location));
                if (!replacing)
                    heldKeys.insert(row.location, heldRowKeys(doc, row.location));
            }
            QList<int> &free = freeRows[row.location];
            if (free.isEmpty()) {
                row.refusal = QStringLiteral("no room: location ") + QString::number(row.location)
                    + QStringLiteral(" holds ") + QString::number(ScheduleARowsPerLocation) + QStringLiteral(" rows");
            } else {
                row.targetRow = free.takeFirst();
                if (!replacing) {
                    int &held = heldKeys[row.location][plannedKey(row)];
                    if (held > 0) {
                        --held;
                        ++plan.repeatedCount;
                    }
                }
            }
        }
        plan.rows << row;
    }
    return plan;
}

void landAssetImport(Session &session, const AssetImportPlan &plan)
{
    ReturnDocument &doc = session.doc;
    const QList<int> locations = plan.landingLocations();
    if (plan.mode == AssetImportMode::Replace)
        for (int location : locations)
            for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
                for (int column = 1; column <= 7; ++column)
                    doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column).clear();

    // The row rule reads the location the grids show.
    const int shownLocation = session.state.CurrentLocation;
    for (const PlannedAssetRow &row : plan.rows) {
        if (!row.lands())
            continue;
        session.state.CurrentLocation = row.location;
        const int tableRow = scheduleATableRow(row.location, row.targetRow);
        auto &cells = doc.schedules.ScheduleARows;
        cells.at(tableRow, 1) = row.category;
        cells.at(tableRow, 2) = row.typeOfProperty;
        cells.at(tableRow, 3) = row.dateAcquired;
        cells.at(tableRow, 4) = row.rate;
        cells.at(tableRow, 5) = row.originalCost;
        cells.at(tableRow, 6).clear();
        cells.at(tableRow, 7).clear();
        // As if the cost had just been typed.
        RecalcScheduleARowCells(session, 5, row.targetRow);
    }
    session.state.CurrentLocation = shownLocation;

    for (int location : locations) {
        SumScheduleATotalRemaining(doc, location);
        SumScheduleATotalCost(doc, location);
    }
    CarryScheduleTotals(doc);
    session.MarkReturnChanged();
}

QString assetImportRefusal(const Session &session)
{
    if (!session.state.FormsChanged)
        return QString();
    return QStringLiteral("The return has changes that are not saved. Save the return first: an import of assets "
                          "cannot be undone, and the saved file is the way back.");
}

} // namespace karno
