/*
 * Describes the five schedule grids, each built once on its first call and kept in a
 * function-local static, together with the conversions between typed and stored cell text. The
 * helpers text, date, amount and rate build column layouts. The cell accessors map a location and
 * a row within it to a row of the document's schedule table. D1 and D2 share one lease layout and
 * differ only in name, storage and change rule. The delegate uses cellTextForInput,
 * editorTextForCell and amountInputAcceptable to load, check and store what is typed.
 */
#include "grid_layout.h"

#include "core/document/cell_entry.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedules_b_to_d2.h"
#include "core/session/session.h"

#include <algorithm>

namespace karno::gui
{

namespace
{

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// `width` limits the characters typed and `pixels` sets the column's width on screen.
ColumnLayout text(int width, int pixels, Qt::Alignment alignment = Left)
{
    ColumnLayout c;
    c.kind = CellKind::Text;
    c.width = width;
    c.alignment = alignment;
    c.pixelWidth = pixels;
    return c;
}

ColumnLayout date(const char *pattern, int pixels)
{
    ColumnLayout c;
    c.kind = CellKind::Date;
    c.datePattern = QLatin1String(pattern);
    c.alignment = Centre;
    c.pixelWidth = pixels;
    return c;
}

// `integerDigits` caps the digits before the point, and a `decimals` of 0 rejects a point
// altogether.
ColumnLayout amount(int integerDigits, int decimals, int pixels)
{
    ColumnLayout c;
    c.kind = CellKind::Amount;
    c.integerDigits = integerDigits;
    c.decimals = decimals;
    c.alignment = Right;
    c.pixelWidth = pixels;
    return c;
}

// The Schedule A rate: a percent from 0 to 99.99, no separators.
ColumnLayout rate(int pixels)
{
    // Two integer digits and two decimals allow values up to 99.99.
    ColumnLayout c = amount(2, 2, pixels);
    c.thousandsSeparators = false;
    c.negativeAllowed = false;
    return c;
}

// scheduleATableRow turns the location and the row within it into a row of the whole table, and
// at() then picks the column.
QString &scheduleACell(ReturnDocument &doc, int location, int row, int column)
{
    return doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
}

QString &scheduleBCell(ReturnDocument &doc, int location, int row, int column)
{
    return doc.schedules.ScheduleBRows.at(otherScheduleTableRow(location, row), column);
}

QString &scheduleCCell(ReturnDocument &doc, int location, int row, int column)
{
    return doc.schedules.ScheduleCRows.at(otherScheduleTableRow(location, row), column);
}

QString &scheduleD1Cell(ReturnDocument &doc, int location, int row, int column)
{
    return doc.schedules.ScheduleD1Rows.at(otherScheduleTableRow(location, row), column);
}

QString &scheduleD2Cell(ReturnDocument &doc, int location, int row, int column)
{
    return doc.schedules.ScheduleD2Rows.at(otherScheduleTableRow(location, row), column);
}

// Schedules D1 and D2 have the same five columns. Only the name, the accessor and the change rule
// passed in differ.
GridLayout leaseLayout(
    const char *name, QString &(*cell)(ReturnDocument &, int, int, int), void (*changed)(Session &, int, int))
{
    GridLayout g;
    g.name = name;
    g.rows = OtherScheduleRowsPerLocation;
    g.columns = { text(20, 160), text(35, 280), amount(8, 0, 110), date("99-99-9999", 110), amount(8, 0, 120) };
    g.entryColumns = 5;
    // Column numbers here count from 1. The columns cleared by a space are the amount, the date
    // and the last amount.
    g.spaceClearsColumns = { 3, 4, 5 };
    g.enterMovesRightUpToColumn = 4;
    g.enterLeavesAfterColumn = 5;
    g.visibleRows = 5;
    g.cell = cell;
    g.changed = changed;
    return g;
}

} // namespace

const GridLayout &scheduleALayout()
{
    // The lambda runs once, on the first call. C++ makes the initialisation of a function-local
    // static happen only once even when threads race.
    static const GridLayout layout = [] {
        GridLayout g;
        g.name = "grdScheduleA";
        g.rows = ScheduleARowsPerLocation;
        // Seven columns, but only the first five are typed into. Columns 6 and 7 are the computed
        // AccumulatedDepreciationColumn and RemainingCostColumn.
        g.columns = { text(1, 40, Centre), text(22, 180), date("99-9999", 90), rate(90), amount(9, 2, 120),
            amount(9, 2, 140), amount(9, 2, 120) };
        g.entryColumns = 5;
        // Column 2, the 22-character text, is left out of this list.
        g.spaceClearsColumns = { 1, 3, 4, 5, 6, 7 };
        g.enterMovesRightUpToColumn = 4;
        g.enterLeavesAfterColumn = 5;
        g.visibleRows = 16;
        g.isScheduleA = true;
        g.cell = scheduleACell;
        g.changed = RecalcScheduleARow;
        return g;
    }();
    return layout;
}

const GridLayout &scheduleBLayout()
{
    static const GridLayout layout = [] {
        GridLayout g;
        g.name = "grdScheduleB";
        g.rows = OtherScheduleRowsPerLocation;
        g.columns = { text(58, 370), text(44, 270), amount(9, 2, 140) };
        g.entryColumns = 3;
        g.spaceClearsColumns = { 3 };
        g.enterMovesRightUpToColumn = 2;
        g.enterLeavesAfterColumn = 3;
        g.visibleRows = 5;
        g.cell = scheduleBCell;
        g.changed = ScheduleBChanged;
        return g;
    }();
    return layout;
}

const GridLayout &scheduleCLayout()
{
    static const GridLayout layout = [] {
        GridLayout g;
        g.name = "grdScheduleC";
        g.rows = OtherScheduleRowsPerLocation;
        // Two date columns, at positions 2 and 4, sit between the text and amount columns. Seven
        // columns are all typed into.
        g.columns = { text(16, 120), date("99-99-9999", 90), amount(8, 0, 90), date("99-99-9999", 90), text(14, 110),
            text(40, 190), amount(8, 0, 90) };
        g.entryColumns = 7;
        g.spaceClearsColumns = { 2, 3, 4, 7 };
        g.enterMovesRightUpToColumn = 6;
        g.enterLeavesAfterColumn = 7;
        g.visibleRows = 5;
        g.cell = scheduleCCell;
        g.changed = ScheduleCChanged;
        return g;
    }();
    return layout;
}

const GridLayout &scheduleD1Layout()
{
    static const GridLayout layout = leaseLayout("grdScheduleD1", scheduleD1Cell, ScheduleD1Changed);
    return layout;
}

const GridLayout &scheduleD2Layout()
{
    static const GridLayout layout = leaseLayout("grdScheduleD2", scheduleD2Cell, ScheduleD2Changed);
    return layout;
}

QString cellTextForInput(const ColumnLayout &column, const QString &typed)
{
    switch (column.kind) {
    case CellKind::Text:
        // Text longer than the column is cut. For example, with a width of 20, typing 25
        // characters keeps the first 20.
        return typed.left(column.width);
    case CellKind::Date:
        return typedDateText(typed);
    case CellKind::Amount:
        // The Amount case leaves the switch for the return below, which also serves any kind not
        // listed.
        break;
    }
    return typedAmountText(typed, column.decimals, column.thousandsSeparators);
}

QString editorTextForCell(const ColumnLayout &column, const QString &stored)
{
    if (column.kind != CellKind::Amount)
        return stored;
    // Only commas are removed. For example, "1,234.50" is edited as "1234.50".
    QString plain = stored;
    plain.remove(QLatin1Char(','));
    return plain;
}

bool amountInputAcceptable(const ColumnLayout &column, const QString &typed)
{
    // A trace for amount(9, 2): "-1,234.5" skips the sign, counts 4 digits while skipping the
    // comma, stops at '.', and accepts "5" as 1 ≤ 2 decimals, so it is true. An empty string or a
    // lone "-" ends at the text's end and is accepted as partial input.
    int position = 0;
    if (column.negativeAllowed && typed.startsWith(QLatin1Char('-')))
        position = 1;
    int integerDigits = 0;
    for (; position < typed.size() && typed[position] != QLatin1Char('.'); ++position) {
        if (typed[position] == QLatin1Char(','))
            continue;
        // The count rises before the comparison, so in a 9-digit column the tenth digit fails.
        if (!typed[position].isDigit() || ++integerDigits > column.integerDigits)
            return false;
    }
    if (position == typed.size())
        return true;
    // When the column has no decimals, a typed point is refused.
    if (column.decimals == 0)
        return false;
    // Everything after the first point must be digits, so a second point fails isDigit. For
    // example, "12.345" fails with 3 > 2 decimals.
    const QString decimals = typed.mid(position + 1);
    return decimals.size() <= column.decimals
        && std::all_of(decimals.begin(), decimals.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace karno::gui
