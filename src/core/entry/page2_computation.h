#pragma once

namespace karno
{

struct ReturnDocument;

// Page 2 of FP-31: the statement of property and computation of tax
// (grdComputationOfPPT; grid row = line + 1 for lines 1 to 8, then the rate
// row, line 9 in row 11 ... line 15 in row 17).

// Sums Schedule A of all ten locations by category into lines 1 to 3 (both
// columns), then lines 5 and 6, then RecalcPage2(3).
void CarryScheduleTotals(ReturnDocument &doc);

// The same from the sums of all rows, made once.
struct ScheduleASums;
void CarryScheduleTotals(ReturnDocument &doc, const ScheduleASums &sums);

// The change handler of the grid: column 2 recomputes line 5, column 3 lines
// 6 to 15, any other column nothing.
void RecalcPage2(ReturnDocument &doc, int column);

// Each line of the computation on its own.
void ComputeLine5TotalOriginalCost(ReturnDocument &doc);
void ComputeLine6TotalRemainingCost(ReturnDocument &doc);
void ComputeLine8TaxableRemainingCost(ReturnDocument &doc);
void ComputeLine9Tax(ReturnDocument &doc);
void ComputeLine13Payments(ReturnDocument &doc);
void ComputeLine14BalanceDue(ReturnDocument &doc);
void ComputeLine15Overpayment(ReturnDocument &doc);

// Line 4 from Schedule B: the sum of all locations' Schedule B totals, in both
// columns.
void CarryScheduleBTotals(ReturnDocument &doc);

// The tax on an amount: whole dollars, halves up (also the extension worksheet).
long long taxOnAmount(double taxableAmount);

constexpr double TaxRate = 0.034;
constexpr double Exclusion = 225000;

} // namespace karno
