#include "faulty_file_system.h"

namespace karno::test
{

bool FaultyFileSystem::fails(Step step, const char *name)
{
    calls.append(QString::fromLatin1(name));
    return failing == step;
}

int FaultyFileSystem::createNew(const QString &path, const QString &permissionsOf, int &handle)
{
    return fails(Step::Create, "create") ? error : real.createNew(path, permissionsOf, handle);
}

int FaultyFileSystem::writeAll(int handle, const QByteArray &bytes)
{
    if (fails(Step::Write, "write")) {
        // Half the bytes reach the file before the failure, as on a full disk.
        real.writeAll(handle, bytes.left(bytes.size() / 2));
        return error;
    }
    return real.writeAll(handle, bytes);
}

int FaultyFileSystem::syncData(int handle)
{
    return fails(Step::SyncData, "syncData") ? error : real.syncData(handle);
}

int FaultyFileSystem::close(int handle)
{
    // The descriptor is released either way, as a failing close does.
    const int result = real.close(handle);
    return fails(Step::Close, "close") ? error : result;
}

int FaultyFileSystem::rename(const QString &from, const QString &to)
{
    return fails(Step::Rename, "rename") ? error : real.rename(from, to);
}

int FaultyFileSystem::remove(const QString &path)
{
    calls.append(QStringLiteral("remove"));
    return real.remove(path);
}

int FaultyFileSystem::syncFolder(const QString &folder)
{
    if (fails(Step::SyncFolder, "syncFolder"))
        return error;
    return real.syncFolder(folder);
}

} // namespace karno::test
