// karno-cli recalc FILE -o OUT: the return recomputed as if every entry had
// just been typed, written in this year's layout.
#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/commands/open_return_file.h"
#include "core/entry/recalculate_return.h"
#include "core/office/file_stamps.h"

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli recalc FILE -o OUT [--force]";

int runRecalc(const QStringList &args)
{
    CommandLine line(Usage);
    line.addValue({ QStringLiteral("o"), QStringLiteral("output") }, QStringLiteral("OUT"));
    line.addFlag({ QStringLiteral("force") });
    if (!line.parse(args))
        return ExitUsage;
    const QStringList files = line.positional();
    const QString output = line.value(QStringLiteral("output"));
    if (files.size() > 1)
        return line.usageError(QStringLiteral("only one FILE"));
    if (files.isEmpty() || output.isEmpty())
        return line.usageError(QStringLiteral("FILE and -o OUT are needed"));
    const QString input = files.first();
    const bool force = line.isSet(QStringLiteral("force"));

    CliSession cli;
    cli.prompter.currentFile = input;
    const std::optional<FileStamp> read = fileStampOf(input);
    if (OpenReturnFile(cli.session, input).outcome != OpenOutcome::Loaded) {
        cli.prompter.report(QStringLiteral("not read"));
        return ExitFileError;
    }
    // Written back over itself only if nobody changed it in the meantime.
    rememberFileStamp(input, read);
    RecalculateReturn(cli.session);

    return cli.writeReturn(output, force) ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "recalc", Usage, runRecalc });

} // namespace

} // namespace karno::cli
