/*
 * Reads the cells of an asset list into dates, amounts and rates, returning nothing for any cell
 * it cannot read. Dates pass through readCellDate, which first refuses a bare year, then reads a
 * numeric cell as a workbook serial date and text through four fixed patterns, checking each
 * result with isCalendarDate. assetDate and assetDay differ only in whether the day must be known.
 * Amounts lose their sign, parentheses, dollar sign and thousands grouping before amountValue
 * reads them, and assetRatePercent builds on assetAmount.
 */
#include "asset_values.h"

#include "core/document/amounts.h"
#include "core/document/calendar_date.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace karno
{

namespace
{

// Day 0 of the workbooks' serial dates; serial 61 and later (March 1900 on)
// count from here. A workbook saved with the 1904 date system counts from
// January 1, 1904 instead.
const QDate SerialDateEpoch(1899, 12, 30);
const QDate SerialDateEpoch1904(1904, 1, 1);
constexpr double LargestSerialDate = 2958465; // 12/31/9999

// Whole numbers in this range are years: as serial dates they would fall in
// 1905 and 1906, before anything still on a return was bought.
constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;

// A date as read; `day` is 0 when the text gave none.
struct ReadDate {
    int month = 0;
    int year = 0;
    int day = 0;
};

// A missing day is checked as day 1, so month-year text passes on its month and year alone while
// day stays 0 in the result.
std::optional<ReadDate> readDate(int year, int month, int day = 0)
{
    if (!isCalendarDate(month, day == 0 ? 1 : day, year))
        return std::nullopt;
    return ReadDate { month, year, day };
}

std::optional<ReadDate> serialDate(const QString &text, bool dates1904)
{
    bool ok = false;
    const double serial = text.toDouble(&ok);
    // Serials below 1 or past the last day of 9999 are refused before any day arithmetic.
    if (!ok || serial < 1 || serial > LargestSerialDate)
        return std::nullopt;
    const QDate epoch = dates1904 ? SerialDateEpoch1904 : SerialDateEpoch;
    // The fraction that holds the time of day is dropped: 42444.75 counted from 1899-12-30 lands
    // on March 15, 2016.
    const QDate date = epoch.addDays(static_cast<qint64>(std::floor(serial)));
    if (!date.isValid() || date.year() > 9999)
        return std::nullopt;
    return ReadDate { date.month(), date.year(), date.day() };
}

} // namespace

std::optional<int> assetYearOnly(const SheetCell &cell)
{
    // A year stored as a workbook number may read "2015.0", hence the optional zeros after a
    // point.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}(\\.0+)?$"));
    const QString text = cell.text.trimmed();
    if (!fourDigits.match(text).hasMatch())
        return std::nullopt;
    const int year = text.left(4).toInt();
    // Four digits outside FirstYear to LastYear are not a year alone; in a numeric cell they are
    // then read as a serial date.
    if (year < FirstYear || year > LastYear)
        return std::nullopt;
    return year;
}

namespace
{

std::optional<ReadDate> readCellDate(const SheetCell &cell, bool dates1904)
{
    // Checked before the serial branch, so a numeric 2015 is refused as a bare year instead of
    // landing in 1905.
    if (assetYearOnly(cell))
        return std::nullopt;
    // Numeric cells are read only as serials; their text is never tried against the patterns
    // below.
    if (cell.number)
        return serialDate(cell.text, dates1904);
    const QString text = cell.text.trimmed();
    // Month first: "15/03/2016" is handed to readDate as month 15, day 3.
    static const QRegularExpression monthDayYear(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    // An ISO date may carry a time of day, which is matched and ignored.
    static const QRegularExpression yearMonthDay(
        QStringLiteral("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    // The month-year forms accept only / and -, unlike the full dates, which also take a point.
    static const QRegularExpression monthYearOnly(QStringLiteral("^(\\d{1,2})[/-](\\d{4})$"));
    static const QRegularExpression yearMonthOnly(QStringLiteral("^(\\d{4})[/-](\\d{1,2})$"));
    auto number = [](const QRegularExpressionMatch &m, int i) { return m.captured(i).toInt(); };
    if (const auto m = monthDayYear.match(text); m.hasMatch())
        return readDate(number(m, 3), number(m, 1), number(m, 2));
    if (const auto m = yearMonthDay.match(text); m.hasMatch())
        return readDate(number(m, 1), number(m, 2), number(m, 3));
    if (const auto m = monthYearOnly.match(text); m.hasMatch())
        return readDate(number(m, 2), number(m, 1));
    if (const auto m = yearMonthOnly.match(text); m.hasMatch())
        return readDate(number(m, 1), number(m, 2));
    return std::nullopt;
}

} // namespace

std::optional<MonthYear> assetDate(const SheetCell &cell, bool dates1904)
{
    const auto date = readCellDate(cell, dates1904);
    if (!date)
        return std::nullopt;
    return MonthYear { date->month, date->year };
}

std::optional<QDate> assetDay(const SheetCell &cell, bool dates1904)
{
    const auto date = readCellDate(cell, dates1904);
    if (!date || date->day == 0)
        return std::nullopt;
    return QDate(date->year, date->month, date->day);
}

std::optional<double> assetAmount(const QString &text)
{
    QString plain = text.trimmed();
    bool negative = false;
    // Parentheses and a leading minus each flip the sign, so "(-75)" reads as 75, while "-(75)" is
    // refused further down because "(" then starts the text.
    if (plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'))) {
        negative = true;
        plain = plain.mid(1, plain.size() - 2).trimmed();
    }
    if (plain.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        plain = plain.mid(1).trimmed();
    }
    if (plain.startsWith(QLatin1Char('$')))
        plain = plain.mid(1).trimmed();
    // A no-break space used for grouping becomes an ordinary blank, so the grouping pattern sees
    // it.
    plain.replace(QChar(0x00A0), QLatin1Char(' '));
    // Separators only between groups of three digits before the point, so a
    // decimal comma ("1 200,00") is refused rather than read as 120000.
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}([, ]\\d{3})+(\\.\\d*)?$"));
    if (grouped.match(plain).hasMatch()) {
        plain.remove(QLatin1Char(','));
        plain.remove(QLatin1Char(' '));
    }
    if (plain.contains(QLatin1Char(',')) || plain.contains(QLatin1Char(' ')))
        return std::nullopt;
    // With the signs taken off, the text must start with a digit or a point; a second minus or a
    // letter is refused here.
    if (plain.isEmpty() || (!plain[0].isDigit() && plain[0] != QLatin1Char('.')))
        return std::nullopt;
    std::optional<double> value = amountValue(plain);
    if (!value) {
        // A workbook may store a number in exponent form.
        static const QRegularExpression exponent(QStringLiteral("^\\d+(\\.\\d+)?[eE][+-]?\\d{1,3}$"));
        if (!exponent.match(plain).hasMatch())
            return std::nullopt;
        // For example, "1.5E+3" gives 1500.
        value = plain.toDouble();
    }
    return negative ? -*value : *value;
}

std::optional<double> assetRatePercent(const QString &text)
{
    QString plain = text.trimmed();
    const bool percentSign = plain.endsWith(QLatin1Char('%'));
    if (percentSign)
        plain.chop(1);
    const std::optional<double> value = assetAmount(plain);
    if (!value)
        return std::nullopt;
    // Without a percent sign a fraction is taken as a formatted percent: "0.12" gives 12, while
    // "1" stays 1 and "0.12%" stays 0.12.
    if (!percentSign && *value > 0 && *value < 1)
        return *value * 100;
    return value;
}

} // namespace karno
