// karno-cli recalc FILE -o OUT: the return recomputed as if every entry had
// just been typed, written in this year's layout.
#include "cli_command.h"
#include "cli_session.h"
#include "core/datafile/open_return_file.h"
#include "core/entry/recalculate_return.h"

#include <QTextStream>

namespace karno::cli
{

namespace
{

int usageError(const QString &why)
{
    QTextStream(stderr) << "karno-cli recalc: " << why << "\nusage: karno-cli recalc FILE -o OUT [--force]\n";
    return ExitUsage;
}

int runRecalc(const QStringList &args)
{
    QString input;
    QString output;
    bool force = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") || args[i] == QLatin1String("--output")) {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("-o needs a file name"));
            output = args[++i];
        } else if (args[i] == QLatin1String("--force")) {
            force = true;
        } else if (args[i].startsWith(QLatin1Char('-'))) {
            return usageError(QStringLiteral("unknown option ") + args[i]);
        } else if (input.isEmpty()) {
            input = args[i];
        } else {
            return usageError(QStringLiteral("only one FILE"));
        }
    }
    if (input.isEmpty() || output.isEmpty())
        return usageError(QStringLiteral("FILE and -o OUT are needed"));

    CliSession cli;
    cli.prompter.currentFile = input;
    if (OpenReturnFile(cli.session, input).outcome != OpenOutcome::Loaded) {
        cli.prompter.report(QStringLiteral("not read"));
        return ExitFileError;
    }
    RecalculateReturn(cli.session);

    return cli.writeReturn(output, force) ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "recalc", "karno-cli recalc FILE -o OUT [--force]", runRecalc });

} // namespace

} // namespace karno::cli
