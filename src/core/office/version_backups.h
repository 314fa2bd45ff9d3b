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

// What became of a version that was to be kept.
struct BackupOutcome {
    bool kept = false; // a version was added
    QString problem; // why the version could not be kept; empty when nothing went wrong

    explicit operator bool() const { return problem.isEmpty(); }
    // "The earlier version of ACME.D19 could not be kept as a backup: ..."
    QString message(const QString &returnPath) const;
};

// Keeps the file at `returnPath` as a backup stamped `stamp` and prunes the
// folder to the newest `keep`. Nothing is done when `keep` is 0 or the file
// does not exist yet. The save that calls it goes on regardless of a
// problem, which is for the caller to report. Meant as the save path's step
// just before the new file is renamed over the old one.
// Backups/ and Backups/NAME.D19/ must be real folders: a symbolic link or a
// file in their place is never followed, written into or pruned.
BackupOutcome keepBackup(const QString &returnPath, int keep, const QDateTime &stamp = QDateTime::currentDateTime());

// keepBackup for a save of `replacement` over the file at `returnPath`: a
// version is kept only when its bytes differ from `replacement`, stamped with
// the time the file was last written.
BackupOutcome keepBackupBeforeReplacing(const QString &returnPath, int keep, const QByteArray &replacement);

// Removes all but the newest `keep` backups (all of them for 0); nothing
// when the backups' folder is not a real folder.
void pruneBackups(const QString &returnPath, int keep);

// Puts the backup at `backupPath` back as the return, the current file
// becoming a backup itself (when backups are kept at all). `error` says what
// failed.
bool restoreBackup(const QString &returnPath, const QString &backupPath, int keep, QString &error);

} // namespace karno
