#pragma once

#include <QByteArray>

namespace karno::cli
{

// Writes `bytes` to standard output and flushes it. A failed or short write
// (a full disk, a closed pipe) is reported on standard error with the
// system's reason; the caller then exits with ExitFileError.
bool writeStandardOutput(const QByteArray &bytes);

} // namespace karno::cli
