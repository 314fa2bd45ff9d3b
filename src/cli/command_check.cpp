// karno-cli check FILE... [--json]: the check of each return before filing,
// one line per finding or one JSON array of all findings.
#include "cli_command.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/check/check_return.h"
#include "core/commands/open_return_file.h"
#include "standard_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli check FILE... [--json]";

// One text line per finding: file, severity word, code and text, joined by ": ".
QString findingLine(const QString &file, const CheckFinding &finding)
{
    return file + QStringLiteral(": ") + severityWord(finding.severity) + QStringLiteral(": ") + finding.code
        + QStringLiteral(": ") + finding.text + QLatin1Char('\n');
}

// The finding as a JSON object; its place holds the target's field, page, location, row and
// column.
QJsonObject findingObject(const QString &file, const CheckFinding &finding)
{
    const FindingTarget &target = finding.target;
    const QJsonObject place { { QStringLiteral("field"), target.field }, { QStringLiteral("page"), target.page },
        { QStringLiteral("location"), target.location }, { QStringLiteral("row"), target.row },
        { QStringLiteral("column"), target.column } };
    return { { QStringLiteral("file"), file }, { QStringLiteral("severity"), severityWord(finding.severity) },
        { QStringLiteral("code"), finding.code }, { QStringLiteral("text"), finding.text },
        { QStringLiteral("place"), place } };
}

// Each file gets a fresh CliSession, so nothing carries from one return to the next. An unreadable
// file is reported and fails the exit, but the remaining files are still checked. Text is written
// file by file; JSON is gathered and written once at the end.
int runCheck(const QStringList &args)
{
    CommandLine line(Usage);
    line.addFlag({ QStringLiteral("json") });
    if (!line.parse(args))
        return ExitUsage;
    const QStringList files = line.positional();
    if (files.isEmpty())
        return line.usageError(QStringLiteral("no FILE"));
    const bool json = line.isSet(QStringLiteral("json"));

    bool anyError = false;
    QJsonArray all;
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
            if (json)
                all.append(findingObject(file, finding));
            else
                lines += findingLine(file, finding);
            // Only findings of Error severity make the exit fail; the other severities are printed
            // but leave it at ExitOk.
            anyError = anyError || finding.severity == FindingSeverity::Error;
        }
        // Findings lost to a full disk or a closed pipe are not a clean check.
        if (!json && !writeStandardOutput(lines.toUtf8()))
            return ExitFileError;
    }
    // Written even when nothing was found or no file could be read, as an empty array.
    if (json && !writeStandardOutput(QJsonDocument(all).toJson(QJsonDocument::Indented)))
        return ExitFileError;
    return anyError ? ExitFileError : ExitOk;
}

// Built during static initialisation, adding the command to commands() before main runs.
const CommandRegistration registration({ "check", Usage, runCheck });

} // namespace

} // namespace karno::cli
