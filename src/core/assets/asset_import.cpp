#include "asset_import.h"

#include "asset_values.h"
#include "core/document/amounts.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "core/table/schedule_tables.h"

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
    SheetCell category, type, date, rate, cost;
};

MappedCells mappedCells(const SheetTable &table, int row, const AssetMapping &mapping)
{
    auto at = [&](AssetField field) { return table.cell(row, mapping.column(field)); };
    return { at(AssetField::Category), at(AssetField::TypeOfProperty), at(AssetField::DateAcquired),
        at(AssetField::Rate), at(AssetField::OriginalCost) };
}

bool allEmpty(const MappedCells &c)
{
    return c.category.text.isEmpty() && c.type.text.isEmpty() && c.date.text.isEmpty() && c.rate.text.isEmpty()
        && c.cost.text.isEmpty();
}

// Fills the row's cell texts; the first reason it cannot land, or empty.
QString readRow(const MappedCells &cells, const AssetImportOptions &options, PlannedAssetRow &row)
{
    row.typeOfProperty = storedCellText(scheduleATable().columns.at(TypeOfPropertyColumn - 1), cells.type.text);

    if (options.mapping.column(AssetField::Category) < 0) {
        if (options.defaultCategory >= 1 && options.defaultCategory <= 3)
            row.category = QString::number(options.defaultCategory);
    } else if (!cells.category.text.isEmpty()) {
        const auto category = assetAmount(cells.category.text);
        if (!category || (*category != 1 && *category != 2 && *category != 3))
            return QStringLiteral("the category ") + quoted(cells.category.text) + QStringLiteral(" is not 1, 2 or 3");
        row.category = QString::number(static_cast<int>(*category));
    }

    if (cells.date.text.isEmpty())
        return QStringLiteral("no date acquired");
    const auto date = assetDate(cells.date);
    if (!date)
        return QStringLiteral("the date ") + quoted(cells.date.text) + QStringLiteral(" is not a date");
    row.dateAcquired = monthYearText(*date);
    if (12 * date->year + date->month > FirstMonthAfterTaxYearStart)
        return QStringLiteral("the date ") + row.dateAcquired + QStringLiteral(" is in the future (after July 1, ")
            + QString::number(TaxYear - 1) + QStringLiteral(")");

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
    if (std::fabs(*cost) > LargestCost)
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

} // namespace

int AssetImportPlan::landingCount() const
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.lands(); }));
}

int AssetImportPlan::refusedCount() const
{
    return static_cast<int>(rows.size()) - landingCount();
}

int firstFreeScheduleARow(const ReturnDocument &doc, int location)
{
    for (int row = ScheduleARowsPerLocation; row >= 1; --row)
        if (rowHoldsText(doc, location, row))
            return row + 1;
    return 1;
}

AssetImportPlan planAssetImport(const ReturnDocument &doc, const SheetTable &table, const AssetImportOptions &options)
{
    AssetImportPlan plan;
    plan.location = options.location;
    plan.mode = options.mode;
    int nextRow = options.mode == AssetImportMode::Replace ? 1 : firstFreeScheduleARow(doc, options.location);
    for (int i = 0; i < table.rows.size(); ++i) {
        const MappedCells cells = mappedCells(table, i, options.mapping);
        if (allEmpty(cells))
            continue;
        PlannedAssetRow row;
        row.sheetRow = i + 2;
        row.refusal = readRow(cells, options, row);
        if (row.lands()) {
            if (nextRow > ScheduleARowsPerLocation)
                row.refusal = QStringLiteral("no room: location ") + QString::number(options.location)
                    + QStringLiteral(" holds ") + QString::number(ScheduleARowsPerLocation) + QStringLiteral(" rows");
            else
                row.targetRow = nextRow++;
        }
        plan.rows << row;
    }
    return plan;
}

void landAssetImport(Session &session, const AssetImportPlan &plan)
{
    ReturnDocument &doc = session.doc;
    const int location = plan.location;
    if (plan.mode == AssetImportMode::Replace)
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
            for (int column = 1; column <= 7; ++column)
                doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column).clear();

    // The row rule reads the location the grids show.
    const int shownLocation = session.state.CurrentLocation;
    session.state.CurrentLocation = location;
    for (const PlannedAssetRow &row : plan.rows) {
        if (!row.lands())
            continue;
        const int tableRow = scheduleATableRow(location, row.targetRow);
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

    SumScheduleATotalRemaining(doc, location);
    SumScheduleATotalCost(doc, location);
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
