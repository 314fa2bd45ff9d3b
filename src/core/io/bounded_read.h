#pragma once

#include <QByteArray>
#include <QString>

namespace karno
{

struct BoundedRead {
    enum class Status {
        Read, // `bytes` holds the whole file
        NotOpened, // missing, a folder, or not readable
        NotRegularFile, // a device, a pipe or a socket: never read, never waited on
        TooLarge, // more than the limit: nothing kept
        ReadError, // the system failed during the read
    };
    Status status = Status::NotOpened;
    QByteArray bytes;

    bool read() const { return status == Status::Read; }
};

// Reads the whole file `path` if it is a regular file of at most `maxBytes`
// bytes. The limit counts the bytes actually read, not the size the file
// system reports, so a file that grows while it is read is still cut off.
BoundedRead readBoundedFile(const QString &path, qint64 maxBytes);

} // namespace karno
