#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace karno
{

class Session;
class TemplatesReadOnce;

// The name a file of last year takes in this year's folder: its name up to
// and including the last ".", then "D" and the tax year's two digits
// (ACME.D18 becomes ACME.D19; a name without "." gets one).
QString thisYearFileName(const QString &fileName);

struct BatchImportResult {
    enum class Outcome {
        Written, // read and written in this year's layout
        Skipped, // the target exists and was not to be overwritten
        NotRead, // the file could not be read (already reported)
        Refused, // the target holds last year's layout: the writer leaves it alone
        WriteFailed, // the write failed (already reported)
        NotFlushed, // written, but the folder could not be flushed (already reported)
    };
    QString source;
    QString target;
    Outcome outcome = Outcome::NotRead;
};

// Asked for each target that exists already: true to overwrite it.
using OverwriteQuestion = std::function<bool(const QString &targetPath)>;

// The question of the desktop program: "File ... already exists." Yes / No,
// No the default.
bool askToOverwrite(Session &session, const QString &targetPath);

// The templates of the default letters each return of a batch is given.
QStringList defaultTemplatePaths();

// Why a batch may not start: a default letter's template is there but
// could not be read, so that every return would be written without its
// letters. Empty when the batch may go on. Names the template and the reason.
QString batchTemplateProblem(const TemplatesReadOnce &templates);

// Imports each file in turn without questions (last year's files are rolled
// forward) and writes it to `destinationFolder` under this year's name. Ends
// with a new, empty return. When the destination folder does not exist, or
// a default letter's template cannot be read (read once for the whole
// batch), reports it and imports nothing.
// The files are saved in groups (see SaveBatch), so the outcome of a file's
// save may come while a later file is being imported. `aboutFile`, when
// given, is told which file (its index in `files`) the messages that follow
// are about: before each file is opened, and again around such late outcomes.
std::vector<BatchImportResult> ImportFilesInBatch(Session &session, const QStringList &files,
    const QString &destinationFolder, const OverwriteQuestion &overwrite = {},
    const std::function<void(std::size_t fileIndex)> &aboutFile = {});

// The index of the next file of the batch to import, or none once all are
// taken.
using TakeNextFile = std::function<std::optional<std::size_t>()>;

// The loop of ImportFilesInBatch, also run by each thread of
// ImportFilesOnThreads: with `session` in its batch state, imports the files
// of `files` whose indices `takeNext` hands out, through one SaveBatch, each
// into its entry of `results` (sized to `files`), and ends with a new, empty
// return. A save's outcome may come while a later file is being imported;
// `aboutFile` names the file that the messages that follow are about.
void importFilesOfBatch(Session &session, const QStringList &files, std::vector<BatchImportResult> &results,
    const QDir &destination, const OverwriteQuestion &overwrite, const std::function<void(std::size_t)> &aboutFile,
    const TakeNextFile &takeNext);

// The path in `destination` that the batch writes `source` to.
QString batchImportTarget(const QDir &destination, const QString &source);

// The summary shown when a batch ends: how many files were imported into
// `destinationFolder` and which were skipped, each with its reason.
QString batchImportSummary(const std::vector<BatchImportResult> &results, const QString &destinationFolder);

} // namespace karno
