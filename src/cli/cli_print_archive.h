#pragma once

#include "print/print_archive.h"

namespace karno::cli
{

// The print archive of karno-cli print: while it lives, every job of the
// return read from `returnPath` also leaves its PDF copy beside that file
// (unless the settings file turns the archive off). A copy that cannot be
// kept is one line on standard error.
class CliPrintArchive
{
public:
    explicit CliPrintArchive(const QString &returnPath);
    ~CliPrintArchive();
    CliPrintArchive(const CliPrintArchive &) = delete;
    CliPrintArchive &operator=(const CliPrintArchive &) = delete;

private:
    ReturnPrintArchiver m_archiver;
};

} // namespace karno::cli
