/*
 * Entry rules of the D-3 and D-4 grids and the copy of page 1's identity into them. A cell change
 * totals the two cost columns over property rows 2 to 5, warns when a total passes the limit,
 * writes the totals into row 6, and checks the date columns of property rows.
 */
#include "d3d4_schedules.h"

#include "core/document/amounts.h"
#include "core/document/calendar_date.h"
#include "core/session/session.h"
#include "entry_messages.h"

namespace karno
{

namespace
{

constexpr int FirstPropertyRow = 2;
constexpr int LastPropertyRow = 5;
constexpr int TotalRow = 6;
constexpr int OriginalCostColumn = 4;
constexpr int RemainingCostColumn = 5;
// The limit of $1,000,000,000 is expressed in cents so that it compares directly with the totals.
constexpr long long LimitCents = 1'000'000'000LL * 100;

QString scheduleName(D3D4Schedule schedule)
{
    return schedule == D3D4Schedule::D3 ? QStringLiteral("D-3") : QStringLiteral("D-4");
}

QString limitWarning(const char *what, D3D4Schedule schedule)
{
    return QStringLiteral("The total %1 exceeds $1,000,000,000.  DC will not except this %2 Schedule.  Check with DC "
                          "to see how to handle this situation.")
        .arg(QLatin1String(what), scheduleName(schedule));
}

// A column's sum in cents, and whether any property row of the column has text; a blank column
// gets no total.
struct ColumnTotal {
    long long cents = 0;
    bool anyEntry = false;
};

ColumnTotal columnTotal(const D3D4Grid &grid, int column)
{
    ColumnTotal total;
    for (int row = FirstPropertyRow; row <= LastPropertyRow; ++row) {
        const QString &text = grid.at(row, column);
        // Blank cells add nothing and leave anyEntry false.
        if (text.isEmpty())
            continue;
        total.cents += cellCents(text);
        total.anyEntry = true;
    }
    return total;
}

bool isDateColumn(int column)
{
    return column == 2 || column == 3 || column == 8;
}

} // namespace

D3D4Grid &d3d4Grid(ReturnDocument &doc, D3D4Schedule schedule)
{
    return schedule == D3D4Schedule::D3 ? doc.d3d4.grdScheduleD3 : doc.d3d4.grdScheduleD4;
}

void D3D4CellChanged(Session &session, D3D4Schedule schedule, int column, int row)
{
    // The return counts as changed on every cell change, whatever the column.
    session.MarkReturnChanged();
    D3D4Grid &grid = d3d4Grid(session.doc, schedule);
    const ColumnTotal originalCost = columnTotal(grid, OriginalCostColumn);
    const ColumnTotal remainingCost = columnTotal(grid, RemainingCostColumn);

    // Totals are rewritten only after a cost-column edit, but both at once. The warning is raised
    // only for the column that was edited, and only when its total is strictly over the limit.
    if (column == OriginalCostColumn || column == RemainingCostColumn) {
        if (column == OriginalCostColumn && originalCost.cents > LimitCents)
            showEntryMessage(session, limitWarning("original cost", schedule));
        if (column == RemainingCostColumn && remainingCost.cents > LimitCents)
            showEntryMessage(session, limitWarning("remaining cost", schedule));
        grid.at(TotalRow, OriginalCostColumn) = formatCents(originalCost.cents);
        grid.at(TotalRow, RemainingCostColumn) = formatCents(remainingCost.cents);
    }
    // Runs for every column, so a cost column with no entries always shows an empty total rather
    // than a formatted zero.
    if (!originalCost.anyEntry)
        grid.at(TotalRow, OriginalCostColumn).clear();
    if (!remainingCost.anyEntry)
        grid.at(TotalRow, RemainingCostColumn).clear();

    if (isDateColumn(column) && row >= FirstPropertyRow && row <= LastPropertyRow) {
        const QString &text = grid.at(row, column);
        // The location is 0 because these schedules belong to no location. Property row 2 is
        // reported as row 1, row 5 as row 4.
        const RowSubject subject { schedule == D3D4Schedule::D3 ? QStringLiteral("Schedule D-3")
                                                                : QStringLiteral("Schedule D-4"),
            0, row - FirstPropertyRow + 1 };
        // A blank date is accepted; only text that is neither blank nor a valid dashed date gets
        // the message.
        if (!isBlankDateText(text) && !isValidDashedDate(text))
            showRowMessage(session, subject, EntryMessage::dateInvalid(text));
    }
}

void GetPage1InformationD3D4(Session &session)
{
    D3D4 &d3d4 = session.doc.d3d4;
    // Both TIN boxes take page 1's TaxpayerIDNo, and the return is marked changed after each of
    // the three assignments.
    d3d4.mskD3D4Tin = session.doc.page1.TaxpayerIDNo;
    session.MarkReturnChanged();
    d3d4.mskD3D4Tin2 = session.doc.page1.TaxpayerIDNo;
    session.MarkReturnChanged();
    d3d4.txtD3D4TaxPayerName = session.doc.page1.txtName;
    session.MarkReturnChanged();
}

} // namespace karno
