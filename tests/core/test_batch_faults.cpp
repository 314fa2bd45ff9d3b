/*
 * Checks what a batch import reports when every file is written but the folder sync afterwards
 * fails. Two last-year returns are written, and a FaultyFileSystem set to fail the folder sync
 * step with EIO is installed through ScopedFileSystem. ImportFilesInBatch then converts both files
 * into a second folder. Each result must be NotFlushed with its target file present, and the
 * prompter must show the saved-but-not-flushed message once per file. The summary must name the
 * folder failure without calling any file unwritten.
 */
#include "core/io/file_system.h"
#include "core/session/session.h"
#include "core/commands/batch_import.h"
#include "support/faulty_file_system.h"
#include "support/office_files.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>
#include <cerrno>

using namespace karno;

class BatchFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    // A folder that cannot be flushed after the files took their places:
    // each file is said to be saved, not lost, and the summary says so.
    void aFolderFlushFailureSaysTheFilesWereWritten()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        const QStringList files { from.filePath("ACME.D18"), from.filePath("BAKER.D18") };
        for (int i = 0; i < files.size(); ++i)
            QVERIFY(test::writeLastYearsFile(files[i], test::filledReturn(i + 1)));
        test::FaultyFileSystem fileSystem;
        fileSystem.failing = test::FaultyFileSystem::Step::SyncFolder;
        fileSystem.error = EIO;
        ScopedFileSystem scoped(fileSystem);
        test::ScriptedPrompter prompter;
        Session session(prompter);
        const auto results = ImportFilesInBatch(session, files, to.path(), [](const QString &) { return true; });
        // Both files are reported on, so a failed sync does not end the batch after the first
        // file.
        QCOMPARE(results.size(), std::size_t(2));
        for (const BatchImportResult &result : results) {
            QCOMPARE(result.outcome, BatchImportResult::Outcome::NotFlushed);
            QVERIFY(QFileInfo(result.target).isFile());
        }
        int told = 0;
        for (const auto &message : prompter.messages)
            told += message.text.contains("Your data was saved, but the folder could not be flushed");
        QCOMPARE(told, 2);
        const QString summary = batchImportSummary(results, to.path());
        // The summary names the target BAKER.D19, so the .D18 file is written under the .D19
        // extension.
        QVERIFY2(summary.contains("BAKER.D19, but its folder could not be flushed"), qPrintable(summary));
        QVERIFY(!summary.contains("could not be written"));
    }
};

QTEST_GUILESS_MAIN(BatchFaultsTest)
#include "test_batch_faults.moc"
