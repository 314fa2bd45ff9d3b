#pragma once

#include "core/io/file_system.h"

#include <QStringList>

namespace karno::test
{

// The platform's file system, with one step made to fail with a chosen error
// code; it records the steps it was asked to do.
class FaultyFileSystem : public FileSystem
{
public:
    enum class Step { None, Create, Write, SyncData, Close, Rename, SyncFolder };

    Step failing = Step::None;
    int error = 0;
    QStringList calls; // "create", "write", ... in order

    int createNew(const QString &path, const QString &permissionsOf, int &handle) override;
    int writeAll(int handle, const QByteArray &bytes) override;
    int syncData(int handle) override;
    int close(int handle) override;
    int rename(const QString &from, const QString &to) override;
    int remove(const QString &path) override;
    int syncFolder(const QString &folder) override;

private:
    bool fails(Step step, const char *name);
    FileSystem &real = platformFileSystem();
};

} // namespace karno::test
