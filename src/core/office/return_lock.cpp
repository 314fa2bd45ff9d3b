/*
 * Keeps one lock file per return, ".~lock.NAME#" beside it, holding the user, host, process id and
 * UTC time. Sessions that open a locked return anyway leave "record" files beside the lock.
 * takeReturnLock creates the lock exclusively, clears locks left by ended processes of this host,
 * and gives the lock back up when a record of another session remains. The release functions
 * remove only an entry that names this process. readLockHolders and otherLockHolders gather the
 * lock and all records for messages and questions.
 */
#include "return_lock.h"

#include "core/io/small_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <unistd.h>
#endif

namespace karno
{

namespace
{

// A lock file holds four short lines; anything larger is not one of ours.
constexpr qint64 MaxLockFileBytes = 4096;

// A lock older than this was most likely left by a session that ended.
constexpr qint64 WorkingDaySeconds = 8 * 3600;

// "40 minutes ago", "3 hours ago", "2 days ago"
QString ageText(qint64 seconds)
{
    // Negative ages count as zero. Example: 7200 seconds is 120 minutes, giving "2 hours ago"; 119
    // minutes stays in minutes; 48 hours gives "2 days ago".
    const qint64 minutes = std::max<qint64>(seconds, 0) / 60;
    if (minutes < 120)
        return QStringLiteral("%1 minutes ago").arg(minutes);
    if (minutes < 48 * 60)
        return QStringLiteral("%1 hours ago").arg(minutes / 60);
    return QStringLiteral("%1 days ago").arg(minutes / (24 * 60));
}

QString currentUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QStringLiteral("unknown") : user;
}

bool processRunning(qint64 pid)
{
#ifdef Q_OS_UNIX
    // A missing or non-positive pid is treated as running, so its lock is never taken for stale.
    if (pid <= 0)
        return true;
    // Signal 0 only tests whether the process exists; EPERM means it exists under another user, so
    // it still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true; // without a way to tell, the lock is kept
#endif
}

// A lock of this host whose process has ended.
bool isStale(const LockHolder &holder)
{
    // Only processes of this host can be tested, so a lock from another host is never stale here.
    return !holder.host.isEmpty() && holder.host == QSysInfo::machineHostName() && holder.pid > 0
        && !processRunning(holder.pid);
}

QByteArray lockText(const LockHolder &holder)
{
    // Four key=value lines, in the form parseLock reads back.
    return QStringLiteral("user=%1\nhost=%2\npid=%3\ntime=%4\n")
        .arg(holder.user, holder.host)
        .arg(holder.pid)
        .arg(holder.time.toString(Qt::ISODate))
        .toUtf8();
}

LockHolder parseLock(const QByteArray &text)
{
    LockHolder holder;
    // Lines without '=' and unknown keys are ignored; each line splits at its first '=' only, and
    // a pid that is not a number reads as 0.
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "user")
            holder.user = value;
        else if (key == "host")
            holder.host = value;
        else if (key == "pid")
            holder.pid = value.toLongLong();
        else if (key == "time")
            holder.time = QDateTime::fromString(value, Qt::ISODate);
    }
    return holder;
}

std::optional<LockHolder> holderOfLockFile(const QString &lockPath);
bool removeEntry(const QString &path);

// Moves a stale lock out of the way under a name of this process, then checks
// that what was moved is the stale lock that was read: two sessions clearing
// the same stale lock must not remove the fresh lock one of them just took.
bool removeStaleLock(const QString &lockPath, const LockHolder &stale)
{
    // The aside name carries this process's id, so two sessions clearing the same lock at once use
    // different names; a leftover aside from an earlier try is removed first.
    const QString aside = lockPath + QStringLiteral(".stale.%1").arg(QCoreApplication::applicationPid());
    removeEntry(aside);
    // If the lock is already gone, the rename fails and nothing is removed.
    if (::rename(QFile::encodeName(lockPath).constData(), QFile::encodeName(aside).constData()) != 0)
        return false;
    const std::optional<LockHolder> moved = holderOfLockFile(aside);
    // If what was moved cannot be read or is not the lock that was seen, it is renamed back under
    // the lock's name.
    if (!moved || !(*moved == stale)) {
        ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(lockPath).constData());
        return false;
    }
    return removeEntry(aside);
}

enum class CreateResult { Created, Exists, Failed };

CreateResult createLock(const QString &lockPath, QString &error)
{
    QFile file(lockPath);
    // NewOnly makes the open fail whenever any entry is already at the path, so only one session
    // can create the lock.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // An existing entry counts as Exists whatever kind it is, so the caller reads it and
        // judges it.
        if (QFileInfo::exists(lockPath))
            return CreateResult::Exists;
        error = file.errorString();
        return CreateResult::Failed;
    }
    const QByteArray text = lockText(thisProcessHolder());
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    // A partly written lock is removed rather than left behind to block others.
    if (!written || file.error() != QFileDevice::NoError) {
        error = file.errorString();
        file.remove();
        return CreateResult::Failed;
    }
    return CreateResult::Created;
}

// The records of sessions that opened the return anyway start with this
// after the lock's own name, and end in '#' (a record being written, or one
// moved aside to be removed, does not).
const QString RecordMark = QStringLiteral("also-");

// Characters in the host name other than ASCII letters, digits, dots and hyphens become
// underscores, so the name can be used in a file name. Example: host "pc 1" with pid 42 gives the
// lock path followed by "also-pc_1-42#".
QString recordPathOf(const QString &lockPath)
{
    QString host = QSysInfo::machineHostName();
    for (QChar &c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return lockPath + RecordMark + host + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid())
        + QLatin1Char('#');
}

// The records beside the lock, by name.
QStringList recordPaths(const QString &lockPath)
{
    const QFileInfo lock(lockPath);
    const QByteArray prefix = QFile::encodeName(lock.fileName() + RecordMark);
    QStringList paths;
    DIR *folder = ::opendir(QFile::encodeName(lock.absolutePath()).constData());
    if (!folder)
        return paths;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        // The extra character required past the prefix ensures a host and pid part; names ending
        // in ".writing" or ".stale.N" do not end in '#' and are not counted as records.
        if (name.size() > prefix.size() + 1 && name.startsWith(prefix) && name.endsWith('#'))
            paths << QDir(lock.absolutePath()).filePath(QFile::decodeName(name));
    }
    ::closedir(folder);
    // Sorted, so the holders come back in the same order on every read.
    paths.sort();
    return paths;
}

} // namespace

QString describeHolders(const QList<LockHolder> &holders)
{
    QStringList texts;
    for (const LockHolder &holder : holders)
        texts << holder.describe();
    return texts.join(QStringLiteral("; "));
}

QString LockHolder::describe() const
{
    // An unreadable lock is described by the reason it cannot be read.
    if (!readable())
        return QStringLiteral("a lock that cannot be read (%1)").arg(unreadable);
    const QString who = user.isEmpty() ? QStringLiteral("another session") : user;
    QString text = who;
    if (!host.isEmpty())
        text += QStringLiteral(" on ") + host;
    if (pid > 0)
        text += QStringLiteral(" (process %1)").arg(pid);
    if (time.isValid())
        text += QStringLiteral(" since ") + time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // The age is added only for another host's lock, whose process cannot be checked from here.
    if (time.isValid() && !host.isEmpty() && host != QSysInfo::machineHostName())
        text += QStringLiteral(" (%1)").arg(ageText(time.secsTo(QDateTime::currentDateTimeUtc())));
    return text;
}

bool LockHolder::isOld(const QDateTime &now) const
{
    // Only a readable lock of another host, more than eight hours old by its own time, counts as
    // old; this host's locks are judged by their process instead.
    return readable() && time.isValid() && host != QSysInfo::machineHostName() && time.secsTo(now) > WorkingDaySeconds;
}

LockOutcome replaceReturnLock(const QString &returnPath, const LockHolder &seen)
{
    const QString lockPath = lockFilePath(returnPath);
    // An empty file field stands for the main lock; any other file must be one of this return's
    // records, or nothing is removed.
    const QString seenPath = seen.file.isEmpty() ? lockPath : seen.file;
    if (seenPath != lockPath && !recordPaths(lockPath).contains(seenPath))
        return LockOutcome::HeldByOther; // not a lock of this return
    // The lock is removed only while it is still the one that was seen; a fresh attempt to take
    // the lock then decides the outcome.
    if (!removeStaleLock(seenPath, seen))
        return LockOutcome::HeldByOther;
    return takeReturnLock(returnPath).outcome;
}

QString lockFilePath(const QString &returnPath)
{
    const QFileInfo info(returnPath);
    // Example: "/a/NAME" gives "/a/.~lock.NAME#".
    return QDir(info.absolutePath()).filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

LockHolder thisProcessHolder()
{
    LockHolder holder;
    holder.user = currentUser();
    holder.host = QSysInfo::machineHostName();
    holder.pid = QCoreApplication::applicationPid();
    holder.time = QDateTime::currentDateTimeUtc();
    // Sub-second parts are dropped, so the time written in ISO form reads back as an equal time.
    holder.time.setTime(QTime(holder.time.time().hour(), holder.time.time().minute(), holder.time.time().second()));
    return holder;
}

bool isThisProcess(const LockHolder &holder)
{
    // Matched by host and process id only; the user is not compared.
    return holder.host == QSysInfo::machineHostName() && holder.pid == QCoreApplication::applicationPid();
}

std::optional<LockHolder> readLockHolder(const QString &returnPath)
{
    return holderOfLockFile(lockFilePath(returnPath));
}

QList<LockHolder> readLockHolders(const QString &returnPath)
{
    const QString lockPath = lockFilePath(returnPath);
    QList<LockHolder> holders;
    // The main lock comes first, then each record in name order; entries that are missing are left
    // out.
    if (const std::optional<LockHolder> lock = holderOfLockFile(lockPath))
        holders << *lock;
    for (const QString &record : recordPaths(lockPath))
        if (const std::optional<LockHolder> holder = holderOfLockFile(record))
            holders << *holder;
    return holders;
}

namespace
{

std::optional<LockHolder> holderOfLockFile(const QString &lockPath)
{
    // Any result other than a missing file gives a holder, with a reason in unreadable when
    // needed, so an odd entry still blocks and can be described.
    const SmallFileRead file = readSmallRegularFile(lockPath, MaxLockFileBytes);
    LockHolder holder;
    switch (file.status) {
    case SmallFileRead::Status::Missing:
        return std::nullopt;
    case SmallFileRead::Status::Read:
        holder = parseLock(file.bytes);
        // A file that names no user, no host and no positive pid counts as unreadable, with an
        // empty file told apart from other content.
        if (holder.user.isEmpty() && holder.host.isEmpty() && holder.pid <= 0)
            holder.unreadable = file.bytes.trimmed().isEmpty() ? QStringLiteral("it is empty")
                                                               : QStringLiteral("it names no session");
        break;
    case SmallFileRead::Status::NotRegularFile:
        holder.unreadable = QStringLiteral("it is not a file");
        break;
    case SmallFileRead::Status::TooLarge:
        holder.unreadable = QStringLiteral("it is too large for a lock file");
        break;
    case SmallFileRead::Status::Failed:
        holder.unreadable = qt_error_string(file.error);
        break;
    }
    // The path is kept so that a caller can clear exactly this lock or record.
    holder.file = lockPath;
    return holder;
}

// Removes whatever is at `path`: a file, a link, a pipe, or an empty folder.
bool removeEntry(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // unlink is tried first; rmdir succeeds only on an empty folder.
    return ::unlink(name.constData()) == 0 || ::rmdir(name.constData()) == 0;
}

} // namespace

LockAttempt takeReturnLock(const QString &returnPath)
{
    const QString lockPath = lockFilePath(returnPath);
    LockAttempt attempt;
    // A few rounds at most: again after a stale lock was cleared or the lock
    // was released while it was being read.
    for (int round = 0; round < 3; ++round) {
        // Each round begins with an exclusive create; at most three rounds are made.
        switch (createLock(lockPath, attempt.error)) {
        case CreateResult::Created:
            // With the lock created, the records of sessions that opened the return anyway are
            // checked; stale records of this host are cleared along the way.
            attempt.holders = otherLockHolders(returnPath);
            if (attempt.holders.isEmpty()) {
                attempt.outcome = LockOutcome::Taken;
                return attempt;
            }
            // Sessions that opened it anyway still have it open.
            QFile::remove(lockPath);
            // The new lock has just been removed, and the first other session is reported as the
            // holder.
            attempt.outcome = LockOutcome::HeldByOther;
            attempt.holder = attempt.holders.first();
            return attempt;
        case CreateResult::Failed:
            attempt.outcome = LockOutcome::Failed;
            return attempt;
        case CreateResult::Exists:
            break;
        }
        const std::optional<LockHolder> holder = readLockHolder(returnPath);
        if (!holder) // released in the meantime
            continue;
        // A lock this process already holds counts as taken, so opening the return again does not
        // block itself.
        if (isThisProcess(*holder)) {
            attempt.outcome = LockOutcome::Taken;
            return attempt;
        }
        attempt.outcome = LockOutcome::HeldByOther;
        attempt.holder = *holder;
        attempt.holders = { *holder };
        // Once a stale lock is cleared, the next round tries to create the lock again.
        if (isStale(*holder) && removeStaleLock(lockPath, *holder))
            continue;
        // Records are gathered too, so the question names every session that has the return open.
        const QList<LockHolder> others = otherLockHolders(returnPath);
        if (!others.isEmpty()) {
            attempt.holders = others;
            attempt.holder = others.first();
        }
        return attempt;
    }
    // The error text is set only when no round left another session as the holder.
    if (attempt.outcome != LockOutcome::HeldByOther)
        attempt.error = QStringLiteral("the lock file kept changing");
    return attempt;
}

bool addLockRecord(const QString &returnPath)
{
    const QString record = recordPathOf(lockFilePath(returnPath));
    // The record is written first under a name that does not end in '#', so recordPaths never sees
    // it half written; the rename then makes it appear whole.
    const QString writing = record + QStringLiteral(".writing");
    // A leftover from an earlier failed attempt would make the exclusive create fail.
    removeEntry(writing);
    QString error;
    if (createLock(writing, error) != CreateResult::Created)
        return false;
    // A record of this process left from an earlier open is replaced: some
    // network file systems do not rename over an existing file.
    removeEntry(record);
    if (::rename(QFile::encodeName(writing).constData(), QFile::encodeName(record).constData()) != 0) {
        removeEntry(writing);
        return false;
    }
    return true;
}

bool releaseReturnLock(const QString &returnPath)
{
    const QString lockPath = lockFilePath(returnPath);
    const std::optional<LockHolder> holder = holderOfLockFile(lockPath);
    // A lock of another session, or no lock at all, is left alone and counts as released.
    if (!holder || !isThisProcess(*holder))
        return true;
    return QFile::remove(lockPath);
}

bool releaseLockRecord(const QString &returnPath)
{
    const QString record = recordPathOf(lockFilePath(returnPath));
    // Only this process's own record is removed; a missing record counts as released.
    const std::optional<LockHolder> own = holderOfLockFile(record);
    if (!own || !isThisProcess(*own))
        return true;
    return QFile::remove(record);
}

QList<LockHolder> otherLockHolders(const QString &returnPath)
{
    QList<LockHolder> others;
    for (const LockHolder &holder : readLockHolders(returnPath)) {
        if (isThisProcess(holder))
            continue;
        // Stale entries of this host are cleared and dropped; an entry of another host is always
        // kept.
        if (isStale(holder) && removeStaleLock(holder.file, holder))
            continue;
        others << holder;
    }
    return others;
}

std::optional<LockHolder> otherLockHolder(const QString &returnPath)
{
    const QList<LockHolder> others = otherLockHolders(returnPath);
    // None when nobody else holds the lock or a record, including when only this process does.
    if (others.isEmpty())
        return std::nullopt;
    return others.first();
}

} // namespace karno
