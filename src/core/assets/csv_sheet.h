#pragma once

#include "sheet_table.h"

#include <QByteArray>

namespace karno
{

// A CSV asset list: fields separated by commas, semicolons or tabs (the one
// the header line uses most), fields in double quotes may hold separators,
// line breaks and doubled quotes. UTF-8 when the bytes are valid UTF-8 (a
// byte order mark is dropped), otherwise Windows-1252. The header is found as
// tableWithHeaderFound says; an empty line stays an empty row, so rows keep
// their numbers.
SheetReadResult readCsvSheet(const QByteArray &bytes);

// The same from a file; a file larger than the reader accepts is refused.
SheetReadResult readCsvSheetFile(const QString &path);

} // namespace karno
