#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace karno
{

// Earlier versions of a return, kept beside it in Backups/NAME.D19/ as
// "yyyy-MM-dd hh.mm.ss.D19". A version is kept by linking the previous file
// into the folder just before the new file takes its place, so keeping it
// costs no copy; where the file system has no links it is copied.

QString backupFolder(const QString &returnPath);

struct BackupEntry {
    QString path;
    QDateTime time; // from the file name
    int sequence = 1; // 2, 3 ... for further backups of the same second
};

// The return's backups, newest first.
std::vector<BackupEntry> listBackups(const QString &returnPath);

// Keeps the file at `returnPath` as a backup of time `now` and prunes the
// folder to the newest `keep`. Nothing is done when `keep` is 0 or the file
// does not exist yet. False when the backup could not be made; the save that
// calls it goes on regardless. Meant as the save path's step just before the
// new file is renamed over the old one.
bool keepBackup(const QString &returnPath, int keep, const QDateTime &now = QDateTime::currentDateTime());

// Removes all but the newest `keep` backups (all of them for 0).
void pruneBackups(const QString &returnPath, int keep);

// Puts the backup at `backupPath` back as the return, the current file
// becoming a backup itself (when backups are kept at all). `error` says what
// failed.
bool restoreBackup(const QString &returnPath, const QString &backupPath, int keep, QString &error);

} // namespace karno
