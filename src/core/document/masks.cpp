/*
 * Helpers over the masks of masks.h. They build a field's blank value, check a value against a
 * mask, pull out the digits a value holds, and blank a value in which no digit was entered.
 */
#include "masks.h"

namespace karno
{

QString emptyMaskValue(const QString &mask)
{
    QString value = mask;
    // Only the '#' positions change, so the literals stay in place: "##/##/####" becomes
    // "__/__/____".
    value.replace(QLatin1Char('#'), QLatin1Char('_'));
    return value;
}

bool fitsMask(const QString &value, const QString &mask)
{
    if (value.size() != mask.size())
        return false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('#')) {
            // A '_' place holder passes as well as a digit, so a partly entered "12-3______" still
            // fits the FEIN mask.
            if (!value[i].isDigit() && value[i] != QLatin1Char('_'))
                return false;
        } else if (value[i] != mask[i]) {
            return false;
        }
    }
    return true;
}

QString maskDigits(const QString &value)
{
    QString digits;
    for (QChar c : value)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString maskedOrEmpty(const QString &maskedValue)
{
    // A value with even one digit is returned whole, place holders and literals included.
    return maskDigits(maskedValue).isEmpty() ? QString() : maskedValue;
}

} // namespace karno
