#pragma once

#include "sheet_table.h"

#include <QDate>
#include <optional>

namespace karno
{

// How the cells of a client's asset list are read.

struct MonthYear {
    int month = 0;
    int year = 0;

    bool operator==(const MonthYear &) const = default;
};

// A date in the shapes spreadsheets give: "03/15/2016", "2016-03-15",
// "3/2016", "03-2016", "2016-03", or a workbook's serial number (counted from
// 1904 when `dates1904`). The year must have four digits and the day, when
// given, must exist. A year alone is no date.
std::optional<MonthYear> assetDate(const SheetCell &cell, bool dates1904 = false);

// The same with its day, for the schedules that show one; nothing when the
// cell gives only the month and year.
std::optional<QDate> assetDay(const SheetCell &cell, bool dates1904 = false);

// The year when the cell holds a year alone ("2015", as text or as a number),
// which a workbook would otherwise take for a serial date in 1905.
std::optional<int> assetYearOnly(const SheetCell &cell);

// An amount with optional dollar sign, thousands separators and blanks;
// parentheses or a leading minus make it negative: "$1,234.50", "(75.00)".
std::optional<double> assetAmount(const QString &text);

// A depreciation rate as the percent the grid holds: "12", "12%", "12.5 %";
// a value between 0 and 1 is a fraction (a cell formatted as a percent holds
// 0.12 for 12 %).
std::optional<double> assetRatePercent(const QString &text);

} // namespace karno
