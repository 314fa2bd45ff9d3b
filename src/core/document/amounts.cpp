#include "amounts.h"

#include "short_decimal.h"

#include <charconv>
#include <cmath>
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
// before each group of three whole digits, built in one allocation: amounts
// are formatted many times for each return.
QString withThousandsSeparators(const char *plain, qsizetype size)
{
    const qsizetype sign = size > 0 && plain[0] == '-' ? 1 : 0;
    const char *point = static_cast<const char *>(std::memchr(plain, '.', static_cast<size_t>(size)));
    const qsizetype digits = (point ? point - plain : size) - sign;
    const qsizetype separators = digits > 0 ? (digits - 1) / 3 : 0;
    char buffer[MaxFormattedLength];
    if (separators == 0 || size + separators > qsizetype(sizeof buffer))
        return QString::fromLatin1(plain, size);
    char *to = buffer;
    for (qsizetype i = 0; i < size; ++i) {
        const qsizetype digit = i - sign;
        if (digit > 0 && digit < digits && (digits - digit) % 3 == 0)
            *to++ = ',';
        *to++ = plain[i];
    }
    return QString::fromLatin1(buffer, to - buffer);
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

std::optional<double> amountValue(QStringView text)
{
    // Most cells are empty.
    if (text.isEmpty())
        return std::nullopt;
    const NumberScan scan = scanNumber(text, true);
    qsizetype i = scan.end;
    while (i < text.size() && isBlank(text.utf16()[i]))
        ++i;
    if (!scan.digits || i != text.size())
        return std::nullopt;
    return parseNumber(scan.buffer, scan.buffer + scan.length);
}

double cellValue(QStringView text)
{
    return amountValue(text).value_or(0.0);
}

long long cellCents(QStringView text)
{
    const double value = cellValue(text);
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return 0;
    return std::llround(value * 100.0);
}

double leadingValue(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const NumberScan scan = scanNumber(text, false);
    if (!scan.digits)
        return 0;
    return parseNumber(scan.buffer, scan.buffer + scan.length).value_or(0.0);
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

bool twoDecimalsFast(double value, char *buffer, char *&end)
{
    if (!ExactCentsInLongDouble || !(std::abs(value) < 1e15))
        return false;
    const long double scaled = std::fabs(static_cast<long double>(value) * 100);
    long double whole = std::floor(scaled);
    const long double rest = scaled - whole;
    if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += 1;
    end = writeCents(buffer, std::signbit(value), static_cast<unsigned long long>(whole));
    return true;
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

QString formatTwoDecimals(double value)
{
    char buffer[MaxFormattedLength];
    const std::string_view plain = twoDecimals(value, buffer);
    if (plain.empty())
        return QStringLiteral("0.00");
    return withThousandsSeparators(plain.data(), qsizetype(plain.size()));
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
