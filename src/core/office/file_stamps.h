#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace karno
{

// What a return's file was when this process last read or wrote it, to tell
// before a save whether another session has changed it since (a lost update
// otherwise: the later save silently overwrites the other's change).

struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;

    bool operator==(const FileStamp &) const = default;
};

// The file's stamp now; none when it does not exist.
std::optional<FileStamp> fileStampOf(const QString &path);

// Records the file as this process has just read or written it. For a read,
// the stamp taken just before it (so that a change during the read shows).
void rememberFileStamp(const QString &path);
void rememberFileStamp(const QString &path, const std::optional<FileStamp> &stamp);

// Whether the file at `path` was changed by someone else since this process
// last read or wrote it: false when it never did, or when the file is gone.
bool changedSinceRemembered(const QString &path);

// Who changed it and when, for the question: the holder of its lock, else
// the time the file was last written.
QString describeChange(const QString &path);

} // namespace karno
