#pragma once

#include <QByteArray>
#include <QString>

namespace karno
{

// The few file-system calls a durable save needs. Each call returns 0 on
// success or the system's error code (errno values). The program uses the
// platform's own implementation; tests put a faulty one in its place to make
// any step fail.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Creates `path`, which must not exist yet, for writing. When
    // `permissionsOf` names an existing file, the new file takes its
    // permissions. On success `handle` refers to the open file, which is
    // marked as in use (see isAbandoned) until it is closed.
    virtual int createNew(const QString &path, const QString &permissionsOf, int &handle) = 0;
    // Writes all of `bytes`; a write that stops short is an error.
    virtual int writeAll(int handle, const QByteArray &bytes) = 0;
    // Puts the file's data on the disk.
    virtual int syncData(int handle) = 0;
    // Puts the data of every file on the file system that holds the open
    // file `handle` on the disk. Fails when any of it could not be written
    // since `handle` was opened, so a failure does not say which file failed.
    virtual int syncFileSystem(int handle) = 0;
    virtual int close(int handle) = 0;
    // Puts `from` in the place of `to` in one step.
    virtual int rename(const QString &from, const QString &to) = 0;
    virtual int remove(const QString &path) = 0;
    // Puts the folder's entries (names just created or renamed) on the disk.
    virtual int syncFolder(const QString &folder) = 0;
    // Whether the regular file `path` (a temporary of a save) was left behind:
    // no save holds it open, and it is old enough that no save on another
    // machine, whose use this one cannot see, is still writing it.
    virtual bool isAbandoned(const QString &path) = 0;
};

// The file system saves go through: the platform's, unless a test put
// another in its place.
FileSystem &activeFileSystem();

// Puts `replacement` in the place of the platform's file system for as long as
// it lives (tests only).
class ScopedFileSystem
{
public:
    explicit ScopedFileSystem(FileSystem &replacement);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem &) = delete;
    ScopedFileSystem &operator=(const ScopedFileSystem &) = delete;

private:
    FileSystem *m_previous;
};

// The platform's file system.
FileSystem &platformFileSystem();

} // namespace karno
