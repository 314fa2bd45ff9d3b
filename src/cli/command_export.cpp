#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/commands/open_return_file.h"
#include "core/datafile/json_export.h"
#include "core/io/file_name_bytes.h"
#include "standard_output.h"

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli export FILE";

// Opens the file as File > Open does, in batch mode (older layouts are
// imported without a question), and prints the return as JSON.
int runExport(const QStringList &args)
{
    CommandLine line(Usage);
    if (!line.parse(args))
        return ExitUsage;
    if (line.positional().size() != 1)
        return line.usageError(QStringLiteral("one FILE is needed"));
    const QString path = line.positional().first();
    CliSession cli;
    cli.prompter.currentFile = path;
    const FileByBytes file(path); // a name that is not valid UTF-8 is read by its bytes
    const OpenResult result = OpenReturnFile(cli.session, file.readablePath());
    if (result.outcome != OpenOutcome::Loaded)
        return ExitFileError;
    const QByteArray json = returnJson(
        cli.session.doc, { result.layout, cli.session.state.ReturnStatus, cli.session.state.ImportedPriorYear });
    return writeStandardOutput(json) ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "export", Usage, runExport });

} // namespace

} // namespace karno::cli
