#pragma once

#include "core/document/return_document.h"

#include <QByteArray>
#include <QStringList>

namespace karno::test
{

// One run of the built karno-cli, without a display or a runtime folder as on
// a bare machine, with its exit status (-1 when it crashed) and both outputs.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};
CliRun runKarnoCli(const QStringList &args);

// Reads a return as File > Open would in batch mode; a new return when the
// file cannot be read.
ReturnDocument readReturnFile(const QString &path);

} // namespace karno::test
