#pragma once

#include <QString>

namespace karno
{

// How the return's values are written into the printed forms.

// Number of character positions of a money field; its amounts end in the last.
constexpr int MoneyFieldWidth = 13;

// A cell's amount in the pattern "#########.00": two decimals, no thousands
// separators, no leading zero (".00"); an empty cell gives an empty text.
QString moneyPattern(const QString &cellText);

// moneyPattern with thousands separators ("1,234,567.00"), as the schedules'
// typed amounts are shown.
QString groupedMoneyPattern(const QString &cellText);

// The money field's text: "$", blanks, and the amount ending in position 13.
// An amount of 13 characters or more keeps all its digits: "$" and the
// amount, to be printed so that it still ends where the field's amounts end
// (see moneyFieldOverflow).
QString moneyField(const QString &cellText);
// How many character positions the field's text reaches left of the field.
int moneyFieldOverflow(const QString &fieldText);

// Number of character positions of a whole-dollar field (the extension's
// amounts); its digits end in the last.
constexpr int WholeDollarFieldWidth = 10;

// A cell's amount in the pattern "#########": whole dollars, halves away from
// zero, no separators; zero and an empty cell give an empty text.
QString wholeDollarPattern(const QString &cellText);

// "$", blanks and the whole dollars ending in position 10. Longer amounts
// keep all their digits: "$" and the digits, reaching left of the field.
QString wholeDollarField(const QString &cellText);

// How many character positions a field's text of `width` positions reaches
// left of the field.
int fieldOverflow(const QString &fieldText, int width);

// "12/31/2019" -> "12312019"; the empty mask gives an empty text.
QString dateDigits(const QString &maskedDate);

// "(202) 555-0143" -> "2025550143"; the empty mask gives an empty text.
QString phoneDigits(const QString &maskedPhone);

// The ZIP code and its plus-four joined as nine digits without the hyphen
// (five digits when the plus-four is empty).
QString zipNineDigits(const QString &zip, const QString &plus4);

// A count right-aligned in four character positions.
QString rightAlignedCount(const QString &count);

// The address a form prints in its mailing block: the mailing address as a
// whole when any of its lines holds text, else the business address as a
// whole, so that the lines never mix the two.
struct PrintedAddress {
    QString line1;
    QString line2;
    QString city;
    QString state;
    QString zipNineDigits;
};

struct Page1;
PrintedAddress mailingBlockAddress(const Page1 &page1);

} // namespace karno
