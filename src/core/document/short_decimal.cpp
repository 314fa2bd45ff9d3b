/*
 * Reads short plain decimal texts without a general parser. The digits are gathered into one
 * integer, counting those after the point, and then divided once by an exact power of ten.
 */
#include "short_decimal.h"

#include <iterator>

namespace karno
{

double shortDecimalMagnitude(std::uint64_t whole, int decimals)
{
    static constexpr double PowersOfTen[]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    // Sixteen entries cover every count of decimals from 0 to 15, since a text holds at most 15
    // digits.
    static_assert(std::size(PowersOfTen) == MaxShortDecimalDigits + 1);
    return static_cast<double>(whole) / PowersOfTen[decimals];
}

std::optional<double> shortDecimalValue(const char *begin, const char *end)
{
    const bool negative = begin != end && *begin == '-';
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (const char *at = begin + (negative ? 1 : 0); at != end; ++at) {
        // Only the first point is taken; a second one falls through to the digit test below and
        // rejects the text.
        if (*at == '.' && !point) {
            point = true;
            continue;
        }
        // The count covers digits on both sides of the point, so "1234567890.123456" (16 digits)
        // is refused.
        if (*at < '0' || *at > '9' || ++digits > MaxShortDecimalDigits)
            return std::nullopt;
        whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
        if (point)
            ++decimals;
    }
    // Texts such as "", "-", "." or "-." hold no digit and give nothing.
    if (digits == 0)
        return std::nullopt;
    // For "-12.50": whole is 1250 and decimals is 2, so 1250 / 100 gives 12.5, which is then
    // negated.
    const double value = shortDecimalMagnitude(whole, decimals);
    return negative ? -value : value;
}

} // namespace karno
