/*
 * Describes three entry grids as TableDescription values: the D-3 and D-4 property schedules, the
 * extension worksheet and page 2's computation of tax. Each gives its size and columns, a role for
 * every cell, fixed texts for cells that show a set text, a `cell` callback returning the document
 * string a cell edits (null where there is none) and a `changed` callback that recomputes after an
 * edit. Rows and columns are counted from 1. Each description is built once, on first use, into a
 * function-local static and handed out as a const reference.
 */
#include "form_tables.h"

#include "core/entry/extension_worksheet.h"
#include "core/entry/page2_computation.h"
#include "core/session/session.h"

namespace karno
{

namespace
{

const QString Year = QString::number(TaxYear);

TableDescription d3d4Description(D3D4Schedule schedule)
{
    // Row 1 is the heading, rows 2 to 5 the property rows, row 6 the totals.
    constexpr int HeadingRow = 1;
    constexpr int TotalRow = 6;
    const QChar blank = QLatin1Char('_');
    TableDescription t;
    t.name = schedule == D3D4Schedule::D3 ? "grdScheduleD3" : "grdScheduleD4";
    t.rows = TotalRow;
    // Widths as the printed schedule draws them, but the date columns: on
    // screen they take a whole date in the interface font.
    constexpr double DateWidth = 21;
    // The eight columns follow the eight headings below, one to one.
    t.columns = { textColumn(13, 15.5), dateColumn("99-99-9999", blank, DateWidth),
        dateColumn("99-99-9999", blank, DateWidth), amountColumn(9, 2, 60.5), amountColumn(9, 2, 63.5),
        textColumn(40, 41.5), amountColumn(5, 2, 17), dateColumn("99-99-9999", blank, DateWidth) };
    t.rowHeightMm = 7.5;
    t.firstRowHeightMm = 11;
    t.wordWrap = true;
    t.firstRowIsHeading = true;
    t.headingPixelSize = 11;
    // The totals row is drawn plainly, as the heading row is.
    t.role = [](int row, int) { return row == HeadingRow || row == TotalRow ? CellRole::Heading : CellRole::Entered; };
    const QStringList headings = { QStringLiteral("Property Type"), QStringLiteral("Purchase Date"),
        schedule == D3D4Schedule::D3 ? QStringLiteral("QHTC CERT Date") : QStringLiteral("Lessee's CERT Date"),
        QStringLiteral("Original Cost"), QStringLiteral("Remaining Cost"), QStringLiteral("Lessor's Name and Address"),
        QStringLiteral("Monthly Rent"), QStringLiteral("Date Lease Began") };
    // Columns count from 1, the list from 0.
    t.fixedText = [headings](int row, int column) { return row == HeadingRow ? headings.at(column - 1) : QString(); };
    t.cell = [schedule](Session &session, int row, int column) -> QString * {
        // Only the heading row has no stored string; every other row, the totals row included,
        // maps to the schedule's grid in the document at the same row and column.
        return row == HeadingRow ? nullptr : &d3d4Grid(session.doc, schedule).at(row, column);
    };
    // D3D4CellChanged takes the column before the row.
    t.changed = [schedule](Session &session, int row, int column) { D3D4CellChanged(session, schedule, column, row); };
    t.enterMovesRightBeforeColumn = 8;
    t.leaveColumn = 8;
    // Columns 1 and 6, the two text columns, are left out of this list.
    t.spaceClearsColumns = { 2, 3, 4, 5, 7, 8 };
    t.spaceInEditor = SpaceInEditor::ClearsEditor;
    // QPoint takes the column first: column 1 of row 2, the first property row.
    t.firstCell = QPoint(1, 2);
    return t;
}

QStringList page2LineTexts()
{
    return {
        QStringLiteral("Line Description"),
        QStringLiteral("1.  Books, DVDs and other reference material (from Schedule A)"),
        QStringLiteral("2.  Furniture, fixtures, machinery and equipment (from Schedule A)"),
        QStringLiteral("3.  Unregistered motor vehicles, unregistered trailers and other tangible personal property "
                       "(from Schedule A)"),
        QStringLiteral("4.  Supplies (from Schedule B)"),
        QStringLiteral("5.  Total original cost of tangible personal property (Add lines 1 through 4, Column A)  "
                       "                     >"),
        QStringLiteral("6.  Remaining Cost (Current Value) of personal property (Add lines 1 thru 4, Column B)"),
        QStringLiteral("7.  Deduct: Exclusion"),
        QStringLiteral("8.  Taxable Remaining Cost (Current Value) of personal property (Line 6 minus line 7. If line "
                       "7 is equal to or greater than line 6, make no more entries, sign below and mail)"),
        QStringLiteral("    TAX RATE ($3.40 per hundred)"),
        QStringLiteral("9.  TAX (Line 8 amount multiplied by .0340 tax rate)"),
        QStringLiteral("10.  Tax paid (if any) with FR-129A, request for extension of time to file"),
        QStringLiteral("11.  If his is an amended ") + Year + QStringLiteral(" return, payments made with original ")
            + Year + QStringLiteral("  FP-31"),
        QStringLiteral("12.  If this is an amended ") + Year
            + QStringLiteral("  return, refunds requested with original ") + Year + QStringLiteral("  return"),
        QStringLiteral("13.  Subtract Line 12 from the sum of Lines 10 and 11"),
        QStringLiteral("14.  Balance due (Line 9 minus Line 13. If less than zero, enter zero)"),
        QStringLiteral("15.  Overpayment (If Line 13 is greater than Line 9, enter amount overpaid)"),
    };
}

constexpr int DescriptionColumn = 1;
constexpr int ColumnA = 2;
constexpr int ExclusionRow = 8;
constexpr int RateRow = 10;

CellRole page2Role(int row, int column)
{
    if (row == 1 || column == DescriptionColumn)
        return CellRole::Locked;
    if (column == ColumnA) {
        if (row >= 2 && row <= 5)
            return CellRole::Entered;
        return row == 6 ? CellRole::Computed : CellRole::Locked;
    }
    if ((row >= 2 && row <= 5) || (row >= 12 && row <= 14))
        return CellRole::Entered;
    if (row == ExclusionRow || row == RateRow)
        return CellRole::Fixed;
    if (row == 7 || row == 9 || row == 11 || row >= 15)
        return CellRole::Computed;
    return CellRole::Locked;
}

// The grid and the page's margin fit the width an 800 by 600 window shows.
constexpr double Page2DescriptionWidthMm = 92;
constexpr double Page2AmountWidthMm = 42;

TableColumn page2AmountColumn()
{
    // storedCellText tests wholeDollars first, so these amounts are kept without decimals whatever
    // decimal count is given here.
    TableColumn c = amountColumn(15, 15, Page2AmountWidthMm);
    c.maxLength = 15;
    c.wholeDollars = true;
    // amountInputAcceptable then refuses a leading minus, typed or pasted.
    c.negativeAllowed = false;
    return c;
}

} // namespace

const TableDescription &d3d4Table(D3D4Schedule schedule)
{
    // Both schedules are built at the first call, even when only one is asked for.
    static const TableDescription d3 = d3d4Description(D3D4Schedule::D3);
    static const TableDescription d4 = d3d4Description(D3D4Schedule::D4);
    return schedule == D3D4Schedule::D3 ? d3 : d4;
}

const TableDescription &extensionWorksheetTable()
{
    static const TableDescription table = [] {
        TableDescription t;
        t.name = "grdEstimatedCost";
        t.rows = 3;
        TableColumn amount = amountColumn(9, 0, 40);
        t.columns = { labelColumn(8), labelColumn(2), amount };
        t.rowHeightMm = 7;
        t.role = [](int row, int column) { return row == 1 && column == 3 ? CellRole::Entered : CellRole::Locked; };
        t.fixedText = [](int row, int column) {
            if (column == 1)
                return QString::number(row) + QLatin1Char('.');
            // The rate is fixed text only; row 2 has no stored string.
            return row == 2 && column == 3 ? QStringLiteral("0.0340") : QString();
        };
        t.cell = [](Session &session, int row, int column) -> QString * {
            // Rows 1 and 3 of column 3 have stored strings; row 3's is shown but not typed, given
            // its Locked role.
            if (column != 3 || row == 2)
                return nullptr;
            return &session.doc.extension.grdEstimatedCost.at(row, column);
        };
        t.changed = [](Session &session, int row, int column) { EstimatedCostChanged(session.doc, column, row); };
        t.marksReturnChanged = false;
        t.enter = EnterPolicy::LeaveGrid;
        t.spaceClearsColumns = { 3 };
        t.spaceInEditor = SpaceInEditor::ClearsEditor;
        t.firstCell = QPoint(3, 1);
        return t;
    }();
    return table;
}

const TableDescription &page2ComputationTable()
{
    static const TableDescription table = [] {
        TableDescription t;
        t.name = "grdComputationOfPPT";
        t.rows = 17;
        t.columns = { labelColumn(Page2DescriptionWidthMm), page2AmountColumn(), page2AmountColumn() };
        t.wordWrap = true;
        t.firstRowIsHeading = true;
        t.headingBold = true;
        t.role = page2Role;
        // The texts are built once and captured by value; row n shows entry n − 1.
        t.fixedText = [texts = page2LineTexts()](int row, int column) {
            if (column == DescriptionColumn)
                return texts.at(row - 1);
            if (row == 1)
                return column == ColumnA
                    ? QStringLiteral(" Column A            Original Cost")
                    : QStringLiteral(" Column B             Remaining Cost        (Current Value)");
            if (row == ExclusionRow)
                return ExclusionText;
            return row == RateRow ? TaxRateText : QString();
        };
        t.cell = [](Session &session, int row, int column) -> QString * {
            // The heading row, the descriptions and the fixed exclusion and rate cells have no
            // stored string; computed and locked amount cells still do.
            if (row == 1 || column == DescriptionColumn || page2Role(row, column) == CellRole::Fixed)
                return nullptr;
            return &session.doc.page2.grdComputationOfPPT.at(row, column);
        };
        // The recalculation is told only the column; the row is not passed.
        t.changed = [](Session &session, int, int column) { RecalcPage2(session.doc, column); };
        t.enter = EnterPolicy::EditCell;
        t.spaceClearsColumns = { 2, 3 };
        t.firstCell = QPoint(ColumnA, 2);
        t.backToFirstCellOnLeave = true;
        return t;
    }();
    return table;
}

} // namespace karno
