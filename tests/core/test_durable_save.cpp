#include "core/io/durable_save.h"
#include "support/faulty_file_system.h"

#include <QThread>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <stdexcept>

using namespace karno;
using test::FaultyFileSystem;

namespace
{

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file last written `seconds` ago, as a crashed save leaves its temporary.
void writeOldBytes(const QString &path, const QByteArray &bytes, int seconds = 3600)
{
    writeBytes(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

} // namespace

class DurableSaveTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QStringList filesInFolder() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

private slots:
    void init() { QVERIFY(QDir(dir.path()).removeRecursively() && QDir().mkpath(dir.path())); }

    void savedInOrderAndNothingLeftBeside()
    {
        const QString path = dir.filePath("ACME.D19");
        writeBytes(path, "old");
        FaultyFileSystem fileSystem;
        ScopedFileSystem scoped(fileSystem);
        QVERIFY(saveDurably(path, "new content").saved());
        QCOMPARE(readBytes(path), "new content");
        QCOMPARE(fileSystem.calls, (QStringList { "create", "write", "syncData", "close", "rename", "syncFolder" }));
        QCOMPARE(filesInFolder(), QStringList { "ACME.D19" });
    }

    void stepFailures_data()
    {
        QTest::addColumn<FaultyFileSystem::Step>("failing");
        QTest::addColumn<int>("error");
        QTest::addColumn<SaveStep>("reported");
        QTest::addColumn<bool>("oldFileKept");
        using Step = FaultyFileSystem::Step;
        QTest::newRow("folder refuses a new file") << Step::Create << EACCES << SaveStep::Open << true;
        QTest::newRow("disk full while writing") << Step::Write << ENOSPC << SaveStep::Write << true;
        QTest::newRow("file size limit") << Step::Write << EFBIG << SaveStep::Write << true;
        QTest::newRow("flush fails") << Step::SyncData << EIO << SaveStep::Flush << true;
        QTest::newRow("close fails") << Step::Close << EIO << SaveStep::Flush << true;
        QTest::newRow("rename refused") << Step::Rename << EPERM << SaveStep::Replace << true;
        QTest::newRow("folder flush fails") << Step::SyncFolder << EIO << SaveStep::FolderFlush << false;
    }

    // Before the rename a failure leaves the previous file whole and removes
    // the temporary; after it the new file stands but the save says so.
    void stepFailures()
    {
        QFETCH(FaultyFileSystem::Step, failing);
        QFETCH(int, error);
        QFETCH(SaveStep, reported);
        QFETCH(bool, oldFileKept);
        const QString path = dir.filePath("ACME.D19");
        writeBytes(path, "old");
        FaultyFileSystem fileSystem;
        fileSystem.failing = failing;
        fileSystem.error = error;
        ScopedFileSystem scoped(fileSystem);

        const SaveResult result = saveDurably(path, "new content");
        QCOMPARE(result.failedStep, reported);
        QCOMPARE(result.error, error);
        QCOMPARE(result.targetReplaced(), !oldFileKept);
        QCOMPARE(readBytes(path), oldFileKept ? QByteArray("old") : QByteArray("new content"));
        QCOMPARE(filesInFolder(), QStringList { "ACME.D19" });
    }

    void newFileGetsCreatedAndAnOldOneKeepsItsPermissions()
    {
        const QString fresh = dir.filePath("fresh.D19");
        QVERIFY(saveDurably(fresh, "a").saved());
        QCOMPARE(readBytes(fresh), "a");

        const QString kept = dir.filePath("kept.D19");
        writeBytes(kept, "old");
        const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(kept, permissions));
        QVERIFY(saveDurably(kept, "b").saved());
        QCOMPARE(readBytes(kept), "b");
        QCOMPARE(QFile::permissions(kept) & 0x7077, permissions & 0x7077);
    }

    void emptyContentAndMissingFolder()
    {
        const QString empty = dir.filePath("empty.D19");
        writeBytes(empty, "old");
        QVERIFY(saveDurably(empty, QByteArray()).saved());
        QCOMPARE(readBytes(empty), QByteArray());

        const SaveResult missing = saveDurably(dir.filePath("no folder/x.D19"), "x");
        QCOMPARE(missing.failedStep, SaveStep::Open);
        QCOMPARE(missing.error, ENOENT);
        QCOMPARE(saveDurably(dir.path(), "x").failedStep, SaveStep::Open);
    }

    // Only this program's temporaries of the same file name go: a preparer's
    // own copies and other returns' temporaries stay.
    void staleTemporariesOfTheSameNameAreRemoved()
    {
        const QStringList kept { "ACME.D19.backup", "ACME.D19.old123", "ACME.D19.aB3xY", "ACME.D19.aB3xYzz",
            "ACME.D19.aB3-yz", "OTHER.D19.aB3xYz", "ACME.D1.aB3xYz" };
        for (const QString &name : kept + QStringList { "ACME.D19.aB3xYz", "ACME.D19.Q9wert" })
            writeOldBytes(dir.filePath(name), "left over");
        QVERIFY(saveDurably(dir.filePath("ACME.D19"), "new").saved());
        QStringList expected = kept + QStringList { "ACME.D19" };
        expected.sort();
        QCOMPARE(filesInFolder(), expected);
    }

    // A batch lists the folder once, at its first save, and still removes
    // the stale temporaries of every file it saves, and only those.
    void aBatchRemovesTheStaleTemporariesOfEachFileItSaves()
    {
        const QStringList kept { "ACME.D19.backup", "ACME.D19.aB3xYzz", "OTHER.D19.aB3xYz", "ACME.D1.aB3xYz" };
        for (const QString &name : kept + QStringList { "ACME.D19.aB3xYz", "ACME.D19.Q9wert", "BAKER.D19.x7Y8z9" })
            writeOldBytes(dir.filePath(name), "left over");
        {
            SaveBatch batch;
            QVERIFY(saveDurably(dir.filePath("ACME.D19"), "new").saved());
            QVERIFY(saveDurably(dir.filePath("BAKER.D19"), "new").saved());
            QVERIFY(saveDurably(dir.filePath("ACME.D19"), "newer").saved());
        }
        QStringList expected = kept + QStringList { "ACME.D19", "BAKER.D19" };
        expected.sort();
        QCOMPARE(filesInFolder(), expected);
        QCOMPARE(readBytes(dir.filePath("ACME.D19")), "newer");
    }

    // Only a temporary nobody uses goes: one another save still writes (held
    // open, or too new to tell) stays, however old it looks.
    void aTemporaryInUseIsNeverSwept()
    {
        writeOldBytes(dir.filePath("ACME.D19.aB3xYz"), "abandoned", 60);
        writeBytes(dir.filePath("ACME.D19.Q9wert"), "just made");
        const QString held = dir.filePath("ACME.D19.h3LdAa");
        int handle = -1;
        QCOMPARE(platformFileSystem().createNew(held, {}, handle), 0);
        writeOldBytes(held, "held open", 3600);
        QVERIFY(saveDurably(dir.filePath("ACME.D19"), "new").saved());
        QCOMPARE(filesInFolder(), (QStringList { "ACME.D19", "ACME.D19.h3LdAa", "ACME.D19.Q9wert" }));
        QCOMPARE(platformFileSystem().close(handle), 0);
        QVERIFY(saveDurably(dir.filePath("ACME.D19"), "newer").saved());
        QCOMPARE(filesInFolder(), (QStringList { "ACME.D19", "ACME.D19.Q9wert" }));
    }

    // Two saves of one file at once never take each other's temporary away.
    void concurrentSavesOfOneFileBothSucceed()
    {
        const QString path = dir.filePath("ACME.D19");
        for (int round = 0; round < 50; ++round) {
            std::atomic<int> failures { 0 };
            auto saveMany = [&](const QByteArray &bytes) {
                for (int i = 0; i < 20; ++i)
                    if (!saveDurably(path, bytes).saved())
                        ++failures;
            };
            QThread *other = QThread::create(saveMany, QByteArray("first"));
            other->start();
            saveMany("second");
            other->wait();
            delete other;
            QCOMPARE(failures.load(), 0);
        }
        QCOMPARE(filesInFolder(), QStringList { "ACME.D19" });
    }

    // A name too long for a temporary beside it is still saved, through a
    // short temporary, and what a crash left of those is swept too.
    void aLongNameIsSavedThroughAShortTemporary()
    {
        const QString name = QString(251, QLatin1Char('n')) + ".D19";
        const QString path = dir.filePath(name);
        writeBytes(path, "old");
        writeOldBytes(dir.filePath(".~save.aB3xYz"), "left over");
        QVERIFY(saveDurably(path, "new").saved());
        QCOMPARE(readBytes(path), "new");
        QCOMPARE(filesInFolder(), QStringList { name });
        QVERIFY(saveDurably(dir.filePath(QString(249, QLatin1Char('m'))), "batch").saved());
    }

    // A look at a folder sweeps what crashed saves of its files left, and
    // leaves names that only look like temporaries of files that are not there.
    void lookingAtAFolderSweepsAbandonedTemporaries()
    {
        writeBytes(dir.filePath("ACME.D19"), "return");
        for (const QString &name : { "ACME.D19.aB3xYz", "ACME.D19.Q9wert", ".~save.x7Y8z9" })
            writeOldBytes(dir.filePath(name), "left over");
        writeOldBytes(dir.filePath("photo.aB3xYz"), "a preparer's own file");
        removeAbandonedTemporaries(dir.path());
        QCOMPARE(filesInFolder(), (QStringList { "ACME.D19", "photo.aB3xYz" }));
    }

    void beforeReplaceRunsOnceTheNewContentIsOnTheDisk()
    {
        const QString path = dir.filePath("ACME.D19");
        writeBytes(path, "old");
        FaultyFileSystem fileSystem;
        ScopedFileSystem scoped(fileSystem);
        QString seenTarget;
        QByteArray seenContent;
        QStringList stepsBefore;
        DurableSaveOptions options;
        options.beforeReplace = [&](const QString &target) {
            seenTarget = target;
            seenContent = readBytes(target);
            stepsBefore = fileSystem.calls;
            return false; // a failed backup
        };
        QVERIFY(saveDurably(path, "new", options).saved());
        QCOMPARE(seenTarget, QFileInfo(path).absoluteFilePath());
        QCOMPARE(seenContent, "old");
        QCOMPARE(stepsBefore, (QStringList { "create", "write", "syncData", "close" }));
        QCOMPARE(readBytes(path), "new");
    }

    void beforeReplaceThatThrowsNeverStopsTheSave()
    {
        const QString path = dir.filePath("ACME.D19");
        DurableSaveOptions options;
        options.beforeReplace = [](const QString &) -> bool { throw std::runtime_error("backup failed"); };
        QVERIFY(saveDurably(path, "new", options).saved());
        QCOMPARE(readBytes(path), "new");
    }

    void beforeReplaceIsNotCalledWhenTheWriteFailed()
    {
        FaultyFileSystem fileSystem;
        fileSystem.failing = FaultyFileSystem::Step::SyncData;
        fileSystem.error = EIO;
        ScopedFileSystem scoped(fileSystem);
        bool called = false;
        DurableSaveOptions options;
        options.beforeReplace = [&](const QString &) { return called = true; };
        QVERIFY(!saveDurably(dir.filePath("ACME.D19"), "new", options).saved());
        QVERIFY(!called);
    }

    // A batch writes each temporary at once, flushes the group with one
    // flush of the file system, and only then renames and flushes the folder.
    void aBatchFlushesItsGroupTogetherBeforeAnyRename()
    {
        const QStringList names { "ACME.D19", "BAKER.D19", "CAREY.D19" };
        for (const QString &name : names)
            writeBytes(dir.filePath(name), "old");
        FaultyFileSystem fileSystem;
        ScopedFileSystem scoped(fileSystem);
        QStringList saved;
        {
            SaveBatch batch;
            for (const QString &name : names)
                saveDurablyInBatch(dir.filePath(name), "new " + name.toLatin1(), {},
                    [&saved, name](const SaveResult &result) { saved << name + (result.saved() ? "" : " failed"); });
            QVERIFY(saved.isEmpty());
            QCOMPARE(readBytes(dir.filePath("ACME.D19")), "old");
            QCOMPARE(fileSystem.calls, (QStringList { "create", "write", "create", "write", "create", "write" }));
        }
        QCOMPARE(saved, names);
        QCOMPARE(fileSystem.calls.mid(6),
            (QStringList { "syncFileSystem", "close", "close", "close", "rename", "rename", "rename", "syncFolder" }));
        for (const QString &name : names)
            QCOMPARE(readBytes(dir.filePath(name)), "new " + name.toLatin1());
        QCOMPARE(filesInFolder(), names);
    }

    void groupFailures_data()
    {
        QTest::addColumn<FaultyFileSystem::Step>("failing");
        QTest::addColumn<QString>("failingName");
        QTest::addColumn<int>("error");
        QTest::addColumn<QList<SaveStep>>("reported"); // ACME, BAKER, CAREY
        QTest::addColumn<bool>("reportedAtOnce"); // BAKER's failure, before the group is finished
        using Step = FaultyFileSystem::Step;
        const SaveStep ok = SaveStep::None;
        QTest::newRow("disk full writing one")
            << Step::Write << "BAKER" << ENOSPC << QList<SaveStep> { ok, SaveStep::Write, ok } << true;
        QTest::newRow("one file's data lost")
            << Step::SyncData << "BAKER" << EIO << QList<SaveStep> { ok, SaveStep::Flush, ok } << false;
        QTest::newRow("file system flush fails, every file's own passes")
            << Step::SyncFileSystem << "" << EIO << QList<SaveStep> { ok, ok, ok } << false;
        QTest::newRow("closing one fails")
            << Step::Close << "BAKER" << EIO << QList<SaveStep> { ok, SaveStep::Flush, ok } << false;
        QTest::newRow("one rename refused")
            << Step::Rename << "BAKER" << EPERM << QList<SaveStep> { ok, SaveStep::Replace, ok } << false;
        QTest::newRow("folder flush fails")
            << Step::SyncFolder << "" << EIO
            << QList<SaveStep> { SaveStep::FolderFlush, SaveStep::FolderFlush, SaveStep::FolderFlush } << false;
    }

    // Each file is reported on its own; a file not flushed never takes its
    // target's place, and the others still land.
    void groupFailures()
    {
        QFETCH(FaultyFileSystem::Step, failing);
        QFETCH(QString, failingName);
        QFETCH(int, error);
        QFETCH(QList<SaveStep>, reported);
        QFETCH(bool, reportedAtOnce);
        const QStringList names { "ACME.D19", "BAKER.D19", "CAREY.D19" };
        for (const QString &name : names)
            writeBytes(dir.filePath(name), "old");
        FaultyFileSystem fileSystem;
        fileSystem.failing = failing;
        fileSystem.failingName = failingName;
        fileSystem.error = error;
        ScopedFileSystem scoped(fileSystem);

        QHash<QString, SaveResult> results;
        {
            SaveBatch batch;
            for (const QString &name : names)
                saveDurablyInBatch(dir.filePath(name), "new", {},
                    [&results, name](const SaveResult &result) { results.insert(name, result); });
            QCOMPARE(results.contains("BAKER.D19"), reportedAtOnce);
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            const SaveResult result = results.value(names[i], { SaveStep::Open, -1 });
            QCOMPARE(result.failedStep, reported[i]);
            QCOMPARE(result.error, result.saved() ? 0 : error);
            QCOMPARE(readBytes(dir.filePath(names[i])), result.targetReplaced() ? QByteArray("new") : "old");
        }
        QCOMPARE(filesInFolder(), names);
        // Every rename comes after the flush that put its file on the disk.
        const qsizetype firstRename = fileSystem.calls.indexOf("rename");
        QVERIFY(firstRename < 0 || firstRename > fileSystem.calls.lastIndexOf("syncData"));
        QVERIFY(firstRename < 0 || firstRename > fileSystem.calls.indexOf("syncFileSystem"));
    }

    // A full group is finished in the background while the batch goes on; its
    // saves are told in the order given, on the batch's thread, once the
    // batch collects it. A second save of a file, in the pending group or in
    // the one being finished, comes after the first.
    void aFullGroupFinishesInTheBackgroundAndKeepsTheOrderOfSaves()
    {
        QStringList told;
        bool onBatchThread = true;
        const auto tell = [&](const QString &name) {
            return [&, name](const SaveResult &result) {
                told << name + (result.saved() ? "" : " failed");
                onBatchThread = onBatchThread && QThread::currentThread() == thread();
            };
        };
        QStringList expected;
        SaveBatch batch;
        for (int i = 0; i < SaveBatch::MaxGroupFiles; ++i) {
            const QString name = QStringLiteral("C%1.D19").arg(i);
            saveDurablyInBatch(dir.filePath(name), "x", {}, tell(name));
            expected << name;
        }
        QVERIFY(told.isEmpty());

        const QString path = dir.filePath("ACME.D19");
        saveDurablyInBatch(path, "first", {}, tell("ACME first"));
        saveDurablyInBatch(path, "second", {}, tell("ACME second"));
        expected << "ACME first";
        QCOMPARE(told, expected);

        saveDurablyInBatch(dir.filePath("C0.D19"), "again", {}, tell("C0 again"));
        batch.finishPendingSaves();
        expected << "ACME second"
                 << "C0 again";
        QCOMPARE(told, expected);
        QVERIFY(onBatchThread);
        QCOMPARE(readBytes(path), "second");
        QCOMPARE(readBytes(dir.filePath("C0.D19")), "again");
        QCOMPARE(readBytes(dir.filePath("C63.D19")), "x");
        QCOMPARE(filesInFolder().size(), SaveBatch::MaxGroupFiles + 1);
    }

    // A save of a file whose group is being finished in the background waits
    // for it, so the batch's later content wins; a failure in that group is
    // told to its own save only.
    void aSaveOfAFileBeingFinishedWaitsForIt()
    {
        FaultyFileSystem fileSystem;
        fileSystem.failing = FaultyFileSystem::Step::Rename;
        fileSystem.failingName = "C7.D19";
        fileSystem.error = EPERM;
        ScopedFileSystem scoped(fileSystem);
        QHash<QString, SaveResult> results;
        SaveBatch batch;
        for (int i = 0; i < SaveBatch::MaxGroupFiles; ++i) {
            const QString name = QStringLiteral("C%1.D19").arg(i);
            saveDurablyInBatch(dir.filePath(name), "x", {},
                [&results, name](const SaveResult &result) { results.insert(name, result); });
        }
        // The next call comes only once the background group is told.
        batch.finishPendingSaveOf(dir.filePath("C5.D19"));
        QCOMPARE(results.size(), SaveBatch::MaxGroupFiles);
        QCOMPARE(results.value("C7.D19").failedStep, SaveStep::Replace);
        QCOMPARE(results.value("C7.D19").error, EPERM);
        for (const QString &name : results.keys())
            QCOMPARE(results.value(name).saved(), name != "C7.D19");
        QVERIFY(!QFile::exists(dir.filePath("C7.D19")));
        QCOMPARE(filesInFolder().size(), SaveBatch::MaxGroupFiles - 1);
    }

    // An exception leaving a batch leaves the targets of its group as they
    // were; outside a batch a save is told its outcome at once.
    void anExceptionAbandonsTheGroupAndNoBatchSavesAtOnce()
    {
        const QString path = dir.filePath("ACME.D19");
        writeBytes(path, "old");
        bool told = false;
        try {
            SaveBatch batch;
            saveDurablyInBatch(path, "new", {}, [&told](const SaveResult &) { told = true; });
            throw std::runtime_error("import failed");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!told);
        QCOMPARE(readBytes(path), "old");
        QCOMPARE(filesInFolder(), QStringList { "ACME.D19" });

        saveDurablyInBatch(path, "new", {}, [&told](const SaveResult &result) { told = result.saved(); });
        QVERIFY(told);
        QCOMPARE(readBytes(path), "new");
    }

    void symbolicLinkKeepsPointingAtTheSavedFile()
    {
        const QString real = dir.filePath("real.D19");
        const QString link = dir.filePath("link.D19");
        writeBytes(real, "old");
        QVERIFY(QFile::link(real, link));
        QVERIFY(saveDurably(link, "new").saved());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(real), "new");
    }
};

QTEST_GUILESS_MAIN(DurableSaveTest)
#include "test_durable_save.moc"
