#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace karno
{

class SaveBatch;
class Session;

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

// Imports each file in turn without questions (last year's files are rolled
// forward) and writes it to `destinationFolder` under this year's name. Ends
// with a new, empty return. When the destination folder does not exist,
// reports it and imports nothing.
// The files are saved in groups (see SaveBatch), so the outcome of a file's
// save may come while a later file is being imported. `aboutFile`, when
// given, is told which file (its index in `files`) the messages that follow
// are about: before each file is opened, and again around such late outcomes.
std::vector<BatchImportResult> ImportFilesInBatch(Session &session, const QStringList &files,
    const QString &destinationFolder, const OverwriteQuestion &overwrite = {},
    const std::function<void(std::size_t fileIndex)> &aboutFile = {});

// The steps of ImportFilesInBatch, for the batches that run on several
// threads (see ImportFilesOnThreads): the session's batch state at the start
// and the end (a new, empty return), and one file. The file is
// `files[index]` of the batch, `source`; `result` gets its source and target
// at once and its outcome when it is known, which for a save may be when
// `saves` finishes it.
void beginBatchImport(Session &session);
void endBatchImport(Session &session);
void importFileOfBatch(Session &session, SaveBatch &saves, std::size_t index, BatchImportResult &result,
    const QString &source, const QDir &destination, const OverwriteQuestion &overwrite,
    const std::function<void(std::size_t)> &aboutFile);

// The summary shown when a batch ends: how many files were imported into
// `destinationFolder` and which were skipped, each with its reason.
QString batchImportSummary(const std::vector<BatchImportResult> &results, const QString &destinationFolder);

} // namespace karno
