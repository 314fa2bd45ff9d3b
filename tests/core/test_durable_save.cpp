#include "core/io/durable_save.h"
#include "support/faulty_file_system.h"

#include <QtTest>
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
            writeBytes(dir.filePath(name), "left over");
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
            writeBytes(dir.filePath(name), "left over");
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
