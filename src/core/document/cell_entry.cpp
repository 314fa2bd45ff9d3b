/*
 * Normalizes typed entries: amounts are read, clamped to the cell's width and reformatted, while
 * dates stay as shown unless no digit was typed.
 */
#include "cell_entry.h"

#include "amounts.h"

#include <algorithm>
#include <cmath>

namespace karno
{

QString typedAmountText(const QString &typed, int decimals, bool thousandsSeparators, int integerDigits)
{
    QString plain = typed.trimmed();
    // Commas are dropped before reading, so separators in any place are accepted: "12,34" reads as
    // 1234.
    plain.remove(QLatin1Char(','));
    const std::optional<double> amount = amountValue(plain);
    if (!amount)
        return QString();
    double value = *amount;
    if (integerDigits > 0) {
        // With 3 integer digits and 2 decimals the bound is 1000 - 0.01 = 999.99, so 12345 becomes
        // 999.99.
        const double largest = std::pow(10.0, integerDigits) - std::pow(10.0, -decimals);
        value = std::clamp(value, -largest, largest);
    }
    if (decimals == 0)
        return formatWholeDollars(value);
    return thousandsSeparators ? formatTwoDecimals(value) : formatTwoDecimalsPlain(value);
}

QString typedDateText(const QString &shown)
{
    const bool anyDigit = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    return anyDigit ? shown : QString();
}

} // namespace karno
