#pragma once

#include <QString>

namespace karno
{

// How an entry typed into a grid cell is kept in the return.

// An amount: whole dollars when the cell holds no decimals, otherwise two
// decimals, with thousands separators unless `thousandsSeparators` is false.
// With `integerDigits` above 0 the amount is held to the largest the cell can
// show. Empty for an empty or unreadable entry.
QString typedAmountText(const QString &typed, int decimals, bool thousandsSeparators = true, int integerDigits = 0);

// A date shown through its pattern ("07-2017", "__-____"): empty when no digit
// was typed, otherwise the text as shown.
QString typedDateText(const QString &shown);

} // namespace karno
