#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace karno
{

// The lock that tells other sessions a return is open: a hidden file beside
// it (".~lock.ACME.D19#") naming the user, the host, the process and the
// time. It is created only when it does not exist yet (exclusive creation),
// which works on network folders where advisory locks do not.

struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime time; // UTC
    // Why the lock file could not be read ("it is a pipe, not a file"); empty
    // for a lock that names its session.
    QString unreadable;

    bool readable() const { return unreadable.isEmpty(); }
    // A lock of another host older than a working day: its session has most
    // likely ended without giving it up.
    bool isOld(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // "pat on office-pc (process 4711) since 2026-12-13 14:05 (3 hours ago)"
    // (the age for a lock of another host, whose process cannot be looked
    // at), or "a lock that cannot be read (it is empty)"
    QString describe() const;
    bool operator==(const LockHolder &) const = default;
};

QString lockFilePath(const QString &returnPath);

// This process as a lock holder.
LockHolder thisProcessHolder();
bool isThisProcess(const LockHolder &holder);

// The lock's holder, if the lock file exists. A lock file that cannot be read
// or parsed (for instance one being written this instant, or a pipe, a link
// or a folder in its place) gives a holder that says why: it still counts as
// held. The file is read only when it is a regular file, never through a
// link and never waiting on a pipe.
std::optional<LockHolder> readLockHolder(const QString &returnPath);

enum class LockOutcome {
    Taken, // the lock is this process's now (or already was)
    HeldByOther, // another live session holds it
    Failed, // the lock file could not be written
};

struct LockAttempt {
    LockOutcome outcome = LockOutcome::Failed;
    LockHolder holder; // the other session, for HeldByOther
    QString error; // for Failed
};

// Takes the lock of the return. A lock left by a process of this host that no
// longer runs is removed first, without asking.
LockAttempt takeReturnLock(const QString &returnPath);

// Replaces the lock `seen` (one that cannot be read, or an old one the
// preparer chose to remove) with this process's, unless it changed since it
// was seen. Taken when the lock is this process's now.
LockOutcome replaceReturnLock(const QString &returnPath, const LockHolder &seen);

// Removes the lock if it is this process's; true when no lock of this process
// is left.
bool releaseReturnLock(const QString &returnPath);

// Another live session's hold on the return, if any; a stale lock of this
// host is removed on the way. For commands that write a return.
std::optional<LockHolder> otherLockHolder(const QString &returnPath);

} // namespace karno
