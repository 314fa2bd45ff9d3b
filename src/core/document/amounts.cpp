#include "amounts.h"

#include <charconv>
#include <cmath>

namespace karno
{

namespace
{

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Longest amount text we read; longer texts are not amounts a cell can show.
constexpr int MaxAmountLength = 64;

std::optional<double> parseNumber(const char *begin, const char *end)
{
    double value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Built in one allocation: amounts are formatted many times for each return.
QString withThousandsSeparators(const QString &plain)
{
    const qsizetype sign = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = plain.size();
    const qsizetype digits = point - sign;
    const qsizetype separators = digits > 0 ? (digits - 1) / 3 : 0;
    if (separators == 0)
        return plain;
    QString result(plain.size() + separators, Qt::Uninitialized);
    const QChar *from = plain.constData();
    QChar *to = result.data();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const qsizetype digit = i - sign;
        if (digit > 0 && digit < digits && (digits - digit) % 3 == 0)
            *to++ = QLatin1Char(',');
        *to++ = from[i];
    }
    return result;
}

// The number at the start of `text`: blanks, a sign, digits with at most one
// decimal point, and (for amounts) thousands separators after a digit.
// Returns the number's characters in `buffer` and where the scan stopped.
struct NumberScan {
    char buffer[MaxAmountLength];
    int length = 0;
    bool digits = false;
    int end = 0;
};

NumberScan scanNumber(const QString &text, bool thousandsSeparators)
{
    NumberScan scan;
    int i = 0;
    const int size = text.size();
    while (i < size && isBlank(text[i]))
        ++i;
    if (i < size && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            scan.buffer[scan.length++] = '-';
        ++i;
    }
    bool point = false;
    for (; i < size && scan.length < MaxAmountLength; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            scan.buffer[scan.length++] = static_cast<char>(c.unicode());
            scan.digits = true;
        } else if (thousandsSeparators && c == QLatin1Char(',') && !point && scan.digits) {
            continue;
        } else if (c == QLatin1Char('.') && !point) {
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

std::optional<double> amountValue(const QString &text)
{
    const NumberScan scan = scanNumber(text, true);
    int i = scan.end;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (!scan.digits || i != text.size())
        return std::nullopt;
    return parseNumber(scan.buffer, scan.buffer + scan.length);
}

double cellValue(const QString &text)
{
    return amountValue(text).value_or(0.0);
}

long long cellCents(const QString &text)
{
    const double value = cellValue(text);
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return 0;
    return std::llround(value * 100.0);
}

double leadingValue(const QString &text)
{
    const NumberScan scan = scanNumber(text, false);
    if (!scan.digits)
        return 0;
    return parseNumber(scan.buffer, scan.buffer + scan.length).value_or(0.0);
}

QString formatTwoDecimalsPlain(double value)
{
    // Fixed notation with a precision rounds as printf("%.2f") does.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return QStringLiteral("0.00");
    return QString::fromLatin1(buffer, end - buffer);
}

QString formatTwoDecimals(double value)
{
    return withThousandsSeparators(formatTwoDecimalsPlain(value));
}

QString formatWholeDollars(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return withThousandsSeparators(QString::number(static_cast<long long>(std::round(value))));
}

QString formatCents(long long cents)
{
    const bool negative = cents < 0;
    const unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    QString plain = QString::number(magnitude / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    if (negative)
        plain.prepend(QLatin1Char('-'));
    return withThousandsSeparators(plain);
}

long long centsToWholeDollars(long long cents)
{
    return cents >= 0 ? (cents + 50) / 100 : -((-cents + 50) / 100);
}

} // namespace karno
