/*
 * Keeps earlier versions of a return as files in a folder of their own beside it, named by a time
 * stamp with " (2)", " (3)" added when that second already has one. keepBackup opens that folder
 * through descriptors that refuse links, gives the current file a second name there by a hard link
 * (or a copy where linking fails) and then prunes to the newest `keep`. keepBackupBeforeReplacing
 * skips the backup when the new bytes equal the file, and restoreBackup reads a backup, keeps the
 * current file that way and only then writes the backup's bytes over it. Listing and pruning never
 * create the folder.
 */
#include "version_backups.h"

#include "beside_return.h"
#include "core/io/durable_save.h"
#include "core/io/retry_interrupted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace karno
{

namespace
{

// Its 19 characters form the start of every backup name; parseBackupName reads the sequence suffix
// from just after them.
const QString StampFormat = QStringLiteral("yyyy-MM-dd hh.mm.ss");

QString extensionOf(const QString &returnPath)
{
    const QString name = returnFileName(returnPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "ACME.D19" gives ".D19", "a.b.D19" gives only ".D19", and a name without a dot gives an
    // empty extension.
    return dot >= 0 ? name.mid(dot) : QString();
}

// "stamp.D19" as its time and 1; "stamp (2).D19" as its time and 2.
bool parseBackupName(const QString &name, QDateTime &time, int &sequence)
{
    // Anything whose first 19 characters are not a valid stamp is not a backup, which also
    // excludes "." and "..".
    time = QDateTime::fromString(name.left(StampFormat.size()), StampFormat);
    if (!time.isValid())
        return false;
    sequence = 1;
    if (name.mid(StampFormat.size()).startsWith(QStringLiteral(" (")))
        sequence = name.mid(StampFormat.size() + 2).section(QLatin1Char(')'), 0, 0).toInt();
    return true;
}

QString backupName(const QString &stamp, int sequence, const QString &extension)
{
    // Sequence 1 has no suffix, so the first backup of a second is the stamp plus the extension.
    return sequence == 1 ? stamp + extension : QStringLiteral("%1 (%2)%3").arg(stamp).arg(sequence).arg(extension);
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

// An open folder, closed when it goes.
class FolderHandle
{
public:
    FolderHandle() = default;
    explicit FolderHandle(int fd)
        : m_fd(fd)
    {
    }
    ~FolderHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    FolderHandle(FolderHandle &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// The folder `name` inside the open folder `parent`, made when `create` and
// it is missing. A symbolic link or anything else that is not a folder in
// its place is refused: `problem` says so.
FolderHandle openRealFolder(int parent, const QString &name, const QString &shownPath, bool create, QString &problem)
{
    const QByteArray encoded = QFile::encodeName(name);
    // A missing folder is made and the open tried once more; a folder that is gone again on the
    // second try ends in "kept changing".
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(parent, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            return FolderHandle(fd);
        const int error = errno;
        // O_NOFOLLOW makes a link fail with ELOOP, and O_DIRECTORY makes a file fail with ENOTDIR.
        if (error == ELOOP || error == ENOTDIR) {
            problem = QStringLiteral("%1 is not a folder of its own (a link or a file is in its place)")
                          .arg(QDir::toNativeSeparators(shownPath));
            return {};
        }
        if (error != ENOENT || !create) {
            problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(shownPath), systemReason(error));
            return {};
        }
        // EEXIST is accepted because the folder may have been made between the failed open and
        // mkdirat; the next attempt opens it.
        if (::mkdirat(parent, encoded.constData(), 0777) != 0 && errno != EEXIST) {
            problem = QStringLiteral("%1 could not be made: %2")
                          .arg(QDir::toNativeSeparators(shownPath), systemReason(errno));
            return {};
        }
    }
    problem = QStringLiteral("%1 kept changing").arg(QDir::toNativeSeparators(shownPath));
    return {};
}

// The return's backups folder, opened through real folders only.
FolderHandle openBackupFolder(const QString &returnPath, bool create, QString &problem)
{
    const QString folder = returnFolder(returnPath);
    // The return's own folder is opened by path, links followed; only the two levels below it are
    // checked.
    const FolderHandle returns(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (returns.fd() < 0) {
        problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), systemReason(errno));
        return {};
    }
    const QString backupsPath = QDir(folder).filePath(BackupsFolderName);
    const FolderHandle backups = openRealFolder(returns.fd(), BackupsFolderName, backupsPath, create, problem);
    if (backups.fd() < 0)
        return {};
    return openRealFolder(backups.fd(), returnFileName(returnPath), backupFolder(returnPath), create, problem);
}

// Copies the file at `from` as the new file `name` of `folder`; a copy cut
// short is removed. 0 or the system's error code.
int copyInto(const QString &from, int folder, const QByteArray &name)
{
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return errno;
    // O_EXCL and O_NOFOLLOW never overwrite an existing name or write through a link; EEXIST goes
    // back to linkOrCopyInto, which tries the next sequence.
    const int target = ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return error;
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = retryInterrupted([&] { return ::read(source, buffer, sizeof buffer); });
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && error == 0;) {
            // A write that puts no bytes counts as ENOSPC so the loop cannot spin forever.
            const ssize_t put = retryInterrupted([&] { return ::write(target, buffer + done, size_t(got - done)); });
            if (put <= 0)
                error = put < 0 ? errno : ENOSPC;
            else
                done += put;
        }
        if (error != 0)
            break;
    }
    ::close(source);
    // An error from closing the target also fails the copy.
    if (::close(target) != 0 && error == 0)
        error = errno;
    // Any failure, from read, write or close, removes the partial file so it is never listed as a
    // backup.
    if (error != 0)
        ::unlinkat(folder, name.constData(), 0);
    return error;
}

// Links (or, where the file system has no links, copies) the file at `from`
// into `folder` as "stamp.D19", or "stamp (2).D19" ... when that second
// already has one. 0 or the system's error code.
int linkOrCopyInto(const QString &from, int folder, const QString &stamp, const QString &extension)
{
    const QByteArray source = QFile::encodeName(from);
    // Sequences 1 to 999 are tried; a link error other than EEXIST falls back to copying under the
    // same name.
    for (int sequence = 1; sequence < 1000; ++sequence) {
        const QByteArray name = QFile::encodeName(backupName(stamp, sequence, extension));
        if (::linkat(AT_FDCWD, source.constData(), folder, name.constData(), 0) == 0)
            return 0;
        if (errno == EEXIST)
            continue;
        const int error = copyInto(from, folder, name);
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

// The backups in the open folder, newest first: regular files only.
std::vector<BackupEntry> backupsIn(int folder, const QString &folderPath)
{
    std::vector<BackupEntry> entries;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // used and the caller's folder stays open.
    const int listed = ::dup(folder);
    if (listed < 0)
        return entries;
    DIR *dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    while (const dirent *entry = ::readdir(dir)) {
        BackupEntry backup;
        const QString name = QFile::decodeName(entry->d_name);
        struct stat info {
        };
        // Names that do not parse, links and anything but regular files are skipped.
        if (!parseBackupName(name, backup.time, backup.sequence)
            || ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        backup.path = QDir(folderPath).filePath(name);
        entries.push_back(backup);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const BackupEntry &a, const BackupEntry &b) {
        // Newest time first, and within one second the higher sequence first, so "(2)" comes
        // before the plain stamp.
        return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
    });
    return entries;
}

void pruneIn(int folder, const QString &folderPath, int keep)
{
    const std::vector<BackupEntry> entries = backupsIn(folder, folderPath);
    // With keep 3 entries 0 to 2 stay and the rest are removed; keep 0 or below removes every
    // backup.
    for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < entries.size(); ++i)
        ::unlinkat(folder, QFile::encodeName(QFileInfo(entries[i].path).fileName()).constData(), 0);
}

} // namespace

QString backupFolder(const QString &returnPath)
{
    return QDir(returnFolder(returnPath)).filePath(BackupsFolderName + QLatin1Char('/') + returnFileName(returnPath));
}

std::vector<BackupEntry> listBackups(const QString &returnPath)
{
    QString problem;
    // Not created here: a missing folder gives an empty list.
    const FolderHandle folder = openBackupFolder(returnPath, false, problem);
    if (folder.fd() < 0)
        return {};
    return backupsIn(folder.fd(), backupFolder(returnPath));
}

void pruneBackups(const QString &returnPath, int keep)
{
    QString problem;
    const FolderHandle folder = openBackupFolder(returnPath, false, problem);
    if (folder.fd() >= 0)
        pruneIn(folder.fd(), backupFolder(returnPath), keep);
}

QString BackupOutcome::message(const QString &returnPath) const
{
    return QStringLiteral("The earlier version of %1 could not be kept as a backup: %2.")
        .arg(returnFileName(returnPath), problem);
}

BackupOutcome keepBackup(const QString &returnPath, int keep, const QDateTime &stamp)
{
    BackupOutcome outcome;
    // With keep 0 or below, or no regular file to back up, nothing is touched and the outcome is
    // returned as constructed.
    if (keep <= 0 || !QFileInfo(returnPath).isFile())
        return outcome;
    const FolderHandle folder = openBackupFolder(returnPath, true, outcome.problem);
    if (folder.fd() < 0)
        return outcome;
    const int error = linkOrCopyInto(returnPath, folder.fd(), stamp.toString(StampFormat), extensionOf(returnPath));
    if (error != 0)
        outcome.problem = systemReason(error);
    outcome.kept = error == 0;
    // Pruning runs even when the link or copy failed.
    pruneIn(folder.fd(), backupFolder(returnPath), keep);
    return outcome;
}

BackupOutcome keepBackupBeforeReplacing(const QString &returnPath, int keep, const QByteArray &replacement)
{
    const QFileInfo current(returnPath);
    if (keep <= 0 || !current.isFile())
        return {};
    // Only files of the same size are compared byte by byte; a different size always means a
    // backup.
    if (current.size() == replacement.size()) {
        QFile file(returnPath);
        // A file that cannot be read here is kept: it may well differ.
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.readAll() == replacement
            && file.error() == QFileDevice::NoError)
            return {};
    }
    // The backup is named by the file's last modification time, that is when this version was
    // written.
    return keepBackup(returnPath, keep, current.lastModified());
}

bool restoreBackup(const QString &returnPath, const QString &backupPath, int keep, QString &error)
{
    QFile backup(backupPath);
    if (!backup.open(QIODevice::ReadOnly)) {
        error = backup.errorString();
        return false;
    }
    const QByteArray bytes = backup.readAll();
    if (backup.error() != QFileDevice::NoError) {
        error = backup.errorString();
        return false;
    }
    backup.close();
    // The current file is kept before it is overwritten; when that fails, nothing is written.
    const BackupOutcome kept = keepBackupBeforeReplacing(returnPath, keep, bytes);
    if (!kept) {
        error = QStringLiteral("the current file could not be kept as a backup: ") + kept.problem;
        return false;
    }
    const SaveResult saved = saveDurably(returnPath, bytes);
    if (!saved.saved())
        error = qt_error_string(saved.error);
    return saved.saved();
}

} // namespace karno
