// The only file that calls the operating system for saves; another platform
// gets its own file beside this one.
#include "file_system.h"
#include "retry_interrupted.h"

#include <QFile>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace karno
{

namespace
{

int lastError()
{
    return errno != 0 ? errno : EIO;
}

// A temporary this old was left by a save that ended without finishing,
// even allowing for a slow share and a server whose clock is ahead.
constexpr time_t AbandonedAfterSeconds = 15 * 60;
// On a local disk, where a save's hold on its temporary is seen by every
// process, one that nobody holds is abandoned after this: the moment between
// creating a temporary and marking it held is never longer.
constexpr time_t UnheldAfterSeconds = 5;

// File systems whose files other machines write: their holds on a file may
// not be seen here.
bool sharedWithOtherMachines(int fd)
{
#ifdef __linux__
    struct statfs info {
    };
    if (::fstatfs(fd, &info) != 0)
        return true;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969: // NFS
    case 0x517B: // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE (sshfs and others)
    case 0x01021997: // 9P
    case 0x73757245: // Coda
    case 0x5346414F: // AFS
    case 0x00C36400: // Ceph
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(fd);
    return true;
#endif
}

class PosixFileSystem : public FileSystem
{
public:
    int createNew(const QString &path, const QString &permissionsOf, int &handle) override
    {
        const QByteArray name = QFile::encodeName(path);
        const int fd
            = retryInterrupted([&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd < 0)
            return lastError();
        struct stat existing {
        };
        if (!permissionsOf.isEmpty() && ::stat(QFile::encodeName(permissionsOf).constData(), &existing) == 0)
            ::fchmod(fd, existing.st_mode & 07777); // as before the save; a refusal keeps the default
        // Held while the save uses it, so that no other save sweeps it away;
        // a file system without such holds still saves.
        ::flock(fd, LOCK_SH | LOCK_NB);
        handle = fd;
        return 0;
    }

    int writeAll(int handle, const QByteArray &bytes) override
    {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = retryInterrupted([&] { return ::write(handle, data, size_t(left)); });
            if (written < 0)
                return lastError();
            if (written == 0)
                return ENOSPC;
            data += written;
            left -= written;
        }
        return 0;
    }

    int syncData(int handle) override
    {
        return retryInterrupted([&] { return ::fdatasync(handle); }) == 0 ? 0 : lastError();
    }

    int syncFileSystem(int handle) override
    {
#ifdef __linux__
        return retryInterrupted([&] { return ::syncfs(handle); }) == 0 ? 0 : lastError();
#else
        Q_UNUSED(handle);
        return ENOSYS; // the caller flushes file by file
#endif
    }

    int close(int handle) override
    {
        // A close interrupted by a signal has still released the descriptor:
        // never call it twice.
        if (::close(handle) == 0 || errno == EINTR)
            return 0;
        return lastError();
    }

    int rename(const QString &from, const QString &to) override
    {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : lastError();
    }

    int remove(const QString &path) override
    {
        return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : lastError();
    }

    int syncFolder(const QString &folder) override
    {
        const QByteArray name = QFile::encodeName(folder);
        const int fd = retryInterrupted([&] { return ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0)
            return lastError();
        int error = retryInterrupted([&] { return ::fsync(fd); }) == 0 ? 0 : lastError();
        // Some file systems cannot flush a folder; their entries are as safe as they get.
        if (error == EINVAL || error == ENOTSUP)
            error = 0;
        ::close(fd);
        return error;
    }

    bool isAbandoned(const QString &path) override
    {
        const QByteArray name = QFile::encodeName(path);
        const int fd = retryInterrupted(
            [&] { return ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
        struct stat info {
        };
        if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        // The age is looked at first: a temporary just made is never probed,
        // so the probe never keeps its save from marking it held.
        const time_t age = ::time(nullptr) - info.st_mtime;
        bool abandoned = false;
        if (age >= AbandonedAfterSeconds) {
            abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        } else if (age >= UnheldAfterSeconds && !sharedWithOtherMachines(fd)) {
            abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        }
        ::close(fd);
        return abandoned;
    }
};

} // namespace

FileSystem &platformFileSystem()
{
    static PosixFileSystem fileSystem;
    return fileSystem;
}

} // namespace karno
