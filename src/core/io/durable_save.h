#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace karno
{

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
// "NAME.XXXXXX" in the same folder in one write, are flushed to the disk, and
// the temporary is renamed over `path`; then the folder is flushed so that the
// new name survives a power cut. On a failure before the rename the previous
// file stays as it was and the temporary is removed. Temporaries of the same
// file name left behind by an interrupted earlier save are removed first.
// A symbolic link keeps pointing at the file it names, which is saved.
SaveResult saveDurably(const QString &path, const QByteArray &bytes, const DurableSaveOptions &options = {});

// While one lives, the saves of this thread look for stale temporaries in
// each folder once, at the first save into it, instead of listing the whole
// folder for every file: a batch of hundreds of saves into one folder would
// otherwise cost a listing that grows with the folder for each file. The
// saves of a batch rename their own temporaries away, so the first listing
// stays true for the rest of it.
class SaveBatch
{
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch &) = delete;
    SaveBatch &operator=(const SaveBatch &) = delete;

    // The stale temporaries of `targetName` in `folder`, forgotten once given.
    QStringList takeStaleTemporaries(const QString &folder, const QString &targetName);

private:
    // Folder -> target file name -> paths of its stale temporaries.
    QHash<QString, QHash<QString, QStringList>> m_staleByFolder;
    SaveBatch *m_outer;
};

} // namespace karno
