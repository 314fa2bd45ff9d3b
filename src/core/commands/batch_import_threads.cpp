/*
 * Runs the batch import on several threads. Each thread builds its own worker with makeWorker and
 * runs importFilesOfBatch with that worker's session, taking file indices from FileQueue's shared
 * atomic counter. Each thread writes only its own entries of one shared results vector. Extra
 * threads are used only when filesImportInAnyOrder finds that no two files share a target and no
 * target is also a source. The first exception thrown on any thread stops the others from taking
 * new files, and it is rethrown after all threads have joined.
 */
#include "batch_import_threads.h"

#include "core/session/session.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace karno
{

namespace
{

// `path` made absolute against `currentFolder` (asked once, not for each
// of hundreds of paths) and cleaned, case folded.
QString foldedAbsolutePath(const QString &currentFolder, const QString &path)
{
    // A relative path is joined to the current folder, cleaned, then case folded, so that
    // A/./b.D19 and a/B.d19 both become a/b.d19.
    const QString absolute = QDir::isAbsolutePath(path) ? path : currentFolder + QLatin1Char('/') + path;
    return QDir::cleanPath(absolute).toCaseFolded();
}

// Imports the files not yet taken, one at a time, with a worker of this
// thread, until none is left or another thread has failed.
class FileQueue
{
public:
    // Keeps references to files and results, so both must outlive the queue; ImportFilesOnThreads
    // owns them for longer.
    FileQueue(const QStringList &files, const QString &destinationFolder, std::vector<BatchImportResult> &results)
        : m_files(files)
        , m_destination(destinationFolder)
        , m_results(results)
    {
    }

    void work(const MakeBatchImportWorker &makeWorker)
    {
        // The worker is made inside the try, so a failure in makeWorker is recorded like any
        // other.
        try {
            const std::unique_ptr<BatchImportWorker> worker = makeWorker();
            importFilesOfBatch(
                worker->session(), m_files, m_results, m_destination,
                [&worker](const QString &target) { return worker->overwrite(target); },
                [&worker](std::size_t index) { worker->aboutFile(index); },
                [this]() -> std::optional<std::size_t> {
                    // fetch_add gives each index to only one thread. After a failure, a file
                    // already taken finishes, but no new file is started.
                    const std::size_t index = m_next++;
                    if (m_failed || index >= m_results.size())
                        return std::nullopt;
                    return index;
                });
        } catch (...) {
            // Only the first exception is kept; m_failed is set on every failure.
            const std::lock_guard<std::mutex> lock(m_errorMutex);
            if (!m_error)
                m_error = std::current_exception();
            m_failed = true;
        }
    }

    void rethrowFailure() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    const QStringList &m_files;
    const QDir m_destination;
    std::vector<BatchImportResult> &m_results;
    std::atomic<std::size_t> m_next { 0 };
    std::atomic<bool> m_failed { false };
    std::mutex m_errorMutex;
    std::exception_ptr m_error;
};

} // namespace

int importThreadCount(qsizetype fileCount, int processors, qint64 openFilesLimit)
{
    // Standard streams, the folders flushed, the letters and settings read.
    constexpr qint64 OtherOpenFiles = 32;
    // The result is the smallest of the processor count, fileCount / MinFilesPerImportThread,
    // (limit − 32) / OpenFilesPerImportThread and MaxImportThreads, but never less than 1, so a
    // batch too small for two threads runs on one.
    const qint64 byFiles = fileCount / MinFilesPerImportThread;
    const qint64 byOpenFiles = (openFilesLimit - OtherOpenFiles) / OpenFilesPerImportThread;
    const qint64 threads = std::min<qint64>({ qint64(processors), byFiles, byOpenFiles, MaxImportThreads });
    return int(std::max<qint64>(1, threads));
}

qint64 openFilesLimit()
{
#ifdef Q_OS_UNIX
    rlimit limit {};
    // Uses the soft limit. A failed call or an unlimited value gives the qint64 maximum, which
    // places no bound on threads.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return qint64(limit.rlim_cur);
#endif
    return std::numeric_limits<qint64>::max();
}

bool filesImportInAnyOrder(const QStringList &files, const QString &destinationFolder)
{
    const QString currentFolder = QDir::currentPath();
    const QDir destination(destinationFolder);
    QSet<QString> targets;
    targets.reserve(files.size());
    for (const QString &file : files) {
        const QString target = foldedAbsolutePath(currentFolder, batchImportTarget(destination, file));
        // Two sources with the same target would make the result depend on which thread writes
        // last.
        if (targets.contains(target))
            return false;
        targets.insert(target);
    }
    // A source that is also some file's target could be read before or after it is overwritten,
    // depending on the order the threads run.
    for (const QString &file : files)
        if (targets.contains(foldedAbsolutePath(currentFolder, file)))
            return false;
    return true;
}

std::vector<BatchImportResult> ImportFilesOnThreads(const QStringList &files, const QString &destinationFolder,
    int threadCount, const MakeBatchImportWorker &makeWorker)
{
    std::vector<BatchImportResult> results(std::size_t(files.size()));
    FileQueue queue(files, destinationFolder, results);
    // Otherwise the calling thread imports every file alone, in order.
    const int extraThreads = threadCount > 1 && filesImportInAnyOrder(files, destinationFolder) ? threadCount - 1 : 0;
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(extraThreads));
    for (int i = 0; i < extraThreads; ++i) {
        try {
            threads.emplace_back([&queue, &makeWorker] { queue.work(makeWorker); });
        } catch (const std::system_error &) {
            // Threads already started, together with the calling thread, take the remaining files.
            break; // the threads there are take the files
        }
    }
    // The calling thread works too, so threadCount includes it.
    queue.work(makeWorker);
    for (std::thread &thread : threads)
        thread.join();
    // Results are returned only when no thread failed.
    queue.rethrowFailure();
    return results;
}

} // namespace karno
