#pragma once

#include "client_row.h"

#include <QByteArray>
#include <vector>

namespace karno
{

// Who reads the CSV: a program, or a spreadsheet, which takes UTF-8 only
// after a byte-order mark.
enum class CsvReader { Program, Spreadsheet };

// The client list as CSV (RFC 4180): a header row of the column headings,
// then one record per row; fields with a comma, a quote or a line break are
// quoted, quotes doubled; CRLF ends every record. UTF-8, with a byte-order
// mark for a spreadsheet. An empty input mask ("__/__/____") is written as
// an empty field.
QByteArray clientListCsv(const std::vector<ClientRow> &rows, CsvReader reader = CsvReader::Program);

// `value`, or empty when it is only an input mask's placeholders.
QString withoutEmptyMask(const QString &value);

// One CSV field, quoted when it must be.
QString csvField(const QString &value);

} // namespace karno
