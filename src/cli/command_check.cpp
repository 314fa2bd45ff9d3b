// karno-cli check FILE...: the check of each return before filing, one line
// per finding.
#include "cli_command.h"
#include "cli_session.h"
#include "core/check/check_return.h"
#include "core/datafile/open_return_file.h"
#include "standard_output.h"

#include <QTextStream>

namespace karno::cli
{

namespace
{

int runCheck(const QStringList &args)
{
    if (args.isEmpty()) {
        QTextStream(stderr) << "karno-cli check: no FILE\nusage: karno-cli check FILE...\n";
        return ExitUsage;
    }
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-'))) {
            QTextStream(stderr) << "karno-cli check: unknown option " << arg << "\nusage: karno-cli check FILE...\n";
            return ExitUsage;
        }
    }

    bool anyError = false;
    for (const QString &file : args) {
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

const CommandRegistration registration({ "check", "karno-cli check FILE...", runCheck });

} // namespace

} // namespace karno::cli
