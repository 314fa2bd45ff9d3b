#pragma once

#include "core/document/return_document.h"

#include <QStringList>

namespace karno::test
{

// One run of karno-cli with its exit status and both outputs.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs build/bin/karno-cli; its standard error is kept whole.
CliRun runKarnoCli(const QString &binDir, const QStringList &args);

// Writes a return in this year's layout as the program saves it.
bool writeCurrentReturn(const QString &path, const ReturnDocument &doc);

// Reads a return as File > Open would in batch mode; a new return when the
// file cannot be read.
ReturnDocument readReturnFile(const QString &path);

} // namespace karno::test
