#pragma once

#include "core/document/return_document.h"

#include <QStringList>

namespace karno::test
{

// Writes `doc` as this year's (or last year's) data file at `path` (folders
// created), as a new file renamed into place; false when it could not be
// written.
bool writeThisYearsFile(const QString &path, const ReturnDocument &doc);
bool writeLastYearsFile(const QString &path, const ReturnDocument &doc);

// Reads RFC 4180 CSV back into records of fields.
QList<QStringList> parseCsv(const QString &text);

} // namespace karno::test
