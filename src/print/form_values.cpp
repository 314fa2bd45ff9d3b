/*
 * Turns a return's cell texts, masks and address fields into the strings the printed forms place.
 * Amounts get fixed decimal or whole-dollar patterns, padded after a "$" into fields of a fixed
 * width. Each field builder pairs with an overflow count, so drawing can shift a longer text left.
 * Dates and phones lose their mask punctuation, and the mailing block takes one of two whole
 * addresses.
 */
#include "form_values.h"

#include "core/document/amounts.h"
#include "core/document/masks.h"
#include "core/document/return_document.h"

#include <cmath>

namespace karno
{

QString moneyPattern(const QString &cellText)
{
    if (cellText.trimmed().isEmpty())
        return {};
    // A zero before the point is dropped: 0.5 gives "0.50" and then ".50", and -0.25 gives "-.25".
    QString text = formatTwoDecimalsPlain(cellValue(cellText));
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString groupedMoneyPattern(const QString &cellText)
{
    QString text = moneyPattern(cellText);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Commas go in every three places left of the point, stopping before the first digit. For
    // "-1234567.00" the point is at 8, so commas go in at 5 and then 2, giving "-1,234,567.00". An
    // empty text has no point, so the loop never runs.
    for (qsizetype at = point - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

QString moneyField(const QString &cellText)
{
    const QString amount = moneyPattern(cellText);
    // For "12.00" (5 characters) the "$" is followed by 7 blanks, making 13 characters in all.
    if (amount.size() < MoneyFieldWidth)
        return QLatin1Char('$') + QString(MoneyFieldWidth - 1 - amount.size(), QLatin1Char(' ')) + amount;
    return QLatin1Char('$') + amount;
}

int moneyFieldOverflow(const QString &fieldText)
{
    return std::max<int>(0, int(fieldText.size()) - MoneyFieldWidth);
}

QString wholeDollarPattern(const QString &cellText)
{
    QString digits = cellText.trimmed();
    digits.remove(QLatin1Char(','));
    digits.remove(QLatin1Char('$'));
    const double dollars = std::round(digits.toDouble());
    if (dollars == 0)
        return {};
    return QString::number(dollars, 'f', 0);
}

QString wholeDollarField(const QString &cellText)
{
    const QString digits = wholeDollarPattern(cellText);
    // Clamped at zero, so a longer amount gets no blanks instead of a negative count.
    const int blanks = std::max<int>(0, WholeDollarFieldWidth - 1 - int(digits.size()));
    return QLatin1Char('$') + QString(blanks, QLatin1Char(' ')) + digits;
}

int fieldOverflow(const QString &fieldText, int width)
{
    return std::max<int>(0, int(fieldText.size()) - width);
}

QString dateDigits(const QString &maskedDate)
{
    if (maskedDate == EmptyValue::Date)
        return {};
    // Takes the month, day and year from their fixed places in the "MM/DD/YYYY" mask, skipping
    // both slashes.
    return maskedDate.mid(0, 2) + maskedDate.mid(3, 2) + maskedDate.mid(6, 4);
}

QString phoneDigits(const QString &maskedPhone)
{
    // Rebuilt from fixed mask positions as "202-555-0143", so an unfilled mask is caught as
    // underscores before the hyphens are dropped.
    const QString joined = maskedPhone.mid(1, 3) + QLatin1Char('-') + maskedPhone.mid(6, 14);
    if (joined == QLatin1String("___-___-____"))
        return {};
    return joined.mid(0, 3) + joined.mid(4, 3) + joined.mid(8, 4);
}

QString zipNineDigits(const QString &zip, const QString &plus4)
{
    // An empty ZIP code prints nothing, not the hyphen between the parts.
    return zip.left(5) + plus4.left(4);
}

PrintedAddress mailingBlockAddress(const Page1 &p)
{
    // Any one filled part of the mailing address, even just its plus-four, selects the whole
    // mailing address.
    const bool mailing = !(p.txtMailingAddress.isEmpty() && p.txtMailingAddress2.isEmpty() && p.txtCity.isEmpty()
        && p.txtState.isEmpty() && p.txtZipCode1.isEmpty() && p.txtZipCode1plus4.isEmpty());
    if (mailing)
        return { p.txtMailingAddress, p.txtMailingAddress2, p.txtCity, p.txtState,
            zipNineDigits(p.txtZipCode1, p.txtZipCode1plus4) };
    return { p.txtPrincipalDCBusinessAddress, p.txtBusinessAddress2, p.txtBusinessCity, p.txtBusinessState,
        zipNineDigits(p.txtZipCode2, p.txtZipCode2plus4) };
}

QString rightAlignedCount(const QString &count)
{
    return count.rightJustified(4, QLatin1Char(' '));
}

} // namespace karno
