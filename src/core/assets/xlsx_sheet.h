#pragma once

#include "sheet_table.h"

namespace karno
{

// The names of a workbook's sheets in their order, or the reason they could
// not be read.
struct XlsxSheetNames {
    QStringList names;
    QString error;
};
XlsxSheetNames readXlsxSheetNames(const QString &path);

// One sheet of an XLSX workbook: the first sheet when `sheetName` is empty.
// The sheet's first row is the header; shared strings, inline strings,
// numbers (dates stored as serial numbers stay numbers) and booleans are
// read; formulas give their cached value. The archive is never trusted: every
// part is read up to a limit, so a small file that unpacks to gigabytes is
// refused, as is a sheet with more rows or columns than an asset list has.
SheetReadResult readXlsxSheet(const QString &path, const QString &sheetName = QString());

} // namespace karno
