#pragma once

#include "client_row.h"

#include <QByteArray>
#include <vector>

namespace karno
{

// The client list as CSV (RFC 4180): a header row of the column headings,
// then one record per row; fields with a comma, a quote or a line break are
// quoted, quotes doubled; CRLF ends every record. UTF-8.
QByteArray clientListCsv(const std::vector<ClientRow> &rows);

// One CSV field, quoted when it must be.
QString csvField(const QString &value);

} // namespace karno
