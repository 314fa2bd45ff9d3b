/*
 * Imports a spreadsheet of assets into a return, first as a plan and then by writing it into the
 * document. planAssetImport reads each non-empty sheet row through the column mapping, then checks
 * and formats its cells into a PlannedAssetRow. A row with a date disposed goes to Schedule C and
 * any other row to Schedule A of its location. Each planned row gets either a refusal or a target
 * row, taken from that target's free rows, or from all of its rows when replacing, and rows
 * matching ones already held are counted. landAssetImport writes to the target rows chosen in the
 * plan, so the document must not change between the two calls.
 */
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

// Columns are counted from 1 here, so this column is index 1 of the table's column list.
constexpr int TypeOfPropertyColumn = 2;
constexpr double LargestCost = 999999999.99;
constexpr double LargestRate = 99.99;
// Schedule C costs are rounded to whole dollars, so they get a smaller limit than the cents of
// Schedule A.
constexpr double LargestWholeDollarCost = 99999999;

// The first month after the tax year's start: later acquisitions are not on
// this return.
constexpr int FirstMonthAfterTaxYearStart = 12 * (TaxYear - 1) + 7;

QString quoted(const QString &text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

QString monthYearText(const MonthYear &date)
{
    // The month is padded to two digits and the year to four, so month 3 gives "03-" followed by
    // the four-digit year.
    return QStringLiteral("%1-%2").arg(date.month, 2, 10, QLatin1Char('0')).arg(date.year, 4, 10, QLatin1Char('0'));
}

struct MappedCells {
    SheetCell category, type, date, rate, cost, location, disposed;
};

MappedCells mappedCells(const SheetTable &table, int row, const AssetMapping &mapping)
{
    auto at = [&](AssetField field) { return table.cell(row, mapping.column(field)); };
    return { at(AssetField::Category), at(AssetField::TypeOfProperty), at(AssetField::DateAcquired),
        at(AssetField::Rate), at(AssetField::OriginalCost), at(AssetField::Location), at(AssetField::DateDisposed) };
}

bool allEmpty(const MappedCells &c)
{
    return c.category.text.isEmpty() && c.type.text.isEmpty() && c.date.text.isEmpty() && c.rate.text.isEmpty()
        && c.cost.text.isEmpty() && c.location.text.isEmpty() && c.disposed.text.isEmpty();
}

// The category's text, or the reason the row cannot have one. An empty
// result with no reason leaves the category to the whole import's check.
QString readCategory(const MappedCells &cells, const AssetImportOptions &options, PlannedAssetRow &row)
{
    const QString &text = cells.category.text;
    // An unmapped column or an empty cell takes the chosen default when it is 1 to 3. Without that
    // default, a mapped but empty cell is refused, while an unmapped column leaves the category
    // empty for planAssetImport's categoryMissing check.
    if (options.mapping.column(AssetField::Category) < 0 || text.isEmpty()) {
        if (options.defaultCategory >= 1 && options.defaultCategory <= 3)
            row.category = QString::number(options.defaultCategory);
        else if (options.mapping.column(AssetField::Category) >= 0)
            return QStringLiteral("no category");
        return QString();
    }
    // A name from the category table is tried before a number; a number must equal 1, 2 or 3 and
    // is stored as its integer text.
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
        // An empty or unmapped cell falls back to options.location, which must itself lie from 1
        // to LocationCount.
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
    // A year-only cell gets the month chosen in the options; a month outside 1 to 12 refuses the
    // row with yearOnlyRefusal.
    if (const auto year = assetYearOnly(cell)) {
        if (options.yearOnlyMonth < 1 || options.yearOnlyMonth > 12)
            return yearOnlyRefusal();
        date = MonthYear { options.yearOnlyMonth, *year };
    } else {
        date = assetDate(cell, table.dates1904);
    }
    if (!date)
        return QStringLiteral("the date ") + quoted(cell.text) + QStringLiteral(" is not a date");
    row.dateAcquired = monthYearText(*date);
    // Months are counted as 12 × year + month. The bound 12 × (TaxYear − 1) + 7 is July of the
    // previous year, so July of that year lands and August is refused. The date is formatted into
    // the row first so that the message can show it.
    if (12 * date->year + date->month > FirstMonthAfterTaxYearStart)
        return QStringLiteral("the date ") + row.dateAcquired + QStringLiteral(" is in the future (after July 1, ")
            + QString::number(TaxYear - 1) + QStringLiteral(")");
    return QString();
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

// A whole date for Schedule C, or the reason there is none.
QString readDay(const SheetCell &cell, const char *what, const SheetTable &table, QString &text)
{
    const QString name = QLatin1String(what);
    if (cell.text.isEmpty())
        return QStringLiteral("no ") + name;
    const auto date = assetDay(cell, table.dates1904);
    if (!date)
        return QStringLiteral("the ") + name + QLatin1Char(' ') + quoted(cell.text)
            + QStringLiteral(" is not a date with its day");
    text = dayText(*date);
    return QString();
}

// A cost from 0 to `largest`; the reason it cannot land, or empty.
QString readCost(const SheetCell &cell, double largest, double &cost)
{
    if (cell.text.isEmpty())
        return QStringLiteral("no cost");
    const auto amount = assetAmount(cell.text);
    if (!amount)
        return QStringLiteral("the cost ") + quoted(cell.text) + QStringLiteral(" is not an amount");
    if (*amount < 0)
        return QStringLiteral("the cost ") + quoted(cell.text) + QStringLiteral(" is below zero");
    if (*amount > largest)
        return QStringLiteral("the cost ") + quoted(cell.text) + QStringLiteral(" is larger than the form holds");
    cost = *amount;
    return QString();
}

// A disposal's cells for Schedule C; the first reason it cannot land, or
// empty.
QString readDisposal(const MappedCells &cells, const SheetTable &table, PlannedAssetRow &row)
{
    // The Schedule C columns run type, date acquired, cost, date disposed, which puts the cost at
    // index 2.
    const TableColumn &costColumn = scheduleCTable().columns.at(2);
    row.disposal = true;
    row.typeOfProperty = storedCellText(scheduleCTable().columns.at(0), cells.type.text);
    // The disposal day is checked before the acquisition day, so a row with both wrong reports
    // only the date disposed.
    if (const QString why = readDay(cells.disposed, "date disposed", table, row.dateDisposed); !why.isEmpty())
        return why;
    if (const QString why = readDay(cells.date, "date acquired", table, row.dateAcquired); !why.isEmpty())
        return why;
    double cost = 0;
    if (const QString why = readCost(cells.cost, LargestWholeDollarCost, cost); !why.isEmpty())
        return why;
    // The cost is rounded to whole dollars, half away from zero: 1234.50 becomes 1235.
    row.originalCost = storedCellText(costColumn, QString::number(std::llround(cost)));
    return QString();
}

// Fills the row's cell texts; the first reason it cannot land, or empty.
QString readRow(
    const MappedCells &cells, const SheetTable &table, const AssetImportOptions &options, PlannedAssetRow &row)
{
    // This is Schedule A's type format; for a disposal, readDisposal overwrites it with Schedule
    // C's.
    row.typeOfProperty = storedCellText(scheduleATable().columns.at(TypeOfPropertyColumn - 1), cells.type.text);

    if (const QString why = readLocation(cells, options, row); !why.isEmpty())
        return why;
    // A non-empty date-disposed cell alone sends the row to Schedule C, skipping the category, the
    // rate and the future-date check.
    if (!cells.disposed.text.isEmpty())
        return readDisposal(cells, table, row);
    if (const QString why = readCategory(cells, options, row); !why.isEmpty())
        return why;
    if (const QString why = readDate(cells.date, table, options, row); !why.isEmpty())
        return why;

    if (!cells.rate.text.isEmpty()) {
        const auto rate = assetRatePercent(cells.rate.text);
        // The rate is rounded to cents before the bound is checked: 99.994 rounds to 99.99 and
        // passes, while 99.996 rounds to 100 and is refused.
        if (!rate || *rate < 0 || std::round(*rate * 100) / 100 > LargestRate)
            return QStringLiteral("the rate ") + quoted(cells.rate.text)
                + QStringLiteral(" is not a rate from 0 to 99.99");
        row.rate = formatTwoDecimalsPlain(*rate);
    }

    double cost = 0;
    if (const QString why = readCost(cells.cost, LargestCost, cost); !why.isEmpty())
        return why;
    row.originalCost = formatTwoDecimals(cost);
    // A cost that formats to zero cents, such as 0, refuses the row even though readCost accepted
    // it.
    if (cellCents(row.originalCost) == 0)
        return QStringLiteral("no cost");
    return QString();
}

// What makes two rows the same asset: the five entered cells.
QString rowKey(const QStringList &entered)
{
    // Joining with the 0x1F unit separator keeps different splits of the same text apart, so
    // {"ab","c"} and {"a","bc"} give different keys.
    return entered.join(QChar(0x1F));
}

QString plannedKey(const PlannedAssetRow &row)
{
    // The key cells follow the columns heldRowKeys collects, in column order: 1 to 4 for Schedule
    // C and 1 to 5 for Schedule A.
    if (row.disposal)
        return rowKey({ row.typeOfProperty, row.dateAcquired, row.originalCost, row.dateDisposed });
    return rowKey({ row.category, row.typeOfProperty, row.dateAcquired, row.rate, row.originalCost });
}

// Where rows of one schedule of one location land.
struct Target {
    bool disposal = false;
    int location = 0;

    bool operator==(const Target &) const = default;
};

size_t qHash(const Target &target, size_t seed = 0)
{
    // location × 2 plus the disposal bit gives each target its own number: location 3 gives 6 for
    // Schedule A and 7 for Schedule C.
    return ::qHash(target.location * 2 + (target.disposal ? 1 : 0), seed);
}

int rowsPerLocation(const Target &target)
{
    return target.disposal ? OtherScheduleRowsPerLocation : ScheduleARowsPerLocation;
}

template <typename Document> auto &cellOf(Document &doc, const Target &target, int row, int column)
{
    if (target.disposal)
        return doc.schedules.ScheduleCRows.at(otherScheduleTableRow(target.location, row), column);
    return doc.schedules.ScheduleARows.at(scheduleATableRow(target.location, row), column);
}

// The cells a list fills, as a key, of each row of the target holding text,
// with how many rows hold it.
QHash<QString, int> heldRowKeys(const ReturnDocument &doc, const Target &target)
{
    QHash<QString, int> keys;
    const QList<int> filled = target.disposal ? QList<int> { 1, 2, 3, 4 } : QList<int> { 1, 2, 3, 4, 5 };
    for (int row = 1; row <= rowsPerLocation(target); ++row) {
        QStringList entered;
        bool holdsText = false;
        // Any of the seven columns marks a row as in use, but only the filled columns make its
        // key. Counting the keys lets two identical held rows match two identical list rows.
        for (int column = 1; column <= 7; ++column) {
            const QString &text = cellOf(doc, target, row, column);
            holdsText = holdsText || !text.isEmpty();
            if (filled.contains(column))
                entered << text;
        }
        if (holdsText)
            ++keys[rowKey(entered)];
    }
    return keys;
}

QList<int> freeRows(const ReturnDocument &doc, const Target &target)
{
    QList<int> free;
    for (int row = 1; row <= rowsPerLocation(target); ++row) {
        bool holdsText = false;
        // The scan stops at the first non-empty cell; a row counts as free only when all seven
        // cells are empty.
        for (int column = 1; column <= 7 && !holdsText; ++column)
            holdsText = !cellOf(doc, target, row, column).isEmpty();
        if (!holdsText)
            free << row;
    }
    return free;
}

} // namespace

int AssetImportPlan::landingCount() const
{
    // Rows refused for lack of room count as refused too, because they end up with a refusal.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.lands(); }));
}

int AssetImportPlan::disposalCount() const
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.lands() && r.disposal; }));
}

int AssetImportPlan::refusedCount() const
{
    return static_cast<int>(rows.size()) - landingCount();
}

// Each landing location is listed once, in ascending order, whatever order the sheet rows came in.
QList<int> AssetImportPlan::landingLocations() const
{
    QList<int> locations;
    for (const PlannedAssetRow &row : rows)
        if (row.lands() && !locations.contains(row.location))
            locations << row.location;
    std::sort(locations.begin(), locations.end());
    return locations;
}

QString AssetImportPlan::landingLocationNumbers() const
{
    QStringList numbers;
    for (int location : landingLocations())
        numbers << QString::number(location);
    return numbers.join(QStringLiteral(", "));
}

QString AssetImportPlan::refusal() const
{
    if (categoryMissing)
        return QStringLiteral("no column gives the category and no category was chosen for the rows");
    if (refusedAsRepeat()) {
        return QString::number(repeatedCount) + QStringLiteral(" row(s) are already in location ")
            + landingLocationNumbers() + QStringLiteral(": the list was imported before");
    }
    return QString();
}

QString yearOnlyRefusal()
{
    return QStringLiteral("year only: give the month");
}

AssetImportPlan planAssetImport(const ReturnDocument &doc, const SheetTable &table, const AssetImportOptions &options)
{
    AssetImportPlan plan;
    plan.location = options.location;
    plan.mode = options.mode;
    plan.appendRepeats = options.appendRepeats;
    const bool replacing = options.mode == AssetImportMode::Replace;
    // Both hashes are filled lazily, the first time a landing row names a target; later rows for
    // that target use up the same list.
    QHash<Target, QList<int>> free; // taken from the front
    QHash<Target, QHash<QString, int>> heldKeys; // when appending
    for (int i = 0; i < table.rows.size(); ++i) {
        const MappedCells cells = mappedCells(table, i, options.mapping);
        if (allEmpty(cells))
            continue;
        PlannedAssetRow row;
        row.sheetRow = table.sheetRowNumber(i);
        row.refusal = readRow(cells, table, options, row);
        if (row.lands()) {
            const Target target { row.disposal, row.location };
            if (!free.contains(target)) {
                QList<int> all;
                for (int r = 1; r <= rowsPerLocation(target); ++r)
                    all << r;
                // Replace mode offers every row from 1 and skips repeat counting, since landing
                // clears those rows first.
                free.insert(target, replacing ? all : freeRows(doc, target));
                if (!replacing)
                    heldKeys.insert(target, heldRowKeys(doc, target));
            }
            QList<int> &rows = free[target];
            // Once a target's rows run out, each later row for it is refused but still kept in the
            // plan.
            if (rows.isEmpty()) {
                row.refusal = QStringLiteral("no room: ")
                    + (row.disposal ? QStringLiteral("Schedule C of ") : QString()) + QStringLiteral("location ")
                    + QString::number(row.location) + QStringLiteral(" holds ")
                    + QString::number(rowsPerLocation(target)) + QStringLiteral(" rows");
            } else {
                row.targetRow = rows.takeFirst();
                if (!replacing) {
                    // Each held key is used up once: importing the same list twice counts every
                    // row as repeated, but a list holding a row twice against one held copy counts
                    // one repeat.
                    int &held = heldKeys[target][plannedKey(row)];
                    if (held > 0) {
                        --held;
                        ++plan.repeatedCount;
                    }
                }
            }
        }
        plan.rows << row;
    }
    // The category is missing only when some Schedule A row lands, no column gives the category
    // and no default from 1 to 3 was chosen; an import of disposals alone needs none.
    const bool anyScheduleARow = std::any_of(
        plan.rows.begin(), plan.rows.end(), [](const PlannedAssetRow &row) { return row.lands() && !row.disposal; });
    plan.categoryMissing = anyScheduleARow && options.mapping.column(AssetField::Category) < 0
        && (options.defaultCategory < 1 || options.defaultCategory > 3);
    return plan;
}

void landAssetImport(Session &session, const AssetImportPlan &plan)
{
    ReturnDocument &doc = session.doc;
    QList<Target> targets;
    for (const PlannedAssetRow &row : plan.rows)
        if (row.lands() && !targets.contains(Target { row.disposal, row.location }))
            targets << Target { row.disposal, row.location };
    // Replace clears all seven columns of every row, but only for targets that receive at least
    // one row; other locations keep their contents.
    if (plan.mode == AssetImportMode::Replace)
        for (const Target &target : targets)
            for (int row = 1; row <= rowsPerLocation(target); ++row)
                for (int column = 1; column <= 7; ++column)
                    cellOf(doc, target, row, column).clear();

    for (const PlannedAssetRow &row : plan.rows) {
        if (!row.lands())
            continue;
        const Target target { row.disposal, row.location };
        // There are seven cells in column order, and the unused trailing columns are written
        // empty.
        const QStringList cells = row.disposal
            ? QStringList { row.typeOfProperty, row.dateAcquired, row.originalCost, row.dateDisposed, {}, {}, {} }
            : QStringList { row.category, row.typeOfProperty, row.dateAcquired, row.rate, row.originalCost, {}, {} };
        for (int column = 1; column <= 7; ++column)
            cellOf(doc, target, row.targetRow, column) = cells[column - 1];
        if (!row.disposal) {
            // As if the cost had just been typed.
            RecalcScheduleARowCells(session, row.location, 5, row.targetRow);
        }
    }

    // Totals are summed once per Schedule A target after all of its rows are in; Schedule C
    // targets get no sums here, and CarryScheduleTotals then runs once for the whole document.
    for (const Target &target : targets) {
        if (target.disposal)
            continue;
        SumScheduleATotalRemaining(doc, target.location);
        SumScheduleATotalCost(doc, target.location);
    }
    CarryScheduleTotals(doc);
    session.MarkReturnChanged();
}

} // namespace karno
