#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <vector>

namespace karno
{

class FileSystem;

// The step of a save that failed.
enum class SaveStep {
    None, // the save went through
    Open, // the temporary beside the target could not be created
    Write, // the bytes could not all be written
    Flush, // the bytes could not be put on the disk (or the file not closed)
    Replace, // the temporary could not take the target's place
    FolderFlush, // the target was replaced, but its new name may not survive a power cut
};

struct SaveResult {
    SaveStep failedStep = SaveStep::None;
    int error = 0; // the system's error code (errno) of the failed step

    bool saved() const { return failedStep == SaveStep::None; }
    // Until the replace step the previous file is untouched.
    bool targetReplaced() const { return failedStep == SaveStep::None || failedStep == SaveStep::FolderFlush; }
};

struct DurableSaveOptions {
    // Called once the new content is written and on the disk, just before it
    // takes the place of `targetPath` (which may not exist yet). Its answer
    // and any failure inside it never stop the save.
    std::function<bool(const QString &targetPath)> beforeReplace;
};

// Saves `bytes` as the file `path` so that at every moment the file is either
// the previous one or the new one, whole: the bytes go to a temporary
// "NAME.XXXXXX" in the same folder (".~save.XXXXXX" when NAME is too long for
// that) in one write, are flushed to the disk, and the temporary is renamed
// over `path`; then the folder is flushed so that the new name survives a
// power cut. On a failure before the rename the previous file stays as it was
// and the temporary is removed. Temporaries of the same file name that an
// interrupted earlier save left behind are removed first; one that another
// save may still be writing (held open, or too recent on a shared folder) is
// left alone. A symbolic link keeps pointing at the file it names, which is
// saved.
SaveResult saveDurably(const QString &path, const QByteArray &bytes, const DurableSaveOptions &options = {});

// Removes the temporaries in `folder` that interrupted saves of its files
// left behind, as a save would; for a look at a folder (the client list).
void removeAbandonedTemporaries(const QString &folder);

// Told the outcome of a save once it is known.
using SaveDone = std::function<void(const SaveResult &)>;

// Inside a SaveBatch of this thread, the save joins the batch's group (see
// SaveBatch) and `done` is told its outcome when the group is finished (at
// once for a failure to create or write the temporary); outside one, the same
// as saveDurably, and `done` is told before this returns.
void saveDurablyInBatch(
    const QString &path, const QByteArray &bytes, const DurableSaveOptions &options, const SaveDone &done);

// While one lives, the saves of this thread look for stale temporaries in
// each folder once, at the first save into it, instead of listing the whole
// folder for every file: a batch of hundreds of saves into one folder would
// otherwise cost a listing that grows with the folder for each file. The
// saves of a batch rename their own temporaries away, so the first listing
// stays true for the rest of it.
//
// The saves given through saveDurablyInBatch are also flushed together: each
// is written to its temporary at once, and a group of them is then put on the
// disk with one flush of the file system (file by file only to find which
// failed when that flush fails), renamed over their targets, and each folder
// flushed once. Only then are they reported saved. No target is ever replaced
// by a temporary that was not flushed. A group is finished when it reaches
// MaxGroupFiles files or MaxGroupBytes bytes, when a save of a file already in
// it comes, when finishPendingSaves is called, and when the batch ends.
//
// A group that is full is finished on a thread of its own while the batch
// goes on writing the next group: the wait for the disk then overlaps the
// work of preparing the next files. Its saves are told their outcomes on the
// batch's thread, in the order they were given, when the next group is full,
// when a save of one of its files comes, and when the batch is finished.
// Only one group is finished in the background at a time.
class SaveBatch
{
public:
    static constexpr int MaxGroupFiles = 64;
    static constexpr qint64 MaxGroupBytes = 32 * 1024 * 1024;
    // A temporary stays open until its group is finished, and two groups
    // live at once: one finished in the background, one being filled.
    static constexpr int MaxOpenTemporaries = 2 * MaxGroupFiles;

    SaveBatch();
    // Finishes the group, unless an exception is leaving the batch: then the
    // group's targets stay as they were and its temporaries are removed.
    ~SaveBatch();
    SaveBatch(const SaveBatch &) = delete;
    SaveBatch &operator=(const SaveBatch &) = delete;

    // The stale temporaries of `targetName` in `folder`, forgotten once given.
    QStringList takeStaleTemporaries(const QString &folder, const QString &targetName);

    void save(const QString &path, const QByteArray &bytes, const DurableSaveOptions &options, const SaveDone &done);
    // Finishes the group if it holds a save of `path`, so that `path` is
    // whatever the batch saved as it.
    void finishPendingSaveOf(const QString &path);
    void finishPendingSaves();

private:
    struct PendingSave {
        QString target;
        QString folder;
        QString temporary;
        int handle = -1;
        DurableSaveOptions options;
        SaveDone done;
        SaveResult result;
    };

    using Group = std::vector<PendingSave>;

    // Flushes, closes and renames the group's saves, recording each outcome.
    static void finishGroup(FileSystem &fileSystem, Group &group);
    static void tellOutcomes(const Group &group);
    static bool holds(const Group &group, const QString &target);
    // Hands the pending group to a thread that finishes it.
    void finishInBackground();
    // Waits for the group being finished in the background and tells its
    // saves their outcomes.
    void collectBackgroundGroup();
    void abandonPendingSaves();

    // Folder -> target file name -> paths of its stale temporaries.
    QHash<QString, QHash<QString, QStringList>> m_staleByFolder;
    Group m_pending;
    qint64 m_pendingBytes = 0;
    Group m_background;
    std::future<void> m_backgroundDone;
    int m_uncaughtAtStart;
    SaveBatch *m_outer;
};

} // namespace karno
