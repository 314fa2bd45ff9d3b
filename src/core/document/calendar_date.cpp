/*
 * Checks dates typed into grid cells. isValidDashedDate reads the fixed "MM-DD-YYYY" positions
 * through digitsAt and passes them to isCalendarDate, which bounds the year and takes the month's
 * length from the leap-year rule. isBlankDateText tells a cell with nothing entered apart from one
 * holding digits.
 */
#include "calendar_date.h"

namespace karno
{

namespace
{

bool isLeapYear(int year)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int digitsAt(const QString &text, int position, int count)
{
    int value = 0;
    for (int i = position; i < position + count; ++i) {
        const QChar c = text[i];
        // The -1 for a non-digit makes isCalendarDate fail, since month, day and year must all be
        // positive.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

bool isCalendarDate(int month, int day, int year)
{
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= daysInMonth(month, year);
}

bool isValidDashedDate(const QString &text)
{
    // The length is checked first, so the reads at positions 2, 5 and up to 9 stay inside the
    // text.
    if (text.size() != 10 || text[2] != QLatin1Char('-') || text[5] != QLatin1Char('-'))
        return false;
    return isCalendarDate(digitsAt(text, 0, 2), digitsAt(text, 3, 2), digitsAt(text, 6, 4));
}

bool isBlankDateText(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return false;
    return true;
}

} // namespace karno
