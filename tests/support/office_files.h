#pragma once

#include "core/document/return_document.h"

#include <QByteArray>
#include <QStringList>

namespace karno::test
{

// Writes `doc` as this year's data file at `path` (folders created), as a
// new file renamed into place; false when it could not be written.
bool writeThisYearsFile(const QString &path, const ReturnDocument &doc);

// A run of the built karno-cli without a display.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
CliRun runKarnoCli(const QStringList &args);

// Reads RFC 4180 CSV back into records of fields.
QList<QStringList> parseCsv(const QString &text);

} // namespace karno::test
