#pragma once

#include "core/document/return_document.h"

#include <QString>

namespace karno
{

// Barcode values: two digits of the year and the form's ten-character code,
// ending in the software vendor number.
inline QString yearDigits(int year)
{
    return QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
}

inline QString barcodeValue(const char *formCode, int year = TaxYear)
{
    return yearDigits(year) + QLatin1String(formCode);
}

inline constexpr const char *Page1FormCode = "0310214872";
inline constexpr const char *Page2FormCode = "0310224872";
inline constexpr const char *D3D4FormCode = "0310234872";
inline constexpr const char *ExtensionFormCode = "1290214872";
inline constexpr const char *VoucherFormCode = "031P414872";
inline constexpr const char *QhtcFormCode = "3991S14872"; // with the year before the tax year

} // namespace karno
