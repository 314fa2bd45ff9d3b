/*
 * Tests the version backups kept beside a return: before a file is replaced, keepBackup and
 * keepBackupBeforeReplacing place its old bytes in backupFolder(path) under a name made from a
 * time stamp and the return's extension. listBackups gives the versions newest first with their
 * times, pruneBackups cuts them down to a count, and restorePreviousVersion puts one back. The
 * tests drive these calls directly and through WriteReturnFile, which takes the number to keep
 * from the office settings stored in the Settings file. Times come from at(), which always uses
 * one fixed day, so the backup names can be predicted.
 */
#include "core/commands/return_file_writer.h"
#include "core/office/office_settings.h"
#include "core/commands/restore_version.h"
#include "core/office/version_backups.h"
#include "core/session/session.h"
#include "core/settings/profile_file.h"
#include "core/settings/settings.h"
#include "support/cli_run.h"
#include "support/office_files.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace karno;

namespace
{

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QSaveFile replaces the whole file only on commit; a short write or a failed commit returns
// false.
bool put(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A local time on one fixed day at 14:minute:second; at(5) gives a backup name ending in 14.05.00.
QDateTime at(int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 13), QTime(14, minute, second));
}

} // namespace

class VersionBackupsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Each replacement keeps the file it replaces; the folder holds the
    // newest N, and a replaced file's backup keeps its old bytes.
    void keptAndPrunedAtTheLimit()
    {
        const QString path = dir.filePath("acme.D19");
        QCOMPARE(backupFolder(path), dir.filePath("Backups/acme.D19"));
        // With no file at the path, keepBackup still succeeds and keeps nothing.
        QVERIFY(keepBackup(path, 3, at(0))); // no file yet: nothing to keep
        QVERIFY(listBackups(path).empty());
        // Each pass backs up the file before putting the next one. Pass 1 finds no file, and
        // passes 2 to 5 keep "version 1" to "version 4", stamped at(2) to at(5). A limit of 3 then
        // drops "version 1", which leaves "version 4", "version 3" and "version 2".
        for (int version = 1; version <= 5; ++version) {
            QVERIFY(keepBackup(path, 3, at(version)));
            QVERIFY(put(path, QByteArray("version ") + QByteArray::number(version)));
        }
        const std::vector<BackupEntry> kept = listBackups(path);
        QCOMPARE(kept.size(), size_t(3));
        QCOMPARE(QFileInfo(kept[0].path).fileName(), QString("2026-12-13 14.05.00.D19"));
        QCOMPARE(kept[0].time, at(5));
        QCOMPARE(contents(kept[0].path), QByteArray("version 4"));
        QCOMPARE(contents(kept[2].path), QByteArray("version 2"));
        QCOMPARE(contents(path), QByteArray("version 5"));

        // Two in the same second both stay, the later one first.
        QVERIFY(keepBackup(path, 3, at(5)));
        // A second backup with the same stamp gets " (2)" added to its name and is listed first;
        // the limit of 3 still keeps the count at three.
        QCOMPARE(QFileInfo(listBackups(path)[0].path).fileName(), QString("2026-12-13 14.05.00 (2).D19"));

        // A limit of 0 keeps no new version and removes none of the old ones; only pruneBackups
        // trims them.
        QVERIFY(keepBackup(path, 0, at(9))); // 0 keeps nothing more
        QCOMPARE(listBackups(path).size(), size_t(3));
        pruneBackups(path, 1);
        QCOMPARE(listBackups(path).size(), size_t(1));
    }

    // The backup is a link to the replaced file, not a copy.
    void backupSharesTheReplacedFile()
    {
        const QString path = dir.filePath("linked.D19");
        QVERIFY(put(path, "old"));
        QVERIFY(keepBackup(path, 10, at(1)));
#ifdef Q_OS_UNIX
        struct stat original, backup;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &original) == 0);
        QVERIFY(::stat(QFile::encodeName(listBackups(path)[0].path).constData(), &backup) == 0);
        // The same inode means the backup is a hard link to the replaced file's data.
        QCOMPARE(original.st_ino, backup.st_ino);
#else
        QSKIP("checks the file's inode");
#endif
    }

    // Restoring puts the chosen version back, keeps the current file as a
    // version, and opens the restored return.
    void restoreRoundTrip()
    {
        const QString path = dir.filePath("round.D19");
        ReturnDocument first = test::filledReturn(1);
        ReturnDocument second = test::filledReturn(2);
        QVERIFY(test::writeThisYearsFile(path, first));
        const QByteArray firstBytes = contents(path);
        QVERIFY(keepBackup(path, 10, at(1)));
        QVERIFY(test::writeThisYearsFile(path, second));
        const QByteArray secondBytes = contents(path);

        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.state.CurrentFileName = path;
        // listBackups lists newest first, so back() is the oldest version, the one holding the
        // first return.
        const QString oldest = listBackups(path).back().path;
        // Restoring keeps the current file, the second return, as a new version, which gives two
        // entries, and loads the restored bytes into the session as unchanged forms.
        QVERIFY(restorePreviousVersion(session, oldest, 10));
        QCOMPARE(contents(path), firstBytes);
        QCOMPARE(session.doc.page1.txtName, first.page1.txtName);
        QCOMPARE(session.state.CurrentFileName, path);
        QCOMPARE(session.state.FormsChanged, false);
        const std::vector<BackupEntry> kept = listBackups(path);
        QCOMPARE(kept.size(), size_t(2));
        QCOMPARE(contents(kept[0].path), secondBytes); // the current file became a version
    }

    // A save over a return keeps the file it replaces, unless the settings
    // keep no versions (those kept before stay).
    void savingOverAReturnKeepsTheReplacedFile()
    {
        // A Settings on its own file, so the office settings written later apply only to this
        // test.
        const QString settingsPath = dir.filePath("karno-backups.ini");
        const QString path = dir.filePath("saved.D19");
        test::ScriptedPrompter prompter;
        Session session(prompter);
        Settings settings(settingsPath, dir.path());
        session.settings = &settings;
        session.doc = test::filledReturn(1);
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        QVERIFY(listBackups(path).empty()); // nothing was replaced
        const QByteArray firstBytes = contents(path);

        session.doc.page1.txtName = QStringLiteral("SECOND NAME");
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        std::vector<BackupEntry> kept = listBackups(path);
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(contents(kept[0].path), firstBytes);
        QVERIFY(contents(path) != firstBytes);

        OfficeSettings none;
        none.backupsKept = 0;
        // The new limit is written straight to the settings file and takes effect on the next save
        // without building a new Settings.
        QVERIFY(writeOfficeSettings(ProfileFile(settingsPath), none));
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        QCOMPARE(listBackups(path).size(), size_t(1)); // 0 keeps no new version
    }

#ifdef Q_OS_UNIX
    // A link or a file where the backups go is never followed or written
    // through; the save goes on and says, once, that no version was kept.
    void aBackupsEntryThatIsNotOurFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("return's folder is a link") << "link"
                                                   << "is not a folder of its own";
        QTest::newRow("Backups is a link") << "backups link"
                                           << "is not a folder of its own";
        QTest::newRow("return's folder is a file") << "file"
                                                   << "is not a folder of its own";
        QTest::newRow("Backups is read-only") << "read-only"
                                              << "Permission denied";
    }
    void aBackupsEntryThatIsNotOurFolderIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        if (kind == "read-only" && ::geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        QTemporaryDir folder;
        const QString path = folder.filePath("acme.D19");
        // The foreign folder holds files named like backups, so following a link there and pruning
        // would delete or add files that the final checks catch.
        const QString foreign = folder.filePath("foreign");
        QVERIFY(QDir().mkpath(foreign));
        const QStringList foreignFiles { "2026-01-01 10.00.00.D19", "2026-01-02 10.00.00.D19", "notes.txt" };
        for (const QString &name : foreignFiles)
            QVERIFY(put(QDir(foreign).filePath(name), "theirs"));
        // Link: the return's own backup folder is a symlink. Backups link: the Backups folder
        // itself is a symlink. File: a plain file stands where the folder should be. Read-only:
        // the folder has no write permission.
        if (kind == "link") {
            QVERIFY(QDir().mkpath(folder.filePath("Backups")));
            QVERIFY(QFile::link(foreign, backupFolder(path)));
        } else if (kind == "backups link") {
            QVERIFY(QFile::link(foreign, folder.filePath("Backups")));
        } else if (kind == "file") {
            QVERIFY(QDir().mkpath(folder.filePath("Backups")));
            QVERIFY(put(backupFolder(path), "a file"));
        } else {
            QVERIFY(QDir().mkpath(backupFolder(path)));
            QVERIFY(QFile::setPermissions(backupFolder(path), QFile::ReadOwner | QFile::ExeOwner));
        }

        test::ScriptedPrompter prompter;
        Session session(prompter);
        Settings settings(folder.filePath("karno.ini"), folder.path());
        session.settings = &settings;
        OfficeSettings one;
        one.backupsKept = 1;
        // With one version to keep, the second save below tries to make a backup in the refused
        // place.
        QVERIFY(writeOfficeSettings(settings.file, one));
        session.doc = test::filledReturn(1);
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        session.doc.page1.txtName = QStringLiteral("SECOND NAME");
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        // The problem is reported exactly once, and the save itself still goes on, as the check of
        // the name read back shows.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.last().text.startsWith("The earlier version of acme.D19 could not be kept as a backup: "),
            qPrintable(prompter.last().text));
        QVERIFY2(prompter.last().text.contains(problem), qPrintable(prompter.last().text));
        QCOMPARE(test::readReturnFile(path).page1.txtName, QStringLiteral("SECOND NAME"));
        QCOMPARE(QDir(foreign).entryList(QDir::Files, QDir::Name), foreignFiles);
        QVERIFY(listBackups(path).empty());
        // Even pruning to 0 must not reach into the foreign folder through the refused entry.
        pruneBackups(path, 0);
        QCOMPARE(QDir(foreign).entryList(QDir::Files, QDir::Name), foreignFiles);
        // Gives back write permission so QTemporaryDir can delete the read-only folder when it
        // cleans up.
        QFile::setPermissions(backupFolder(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif

    // A save that changes nothing keeps no version; a version carries the
    // time its file was saved, not the time it was replaced.
    void onlyAChangedFileIsKeptUnderItsOwnSaveTime()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("same.D19");
        QVERIFY(put(path, "first"));
        const QDateTime saved = QDateTime(QDate(2026, 11, 2), QTime(8, 15, 30));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file is given a known modification time so the test can check that the version
        // carries that time and not the time of the backup.
        QVERIFY(file.setFileTime(saved, QFileDevice::FileModificationTime));
        file.close();
        // The new bytes are the same as the file on disk, so no version is kept and the call still
        // succeeds.
        QVERIFY(keepBackupBeforeReplacing(path, 5, "first"));
        QVERIFY(listBackups(path).empty());
        const BackupOutcome kept = keepBackupBeforeReplacing(path, 5, "second");
        // The outcome counts as true for success, and kept also says that a version was actually
        // made.
        QVERIFY(kept && kept.kept);
        const std::vector<BackupEntry> versions = listBackups(path);
        QCOMPARE(versions.size(), size_t(1));
        QCOMPARE(versions[0].time, saved);
        QCOMPARE(contents(versions[0].path), QByteArray("first"));
    }

    void restoreAsksAboutUnsavedEditsAndCancelChangesNothing()
    {
        const QString path = dir.filePath("edited.D19");
        QVERIFY(put(path, "current"));
        QVERIFY(keepBackup(path, 10, at(1)));
        test::ScriptedPrompter prompter;
        prompter.answers = { Answer::Cancel };
        Session session(prompter);
        session.state.CurrentFileName = path;
        // Unsaved edits make the restore ask "Save Modifications?" first; answering Cancel makes
        // it return false and leaves the file and its backup as they were.
        session.state.FormsChanged = true;
        QVERIFY(!restorePreviousVersion(session, listBackups(path)[0].path, 10));
        QCOMPARE(prompter.last().title, QString("Save Modifications?"));
        QCOMPARE(contents(path), QByteArray("current"));
        QCOMPARE(listBackups(path).size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(VersionBackupsTest)
#include "test_version_backups.moc"
