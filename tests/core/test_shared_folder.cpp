// Two views of one shared folder (KARNO_SHARE_A and KARNO_SHARE_B, the same
// server folder mounted twice, as two machines see it). Run by
// tests/share/sshfs_share.sh over sshfs; skipped when the folders are not
// given. The other "machine" is karno-cli writing through the second mount.
#include "core/commands/return_file_writer.h"
#include "core/io/durable_save.h"
#include "core/office/client_list.h"
#include "core/office/file_stamps.h"
#include "core/office/return_lock.h"
#include "core/office/return_lock_keeper.h"
#include "core/office/version_backups.h"
#include "core/office/workflow.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "support/cli_run.h"
#include "support/office_files.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SharedFolderTest : public QObject
{
    Q_OBJECT

    QString a;
    QString b;
    QTemporaryDir settingsFolder;

private slots:
    void initTestCase()
    {
        a = qEnvironmentVariable("KARNO_SHARE_A");
        b = qEnvironmentVariable("KARNO_SHARE_B");
        if (a.isEmpty() || b.isEmpty())
            QSKIP("KARNO_SHARE_A and KARNO_SHARE_B name two mounts of one shared folder");
    }

    // A save through one mount is whole through the other, replacing the
    // file there, and leaves no temporary behind.
    void aSaveIsWholeThroughTheOtherMount()
    {
        const QByteArray first = "first version\r\n";
        const QByteArray second = QByteArray(200000, 'x') + "\r\n";
        QVERIFY(saveDurably(a + "/whole.bin", first).saved());
        QCOMPARE(readBytes(b + "/whole.bin"), first);
        const SaveResult replaced = saveDurably(a + "/whole.bin", second);
        QVERIFY2(replaced.saved(),
            qPrintable(QString("step %1, error %2").arg(int(replaced.failedStep)).arg(replaced.error)));
        QCOMPARE(readBytes(b + "/whole.bin"), second);
        QCOMPARE(QDir(b).entryList({ "whole.bin.*" }, QDir::Files | QDir::Hidden), QStringList());
    }

    // The lock taken through one mount stops a write through the other.
    void theLockHoldsAcrossMounts()
    {
        QVERIFY(test::writeThisYearsFile(a + "/locked.D19", test::filledReturn(1)));
        QVERIFY(test::writeThisYearsFile(a + "/source.D19", test::filledReturn(2)));
        test::ScriptedPrompter prompter;
        ReturnLockKeeper keeper(prompter);
        QVERIFY(keeper.beforeOpen(a + "/locked.D19"));
        keeper.afterOpen(a + "/locked.D19", true);
        QVERIFY(QFileInfo::exists(b + "/.~lock.locked.D19#"));
        const test::CliRun refused = test::runKarnoCli({ "recalc", b + "/source.D19", "-o", b + "/locked.D19" });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("open in another session"), refused.err.constData());
        keeper.closed();
        QVERIFY(!QFileInfo::exists(b + "/.~lock.locked.D19#"));
    }

    // The other machine saves between this session's open and its save:
    // the save asks instead of overwriting in silence.
    void anotherMachinesSaveIsNotOverwrittenInSilence()
    {
        QVERIFY(test::writeThisYearsFile(a + "/shared.D19", test::filledReturn(3)));
        QVERIFY(test::writeThisYearsFile(a + "/other.D19", test::filledReturn(4)));
        test::ScriptedPrompter prompter;
        ReturnLockKeeper keeper(prompter);
        QVERIFY(keeper.beforeOpen(a + "/shared.D19"));
        keeper.afterOpen(a + "/shared.D19", true);
        keeper.closed(); // as a session that chose Open Anyway: the other may write
        const test::CliRun other
            = test::runKarnoCli({ "recalc", b + "/other.D19", "-o", b + "/shared.D19", "--force" });
        QCOMPARE(other.exitCode, 0);
        prompter.answers = { Answer::Cancel };
        QVERIFY(!keeper.mayWrite(a + "/shared.D19"));
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last().text.contains("was changed by someone else"));
    }

    // A session that opens a held return anyway leaves its own record
    // through one mount; through the other, a third session and a write see
    // both holders; closing gives up only that record. The workflow kept
    // beside a return reads the same through the other mount.
    void aThirdSessionIsToldOfBothHolders()
    {
        QVERIFY(test::writeThisYearsFile(a + "/both.D19", test::filledReturn(6)));
        QVERIFY(test::writeThisYearsFile(a + "/source2.D19", test::filledReturn(7)));
        QFile lock(lockFilePath(b + "/both.D19"));
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        lock.write("user=kim\nhost=elsewhere.example\npid=4242\ntime="
            + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n");
        lock.close();
        test::ScriptedPrompter prompter;
        prompter.answers = { Answer::No }; // Open Anyway
        ReturnLockKeeper keeper(prompter);
        QVERIFY(keeper.beforeOpen(a + "/both.D19"));
        keeper.afterOpen(a + "/both.D19", true);
        const QList<LockHolder> holders = readLockHolders(b + "/both.D19");
        QCOMPARE(holders.size(), 2);
        QCOMPARE(holders[0].user, QString("kim"));
        QVERIFY(isThisProcess(holders[1]));
        const test::CliRun refused = test::runKarnoCli({ "recalc", b + "/source2.D19", "-o", b + "/both.D19" });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(
            refused.err.contains("kim on elsewhere.example") && refused.err.contains("; "), refused.err.constData());
        keeper.closed();
        QCOMPARE(readLockHolders(b + "/both.D19").size(), 1);
        QVERIFY(QFile::remove(lockFilePath(b + "/both.D19")));

        QVERIFY(writeWorkflow(a + "/both.D19", { "reviewed", "pat", "", "no" }).saved());
        QCOMPARE(readWorkflow(b + "/both.D19"), (WorkflowFields { "reviewed", "pat", "", "no" }));
    }

    // Versions kept through one mount are whole and listed through the
    // other; the client list through the other mount reads every return.
    void backupsAndTheClientListAcrossMounts()
    {
        const QString path = a + "/versions.D19";
        test::ScriptedPrompter prompter;
        Session session(prompter);
        Settings settings(settingsFolder.filePath("karno.ini"), settingsFolder.path());
        session.settings = &settings;
        session.doc = test::filledReturn(5);
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        const QByteArray firstBytes = readBytes(path);
        session.doc.page1.txtName = "SECOND";
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written); // unchanged: no new version
        QVERIFY2(
            prompter.messages.isEmpty(), qPrintable(prompter.messages.isEmpty() ? QString() : prompter.last().text));
        const std::vector<BackupEntry> versions = listBackups(b + "/versions.D19");
        QCOMPARE(versions.size(), size_t(1));
        QCOMPARE(readBytes(versions[0].path), firstBytes);

        const QStringList files = findReturnFiles(b);
        QVERIFY(files.size() >= 4);
        const std::atomic<bool> never { false };
        for (const ClientRow &row : readClientList(files, never))
            QVERIFY2(row.problem.isEmpty(), qPrintable(row.path + ": " + row.problem));
    }
};

QTEST_GUILESS_MAIN(SharedFolderTest)
#include "test_shared_folder.moc"
