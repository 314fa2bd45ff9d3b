#include "bounded_read.h"

#include <QFile>
#include <QFileInfo>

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
    constexpr qint64 ChunkBytes = 1 << 16;
    QByteArray bytes;
    for (;;) {
        const qint64 wanted = std::min(ChunkBytes, maxBytes + 1 - bytes.size());
        const QByteArray chunk = file.read(wanted);
        if (file.error() != QFileDevice::NoError) {
            result.status = BoundedRead::Status::ReadError;
            return result;
        }
        bytes += chunk;
        if (bytes.size() > maxBytes) {
            result.status = BoundedRead::Status::TooLarge;
            return result;
        }
        if (chunk.isEmpty())
            break;
    }
    result.status = BoundedRead::Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace karno
