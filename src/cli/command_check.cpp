// karno-cli check FILE...: the check of each return before filing, one line
// per finding.
#include "cli_command.h"
#include "cli_session.h"
#include "core/check/check_return.h"
#include "core/datafile/open_return_file.h"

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

    QTextStream out(stdout);
    bool anyError = false;
    for (const QString &file : args) {
        CliSession cli;
        cli.prompter.currentFile = file;
        if (OpenReturnFile(cli.session, file).outcome != OpenOutcome::Loaded) {
            cli.prompter.report(QStringLiteral("not read"));
            anyError = true;
            continue;
        }
        for (const CheckFinding &finding : CheckReturn(cli.session.doc)) {
            out << file << ": " << severityWord(finding.severity) << ": " << finding.text << "\n";
            anyError = anyError || finding.severity == FindingSeverity::Error;
        }
    }
    return anyError ? ExitFileError : ExitOk;
}

const CommandRegistration registration({ "check", "karno-cli check FILE...", runCheck });

} // namespace

} // namespace karno::cli
