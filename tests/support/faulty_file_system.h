#pragma once

#include "core/io/file_system.h"

#include <QHash>
#include <QStringList>
#include <mutex>

namespace karno::test
{

// The platform's file system, with one step made to fail with a chosen error
// code, for every file or only for the files whose path holds `failingName`;
// it records the steps it was asked to do. A file whose data fails to reach
// the disk (SyncData) makes the flush of its whole file system fail too.
// A batch finishes a group of saves on a thread of its own while it writes
// the next, so each call holds a lock.
class FaultyFileSystem : public FileSystem
{
public:
    enum class Step { None, Create, Write, SyncData, SyncFileSystem, Close, Rename, SyncFolder };

    Step failing = Step::None;
    int error = 0;
    QString failingName; // empty: every file
    QStringList calls; // "create", "write", ... in order

    int createNew(const QString &path, const QString &permissionsOf, int &handle) override;
    int writeAll(int handle, const QByteArray &bytes) override;
    int syncData(int handle) override;
    int syncFileSystem(int handle) override;
    int close(int handle) override;
    int rename(const QString &from, const QString &to) override;
    int remove(const QString &path) override;
    int syncFolder(const QString &folder) override;
    bool isAbandoned(const QString &path) override;

private:
    bool fails(Step step, const char *name, const QString &path);
    bool anOpenFileFails() const;
    QHash<int, QString> openFiles; // handle -> path
    std::mutex mutex;
    FileSystem &real = platformFileSystem();
};

} // namespace karno::test
