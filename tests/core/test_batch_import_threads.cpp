/*
 * Tests the threaded batch import. It covers how many threads importThreadCount picks and when
 * filesImportInAnyOrder lets a batch be split. It also checks that ImportFilesOnThreads gives the
 * same results, messages and written files as a one-worker ImportFilesInBatch run. Each thread
 * gets its own Worker from a factory, and a Worker owns a HoldingPrompter and a Session. aboutFile
 * points that prompter at the message list of the file being imported, so messages land per file
 * in one LinesOfFile vector shared by all workers. Messages that arrive before any aboutFile call
 * are counted in strayMessages, and cleanup requires that count to be zero after every test.
 */
#include "core/session/session.h"
#include "core/commands/batch_import_threads.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QtTest>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using namespace karno;

namespace
{

// Messages that came before any file was named.
std::atomic<int> strayMessages { 0 };

// Each message as "title: text", kept in the list of the file it is about.
class HoldingPrompter : public Prompter
{
public:
    // Set by Worker::aboutFile to the entry of the current file; while it is null, a message only
    // bumps strayMessages.
    QStringList *lines = nullptr;

    Answer ask(const Question &question) override
    {
        hold(question.title, question.text);
        // Taking the default answer keeps the import from waiting on a question, while the
        // question is still recorded for comparison.
        return question.defaultAnswer;
    }
    void inform(const QString &title, const QString &text, MessageIcon) override { hold(title, text); }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    void setBusy(bool) override { }

private:
    void hold(const QString &title, const QString &text)
    {
        if (lines)
            lines->append(title + QStringLiteral(": ") + text);
        else
            ++strayMessages;
    }
};

using LinesOfFile = std::vector<QStringList>;

class Worker : public BatchImportWorker
{
public:
    // lines must already hold one entry per file index: aboutFile takes the address of an element,
    // so the vector must not be resized while workers run.
    Worker(LinesOfFile &lines, const std::function<bool(const QString &)> &overwrite)
        : m_lines(lines)
        , m_overwrite(overwrite)
    {
    }

    Session &session() override { return m_session; }
    bool overwrite(const QString &target) override { return m_overwrite(target); }
    // Messages go to this file's list until the next call; index must be below lines.size().
    void aboutFile(std::size_t index) override { m_prompter.lines = &m_lines[index]; }

private:
    // Declared before m_session so that it is constructed first, since the session is built with a
    // reference to it.
    HoldingPrompter m_prompter;
    Session m_session { m_prompter };
    // Shared by every Worker of one run, one entry per file index.
    LinesOfFile &m_lines;
    std::function<bool(const QString &)> m_overwrite;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Last year's files of a batch, with a broken one and one whose target
// exists already among them.
void writeBatch(const QString &from, int count, QStringList &files)
{
    // Names are zero-padded to three digits, so i = 7 gives C007.D18 and the sorted names follow
    // index order.
    for (int i = 0; i < count; ++i) {
        files << QDir(from).filePath(QStringLiteral("C%1.D18").arg(i, 3, 10, QLatin1Char('0')));
        // File 7 holds only a first line and an unterminated quoted field, and the test expects
        // NotRead for it; the other files cycle through filledReturn seeds 1 to 5, so i = 12 gives
        // seed 3.
        if (i == 7)
            writeFile(files.last(), "\"DC18v06.01.17\"\r\n\"broken");
        else
            QVERIFY(test::writeLastYearsFile(files.last(), test::filledReturn(i % 5 + 1)));
    }
}

QStringList targetNames(const QString &folder)
{
    // Plain files sorted by name, so two folders compare as lists and any stray extra file shows
    // up.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class BatchImportThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    // exchange both checks and resets the counter, so a stray message fails the test that caused
    // it and not the next one.
    void cleanup() { QCOMPARE(strayMessages.exchange(0), 0); }

    void threadCount_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("processors");
        QTest::addColumn<qint64>("openFiles");
        QTest::addColumn<int>("threads");
        const qint64 plenty = 1024;
        QTest::newRow("a few files") << 5 << 8 << plenty << 1;
        // Exactly twice MinFilesPerImportThread files allows a second thread but not a third, even
        // with 8 processors.
        QTest::newRow("two threads' worth") << 2 * MinFilesPerImportThread << 8 << plenty << 2;
        QTest::newRow("one processor") << 300 << 1 << plenty << 1;
        // A processor count of 0 still yields one thread.
        QTest::newRow("processors unknown") << 300 << 0 << plenty << 1;
        QTest::newRow("as many as processors") << 300 << 3 << plenty << 3;
        // With ample files, processors and open files, MaxImportThreads caps the count.
        QTest::newRow("many processors") << 3000 << 64 << qint64(1 << 20) << MaxImportThreads;
        // A low limit on open files would make the saves of extra threads fail.
        QTest::newRow("few open files") << 300 << 4 << qint64(256) << 1;
        // This limit allows two threads, though 4 processors are present.
        QTest::newRow("open files for two") << 300 << 4 << qint64(32 + 2 * OpenFilesPerImportThread) << 2;
    }

    void threadCount()
    {
        QFETCH(int, files);
        QFETCH(int, processors);
        QFETCH(qint64, openFiles);
        QFETCH(int, threads);
        QCOMPARE(importThreadCount(files, processors, openFiles), threads);
    }

    void filesInAnyOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("anyOrder");
        // b/GAMMA has no year extension and still counts as a distinct name.
        QTest::newRow("distinct names") << QStringList { "a/ACME.D18", "a/BETA.D18", "b/GAMMA" } << true;
        QTest::newRow("one name in two folders") << QStringList { "a/ACME.D18", "b/ACME.D18" } << false;
        // Names equal apart from case count as one name.
        QTest::newRow("names that differ in case") << QStringList { "a/ACME.D18", "a/acme.D18" } << false;
        // Two years of one client may not be imported apart.
        QTest::newRow("two years of one client") << QStringList { "a/ACME.D17", "a/ACME.D18" } << false;
        // One source inside the target folder "to" is enough for false.
        QTest::newRow("a target among the files") << QStringList { "a/ACME.D18", "to/BETA.D19" } << false;
    }

    void filesInAnyOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, anyOrder);
        QCOMPARE(filesImportInAnyOrder(files, QStringLiteral("to")), anyOrder);
    }

    // Spread over threads, a batch writes what it writes on one, and each
    // file's messages and outcome are its own.
    void threadsWriteWhatOneThreadWrites()
    {
        QTemporaryDir from;
        QTemporaryDir alone;
        QTemporaryDir spread;
        QStringList files;
        // More than twice SaveBatch::MaxGroupFiles files, with the broken file 7 among them.
        writeBatch(from.path(), 2 * SaveBatch::MaxGroupFiles + 5, files);
        // Both targets start with the same C003.D19, so file 3 meets an existing target on either
        // run.
        for (const QTemporaryDir *to : { &alone, &spread })
            writeFile(QDir(to->path()).filePath(QStringLiteral("C003.D19")), "kept\r\n");
        // Refusing every overwrite makes file 3 Skipped and leaves the existing C003.D19 as it was
        // written.
        const auto keep = [](const QString &) { return false; };

        LinesOfFile linesAlone(std::size_t(files.size()));
        Worker one(linesAlone, keep);
        // The reference run uses one worker on this thread, with aboutFile routed to that same
        // Worker.
        const auto resultsAlone = ImportFilesInBatch(
            one.session(), files, alone.path(), keep, [&](std::size_t index) { one.aboutFile(index); });

        LinesOfFile linesSpread(std::size_t(files.size()));
        std::mutex mutex;
        std::set<std::thread::id> threads;
        // The factory is called from the import threads, so the set of thread ids is guarded by
        // the mutex; three distinct ids show each of the 3 threads made its own Worker.
        const auto resultsSpread = ImportFilesOnThreads(files, spread.path(), 3, [&] {
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            return std::make_unique<Worker>(linesSpread, keep);
        });
        QCOMPARE(threads.size(), std::size_t(3));

        QCOMPARE(resultsSpread.size(), resultsAlone.size());
        for (std::size_t i = 0; i < resultsAlone.size(); ++i) {
            // Results stay in input order whichever thread imported a file, and a target differs
            // from the reference only in its folder.
            QCOMPARE(resultsSpread[i].source, files[qsizetype(i)]);
            QCOMPARE(
                resultsSpread[i].target, QDir(spread.path()).filePath(QFileInfo(resultsAlone[i].target).fileName()));
            QCOMPARE(resultsSpread[i].outcome, resultsAlone[i].outcome);
            // Equal per-file messages show that each thread's prompter was pointed at the right
            // entry before that file's messages came.
            QCOMPARE(linesSpread[i], linesAlone[i]);
        }
        QCOMPARE(resultsSpread[3].outcome, BatchImportResult::Outcome::Skipped);
        QCOMPARE(resultsSpread[7].outcome, BatchImportResult::Outcome::NotRead);
        QVERIFY(!linesSpread[7].isEmpty());

        QCOMPARE(targetNames(spread.path()), targetNames(alone.path()));
        // One target fewer than sources: file 7 writes nothing, and file 3's name is present only
        // from the pre-written C003.D19.
        QCOMPARE(targetNames(spread.path()).size(), files.size() - 1);
        for (const QString &name : targetNames(alone.path()))
            QCOMPARE(readFile(QDir(spread.path()).filePath(name)), readFile(QDir(alone.path()).filePath(name)));
    }

    // Two files with one target are imported in their order, on the calling
    // thread: the second finds the first one's file.
    void filesWithOneTargetStayInOrder()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        QVERIFY(QDir(from.path()).mkdir(QStringLiteral("b")));
        // Both sources are named ACME.D18, one in subfolder b, so both map to the same target
        // name.
        const QStringList files = { QDir(from.path()).filePath(QStringLiteral("ACME.D18")),
            QDir(from.path()).filePath(QStringLiteral("b/ACME.D18")) };
        for (const QString &file : files)
            QVERIFY(test::writeLastYearsFile(file, test::filledReturn(1)));

        LinesOfFile lines(std::size_t(files.size()));
        int workersMade = 0;
        // 4 threads are allowed, yet a batch with a shared target is not split.
        const auto results = ImportFilesOnThreads(files, to.path(), 4, [&] {
            ++workersMade;
            return std::make_unique<Worker>(lines, [](const QString &) { return false; });
        });
        // A single Worker made means the batch was not spread.
        QCOMPARE(workersMade, 1);
        QCOMPARE(results[0].outcome, BatchImportResult::Outcome::Written);
        // The second import finds the first one's target and, with overwrite refused, skips it.
        QCOMPARE(results[1].outcome, BatchImportResult::Outcome::Skipped);
    }

    // A failure on one thread stops the batch and reaches the caller once
    // every thread has stopped; files already written stay whole.
    void aFailureOnOneThreadReachesTheCaller()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        QStringList files;
        // With 4 × MinFilesPerImportThread files, the file count alone does not hold the batch to
        // one thread.
        writeBatch(from.path(), 4 * MinFilesPerImportThread, files);
        // The existing C003.D19 makes file 3 reach overwrite(), whose throw is the failure under
        // test.
        writeFile(QDir(to.path()).filePath(QStringLiteral("C003.D19")), "kept\r\n");
        LinesOfFile lines(std::size_t(files.size()));
        std::atomic<int> workersAlive { 0 };
        // alive rises in the constructor and falls in the destructor, so 0 after the call means
        // every Worker made was destroyed before the exception reached the caller.
        struct CountedWorker : Worker {
            CountedWorker(LinesOfFile &lines, std::atomic<int> &alive)
                : Worker(lines, [](const QString &) -> bool { throw std::runtime_error("no answer"); })
                , m_alive(alive)
            {
                ++m_alive;
            }
            ~CountedWorker() override { --m_alive; }
            std::atomic<int> &m_alive;
        };
        // The std::runtime_error thrown inside a worker's overwrite() must come out of this call.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ImportFilesOnThreads(files, to.path(), 2, [&] {
            return std::make_unique<CountedWorker>(lines, workersAlive);
        }));
        QCOMPARE(workersAlive.load(), 0);
        // The existing target of the failing file is left untouched.
        QCOMPARE(readFile(QDir(to.path()).filePath(QStringLiteral("C003.D19"))), QByteArray("kept\r\n"));
        // No temporary is left behind, and every target written is whole.
        for (const QString &name : targetNames(to.path())) {
            // Every name must end in .D19; a name that does not is printed in the failure.
            QVERIFY2(name.endsWith(QStringLiteral(".D19")), qPrintable(name));
            // C003.D19 is excluded because it holds only "kept"; every other target must begin
            // with the expected first line.
            if (name != QStringLiteral("C003.D19"))
                QVERIFY(readFile(QDir(to.path()).filePath(name)).startsWith("\"DC19v06.01.18\"\r\n"));
        }
    }
};

QTEST_GUILESS_MAIN(BatchImportThreadsTest)
#include "test_batch_import_threads.moc"
