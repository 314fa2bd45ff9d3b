#pragma once

#include <QByteArray>
#include <QString>

namespace karno
{

// A small file that anyone with access to a shared folder may have put
// there (a lock file): read only when it is a regular file itself, never
// through a symbolic link, never waiting on a pipe or a device.
struct SmallFileRead {
    enum class Status {
        Read, // `bytes` holds the whole file
        Missing, // no such file
        NotRegularFile, // a link, a folder, a pipe, a device or a socket
        TooLarge, // more than the limit
        Failed, // the system refused to open or read it (`error`)
    };
    Status status = Status::Missing;
    QByteArray bytes;
    int error = 0; // the system's error code for Failed

    bool read() const { return status == Status::Read; }
};

SmallFileRead readSmallRegularFile(const QString &path, qint64 maxBytes);

} // namespace karno
