#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <optional>

namespace karno
{

// Amount cells hold the text they show ("1,234.50"); computations read the
// number from that text and write their results back as text.

// The amount a whole cell text holds: optional blanks, a sign, digits with
// thousands separators, a decimal point and decimals. Nothing for an empty
// text or one that is not an amount.
std::optional<double> amountValue(QStringView text);

// The number of a cell: its amount, or 0 when the text is empty or unreadable.
double cellValue(QStringView text);

// A cell's amount in whole cents (rounded to the nearest cent), for sums that
// must not drift: amounts are entered with at most two decimals.
long long cellCents(QStringView text);

// An amount in whole cents as cellCents rounds it; 0 for what no cell holds.
long long amountCents(double value);

// Both readings of a cell text from one scan: amountValue and leadingValue.
struct CellReadings {
    std::optional<double> amount;
    double leading = 0;
};
CellReadings readCell(QStringView text);

// The number at the start of a text: blanks skipped, an optional sign, digits
// and one decimal point, up to the first other character ("1,234.00" gives 1,
// "" gives 0).
double leadingValue(QStringView text);

// Two decimals as printf("%.2f") writes them (correctly rounded, ties to even),
// with thousands separators: "1,234.50", "-0.75".
QString formatTwoDecimals(double value);

// formatTwoDecimals into `out` without allocating, for a caller that compares
// before it writes.
constexpr int TwoDecimalsRoom = 440;
QLatin1String writeTwoDecimals(double value, char (&out)[TwoDecimalsRoom]);

// readCell of formatTwoDecimals(value), known without reading the text back;
// nothing for a figure of more than 15 digits.
std::optional<CellReadings> twoDecimalsReadings(double value);

// Two decimals without thousands separators (the Schedule A rate column).
QString formatTwoDecimalsPlain(double value);

// Whole dollars, halves away from zero, with thousands separators: "1,235".
QString formatWholeDollars(double value);

// A number of cents as an amount with two decimals and thousands separators.
QString formatCents(long long cents);

// Cents rounded to whole dollars, halves away from zero.
long long centsToWholeDollars(long long cents);

} // namespace karno
