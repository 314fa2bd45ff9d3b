// karno-cli import FILE... --to DIR [--overwrite]: the batch import without
// windows.
#include "cli_command.h"
#include "cli_lock_check.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/transfer/batch_import.h"

#include <QFileInfo>
#include <vector>

namespace karno::cli
{

namespace
{

const char *const Usage = "karno-cli import FILE... --to DIR [--overwrite] [--force]";

int runImport(const QStringList &args)
{
    CommandLine line(Usage);
    line.addValue({ QStringLiteral("to") }, QStringLiteral("DIR"));
    line.addFlag({ QStringLiteral("overwrite") });
    line.addFlag({ QStringLiteral("force") });
    if (!line.parse(args))
        return ExitUsage;
    const QStringList files = line.positional();
    const QString destination = line.value(QStringLiteral("to"));
    const bool overwrite = line.isSet(QStringLiteral("overwrite"));
    const bool force = line.isSet(QStringLiteral("force"));
    if (files.isEmpty() || destination.isEmpty())
        return line.usageError(QStringLiteral("FILE... and --to DIR are needed"));

    CliSession cli;
    if (!QFileInfo(destination).isDir()) {
        cli.prompter.currentFile = destination;
        cli.prompter.report(QStringLiteral("not a folder"));
        return ExitFileError;
    }

    bool lockRefused = false;
    const auto answerOverwrite = [&](const QString &target) {
        if (!overwrite) {
            cli.prompter.report(QStringLiteral("exists; skipped (use --overwrite to replace it)"));
            return false;
        }
        if (!lockAllowsWrite(cli.prompter, target, force)) {
            lockRefused = true;
            return false;
        }
        return true;
    };

    // Each file's lines are held until its outcome says whether they are
    // about the file read or about the target written from it.
    std::vector<QStringList> linesOfFile(std::size_t(files.size()));
    const auto aboutFile = [&](std::size_t index) { cli.prompter.heldLines = &linesOfFile[index]; };
    const auto results = ImportFilesInBatch(cli.session, files, destination, answerOverwrite, aboutFile);
    cli.prompter.heldLines = nullptr;

    bool allWell = results.size() == std::size_t(files.size()) && !lockRefused;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BatchImportResult &result = results[i];
        const QString written = result.target + QStringLiteral(" (from ") + result.source + QLatin1Char(')');
        QStringList lines = linesOfFile[i];
        switch (result.outcome) {
        case BatchImportResult::Outcome::Written:
            break;
        case BatchImportResult::Outcome::NotRead:
            lines << QStringLiteral("not read");
            break;
        case BatchImportResult::Outcome::Refused:
            lines << QStringLiteral("not written: the file holds last year's layout");
            break;
        case BatchImportResult::Outcome::Skipped:
        case BatchImportResult::Outcome::WriteFailed:
            break;
        }
        const bool aboutTheRead = result.outcome == BatchImportResult::Outcome::NotRead
            || result.outcome == BatchImportResult::Outcome::Written;
        for (const QString &message : lines)
            CliPrompter::reportAbout(aboutTheRead ? result.source : written, message);
        if (result.outcome != BatchImportResult::Outcome::Written
            && result.outcome != BatchImportResult::Outcome::Skipped)
            allWell = false;
    }
    return allWell ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "import", Usage, runImport });

} // namespace

} // namespace karno::cli
