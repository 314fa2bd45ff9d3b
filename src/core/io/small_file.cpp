/*
 * Reads a whole file of at most maxBytes bytes, refusing links, folders and other files that are
 * not regular, and reports the outcome through SmallFileRead's status.
 */
#include "small_file.h"

#include "retry_interrupted.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karno
{

SmallFileRead readSmallRegularFile(const QString &path, qint64 maxBytes)
{
    SmallFileRead result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: opening a pipe without a writer returns at once instead
    // of waiting for ever; the type is then checked on what was opened.
    const int fd = retryInterrupted(
        [&] { return ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0) {
        // O_NOFOLLOW makes a link fail with ELOOP, and a socket fails with ENXIO, so these are
        // reported as not regular rather than as failures.
        if (errno == ENOENT) {
            result.status = SmallFileRead::Status::Missing;
        } else if (errno == ELOOP || errno == EISDIR || errno == ENXIO) {
            result.status = SmallFileRead::Status::NotRegularFile; // a link, a folder, a socket
        } else {
            result.status = SmallFileRead::Status::Failed;
            result.error = errno;
        }
        return result;
    }
    struct stat info {
    };
    if (::fstat(fd, &info) != 0) {
        result.status = SmallFileRead::Status::Failed;
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = SmallFileRead::Status::NotRegularFile;
    } else {
        // One byte beyond the limit lets the loop tell a file of exactly maxBytes from a larger
        // one: with maxBytes 4, a five-byte file fills all five bytes and is then TooLarge.
        QByteArray bytes(qsizetype(maxBytes + 1), Qt::Uninitialized);
        qint64 used = 0;
        result.status = SmallFileRead::Status::Read;
        while (used <= maxBytes) {
            const ssize_t got
                = retryInterrupted([&] { return ::read(fd, bytes.data() + used, size_t(bytes.size() - used)); });
            if (got < 0) {
                result.status = SmallFileRead::Status::Failed;
                result.error = errno;
                break;
            }
            // A read of zero bytes is the end of the file; the loop also stops once the buffer is
            // full, when used is maxBytes plus one.
            if (got == 0)
                break;
            used += got;
        }
        if (result.status == SmallFileRead::Status::Read && used > maxBytes)
            result.status = SmallFileRead::Status::TooLarge;
        if (result.status == SmallFileRead::Status::Read) {
            bytes.truncate(used);
            result.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

} // namespace karno
