#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace karno
{

// The lock that tells other sessions a return is open: a hidden file beside
// it (".~lock.ACME.D19#") naming the user, the host, the process and the
// time. It is created only when it does not exist yet (exclusive creation),
// which works on network folders where advisory locks do not.
//
// A session that opens a held return anyway adds a record of its own beside
// the lock (".~lock.ACME.D19#also-HOST-PID#"), so that the next session is
// told of every session that has the return open. Each record is written by
// its session alone, under a name no other session uses, and appears whole
// (written under a temporary name, then renamed): nothing is ever appended to
// a file another session may be reading.

struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime time; // UTC
    // Why the lock file could not be read ("it is a pipe, not a file"); empty
    // for a lock that names its session.
    QString unreadable;
    // The file the holder was read from (the lock or a record beside it).
    QString file;

    bool readable() const { return unreadable.isEmpty(); }
    // A lock of another host older than a working day: its session has most
    // likely ended without giving it up.
    bool isOld(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
    // "pat on office-pc (process 4711) since 2026-12-13 14:05 (3 hours ago)"
    // (the age for a lock of another host, whose process cannot be looked
    // at), or "a lock that cannot be read (it is empty)"
    QString describe() const;
    // The same session; where it was read from does not matter.
    bool operator==(const LockHolder &other) const
    {
        return user == other.user && host == other.host && pid == other.pid && time == other.time
            && unreadable == other.unreadable;
    }
};

// "kim on pc1 (...); lee on pc2 (...)"
QString describeHolders(const QList<LockHolder> &holders);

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
// Every session that holds the return: the lock's holder first, then the
// records of the sessions that opened it anyway, read by the same rules.
QList<LockHolder> readLockHolders(const QString &returnPath);

enum class LockOutcome {
    Taken, // the lock is this process's now (or already was)
    HeldByOther, // another live session holds it
    Failed, // the lock file could not be written
};

struct LockAttempt {
    LockOutcome outcome = LockOutcome::Failed;
    LockHolder holder; // the first other session, for HeldByOther
    QList<LockHolder> holders; // every other session, for HeldByOther
    QString error; // for Failed
};

// Takes the lock of the return. A lock or record left by a process of this
// host that no longer runs is removed first, without asking. While another
// session holds a record, the return is held by it even when the lock itself
// is free.
LockAttempt takeReturnLock(const QString &returnPath);

// Adds this process's record to a return another session holds (the return
// was opened anyway). False when it could not be written.
bool addLockRecord(const QString &returnPath);

// Replaces the lock or record `seen` (one that cannot be read, or an old one
// the preparer chose to remove) with this process's lock, unless it changed
// since it was seen. Taken when the lock is this process's now.
LockOutcome replaceReturnLock(const QString &returnPath, const LockHolder &seen);

// Removes the lock if it is this process's; true when no lock of this process
// is left.
bool releaseReturnLock(const QString &returnPath);
// Removes this process's record (see addLockRecord); the other sessions'
// lock and records are left alone. True when no record of this process is
// left.
bool releaseLockRecord(const QString &returnPath);

// The other live sessions that hold the return, lock first; stale locks and
// records of this host are removed on the way. For commands that write a
// return.
QList<LockHolder> otherLockHolders(const QString &returnPath);
std::optional<LockHolder> otherLockHolder(const QString &returnPath);

} // namespace karno
