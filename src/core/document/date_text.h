#pragma once

#include <QString>

namespace karno
{

// True when `text` (pattern "##/##/####", US order month/day/year) holds a
// real calendar date with a four-digit year.
bool isValidDateText(const QString &text);

} // namespace karno
