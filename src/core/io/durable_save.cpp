#include "durable_save.h"

#include "file_system.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <exception>

namespace karno
{

namespace
{

constexpr int RandomPartLength = 6;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// Our random parts always mix a digit, a capital and a small letter, so that a
// preparer's own "ACME.D19.backup" or "ACME.D19.old123" is never taken for one.
bool isRandomPart(QStringView part)
{
    if (part.size() != RandomPartLength)
        return false;
    bool digit = false;
    bool upper = false;
    bool lower = false;
    for (const QChar c : part) {
        digit = digit || isDigit(c);
        upper = upper || isUpper(c);
        lower = lower || isLower(c);
        if (!isDigit(c) && !isUpper(c) && !isLower(c))
            return false;
    }
    return digit && upper && lower;
}

QString randomPart()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString part;
    do {
        part.clear();
        for (int i = 0; i < RandomPartLength; ++i)
            part += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    } while (!isRandomPart(part));
    return part;
}

thread_local SaveBatch *currentBatch = nullptr;

// The longest file name most file systems take, in bytes.
constexpr qsizetype MaxFileNameBytes = 255;

// The name of the temporaries of a file whose own name leaves no room for
// the random part: ".~save.a1B2c3".
const QString ShortTemporaryStem = QStringLiteral(".~save");

// The file name a temporary of ours stands in for ("ACME.D19" for
// "ACME.D19.a1B2c3", ShortTemporaryStem for a short one); empty for any
// other file name.
QString temporaryTargetName(const QString &fileName)
{
    const qsizetype dot = fileName.size() - 1 - RandomPartLength;
    if (dot < 1 || fileName.at(dot) != QLatin1Char('.') || !isRandomPart(QStringView(fileName).mid(dot + 1)))
        return {};
    return fileName.left(dot);
}

// The path of a new temporary beside `target`.
QString temporaryPath(const QString &target)
{
    const QFileInfo info(target);
    const QString suffix = QLatin1Char('.') + randomPart();
    if (QFile::encodeName(info.fileName()).size() + suffix.size() <= MaxFileNameBytes)
        return target + suffix;
    return QDir(info.absolutePath()).filePath(ShortTemporaryStem + suffix);
}

// Our temporaries in `folder`, by the file name each stands in for.
QHash<QString, QStringList> listStaleTemporaries(const QString &folder)
{
    QHash<QString, QStringList> stale;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QString targetName = temporaryTargetName(entries.fileName());
        if (!targetName.isEmpty())
            stale[targetName].append(entries.filePath());
    }
    return stale;
}

// Removes those of `temporaries` that a save left behind; one still in use
// by another save stays.
void removeAbandoned(FileSystem &fileSystem, const QStringList &temporaries)
{
    for (const QString &path : temporaries)
        if (fileSystem.isAbandoned(path))
            fileSystem.remove(path); // one that stays is harmless
}

// Temporaries of this file name (and short ones) that an interrupted save
// left behind.
void removeStaleTemporaries(FileSystem &fileSystem, const QString &folder, const QString &targetName)
{
    QStringList stale;
    if (currentBatch) {
        stale = currentBatch->takeStaleTemporaries(folder, targetName);
        stale += currentBatch->takeStaleTemporaries(folder, ShortTemporaryStem);
    } else {
        const QHash<QString, QStringList> listed = listStaleTemporaries(folder);
        stale = listed.value(targetName) + listed.value(ShortTemporaryStem);
    }
    removeAbandoned(fileSystem, stale);
}

// The file a save writes: the file a symbolic link names, or `path` itself.
QString savedFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return info.absoluteFilePath();
}

SaveResult failure(SaveStep step, int error)
{
    return { step, error };
}

// Where a save writes: the file, its folder, and the temporary beside it.
struct SaveTarget {
    QString file;
    QString folder;
    QString permissionsOf; // the file itself when it exists
};

// The target of a save of `path`, once the stale temporaries beside it are
// gone; fails for a folder or an empty path.
SaveResult prepareTarget(FileSystem &fileSystem, const QString &path, SaveTarget &target)
{
    target.file = savedFile(path);
    const QFileInfo targetInfo(target.file);
    if (path.isEmpty() || targetInfo.isDir())
        return failure(SaveStep::Open, EISDIR);
    target.folder = targetInfo.absolutePath();
    target.permissionsOf = targetInfo.exists() ? target.file : QString();
    removeStaleTemporaries(fileSystem, target.folder, targetInfo.fileName());
    return {};
}

// Creates a new temporary beside the target and writes `bytes` into it,
// leaving it open in `handle`. On a failure nothing is left open or behind.
SaveResult writeTemporary(
    FileSystem &fileSystem, const SaveTarget &target, const QByteArray &bytes, QString &temporary, int &handle)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temporary = temporaryPath(target.file);
        error = fileSystem.createNew(temporary, target.permissionsOf, handle);
    }
    if (error != 0)
        return failure(SaveStep::Open, error);
    error = fileSystem.writeAll(handle, bytes);
    if (error != 0) {
        fileSystem.close(handle);
        fileSystem.remove(temporary);
        return failure(SaveStep::Write, error);
    }
    return {};
}

void runBeforeReplace(const DurableSaveOptions &options, const QString &target)
{
    if (!options.beforeReplace)
        return;
    try {
        options.beforeReplace(target);
    } catch (...) {
        // A failed step before the replace (a backup) never costs the save.
    }
}

} // namespace

void removeAbandonedTemporaries(const QString &folder)
{
    FileSystem &fileSystem = activeFileSystem();
    const QDir dir(folder);
    const QHash<QString, QStringList> listed = listStaleTemporaries(folder);
    for (auto entry = listed.begin(); entry != listed.end(); ++entry)
        if (entry.key() == ShortTemporaryStem || QFileInfo(dir.filePath(entry.key())).isFile())
            removeAbandoned(fileSystem, entry.value());
}

SaveResult saveDurably(const QString &path, const QByteArray &bytes, const DurableSaveOptions &options)
{
    FileSystem &fileSystem = activeFileSystem();
    SaveTarget target;
    const SaveResult prepared = prepareTarget(fileSystem, path, target);
    if (!prepared.saved())
        return prepared;

    QString temporary;
    int handle = -1;
    const SaveResult written = writeTemporary(fileSystem, target, bytes, temporary, handle);
    if (!written.saved())
        return written;

    int error = fileSystem.syncData(handle);
    const int closeError = fileSystem.close(handle);
    if (error == 0)
        error = closeError;
    if (error != 0) {
        fileSystem.remove(temporary);
        return failure(SaveStep::Flush, error);
    }

    runBeforeReplace(options, target.file);
    error = fileSystem.rename(temporary, target.file);
    if (error != 0) {
        fileSystem.remove(temporary);
        return failure(SaveStep::Replace, error);
    }
    error = fileSystem.syncFolder(target.folder);
    if (error != 0)
        return failure(SaveStep::FolderFlush, error);
    return {};
}

void saveDurablyInBatch(
    const QString &path, const QByteArray &bytes, const DurableSaveOptions &options, const SaveDone &done)
{
    if (currentBatch)
        currentBatch->save(path, bytes, options, done);
    else
        done(saveDurably(path, bytes, options));
}

SaveBatch::SaveBatch()
    : m_uncaughtAtStart(std::uncaught_exceptions())
    , m_outer(currentBatch)
{
    currentBatch = this;
}

SaveBatch::~SaveBatch()
{
    if (std::uncaught_exceptions() > m_uncaughtAtStart) {
        abandonPendingSaves();
    } else {
        try {
            finishPendingSaves();
        } catch (...) {
            abandonPendingSaves(); // a report that threw; what is left stays unsaved
        }
    }
    currentBatch = m_outer;
}

QStringList SaveBatch::takeStaleTemporaries(const QString &folder, const QString &targetName)
{
    auto listed = m_staleByFolder.find(folder);
    if (listed == m_staleByFolder.end())
        listed = m_staleByFolder.insert(folder, listStaleTemporaries(folder));
    return listed->take(targetName);
}

void SaveBatch::save(
    const QString &path, const QByteArray &bytes, const DurableSaveOptions &options, const SaveDone &done)
{
    // A second save of a file in the group must come after the first.
    finishPendingSaveOf(path);

    FileSystem &fileSystem = activeFileSystem();
    PendingSave pending;
    SaveTarget target;
    SaveResult result = prepareTarget(fileSystem, path, target);
    if (result.saved())
        result = writeTemporary(fileSystem, target, bytes, pending.temporary, pending.handle);
    if (!result.saved()) {
        done(result);
        return;
    }
    pending.target = target.file;
    pending.folder = target.folder;
    pending.options = options;
    pending.done = done;
    m_pending.push_back(std::move(pending));
    m_pendingBytes += bytes.size();
    if (int(m_pending.size()) >= MaxGroupFiles || m_pendingBytes >= MaxGroupBytes)
        finishInBackground();
}

bool SaveBatch::holds(const Group &group, const QString &target)
{
    for (const PendingSave &pending : group)
        if (pending.target == target)
            return true;
    return false;
}

void SaveBatch::finishPendingSaveOf(const QString &path)
{
    if (m_pending.empty() && !m_backgroundDone.valid())
        return;
    const QString target = savedFile(path);
    if (holds(m_pending, target))
        finishPendingSaves();
    else if (holds(m_background, target))
        collectBackgroundGroup();
}

namespace
{

// The saves of `group` in `folder` that have not failed.
template <typename Group> auto savesIn(Group &group, const QString &folder)
{
    std::vector<typename Group::value_type *> saves;
    for (auto &pending : group)
        if (pending.folder == folder && pending.result.saved())
            saves.push_back(&pending);
    return saves;
}

template <typename Group> QStringList foldersOf(const Group &group)
{
    QStringList folders;
    for (const auto &pending : group)
        if (!folders.contains(pending.folder))
            folders.append(pending.folder);
    return folders;
}

} // namespace

void SaveBatch::finishPendingSaves()
{
    collectBackgroundGroup();
    Group group;
    group.swap(m_pending);
    m_pendingBytes = 0;
    finishGroup(activeFileSystem(), group);
    tellOutcomes(group);
}

void SaveBatch::finishInBackground()
{
    collectBackgroundGroup();
    m_background.swap(m_pending);
    m_pendingBytes = 0;
    // The file system is taken here: a test's stand-in is set on this thread.
    FileSystem &fileSystem = activeFileSystem();
    m_backgroundDone = std::async(std::launch::async, [&fileSystem, this] { finishGroup(fileSystem, m_background); });
}

void SaveBatch::collectBackgroundGroup()
{
    if (!m_backgroundDone.valid())
        return;
    try {
        m_backgroundDone.get();
    } catch (...) {
        m_background.clear();
        throw;
    }
    Group group;
    group.swap(m_background);
    tellOutcomes(group);
}

void SaveBatch::tellOutcomes(const Group &group)
{
    for (const PendingSave &pending : group)
        pending.done(pending.result);
}

void SaveBatch::finishGroup(FileSystem &fileSystem, Group &group)
{
    if (group.empty())
        return;
    const QStringList folders = foldersOf(group);

    // One flush of each folder's file system; only when it fails is each
    // file flushed on its own, to tell the files that failed from the others.
    for (const QString &folder : folders) {
        const auto saves = savesIn(group, folder);
        if (saves.empty() || fileSystem.syncFileSystem(saves.front()->handle) == 0)
            continue;
        for (PendingSave *pending : saves)
            if (const int error = fileSystem.syncData(pending->handle))
                pending->result = failure(SaveStep::Flush, error);
    }
    for (PendingSave &pending : group) {
        const int error = fileSystem.close(pending.handle);
        if (pending.result.saved() && error != 0)
            pending.result = failure(SaveStep::Flush, error);
        if (!pending.result.saved())
            fileSystem.remove(pending.temporary);
    }

    for (PendingSave &pending : group) {
        if (!pending.result.saved())
            continue;
        runBeforeReplace(pending.options, pending.target);
        if (const int error = fileSystem.rename(pending.temporary, pending.target)) {
            fileSystem.remove(pending.temporary);
            pending.result = failure(SaveStep::Replace, error);
        }
    }
    for (const QString &folder : folders) {
        const auto saves = savesIn(group, folder);
        if (saves.empty())
            continue;
        if (const int error = fileSystem.syncFolder(folder))
            for (PendingSave *pending : saves)
                pending->result = failure(SaveStep::FolderFlush, error);
    }
}

// The group being finished in the background is past the point of no return
// (its flush may be done and its renames under way): it is let finish, and its
// saves are not told, as the batch is given up.
void SaveBatch::abandonPendingSaves()
{
    if (m_backgroundDone.valid()) {
        m_backgroundDone.wait();
        m_backgroundDone = {};
        m_background.clear();
    }
    FileSystem &fileSystem = activeFileSystem();
    for (const PendingSave &pending : m_pending) {
        fileSystem.close(pending.handle);
        fileSystem.remove(pending.temporary);
    }
    m_pending.clear();
    m_pendingBytes = 0;
}

} // namespace karno
