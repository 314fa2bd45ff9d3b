#pragma once

#include <cstdint>
#include <optional>

namespace karno
{

// The value of a plain decimal text of up to 15 digits: an optional '-',
// digits, at most one decimal point. Nothing for longer or other texts, which
// the caller reads with a general parser. The result is the correctly rounded
// value, the same as the general parsers give, at a fraction of their cost.
std::optional<double> shortDecimalValue(const char *begin, const char *end);

// Up to this many digits read as a whole number are exact in a double.
constexpr int MaxShortDecimalDigits = 15;

// The magnitude of a decimal text whose `digits` (at most
// MaxShortDecimalDigits) were read as the whole number `whole`, `decimals` of
// them after the point: one division by an exact power of ten rounds it
// correctly.
double shortDecimalMagnitude(std::uint64_t whole, int decimals);

} // namespace karno
