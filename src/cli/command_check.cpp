// karno-cli check FILE...: the check of each return before filing, one line
// per finding.
#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/check/check_return.h"
#include "core/datafile/open_return_file.h"
#include "standard_output.h"

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli check FILE...";

int runCheck(const QStringList &args)
{
    CommandLine line(Usage);
    if (!line.parse(args))
        return ExitUsage;
    const QStringList files = line.positional();
    if (files.isEmpty())
        return line.usageError(QStringLiteral("no FILE"));

    bool anyError = false;
    for (const QString &file : files) {
        CliSession cli;
        cli.prompter.currentFile = file;
        if (OpenReturnFile(cli.session, file).outcome != OpenOutcome::Loaded) {
            cli.prompter.report(QStringLiteral("not read"));
            anyError = true;
            continue;
        }
        QString lines;
        for (const CheckFinding &finding : CheckReturn(cli.session.doc)) {
            lines += file + QStringLiteral(": ") + severityWord(finding.severity) + QStringLiteral(": ") + finding.text
                + QLatin1Char('\n');
            anyError = anyError || finding.severity == FindingSeverity::Error;
        }
        // Findings lost to a full disk or a closed pipe are not a clean check.
        if (!writeStandardOutput(lines.toUtf8()))
            return ExitFileError;
    }
    return anyError ? ExitFileError : ExitOk;
}

const CommandRegistration registration({ "check", Usage, runCheck });

} // namespace

} // namespace karno::cli
