// karno-cli import FILE... --to DIR [--overwrite]: the batch import without
// windows.
#include "cli_command.h"
#include "cli_lock_check.h"
#include "cli_session.h"
#include "core/transfer/batch_import.h"

#include <QFileInfo>
#include <QTextStream>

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
            cli.prompter.currentFile = target;
            cli.prompter.report(QStringLiteral("exists; skipped (use --overwrite to replace it)"));
            return false;
        }
        if (!lockAllowsWrite(cli.prompter, target, force)) {
            lockRefused = true;
            return false;
        }
        return true;
    };

    // Each message names the file it is about.
    const auto startingFile = [&](const QString &file) { cli.prompter.currentFile = file; };
    const auto results = ImportFilesInBatch(cli.session, files, destination, answerOverwrite, startingFile);
    bool allWell = results.size() == std::size_t(files.size()) && !lockRefused;
    for (const BatchImportResult &result : results) {
        switch (result.outcome) {
        case BatchImportResult::Outcome::Written:
        case BatchImportResult::Outcome::Skipped:
            break;
        case BatchImportResult::Outcome::NotRead:
            cli.prompter.currentFile = result.source;
            cli.prompter.report(QStringLiteral("not read"));
            allWell = false;
            break;
        case BatchImportResult::Outcome::Refused:
            cli.prompter.currentFile = result.target;
            cli.prompter.report(QStringLiteral("not written: the file holds last year's layout"));
            allWell = false;
            break;
        case BatchImportResult::Outcome::WriteFailed:
            allWell = false;
            break;
        }
    }
    return allWell ? ExitOk : ExitFileError;
}

const CommandRegistration registration(
    { "import", "karno-cli import FILE... --to DIR [--overwrite] [--force]", runImport });

} // namespace

} // namespace karno::cli
