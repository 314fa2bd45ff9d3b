#include "amounts.h"

#include "short_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace karno
{

namespace
{

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// Longest amount text we read; longer texts are not amounts a cell can show.
constexpr int MaxAmountLength = 64;

// Room for any double in fixed notation with two decimals, separators included.
constexpr int MaxFormattedLength = 440;

std::optional<double> parseNumber(const char *begin, const char *end)
{
    if (const std::optional<double> value = shortDecimalValue(begin, end))
        return value;
    double value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// `plain` (an optional '-', digits, an optional decimal part) with a comma
// before each group of three whole digits, written into `out`
// (MaxFormattedLength characters); returns their number.
qsizetype writeWithThousandsSeparators(const char *plain, qsizetype size, char *out)
{
    const qsizetype sign = size > 0 && plain[0] == '-' ? 1 : 0;
    const char *point = static_cast<const char *>(std::memchr(plain, '.', static_cast<size_t>(size)));
    const qsizetype digits = (point ? point - plain : size) - sign;
    const qsizetype separators = digits > 0 ? (digits - 1) / 3 : 0;
    if (separators == 0 || size + separators > MaxFormattedLength) {
        std::memcpy(out, plain, static_cast<size_t>(size));
        return size;
    }
    char *to = out;
    for (qsizetype i = 0; i < size; ++i) {
        const qsizetype digit = i - sign;
        if (digit > 0 && digit < digits && (digits - digit) % 3 == 0)
            *to++ = ',';
        *to++ = plain[i];
    }
    return to - out;
}

// The same as a string, built in one allocation: amounts are formatted many
// times for each return.
QString withThousandsSeparators(const char *plain, qsizetype size)
{
    char buffer[MaxFormattedLength];
    return QString::fromLatin1(buffer, writeWithThousandsSeparators(plain, size, buffer));
}

// The number at the start of `text`: blanks, a sign, digits with at most one
// decimal point, and (for amounts) thousands separators after a digit.
// Returns the number's characters in `buffer` and where the scan stopped.
struct NumberScan {
    char buffer[MaxAmountLength];
    int length = 0;
    bool digits = false;
    qsizetype end = 0;
};

NumberScan scanNumber(QStringView text, bool thousandsSeparators)
{
    NumberScan scan;
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && isBlank(chars[i]))
        ++i;
    if (i < size && (chars[i] == u'-' || chars[i] == u'+')) {
        if (chars[i] == u'-')
            scan.buffer[scan.length++] = '-';
        ++i;
    }
    bool point = false;
    for (; i < size && scan.length < MaxAmountLength; ++i) {
        const char16_t c = chars[i];
        if (isDigit(c)) {
            scan.buffer[scan.length++] = static_cast<char>(c);
            scan.digits = true;
        } else if (thousandsSeparators && c == u',' && !point && scan.digits) {
            continue;
        } else if (c == u'.' && !point) {
            scan.buffer[scan.length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    scan.end = i;
    return scan;
}

} // namespace

namespace
{

bool onlyBlanksFrom(QStringView text, qsizetype from)
{
    while (from < text.size() && isBlank(text.utf16()[from]))
        ++from;
    return from == text.size();
}

// Both readings of a text of at most 15 digits in one pass, the digits read
// as a whole number on the way, as shortDecimalValue reads them. Nothing for
// a longer number, which the general scan reads.
std::optional<CellReadings> quickReadings(QStringView text)
{
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && isBlank(chars[i]))
        ++i;
    bool negative = false;
    if (i < size && (chars[i] == u'-' || chars[i] == u'+')) {
        negative = chars[i] == u'-';
        ++i;
    }
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    bool separator = false;
    std::uint64_t wholeBeforeSeparator = 0; // the leading value stops at the first separator
    for (; i < size; ++i) {
        const char16_t c = chars[i];
        if (isDigit(c)) {
            if (++digits > MaxShortDecimalDigits)
                return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - u'0');
            if (point)
                ++decimals;
        } else if (c == u',' && !point && digits > 0) {
            if (!separator)
                wholeBeforeSeparator = whole;
            separator = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    CellReadings readings;
    if (digits == 0)
        return readings;
    const double magnitude = shortDecimalMagnitude(whole, decimals);
    const double value = negative ? -magnitude : magnitude;
    if (onlyBlanksFrom(text, i))
        readings.amount = value;
    if (separator) {
        const double leading = static_cast<double>(wholeBeforeSeparator);
        readings.leading = negative ? -leading : leading;
    } else {
        readings.leading = value;
    }
    return readings;
}

std::optional<double> generalAmountValue(QStringView text)
{
    const NumberScan scan = scanNumber(text, true);
    if (!scan.digits || !onlyBlanksFrom(text, scan.end))
        return std::nullopt;
    return parseNumber(scan.buffer, scan.buffer + scan.length);
}

double generalLeadingValue(QStringView text)
{
    const NumberScan scan = scanNumber(text, false);
    if (!scan.digits)
        return 0;
    return parseNumber(scan.buffer, scan.buffer + scan.length).value_or(0.0);
}

} // namespace

std::optional<double> amountValue(QStringView text)
{
    // Most cells are empty.
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<CellReadings> quick = quickReadings(text))
        return quick->amount;
    return generalAmountValue(text);
}

CellReadings readCell(QStringView text)
{
    if (text.isEmpty())
        return {};
    if (const std::optional<CellReadings> quick = quickReadings(text))
        return *quick;
    return { generalAmountValue(text), generalLeadingValue(text) };
}

double cellValue(QStringView text)
{
    return amountValue(text).value_or(0.0);
}

long long cellCents(QStringView text)
{
    return amountCents(cellValue(text));
}

long long amountCents(double value)
{
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return 0;
    return std::llround(value * 100.0);
}

double leadingValue(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (const std::optional<CellReadings> quick = quickReadings(text))
        return quick->leading;
    return generalLeadingValue(text);
}

namespace
{

// An amount of cents as digits with two decimals, '-' first when `negative`.
char *writeCents(char *at, bool negative, unsigned long long cents)
{
    if (negative)
        *at++ = '-';
    at = std::to_chars(at, at + 24, cents / 100).ptr;
    *at++ = '.';
    *at++ = static_cast<char>('0' + cents % 100 / 10);
    *at++ = static_cast<char>('0' + cents % 10);
    return at;
}

// Below 10^15 a double times 100 is exact in an x87 long double (53 + 7 bits
// of 64), so rounding that product to a whole number, ties to even, gives
// the cents that printf("%.2f") shows, without its general conversion.
constexpr bool ExactCentsInLongDouble = std::numeric_limits<long double>::digits >= 64;

bool roundedCents(double value, unsigned long long &cents)
{
    if (!ExactCentsInLongDouble || !(std::abs(value) < 1e15))
        return false;
    const long double scaled = std::fabs(static_cast<long double>(value) * 100);
    // Below 10^17 the whole cents fit in 64 bits; the rest is exact.
    cents = static_cast<unsigned long long>(scaled);
    const long double rest = scaled - static_cast<long double>(cents);
    if (rest > 0.5L || (rest == 0.5L && cents % 2 != 0))
        cents += 1;
    return true;
}

bool twoDecimalsFast(double value, char *buffer, char *&end)
{
    unsigned long long cents = 0;
    if (!roundedCents(value, cents))
        return false;
    end = writeCents(buffer, std::signbit(value), cents);
    return true;
}

// An amount of cents with two decimals and thousands separators, written
// backwards so that it ends at `end`; returns where it starts.
char *writeSeparatedCentsBefore(char *end, bool negative, unsigned long long cents)
{
    char *at = end;
    *--at = static_cast<char>('0' + cents % 10);
    cents /= 10;
    *--at = static_cast<char>('0' + cents % 10);
    cents /= 10;
    *--at = '.';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            *--at = ',';
        *--at = static_cast<char>('0' + cents % 10);
        cents /= 10;
        ++digits;
    } while (cents != 0);
    if (negative)
        *--at = '-';
    return at;
}

// Fixed notation with a precision rounds as printf("%.2f") does. Empty when
// the number does not fit in `buffer`.
std::string_view twoDecimals(double value, char (&buffer)[MaxFormattedLength])
{
    if (char *fastEnd = nullptr; twoDecimalsFast(value, buffer, fastEnd))
        return std::string_view(buffer, static_cast<size_t>(fastEnd - buffer));
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return {};
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

} // namespace

QString formatTwoDecimalsPlain(double value)
{
    char buffer[MaxFormattedLength];
    const std::string_view plain = twoDecimals(value, buffer);
    if (plain.empty())
        return QStringLiteral("0.00");
    return QString::fromLatin1(plain.data(), qsizetype(plain.size()));
}

QLatin1String writeTwoDecimals(double value, char (&out)[TwoDecimalsRoom])
{
    static_assert(TwoDecimalsRoom >= MaxFormattedLength);
    if (unsigned long long cents = 0; roundedCents(value, cents)) {
        char *end = out + TwoDecimalsRoom;
        const char *start = writeSeparatedCentsBefore(end, std::signbit(value), cents);
        return QLatin1String(start, end);
    }
    char buffer[MaxFormattedLength];
    const std::string_view plain = twoDecimals(value, buffer);
    if (plain.empty())
        return QLatin1String("0.00");
    return QLatin1String(out, writeWithThousandsSeparators(plain.data(), qsizetype(plain.size()), out));
}

std::optional<CellReadings> twoDecimalsReadings(double value)
{
    // The text holds the cents' digits and two decimals, which a reading
    // divides by 10^2 as here; its leading value is the group before the first
    // separator.
    constexpr unsigned long long FifteenDigits = 1'000'000'000'000'000ULL;
    unsigned long long cents = 0;
    if (!roundedCents(value, cents) || cents >= FifteenDigits)
        return std::nullopt;
    const bool negative = std::signbit(value);
    const double magnitude = static_cast<double>(cents) / 1e2;
    CellReadings readings;
    readings.amount = negative ? -magnitude : magnitude;
    const unsigned long long whole = cents / 100;
    if (whole < 1000) {
        readings.leading = *readings.amount;
    } else {
        unsigned long long firstGroup = whole;
        while (firstGroup >= 1000)
            firstGroup /= 1000;
        readings.leading = negative ? -static_cast<double>(firstGroup) : static_cast<double>(firstGroup);
    }
    return readings;
}

QString formatTwoDecimals(double value)
{
    char out[TwoDecimalsRoom];
    return QString(writeTwoDecimals(value, out));
}

QString formatWholeDollars(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(std::round(value)));
    return withThousandsSeparators(buffer, result.ptr - buffer);
}

QString formatCents(long long cents)
{
    const bool negative = cents < 0;
    const unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char buffer[32];
    return withThousandsSeparators(buffer, writeCents(buffer, negative, magnitude) - buffer);
}

long long centsToWholeDollars(long long cents)
{
    return cents >= 0 ? (cents + 50) / 100 : -((-cents + 50) / 100);
}

} // namespace karno
