/*
 * Validates slash dates: the regular expression fixes the "MM/DD/YYYY" shape, then QDate::isValid
 * checks month and day for that year.
 */
#include "date_text.h"

#include <QDate>
#include <QRegularExpression>

namespace karno
{

bool isValidDateText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    // The check year >= 1000 rejects four-digit texts with a leading zero such as "0999".
    return year >= 1000 && QDate::isValid(year, month, day);
}

} // namespace karno
