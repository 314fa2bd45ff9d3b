// karno-cli import FILE... --to DIR [--overwrite]: the batch import without
// windows.
#include "cli_command.h"
#include "cli_lock_check.h"
#include "cli_session.h"
#include "core/transfer/batch_import.h"

#include <QFileInfo>
#include <QTextStream>
#include <vector>

namespace karno::cli
{

namespace
{

int usageError(const QString &why)
{
    QTextStream(stderr) << "karno-cli import: " << why
                        << "\nusage: karno-cli import FILE... --to DIR [--overwrite] [--force]\n";
    return ExitUsage;
}

int runImport(const QStringList &args)
{
    QStringList files;
    QString destination;
    bool overwrite = false;
    bool force = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--to")) {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("--to needs a folder"));
            destination = args[++i];
        } else if (args[i] == QLatin1String("--overwrite")) {
            overwrite = true;
        } else if (args[i] == QLatin1String("--force")) {
            force = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option ") + args[i]);
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty() || destination.isEmpty())
        return usageError(QStringLiteral("FILE... and --to DIR are needed"));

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
    std::size_t started = 0;
    const auto startingFile = [&](const QString &) { cli.prompter.heldLines = &linesOfFile[started++]; };
    const auto results = ImportFilesInBatch(cli.session, files, destination, answerOverwrite, startingFile);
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
        for (const QString &line : lines)
            CliPrompter::reportAbout(aboutTheRead ? result.source : written, line);
        if (result.outcome != BatchImportResult::Outcome::Written
            && result.outcome != BatchImportResult::Outcome::Skipped)
            allWell = false;
    }
    return allWell ? ExitOk : ExitFileError;
}

const CommandRegistration registration(
    { "import", "karno-cli import FILE... --to DIR [--overwrite] [--force]", runImport });

} // namespace

} // namespace karno::cli
