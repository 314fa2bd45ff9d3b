#include "page2_computation.h"

#include "core/document/amounts.h"
#include "core/document/return_document.h"
#include "schedule_a_values.h"

#include <cmath>

namespace karno
{

namespace
{

constexpr int ColumnA = 2; // original cost
constexpr int ColumnB = 3; // remaining cost (current value)

// Grid rows of the lines.
constexpr int Line1Row = 2;
constexpr int Line2Row = 3;
constexpr int Line3Row = 4;
constexpr int Line4Row = 5;
constexpr int Line5Row = 6;
constexpr int Line6Row = 7;
constexpr int Line8Row = 9;
constexpr int Line9Row = 11;
constexpr int Line10Row = 12;
constexpr int Line11Row = 13;
constexpr int Line12Row = 14;
constexpr int Line13Row = 15;
constexpr int Line14Row = 16;
constexpr int Line15Row = 17;

QString &line(ReturnDocument &doc, int row, int column)
{
    return doc.page2.grdComputationOfPPT.at(row, column);
}

double lineValue(ReturnDocument &doc, int row, int column = ColumnB)
{
    return cellValue(line(doc, row, column));
}

double sumOfLines1To4(ReturnDocument &doc, int column)
{
    double sum = 0;
    for (int row = Line1Row; row <= Line4Row; ++row)
        sum += lineValue(doc, row, column);
    return sum;
}

} // namespace

long long taxOnAmount(double taxableAmount)
{
    // Adds 0.5 and then truncates toward zero, so non-negative amounts round halves up: 25 gives
    // 0.85 + 0.5 = 1.35, a tax of 1.
    return static_cast<long long>(std::trunc(TaxRate * taxableAmount + 0.5));
}

void CarryScheduleTotals(ReturnDocument &doc)
{
    CarryScheduleTotals(doc, sumScheduleARows(doc.schedules, ScheduleARowsInUse(doc.schedules)));
}

void CarryScheduleTotals(ReturnDocument &doc, const ScheduleASums &sums)
{
    // Category 1 and 2 rows go to lines 1 and 2; every other category, an
    // empty or unreadable one included, to line 3.
    const int lineRows[4] = { 0, Line1Row, Line2Row, Line3Row };
    // lineRows[0] is a placeholder so that a category indexes the row array directly; index 0 of
    // the sums is not carried.
    for (std::size_t category = 1; category <= 3; ++category) {
        line(doc, lineRows[category], ColumnA)
            = formatWholeDollars(centsToWholeDollars(sums.categoryCostCents[category]));
        line(doc, lineRows[category], ColumnB)
            = formatWholeDollars(centsToWholeDollars(sums.categoryRemainingCents[category]));
    }
    ComputeLine5TotalOriginalCost(doc);
    ComputeLine6TotalRemainingCost(doc);
    RecalcPage2(doc, ColumnB);
}

void CarryScheduleBTotals(ReturnDocument &doc)
{
    double sum = 0;
    for (int location = 1; location <= LocationCount; ++location)
        sum += cellValue(doc.schedules.ScheduleBTotals.at(location, 1));
    line(doc, Line4Row, ColumnA) = formatWholeDollars(sum);
    line(doc, Line4Row, ColumnB) = formatWholeDollars(sum);
}

void RecalcPage2(ReturnDocument &doc, int column)
{
    if (column == ColumnA) {
        ComputeLine5TotalOriginalCost(doc);
    } else if (column == ColumnB) {
        ComputeLine6TotalRemainingCost(doc);
        ComputeLine8TaxableRemainingCost(doc);
        ComputeLine9Tax(doc);
        ComputeLine13Payments(doc);
        ComputeLine14BalanceDue(doc);
        ComputeLine15Overpayment(doc);
    }
}

void ComputeLine5TotalOriginalCost(ReturnDocument &doc)
{
    line(doc, Line5Row, ColumnA) = formatWholeDollars(sumOfLines1To4(doc, ColumnA));
}

void ComputeLine6TotalRemainingCost(ReturnDocument &doc)
{
    line(doc, Line6Row, ColumnB) = formatWholeDollars(sumOfLines1To4(doc, ColumnB));
}

void ComputeLine8TaxableRemainingCost(ReturnDocument &doc)
{
    // The exclusion is the constant, not the text of line 7.
    const double taxable = lineValue(doc, Line6Row) - Exclusion;
    line(doc, Line8Row, ColumnB) = taxable > 0 ? formatWholeDollars(taxable) : QString();
}

void ComputeLine9Tax(ReturnDocument &doc)
{
    // The rate is the constant, not the text of the rate row.
    line(doc, Line9Row, ColumnB) = formatWholeDollars(static_cast<double>(taxOnAmount(lineValue(doc, Line8Row))));
}

void ComputeLine13Payments(ReturnDocument &doc)
{
    const double payments = lineValue(doc, Line10Row) + lineValue(doc, Line11Row) - lineValue(doc, Line12Row);
    line(doc, Line13Row, ColumnB) = formatWholeDollars(payments);
}

void ComputeLine14BalanceDue(ReturnDocument &doc)
{
    const double balance = lineValue(doc, Line9Row) - lineValue(doc, Line13Row);
    line(doc, Line14Row, ColumnB) = formatWholeDollars(balance > 0 ? balance : 0);
}

void ComputeLine15Overpayment(ReturnDocument &doc)
{
    const double tax = lineValue(doc, Line9Row);
    const double payments = lineValue(doc, Line13Row);
    line(doc, Line15Row, ColumnB) = formatWholeDollars(tax < payments ? payments - tax : 0);
}

} // namespace karno
