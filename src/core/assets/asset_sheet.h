#pragma once

#include "sheet_table.h"

namespace karno
{

// True when the file starts as a zip archive does (an XLSX workbook).
bool isZipArchive(const QString &path);

// An asset list from a file: a workbook's sheet (the first when `sheetName`
// is empty) or a CSV file, told apart by the file's first bytes.
SheetReadResult readAssetSheet(const QString &path, const QString &sheetName = QString());

} // namespace karno
