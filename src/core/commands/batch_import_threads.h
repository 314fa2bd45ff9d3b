#pragma once

#include "batch_import.h"
#include "core/io/durable_save.h"

#include <functional>
#include <memory>

namespace karno
{

// What one thread of a batch import works with: a return session of its own
// and the answers of whoever runs the batch.
class BatchImportWorker
{
public:
    virtual ~BatchImportWorker() = default;
    virtual Session &session() = 0;
    // Asked for each target that exists already: true to overwrite it.
    virtual bool overwrite(const QString &targetPath) = 0;
    // The messages that follow are about the file `fileIndex` of the batch.
    virtual void aboutFile(std::size_t fileIndex) = 0;
};

// Made once on each thread of the batch, and used and destroyed there.
using MakeBatchImportWorker = std::function<std::unique_ptr<BatchImportWorker>()>;

// Fewer files than this per thread are not worth a thread and a session.
constexpr int MinFilesPerImportThread = 32;

// Past this the disk, not the processors, sets the pace.
constexpr int MaxImportThreads = 4;

// A thread's SaveBatch temporaries, and the file it reads.
constexpr int OpenFilesPerImportThread = SaveBatch::MaxOpenTemporaries + 1;

// The number of threads a batch of `fileCount` files is spread over on a
// machine with `processors` processors, where a process may hold
// `openFilesLimit` files open: one per processor up to MaxImportThreads,
// each with at least MinFilesPerImportThread files, and no more than the
// open files allow beside those the program holds otherwise.
int importThreadCount(qsizetype fileCount, int processors, qint64 openFilesLimit);

// How many files this process may hold open (its soft limit).
qint64 openFilesLimit();

// Whether the files may be imported in any order: no two of them have the
// same target in `destinationFolder` (names compared without regard to
// case, as some file systems do), and no target is one of the files.
bool filesImportInAnyOrder(const QStringList &files, const QString &destinationFolder);

// ImportFilesInBatch spread over `threadCount` threads: the calling thread
// and `threadCount - 1` more each make a worker and import the next file not
// yet taken, until none is left. Each thread saves through a SaveBatch of
// its own. When the files must be imported in their order (see
// filesImportInAnyOrder), the calling thread imports them all. The results
// are in the order of `files`; the messages of a file are given to its
// thread's worker after `aboutFile` names it, so that a caller which holds
// them per file can show them in the order of the files. `destinationFolder`
// must be a folder. An exception on any thread stops the others taking files
// and is thrown again here once all have stopped.
std::vector<BatchImportResult> ImportFilesOnThreads(const QStringList &files, const QString &destinationFolder,
    int threadCount, const MakeBatchImportWorker &makeWorker);

} // namespace karno
