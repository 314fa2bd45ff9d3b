#pragma once

#include <optional>

namespace karno
{

// The value of a plain decimal text of up to 15 digits: an optional '-',
// digits, at most one decimal point. Nothing for longer or other texts, which
// the caller reads with a general parser. The result is the correctly rounded
// value, the same as the general parsers give, at a fraction of their cost.
std::optional<double> shortDecimalValue(const char *begin, const char *end);

} // namespace karno
