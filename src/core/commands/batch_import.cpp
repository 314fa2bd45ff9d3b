/*
 * Imports a batch of last year's return files into a folder under this year's names. Each file is
 * opened with OpenReturnFile, named by thisYearFileName and written by WriteReturnFileInBatch
 * through one SaveBatch, so a file's save may end while later files are being read.
 * ImportFilesInBatch first checks the folder and the default letter templates. It then fills in a
 * default overwrite question and progress callback, sizes the results once and hands out indices
 * in order. importFilesOfBatch wraps the loop in the session's batch flags and busy state and ends
 * with an empty return. batchImportSummary turns the results into the closing report.
 */
#include "batch_import.h"

#include "core/commands/open_return_file.h"
#include "core/commands/return_file_writer.h"
#include "core/document/return_document.h"
#include "core/io/durable_save.h"
#include "core/letters/letter_kind.h"
#include "core/letters/letter_paths.h"
#include "core/letters/template_file.h"
#include "core/session/caption.h"
#include "core/session/session.h"

#include <QDir>
#include <QFileInfo>

namespace karno
{

namespace
{

// Shown as the "Error =" number in the invalid-destination message.
constexpr int PathNotFound = 76;

QString twoDigitYear(int year)
{
    // Keeps the last two characters; for example, 2019 gives "19".
    return QString::number(year).right(2);
}

void reportInvalidDestination(Session &session)
{
    // The message names last year and last year's extension; if TaxYear were 2019, it would read
    // "2018" and "D18".
    const QString lastYear = QString::number(TaxYear - 1);
    session.prompter.inform(applicationTitle(),
        QStringLiteral("The Directory selected does not contain valid DC ") + lastYear + QStringLiteral(" data.\n\n")
            + QStringLiteral("Error = %1\n\n").arg(PathNotFound)
            + QStringLiteral("Please select a Directory where valid data exists.\n")
            + QStringLiteral("A valid Directory contains a dataset with the extension D") + twoDigitYear(TaxYear - 1));
}

// Failed, and any value not listed, falls through to WriteFailed.
BatchImportResult::Outcome batchOutcome(WriteOutcome outcome)
{
    switch (outcome) {
    case WriteOutcome::Written:
        return BatchImportResult::Outcome::Written;
    case WriteOutcome::Refused:
        return BatchImportResult::Outcome::Refused;
    case WriteOutcome::WrittenNotFlushed:
        return BatchImportResult::Outcome::NotFlushed;
    case WriteOutcome::Failed:
        break;
    }
    return BatchImportResult::Outcome::WriteFailed;
}

// Never opened: a pipe in the target's place would hold the batch for ever.
// Anything but a readable file is left to the writer, which refuses it.
bool existsAsReadableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// Reads `source`, the file `index` of the batch, and hands its return to
// the batch's saves; `result` gets its outcome when the save is finished.
void importOne(Session &session, SaveBatch &saves, std::size_t index, BatchImportResult &result, const QString &source,
    const QDir &destination, const OverwriteQuestion &overwrite, const std::function<void(std::size_t)> &aboutFile)
{
    // Called before opening, so that messages raised by OpenReturnFile are tied to this file.
    aboutFile(index);
    // Assigning anew resets outcome to its default, NotRead, until a later step sets it.
    result = { source, batchImportTarget(destination, source) };

    // A file that could not be read leaves an empty return behind: writing
    // it would put a blank return under the client's name.
    if (OpenReturnFile(session, source).outcome != OpenOutcome::Loaded) {
        result.outcome = BatchImportResult::Outcome::NotRead;
        return;
    }
    // An earlier file of the batch may be saving as this one's target.
    saves.finishPendingSaveOf(result.target);
    // Finishing an earlier save may have reported messages for another file, so attention is
    // pointed back at this one.
    aboutFile(index);
    // The overwrite question is asked only for an existing readable file; any other target is left
    // for the writer to handle.
    if (existsAsReadableFile(result.target) && !overwrite(result.target)) {
        result.outcome = BatchImportResult::Outcome::Skipped;
        return;
    }
    // The outcome arrives through the callback, possibly after later files have started. The
    // callback writes through references to result and aboutFile, which must stay alive until the
    // batch's finishPendingSaves.
    WriteReturnFileInBatch(
        session, result.target, [&aboutFile, index] { aboutFile(index); },
        [&result](WriteOutcome outcome) { result.outcome = batchOutcome(outcome); });
}

// Written has no reason and returns an empty string. The summary asks only for results that were
// not written.
QString skipReason(const BatchImportResult &result)
{
    const QString target = QDir::toNativeSeparators(result.target);
    switch (result.outcome) {
    case BatchImportResult::Outcome::Written:
        break;
    case BatchImportResult::Outcome::NotRead:
        return QStringLiteral("could not be read");
    case BatchImportResult::Outcome::Skipped:
        return target + QStringLiteral(" already exists and was kept");
    case BatchImportResult::Outcome::Refused:
        return target + QStringLiteral(" holds last year's return and was kept");
    case BatchImportResult::Outcome::WriteFailed:
        return QStringLiteral("could not be written to ") + target;
    case BatchImportResult::Outcome::NotFlushed:
        return QStringLiteral("was written to ") + target
            + QStringLiteral(", but its folder could not be flushed to the disk: import it again to be sure");
    }
    return QString();
}

} // namespace

QStringList defaultTemplatePaths()
{
    const QDir folder(programDataFolder());
    return { folder.filePath(defaultTemplateName(LetterKind::Preparer)),
        folder.filePath(defaultTemplateName(LetterKind::Billing)) };
}

QString batchTemplateProblem(const TemplatesReadOnce &templates)
{
    // An empty failedPath means every template was read.
    if (templates.failedPath().isEmpty())
        return {};
    const TemplateFileError error = templates.failure();
    return QStringLiteral("The letter template %1 could not be read: %2 (error %3). Nothing was imported.")
        .arg(QDir::toNativeSeparators(templates.failedPath()), error.description)
        .arg(error.number);
}

QString batchImportSummary(const std::vector<BatchImportResult> &results, const QString &destinationFolder)
{
    QStringList skipped;
    for (const BatchImportResult &result : results)
        if (result.outcome != BatchImportResult::Outcome::Written)
            skipped << QDir::toNativeSeparators(result.source) + QStringLiteral(": ") + skipReason(result) + '.';
    // Every result that is not Written counts as skipped, NotFlushed included. For example, 10
    // results with 3 not written gives "imported 7, skipped 3".
    const qsizetype imported = qsizetype(results.size()) - skipped.size();
    QString text = QStringLiteral("Files imported into %1: %2\nFiles skipped: %3")
                       .arg(QDir::toNativeSeparators(destinationFolder))
                       .arg(imported)
                       .arg(skipped.size());
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\n") + skipped.join(QLatin1Char('\n'));
    return text;
}

void importFilesOfBatch(Session &session, const QStringList &files, std::vector<BatchImportResult> &results,
    const QDir &destination, const OverwriteQuestion &overwrite, const std::function<void(std::size_t)> &aboutFile,
    const TakeNextFile &takeNext)
{
    // The flags and busy state are set before the loop and cleared afterwards in reverse order.
    // BatchRun is cleared before NewReturn, and BatchActive only after it.
    session.state.BatchActive = true;
    session.state.BatchRun = true;
    session.prompter.setBusy(true);
    {
        // Scoped so that the SaveBatch is gone, with every save finished, before the session is
        // reset.
        SaveBatch saves;
        while (const std::optional<std::size_t> index = takeNext())
            importOne(
                session, saves, *index, results[*index], files[qsizetype(*index)], destination, overwrite, aboutFile);
        // After this, every entry of results holds its final outcome.
        saves.finishPendingSaves();
    }
    session.state.BatchRun = false;
    // Leaves the session with an empty return instead of the batch's last file.
    session.NewReturn();
    session.prompter.setBusy(false);
    session.state.BatchActive = false;
}

QString batchImportTarget(const QDir &destination, const QString &source)
{
    // Only the source's file name is used; its folder is dropped.
    return destination.filePath(thisYearFileName(QFileInfo(source).fileName()));
}

QString thisYearFileName(const QString &fileName)
{
    // The name is cut at the last dot: ACME.D18 gives ACME.D19, ACME gives ACME.D19, and a.b.c
    // gives a.b.D19.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName + QLatin1Char('.') : fileName.left(dot + 1);
    return stem + QLatin1Char('D') + twoDigitYear(TaxYear);
}

bool askToOverwrite(Session &session, const QString &targetPath)
{
    const Answer answer = session.prompter.ask({ applicationTitle(),
        QStringLiteral("File ") + targetPath + QStringLiteral(" already exists.\r\nDo you wish to overwrite it?"),
        ButtonSet::YesNo, Answer::No, MessageIcon::Question });
    return answer == Answer::Yes;
}

std::vector<BatchImportResult> ImportFilesInBatch(Session &session, const QStringList &files,
    const QString &destinationFolder, const OverwriteQuestion &overwrite,
    const std::function<void(std::size_t fileIndex)> &aboutFile)
{
    std::vector<BatchImportResult> results;
    const QFileInfo destination(destinationFolder);
    // The destination must be an existing folder; otherwise nothing is read, not even the
    // templates.
    if (!destination.isDir()) {
        reportInvalidDestination(session);
        return results;
    }
    // Read once for the whole batch; a template that cannot be read stops the batch before any
    // file is opened.
    const TemplatesReadOnce templates(defaultTemplatePaths());
    if (const QString problem = batchTemplateProblem(templates); !problem.isEmpty()) {
        session.prompter.inform(applicationTitle(), problem, MessageIcon::Critical);
        return results;
    }
    const OverwriteQuestion question
        = overwrite ? overwrite : [&session](const QString &target) { return askToOverwrite(session, target); };

    const std::function<void(std::size_t)> about = aboutFile ? aboutFile : [](std::size_t) {};
    // Sized once: each save's outcome is filled into its file's result later.
    results.resize(std::size_t(files.size()));
    std::size_t next = 0;
    importFilesOfBatch(
        session, files, results, QDir(destinationFolder), question, about, [&]() -> std::optional<std::size_t> {
            if (next == results.size())
                return std::nullopt;
            return next++;
        });
    return results;
}

} // namespace karno
