// The only file that calls the operating system for saves; another platform
// gets its own file beside this one.
#include "file_system.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karno
{

namespace
{

// Retries a call the system interrupted before it did anything.
template <typename Call> auto retryInterrupted(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

int lastError()
{
    return errno != 0 ? errno : EIO;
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
};

} // namespace

FileSystem &platformFileSystem()
{
    static PosixFileSystem fileSystem;
    return fileSystem;
}

} // namespace karno
