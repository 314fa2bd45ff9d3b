/*
 * Registers the "list" command: it checks one folder, reads the client rows of the return files
 * found there and writes them to standard output, either as plain tab-separated lines under a
 * heading line or as CSV. The output text is built whole and written in one call. Only after that
 * are the rows that carry a problem reported on standard error, and any such row turns the exit
 * status into a file error even though the listing was written.
 */
#include "cli_command.h"
#include "cli_folder_check.h"
#include "command_line.h"
#include "core/office/client_list.h"
#include "core/office/client_list_csv.h"
#include "standard_output.h"

#include <QFileInfo>
#include <cstdio>

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli list DIR [--csv [--excel]]";

// One line of the plain listing: the columns separated by tabs, with any tab
// or line break inside a value turned into a blank.
QByteArray plainLine(const QStringList &values)
{
    // simplified() also trims the value and collapses runs of whitespace, line breaks included, so
    // "a\tb\n c" becomes "a b c".
    QStringList cleaned;
    for (const QString &value : values)
        cleaned << QString(value).replace(QLatin1Char('\t'), QLatin1Char(' ')).simplified();
    return (cleaned.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8();
}

QByteArray plainListing(const std::vector<ClientRow> &rows)
{
    QStringList header;
    for (const ClientColumn &column : clientColumns())
        header << QString::fromLatin1(column.heading);
    QByteArray text = plainLine(header);
    // Each value is read through its column's member pointer, in the same order as the headings,
    // so values and headings line up.
    for (const ClientRow &row : rows) {
        QStringList values;
        for (const ClientColumn &column : clientColumns())
            values << row.*column.value;
        text += plainLine(values);
    }
    return text;
}

// The client list of a folder: one line per return, or CSV with --csv.
int runList(const QStringList &args)
{
    CommandLine line(Usage);
    line.addFlag({ QStringLiteral("csv") });
    line.addFlag({ QStringLiteral("excel") }); // a byte-order mark, for spreadsheets
    if (!line.parse(args))
        return ExitUsage;
    const QStringList folders = line.positional();
    if (folders.size() != 1)
        return line.usageError(QStringLiteral("one DIR is needed"));
    const bool csv = line.isSet(QStringLiteral("csv"));
    const QString folder = folders.first();
    if (const QString problem = folderProblem(folder); !problem.isEmpty()) {
        std::fprintf(stderr, "karno-cli: %s: %s\n", qPrintable(folder), qPrintable(problem));
        return ExitFileError;
    }
    const std::atomic<bool> never { false };
    const std::vector<ClientRow> rows = readClientList(findClientFiles(folder), never, {}, folder);
    const CsvReader reader = line.isSet(QStringLiteral("excel")) ? CsvReader::Spreadsheet : CsvReader::Program;
    const QByteArray text = csv ? clientListCsv(rows, reader) : plainListing(rows);
    if (!writeStandardOutput(text))
        return ExitFileError;
    // Problems are printed after the listing so they never mix into standard output, and any one
    // of them makes the exit status ExitFileError.
    bool allRead = true;
    for (const ClientRow &row : rows) {
        if (!row.problem.isEmpty()) {
            std::fprintf(stderr, "karno-cli: %s: %s\n", qPrintable(row.path), qPrintable(row.problem));
            allRead = false;
        }
    }
    return allRead ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "list", Usage, runList });

} // namespace

} // namespace karno::cli
