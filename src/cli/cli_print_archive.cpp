/*
 * Installs a print archiver for as long as the object lives: each document maps to the given
 * return path, the archive switch comes from runOfficeSettings when asked, and errors go to
 * standard error; the destructor uninstalls it.
 */
#include "cli_print_archive.h"

#include "core/office/office_settings.h"

#include <QTextStream>

namespace karno::cli
{

CliPrintArchive::CliPrintArchive(const QString &returnPath)
    : m_archiver(
        [returnPath](const ReturnDocument &) { return returnPath; }, []() { return runOfficeSettings().archivePrints; })
{
    m_archiver.onArchived = [returnPath](const QString &, const QString &error) {
        if (!error.isEmpty())
            QTextStream(stderr) << "karno-cli: " << returnPath << ": " << error << "\n";
    };
    installPrintArchiver(&m_archiver);
}

CliPrintArchive::~CliPrintArchive()
{
    installPrintArchiver(nullptr);
}

} // namespace karno::cli
