/*
 * Takes a file's stat-based stamp, and keeps the stamp this process last saw for each absolute
 * path behind one mutex. changedSinceRemembered compares that remembered stamp with the file as it
 * is now. describeChange then names any other session holding the return's lock, or else gives the
 * file's last write time.
 */
#include "file_stamps.h"

#include "return_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <mutex>
#include <sys/stat.h>

namespace karno
{

namespace
{

std::mutex stampsMutex;

// A function-local static, created on first use; every access to it is made under stampsMutex.
QHash<QString, FileStamp> &rememberedStamps()
{
    static QHash<QString, FileStamp> stamps;
    return stamps;
}

// Absolute paths let a relative name and an absolute name of the same file share one entry.
QString keyOf(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

std::optional<FileStamp> fileStampOf(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.size = info.st_size;
    // Whole seconds and nanoseconds are folded into a single nanosecond count.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    stamp.inode = info.st_ino;
    return stamp;
}

void rememberFileStamp(const QString &path)
{
    rememberFileStamp(path, fileStampOf(path));
}

void rememberFileStamp(const QString &path, const std::optional<FileStamp> &stamp)
{
    const std::lock_guard lock(stampsMutex);
    if (stamp)
        rememberedStamps().insert(keyOf(path), *stamp);
    else
        rememberedStamps().remove(keyOf(path));
}

bool changedSinceRemembered(const QString &path)
{
    const std::optional<FileStamp> now = fileStampOf(path);
    const std::lock_guard lock(stampsMutex);
    const auto remembered = rememberedStamps().constFind(keyOf(path));
    // Size, inode and both times must all match; no stamp now, or none remembered, gives false.
    return now && remembered != rememberedStamps().constEnd() && !(*remembered == *now);
}

QString describeChange(const QString &path)
{
    QList<LockHolder> others = readLockHolders(path);
    // The lock or record of this very process is not someone else's change.
    others.removeIf([](const LockHolder &holder) { return isThisProcess(holder); });
    if (!others.isEmpty())
        return QStringLiteral("it is open in another session: ") + describeHolders(others);
    const QDateTime changed = QFileInfo(path).lastModified();
    return QStringLiteral("it was saved at %1").arg(changed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace karno
