#include "version_backups.h"

#include "beside_return.h"
#include "core/io/durable_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace karno
{

namespace
{

const QString StampFormat = QStringLiteral("yyyy-MM-dd hh.mm.ss");

QString extensionOf(const QString &returnPath)
{
    const QString name = returnFileName(returnPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot) : QString();
}

// "stamp.D19", or "stamp (2).D19" ... when that second already has one.
QString freeBackupPath(const QDir &folder, const QString &stamp, const QString &extension)
{
    QString name = stamp + extension;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(stamp).arg(n).arg(extension);
    return folder.filePath(name);
}

bool linkOrCopy(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::create_hard_link(
        QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (!error)
        return true;
    return QFile::copy(from, to);
}

} // namespace

QString backupFolder(const QString &returnPath)
{
    return QDir(returnFolder(returnPath)).filePath(BackupsFolderName + QLatin1Char('/') + returnFileName(returnPath));
}

std::vector<BackupEntry> listBackups(const QString &returnPath)
{
    std::vector<BackupEntry> entries;
    const QDir folder(backupFolder(returnPath));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QDateTime time = QDateTime::fromString(name.left(StampFormat.size()), StampFormat);
        if (!time.isValid())
            continue;
        int sequence = 1;
        if (name.mid(StampFormat.size()).startsWith(QStringLiteral(" (")))
            sequence = name.mid(StampFormat.size() + 2).section(QLatin1Char(')'), 0, 0).toInt();
        entries.push_back({ folder.filePath(name), time, sequence });
    }
    std::sort(entries.begin(), entries.end(), [](const BackupEntry &a, const BackupEntry &b) {
        return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
    });
    return entries;
}

void pruneBackups(const QString &returnPath, int keep)
{
    const std::vector<BackupEntry> entries = listBackups(returnPath);
    for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < entries.size(); ++i)
        QFile::remove(entries[i].path);
}

bool keepBackup(const QString &returnPath, int keep, const QDateTime &now)
{
    if (keep <= 0 || !QFileInfo(returnPath).isFile())
        return true;
    const QString folderPath = backupFolder(returnPath);
    if (!QDir().mkpath(folderPath))
        return false;
    const QString target = freeBackupPath(QDir(folderPath), now.toString(StampFormat), extensionOf(returnPath));
    const bool kept = linkOrCopy(returnPath, target);
    pruneBackups(returnPath, keep);
    return kept;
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
    if (!keepBackup(returnPath, keep)) {
        error = QStringLiteral("the current file could not be kept as a backup");
        return false;
    }
    const SaveResult saved = saveDurably(returnPath, bytes);
    if (!saved.saved())
        error = qt_error_string(saved.error);
    return saved.saved();
}

} // namespace karno
