// karno-cli import FILE... --to DIR [--overwrite]: the batch import without
// windows.
#include "cli_command.h"
#include "cli_folder_check.h"
#include "cli_lock_check.h"
#include "cli_session.h"
#include "command_line.h"
#include "core/letters/template_file.h"
#include "core/commands/batch_import_threads.h"

#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <vector>

namespace karno::cli
{

namespace
{

// Shown by CommandLine with usage errors.
const char *const Usage = "karno-cli import FILE... --to DIR [--overwrite] [--force]";

// One thread's session of the batch. Its messages are held in the lines of
// the file they are about, shown once the batch is done.
class ImportWorker : public BatchImportWorker
{
public:
    // Each worker owns its CliSession; the per-file line lists and the refusal flag are shared by
    // all workers of the batch.
    ImportWorker(std::vector<QStringList> &linesOfFile, bool overwrite, bool force, std::atomic<bool> &lockRefused)
        : m_linesOfFile(linesOfFile)
        , m_overwrite(overwrite)
        , m_force(force)
        , m_lockRefused(lockRefused)
    {
    }

    Session &session() override { return m_cli.session; }

    // Without --overwrite the target is skipped. With it, the lock check still applies, and its
    // refusal raises the shared flag, which alone makes the batch exit with ExitFileError.
    bool overwrite(const QString &target) override
    {
        if (!m_overwrite) {
            m_cli.prompter.report(QStringLiteral("exists; skipped (use --overwrite to replace it)"));
            return false;
        }
        if (!lockAllowsWrite(m_cli.prompter, target, m_force)) {
            m_lockRefused = true;
            return false;
        }
        return true;
    }

    // From here on, this worker's messages go into the list of the file at `index`.
    void aboutFile(std::size_t index) override { m_cli.prompter.heldLines = &m_linesOfFile[index]; }

private:
    CliSession m_cli;
    std::vector<QStringList> &m_linesOfFile;
    const bool m_overwrite;
    const bool m_force;
    std::atomic<bool> &m_lockRefused;
};

// Checks the arguments, the destination folder and the default letters before anything is written,
// runs the import on threads, then reports each file's held lines with its outcome and derives the
// exit status.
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
    // Both the files and --to are required; either missing is a usage error.
    if (files.isEmpty() || destination.isEmpty())
        return line.usageError(QStringLiteral("FILE... and --to DIR are needed"));

    // Checked before any thread starts, so a bad destination writes nothing.
    if (const QString problem = folderProblem(destination); !problem.isEmpty()) {
        CliPrompter::reportAbout(destination, problem);
        return ExitFileError;
    }

    // Every return gets the same default letters, read once; one that cannot
    // be read stops the batch before anything is written.
    const TemplatesReadOnce templates(defaultTemplatePaths());
    if (const QString problem = batchTemplateProblem(templates); !problem.isEmpty()) {
        CliPrompter::reportAbout(templates.failedPath(), problem);
        return ExitFileError;
    }

    // Each file's lines are held until its outcome says whether they are
    // about the file read or about the target written from it.
    std::vector<QStringList> linesOfFile(std::size_t(files.size()));
    // Set from any worker thread, hence atomic.
    std::atomic<bool> lockRefused { false };
    // The thread count is bounded by the number of files, the ideal thread count and the
    // open-files limit; each call of the factory makes a worker with its own session.
    const auto results = ImportFilesOnThreads(files, destination,
        importThreadCount(files.size(), QThread::idealThreadCount(), openFilesLimit()),
        [&] { return std::make_unique<ImportWorker>(linesOfFile, overwrite, force, lockRefused); });

    // Fewer results than files, or any lock refusal, already fails the batch.
    bool allWell = results.size() == std::size_t(files.size()) && !lockRefused;
    int writtenCount = 0;
    int notWritten = 0;
    QString firstReason;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BatchImportResult &result = results[i];
        // Label for messages about the target, for example "out/x.D19 (from x.D18)".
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
        case BatchImportResult::Outcome::NotFlushed:
            break;
        }
        // NotRead and Written messages are about the source read; the other outcomes are reported
        // against the target label.
        const bool aboutTheRead = result.outcome == BatchImportResult::Outcome::NotRead
            || result.outcome == BatchImportResult::Outcome::Written;
        for (const QString &message : lines)
            CliPrompter::reportAbout(aboutTheRead ? result.source : written, message);
        // A skipped file is not a failure; every other outcome besides Written is.
        if (result.outcome != BatchImportResult::Outcome::Written
            && result.outcome != BatchImportResult::Outcome::Skipped)
            allWell = false;
        // NotFlushed still counts as written in the summary, although it fails the exit.
        if (result.outcome == BatchImportResult::Outcome::Written
            || result.outcome == BatchImportResult::Outcome::NotFlushed)
            ++writtenCount;
        // The summary's reason is the last held line of the first failed write that left any line.
        if (result.outcome == BatchImportResult::Outcome::WriteFailed) {
            ++notWritten;
            if (firstReason.isEmpty() && !lines.isEmpty())
                firstReason = lines.last();
        }
    }
    // Many files failing alike (a full disk) end with one line that sums up.
    if (notWritten > 0 && files.size() > 1)
        CliPrompter::reportAbout(destination,
            QStringLiteral("%1 written, %2 not written: %3").arg(writtenCount).arg(notWritten).arg(firstReason));
    // Example: three files with one written and two failed writes print "1 written, 2 not written:
    // <reason>" and return ExitFileError.
    return allWell ? ExitOk : ExitFileError;
}

const CommandRegistration registration({ "import", Usage, runImport });

} // namespace

} // namespace karno::cli
