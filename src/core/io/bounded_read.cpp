#include "bounded_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace karno
{

BoundedRead readBoundedFile(const QString &path, qint64 maxBytes)
{
    BoundedRead result;
    // The type is checked before opening: opening a pipe without a writer
    // would wait for ever.
    const QFileInfo info(path);
    if (info.exists() && !info.isDir() && !info.isFile()) {
        result.status = BoundedRead::Status::NotRegularFile;
        return result;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    if (file.isSequential()) { // swapped for a device after the check
        result.status = BoundedRead::Status::NotRegularFile;
        return result;
    }
    // One buffer, sized from what the file system reports plus one byte so
    // that the end of the file shows in the same pass. The size is only a
    // hint: a file that is longer than reported (a growing file, a /proc
    // file) grows the buffer up to one byte over the limit.
    constexpr qint64 MinimumGrowth = 1 << 16;
    QByteArray bytes(std::clamp<qint64>(file.size(), 0, maxBytes) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > maxBytes) {
                result.status = BoundedRead::Status::TooLarge;
                return result;
            }
            bytes.resize(std::min(used + std::max(used, MinimumGrowth), maxBytes + 1));
        }
        const qint64 got = file.read(bytes.data() + used, bytes.size() - used);
        if (got < 0 || file.error() != QFileDevice::NoError) {
            result.status = BoundedRead::Status::ReadError;
            return result;
        }
        if (got == 0)
            break;
        used += got;
    }
    bytes.truncate(used);
    result.status = BoundedRead::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace karno
