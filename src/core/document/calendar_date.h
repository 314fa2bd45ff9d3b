#pragma once

#include <QString>

namespace karno
{

// True when month, day and year form a real calendar date (leap years
// included) with a four-digit year.
bool isCalendarDate(int month, int day, int year);

// True when `text` is a date of the grid pattern "99-99-9999" (month, day,
// four-digit year) that exists in the calendar.
bool isValidDashedDate(const QString &text);

// True when a cell's date text holds no digit at all: nothing was entered.
bool isBlankDateText(const QString &text);

} // namespace karno
