/*
 * Wraps the platform file system to fail chosen steps. Each call takes the mutex, usually records
 * its name in `calls`, and then either returns `error` or forwards to the real file system.
 * openFiles maps handles to paths from a successful create until close, so steps that get only a
 * handle can still be matched against failingName.
 */
#include "faulty_file_system.h"

namespace karno::test
{

bool FaultyFileSystem::fails(Step step, const char *name, const QString &path)
{
    // The call is recorded even when it succeeds; it fails only when the step is the chosen one
    // and the path contains failingName.
    calls.append(QString::fromLatin1(name));
    return failing == step && path.contains(failingName);
}

bool FaultyFileSystem::anOpenFileFails() const
{
    for (const QString &path : openFiles)
        if (path.contains(failingName))
            return true;
    return false;
}

int FaultyFileSystem::createNew(const QString &path, const QString &permissionsOf, int &handle)
{
    const std::lock_guard lock(mutex);
    if (fails(Step::Create, "create", path))
        return error;
    const int result = real.createNew(path, permissionsOf, handle);
    // A handle is tracked only when the real create succeeded.
    if (result == 0)
        openFiles.insert(handle, path);
    return result;
}

int FaultyFileSystem::writeAll(int handle, const QByteArray &bytes)
{
    const std::lock_guard lock(mutex);
    if (fails(Step::Write, "write", openFiles.value(handle))) {
        // Half the bytes reach the file before the failure, as on a full disk.
        real.writeAll(handle, bytes.left(bytes.size() / 2));
        return error;
    }
    return real.writeAll(handle, bytes);
}

int FaultyFileSystem::syncData(int handle)
{
    const std::lock_guard lock(mutex);
    return fails(Step::SyncData, "syncData", openFiles.value(handle)) ? error : real.syncData(handle);
}

int FaultyFileSystem::syncFileSystem(int handle)
{
    const std::lock_guard lock(mutex);
    calls.append(QStringLiteral("syncFileSystem"));
    // Fails when it is the chosen step, or when data sync is chosen and a matching file is still
    // open, so one file's failed sync also fails the flush.
    if (failing == Step::SyncFileSystem || (failing == Step::SyncData && anOpenFileFails()))
        return error;
    return real.syncFileSystem(handle);
}

int FaultyFileSystem::close(int handle)
{
    const std::lock_guard lock(mutex);
    // The descriptor is released either way, as a failing close does.
    const QString path = openFiles.take(handle);
    const int result = real.close(handle);
    return fails(Step::Close, "close", path) ? error : result;
}

int FaultyFileSystem::rename(const QString &from, const QString &to)
{
    const std::lock_guard lock(mutex);
    // Rename is matched against its destination path.
    return fails(Step::Rename, "rename", to) ? error : real.rename(from, to);
}

int FaultyFileSystem::remove(const QString &path)
{
    const std::lock_guard lock(mutex);
    // Remove is recorded but never made to fail.
    calls.append(QStringLiteral("remove"));
    return real.remove(path);
}

int FaultyFileSystem::syncFolder(const QString &folder)
{
    const std::lock_guard lock(mutex);
    if (fails(Step::SyncFolder, "syncFolder", folder))
        return error;
    return real.syncFolder(folder);
}

bool FaultyFileSystem::isAbandoned(const QString &path)
{
    // Forwarded without a lock or a record in `calls`.
    return real.isAbandoned(path);
}

} // namespace karno::test
