#include "cli_command.h"
#include "cli_session.h"
#include "core/datafile/json_export.h"
#include "core/datafile/open_return_file.h"
#include "standard_output.h"

#include <cstdio>

namespace karno::cli
{

namespace
{

// Opens the file as File > Open does, in batch mode (older layouts are
// imported without a question), and prints the return as JSON.
int runExport(const QStringList &args)
{
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fputs("usage: karno-cli export FILE\n", stderr);
        return ExitUsage;
    }
    const QString path = args.first();
    CliSession cli;
    cli.prompter.currentFile = path;
    const OpenResult result = OpenReturnFile(cli.session, path);
    if (result.outcome != OpenOutcome::Loaded)
        return ExitFileError;
    const QByteArray json = returnJson(cli.session.doc, cli.session.state, result.layout);
    return writeStandardOutput(json) ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "export", "karno-cli export FILE", runExport });

} // namespace

} // namespace karno::cli
