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

QString withThousandsSeparators(const QString &plain)
{
    const int sign = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = plain.size();
    QString result = plain;
    for (int position = point - 3; position > sign; position -= 3)
        result.insert(position, QLatin1Char(','));
    return result;
}

} // namespace

std::optional<double> amountValue(const QString &text)
{
    char buffer[MaxAmountLength];
    int length = 0;
    int i = 0;
    const int size = text.size();
    while (i < size && isBlank(text[i]))
        ++i;
    if (i < size && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            buffer[length++] = '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < size && length < MaxAmountLength; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            buffer[length++] = static_cast<char>(c.unicode());
            digits = true;
        } else if (c == QLatin1Char(',') && !point && digits) {
            continue;
        } else if (c == QLatin1Char('.') && !point) {
            buffer[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    while (i < size && isBlank(text[i]))
        ++i;
    if (!digits || i != size)
        return std::nullopt;
    return parseNumber(buffer, buffer + length);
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
    char buffer[MaxAmountLength];
    int length = 0;
    int i = 0;
    const int size = text.size();
    while (i < size && isBlank(text[i]))
        ++i;
    if (i < size && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            buffer[length++] = '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < size && length < MaxAmountLength; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            buffer[length++] = static_cast<char>(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            buffer[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    return parseNumber(buffer, buffer + length).value_or(0.0);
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
