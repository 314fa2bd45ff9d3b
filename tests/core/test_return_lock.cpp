/*
 * Checks the lock kept beside each return file: taking, reading and releasing it through the free
 * functions, and the ReturnLockKeeper, which asks through a scripted prompter before opening,
 * writing or replacing. Lock files and records are written by hand with writeLock and writeRecord,
 * so each test can set up another session, a dead process of this host or a file that cannot be
 * read, then compare what the code reports. Every test works in one QTemporaryDir and gives each
 * return its own name, so data rows and tests never meet each other's locks. Keeper tests follow
 * the order a session uses: beforeOpen, afterOpen, then mayWrite or savedAs, then closed or the
 * keeper's destruction.
 */
#include "core/io/durable_save.h"
#include "core/office/file_stamps.h"
#include "core/office/return_lock.h"
#include "core/office/return_lock_keeper.h"
#include "core/session/caption.h"
#include "core/commands/file_commands.h"
#include "core/session/session.h"
#include "support/office_files.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace karno;

namespace
{

// Writes the lock as four key=value lines. The time goes out in ISO form, which keeps whole
// seconds only, so otherHost drops fractions for a read-back holder to compare equal.
void writeLock(const QString &returnPath, const LockHolder &holder)
{
    QFile file(lockFilePath(returnPath));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("user=%1\nhost=%2\npid=%3\ntime=%4\n")
                   .arg(holder.user, holder.host)
                   .arg(holder.pid)
                   .arg(holder.time.toString(Qt::ISODate))
                   .toUtf8());
}

// The record of another session that opened the return anyway, as that
// session writes it beside the lock.
void writeRecord(const QString &returnPath, const LockHolder &holder)
{
    // The host and pid in the record's name keep the records of two sessions apart beside the same
    // lock, while the body has the same four lines as the lock.
    QFile file(lockFilePath(returnPath) + QString("also-%1-%2#").arg(holder.host).arg(holder.pid));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("user=%1\nhost=%2\npid=%3\ntime=%4\n")
                   .arg(holder.user, holder.host)
                   .arg(holder.pid)
                   .arg(holder.time.toString(Qt::ISODate))
                   .toUtf8());
}

// A lock of another host taken `hoursAgo` hours ago, to the second.
LockHolder otherHost(int hoursAgo = 1)
{
    // Taken once and kept, so every call with the same hoursAgo gives an equal holder and a test
    // can compare against a fresh otherHost() call; whole seconds match what the ISO time in the
    // file carries back.
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    // With the default of one hour the time is 3600 seconds back, which describe() shows as 60
    // minutes ago; otherHost(48) is 172800 seconds back, past the working day the offer test
    // treats as old.
    return { "kim", "elsewhere.example", 4242, now.addSecs(-3600 * hoursAgo) };
}

// A process id of this host that no longer runs.
qint64 deadPid()
{
    // Starts a short-lived command and waits for it to end before asking for its id; when no
    // positive id comes back, the fixed fallback is returned instead.
    QProcess process;
    process.start("true");
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 999999;
}

} // namespace

class ReturnLockTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // A take writes a lock naming this process and host, a non-empty user and a valid time. A
    // second take by the same process still reports Taken, and release deletes the file.
    void takenLockNamesThisSessionAndIsReleased()
    {
        const QString path = dir.filePath("acme.D19");
        // The lock lives in the return's own folder, under a hidden name built from the return's
        // file name.
        QCOMPARE(lockFilePath(path), dir.filePath(".~lock.acme.D19#"));
        QCOMPARE(takeReturnLock(path).outcome, LockOutcome::Taken);
        const std::optional<LockHolder> holder = readLockHolder(path);
        QVERIFY(holder);
        QVERIFY(isThisProcess(*holder));
        QCOMPARE(holder->host, QSysInfo::machineHostName());
        QVERIFY(!holder->user.isEmpty());
        QVERIFY(holder->time.isValid());
        QCOMPARE(takeReturnLock(path).outcome, LockOutcome::Taken); // already ours
        // otherLockHolder passes over a lock of this process, so it reports none here.
        QVERIFY(!otherLockHolder(path));
        QVERIFY(releaseReturnLock(path));
        QVERIFY(!QFile::exists(lockFilePath(path)));
    }

    // A lock of another host comes back with its holder, and a release by this process leaves it
    // on disk.
    void anotherSessionsLockIsKept()
    {
        const QString path = dir.filePath("held.D19");
        writeLock(path, otherHost());
        const LockAttempt attempt = takeReturnLock(path);
        QCOMPARE(attempt.outcome, LockOutcome::HeldByOther);
        QCOMPARE(attempt.holder, otherHost());
        QVERIFY(attempt.holder.describe().startsWith("kim on elsewhere.example (process 4242) since "));
        QVERIFY(attempt.holder.describe().endsWith(" (60 minutes ago)"));
        QVERIFY(releaseReturnLock(path)); // not ours: left alone
        QVERIFY(QFile::exists(lockFilePath(path)));
        QCOMPARE(otherLockHolder(path), std::optional<LockHolder>(otherHost()));
    }

    // A lock of this host whose process has ended is cleared without a word;
    // one of a live process, or one that cannot be read, is not.
    void staleLockOfThisHostIsRemoved()
    {
        // Three cases on one path: a dead pid of this host is removed by a mere query, a dead pid
        // is replaced by a take, and an empty file counts as held.
        const QString path = dir.filePath("stale.D19");
        LockHolder gone = otherHost();
        gone.host = QSysInfo::machineHostName();
        gone.pid = deadPid();
        writeLock(path, gone);
        // Asking about the holder is enough to delete the stale file, as the next check shows.
        QVERIFY(!otherLockHolder(path));
        QVERIFY(!QFile::exists(lockFilePath(path)));

        writeLock(path, gone);
        QCOMPARE(takeReturnLock(path).outcome, LockOutcome::Taken);
        QVERIFY(isThisProcess(*readLockHolder(path)));
        QVERIFY(releaseReturnLock(path));

        QFile empty(lockFilePath(path));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // An empty lock cannot be read, so it is held as another's rather than cleared as stale,
        // and the test has to remove it by hand.
        QCOMPARE(takeReturnLock(path).outcome, LockOutcome::HeldByOther);
        QVERIFY(QFile::remove(lockFilePath(path)));
    }

#ifdef Q_OS_UNIX
    // Whatever stands in a lock file's place is read without following a
    // link or waiting on a pipe, and held as a lock that cannot be read.
    void aLockThatCannotBeReadIsHeldAndNamedSo_data()
    {
        // Each kind puts something at the lock's path that is not a well-formed lock; reason is
        // the exact text expected in LockHolder::unreadable.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe"
                              << "it is not a file";
        QTest::newRow("folder") << "folder"
                                << "it is not a file";
        QTest::newRow("link to a lock") << "link"
                                        << "it is not a file";
        QTest::newRow("empty") << "empty"
                               << "it is empty";
        QTest::newRow("garbage") << "garbage"
                                 << "it names no session";
        QTest::newRow("too large") << "large"
                                   << "it is too large for a lock file";
    }
    void aLockThatCannotBeReadIsHeldAndNamedSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each row uses its own return name, so a pipe or folder made by one row never meets
        // another.
        const QString path = dir.filePath("odd-" + kind + ".D19");
        const QString lock = lockFilePath(path);
        const QByteArray name = QFile::encodeName(lock);
        if (kind == "pipe") {
            // Opening a fifo for reading blocks until a writer opens it, so this row stalls if the
            // lock is read like a plain file.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(lock));
        } else if (kind == "link") {
            writeLock(dir.filePath("elsewhere.D19"), otherHost());
            // The link points at a valid lock of another host, yet the row expects "not a file",
            // so the link is not followed.
            QVERIFY(QFile::link(lockFilePath(dir.filePath("elsewhere.D19")), lock));
        } else {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "garbage")
                file.write("\x01\x02 not a lock\n");
            else if (kind == "large")
                file.write(QByteArray(5000, 'x'));
        }
        // An unreadable lock still yields a holder, with readable() false and describe() built
        // from the reason, and it still blocks a take.
        const std::optional<LockHolder> holder = readLockHolder(path);
        QVERIFY(holder);
        QVERIFY(!holder->readable());
        QCOMPARE(holder->unreadable, reason);
        QCOMPARE(holder->describe(), "a lock that cannot be read (" + reason + ")");
        QCOMPARE(takeReturnLock(path).outcome, LockOutcome::HeldByOther);
        QVERIFY(otherLockHolder(path));
    }
#endif

    // Two processes start together on the same return; exactly one gets the
    // lock, with or without a stale lock to clear first.
    void twoProcessesRaceAndExactlyOneWins_data()
    {
        QTest::addColumn<bool>("staleFirst");
        QTest::newRow("free") << false;
        QTest::newRow("stale lock") << true;
    }
    void twoProcessesRaceAndExactlyOneWins()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, staleFirst);
        // Twenty-five rounds give the two children many chances to interleave. Each round has its
        // own return name, so rounds never share a lock.
        for (int round = 0; round < 25; ++round) {
            const QString path = dir.filePath(QString("race%1%2.D19").arg(staleFirst).arg(round));
            if (staleFirst) {
                LockHolder gone = otherHost();
                gone.host = QSysInfo::machineHostName();
                gone.pid = deadPid();
                writeLock(path, gone);
            }
            int start[2];
            int results[2];
            int finish[2];
            // start lets both children go together, results carries each child's one-byte answer
            // back, and finish keeps both alive until the parent has read both answers.
            QVERIFY(pipe(start) == 0 && pipe(results) == 0 && pipe(finish) == 0);
            pid_t children[2];
            for (pid_t &child : children) {
                // Each child runs only the block below and leaves through _exit, so it never
                // returns into the test loop or runs the parent's exit handlers.
                child = fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    char go;
                    ::read(start[0], &go, 1);
                    // W for a Taken lock, L for any other outcome.
                    const char won = takeReturnLock(path).outcome == LockOutcome::Taken ? 'W' : 'L';
                    ::write(results[1], &won, 1);
                    // Stay alive until both have answered, so that the
                    // loser does not find a stale lock of a dead winner.
                    ::read(finish[0], &go, 1);
                    _exit(0);
                }
            }
            ::write(start[1], "gg", 2);
            char answers[2];
            // Blocking reads wait for both answers; a short read fails the round.
            QCOMPARE(::read(results[0], &answers[0], 1), ssize_t(1));
            QCOMPARE(::read(results[0], &answers[1], 1), ssize_t(1));
            ::write(finish[1], "gg", 2);
            // Both children are reaped before the next round, so no finished child is left
            // unreaped.
            for (pid_t child : children)
                waitpid(child, nullptr, 0);
            // The parent closes all six ends; each child's copies closed when it exited.
            for (int fd : { start[0], start[1], results[0], results[1], finish[0], finish[1] })
                ::close(fd);
            // Each bool adds as 0 or 1: WL or LW gives 1, WW gives 2 and LL gives 0, and only 1
            // passes.
            const int winners = (answers[0] == 'W') + (answers[1] == 'W');
            QVERIFY2(winners == 1, qPrintable(QString("round %1: %2%3").arg(round).arg(answers[0]).arg(answers[1])));
            // Clears the winner's lock after the round, since no child releases it.
            QFile::remove(lockFilePath(path));
        }
#else
        QSKIP("needs fork");
#endif
    }

    // Opening a return another session holds: Yes opens it read-only (Save
    // goes to Save As, the other lock stays), No opens it anyway (writing
    // allowed), Cancel leaves it closed.
    void keeperAsksAboutAHeldReturn_data()
    {
        // Yes, No and Cancel map to open read-only, open anyway and stay closed; readOnly and
        // mayWrite are checked only on rows that open.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("read-only") << Answer::Yes << true << true << false;
        QTest::newRow("anyway") << Answer::No << true << false << true;
        QTest::newRow("cancel") << Answer::Cancel << false << false << false;
    }
    void keeperAsksAboutAHeldReturn()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, opens);
        QFETCH(bool, readOnly);
        QFETCH(bool, mayWrite);
        // The answer's number goes into the file name, so each row works on its own return.
        const QString path = dir.filePath(QString("asked%1.D19").arg(int(answer)));
        writeLock(path, otherHost());
        test::ScriptedPrompter prompter;
        prompter.answers = { answer };
        ReturnLockKeeper keeper(prompter);
        // beforeOpen asks exactly once whatever the answer, and the title, buttons, Cancel default
        // and captions are the same on every row.
        QCOMPARE(keeper.beforeOpen(path), opens);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, ReturnInUseTitle);
        QCOMPARE(prompter.last().buttons, ButtonSet::YesNoCancel);
        QCOMPARE(prompter.last().defaultAnswer, Answer::Cancel);
        QCOMPARE(prompter.last().yesCaption, QStringLiteral("Open Read-Only"));
        QCOMPARE(prompter.last().noCaption, QStringLiteral("Open Anyway"));
        QVERIFY(prompter.last().text.contains("kim on elsewhere.example (process 4242)"));
        if (!opens)
            return;
        // true tells the keeper the open succeeded.
        keeper.afterOpen(path, true);
        QCOMPARE(keeper.readOnly(), readOnly);
        // The keeper holds no lock file in either open mode, because the file already carries the
        // other session's lock.
        QCOMPARE(keeper.lockedFile(), QString());
        if (readOnly) {
            // In read-only mode mayWrite refuses and tells the user through the prompter that the
            // return was not saved.
            QCOMPARE(keeper.mayWrite(path), false);
            QVERIFY(prompter.last().text.contains("was not saved"));
        } else {
            QCOMPARE(keeper.mayWrite(path), mayWrite);
        }
        keeper.closed();
        QCOMPARE(*readLockHolder(path), otherHost()); // the other session's lock is never touched
    }

    // A session that opens a held return anyway adds a record of its own: the
    // next session is told of both, a write is refused while either holds
    // it, and closing gives up only this session's record.
    void openAnywayHoldsARecordOfItsOwn()
    {
        // Two No answers cover the two opens that find the other session's lock; the later opens
        // find no foreign lock to ask about.
        const QString path = dir.filePath("both.D19");
        writeLock(path, otherHost());
        test::ScriptedPrompter prompter;
        prompter.answers = { Answer::No, Answer::No };
        {
            ReturnLockKeeper keeper(prompter);
            QVERIFY(keeper.beforeOpen(path));
            keeper.afterOpen(path, true);
            // Holders come back with the lock first and records after it, and each holder's file
            // names the file it was read from.
            const QList<LockHolder> holders = readLockHolders(path);
            QCOMPARE(holders.size(), 2);
            QCOMPARE(holders[0], otherHost());
            QVERIFY(isThisProcess(holders[1]));
            QVERIFY(QFileInfo(holders[1].file).fileName().startsWith(".~lock.both.D19#also-"));
            // Opened anyway, this session may write even though the other lock stays.
            QVERIFY(keeper.mayWrite(path));
            keeper.closed();
            // closed removes only this session's record.
            QCOMPARE(readLockHolders(path), QList<LockHolder> { otherHost() });

            // The second session's record is there again while the first
            // has released the lock: the return is still held.
            QVERIFY(keeper.beforeOpen(path));
            keeper.afterOpen(path, true);
            // Deleting the lock file acts as the first session releasing; this session's record is
            // left as the one holder.
            QVERIFY(QFile::remove(lockFilePath(path)));
            QCOMPARE(readLockHolders(path).size(), 1);

            // Opened again once the first session is gone: this session
            // takes the lock itself, and its record goes.
            QVERIFY(keeper.beforeOpen(path));
            keeper.afterOpen(path, true);
            // With no foreign holder left, the keeper takes the lock itself, and its record goes:
            // the single holder now read is the lock file.
            QCOMPARE(keeper.lockedFile(), path);
            const QList<LockHolder> now = readLockHolders(path);
            QCOMPARE(now.size(), 1);
            QVERIFY(isThisProcess(now[0]));
            QCOMPARE(now[0].file, lockFilePath(path));
            keeper.closed();
            // Closing releases the lock, leaving nothing beside the return.
            QVERIFY(readLockHolders(path).isEmpty());

            // One more open anyway, then the lock removed, leaves just this session's record for
            // the keeper's destruction at the end of the scope to clear.
            prompter.answers = { Answer::No };
            writeLock(path, otherHost());
            QVERIFY(keeper.beforeOpen(path));
            keeper.afterOpen(path, true);
            QVERIFY(QFile::remove(lockFilePath(path)));
        }
        QCOMPARE(readLockHolders(path), QList<LockHolder> {}); // given up when the program ends
        // QDir::Hidden is needed because lock names begin with a dot; the pattern matches the lock
        // and every record.
        QCOMPARE(QDir(dir.path()).entryList({ ".~lock.both*" }, QDir::AllEntries | QDir::Hidden), QStringList());

        // A third session (this one) is told of both.
        LockHolder second = otherHost(2);
        // A second foreign holder with another user, another host and an older time, written as a
        // record beside the lock.
        second.user = "lee";
        second.host = "desk2.example";
        writeLock(path, otherHost());
        writeRecord(path, second);
        prompter.answers = { Answer::Cancel };
        ReturnLockKeeper third(prompter);
        // Cancel keeps the return closed, but the question has already named both sessions, the
        // lock's holder first.
        QVERIFY(!third.beforeOpen(path));
        QVERIFY(prompter.last().text.contains("in 2 other sessions: kim on elsewhere.example (process 4242)"));
        QVERIFY(prompter.last().text.contains("; lee on desk2.example (process 4242)"));
        QCOMPARE(otherLockHolders(path), (QList<LockHolder> { otherHost(), second }));
    }

    // A return opened read-only says so in the caption, edited or not, until
    // Save As gives it a file of its own; one opened anyway does not.
    void readOnlyShowsInTheCaption()
    {
        const QString path = dir.filePath("caption.D19");
        const QString copy = dir.filePath("caption-copy.D19");
        // A real return file is written, since OpenNamedFile reads it.
        QVERIFY(test::writeThisYearsFile(path, test::filledReturn(1)));
        writeLock(path, otherHost());
        test::ScriptedPrompter prompter;
        Session session(prompter);
        installFileCommands(session);
        ReturnLockKeeper keeper(prompter);
        // The keeper is hooked into the session, so opening and saving go through it.
        installLockKeeper(session, &keeper);

        prompter.answers = { Answer::Yes };
        // Yes at the held-return question opens read-only.
        OpenNamedFile(session, path);
        QCOMPARE(session.state.CurrentFileName, path);
        // The caption is the program prefix, " using " and the path, followed by the read-only
        // mark and then the change mark.
        const QString file = captionPrefix() + " using " + path;
        QCOMPARE(session.state.Caption, file + " (Read-Only) (Unchanged)");
        session.doc.page1.txtName = "Edited";
        session.MarkReturnChanged();
        QCOMPARE(session.state.Caption, file + " (Read-Only) (Changed)");

        // The prompter answers the Save As file dialog with the copy's path.
        prompter.saveFiles = { copy };
        FileSave(session); // read-only: Save goes to Save As
        QCOMPARE(session.state.CurrentFileName, copy);
        // The copy is a file of its own, so it shows no read-only mark and reads unchanged after
        // the save.
        QCOMPARE(session.state.Caption, fileCaption(copy, false));

        prompter.answers = { Answer::No };
        // No opens anyway, and the caption then carries no read-only mark.
        OpenNamedFile(session, path);
        QCOMPARE(session.state.Caption, fileCaption(path, false));
        // readOnlyCaption leaves the new-return caption as it is for this path.
        QCOMPARE(readOnlyCaption(newReturnCaption(), path), newReturnCaption());
    }

    // What the lock's file and the records beside it say together.
    void recordsBesideTheLock_data()
    {
        // lock and record name what stands at the lock path and at a record path: nothing, a live
        // lock of another host, a dead pid of this host, a fifo, or a record still being written.
        // othersLeft is how many foreign holders remain after the attempt.
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("record");
        QTest::addColumn<LockOutcome>("outcome");
        QTest::addColumn<int>("othersLeft");
        QTest::newRow("a live record, no lock") << "none"
                                                << "live" << LockOutcome::HeldByOther << 1;
        QTest::newRow("a live lock and record") << "live"
                                                << "live" << LockOutcome::HeldByOther << 2;
        QTest::newRow("a dead record of this host") << "none"
                                                    << "dead" << LockOutcome::Taken << 0;
        QTest::newRow("a dead lock, a live record") << "dead"
                                                    << "live" << LockOutcome::HeldByOther << 1;
        QTest::newRow("a record that is a pipe") << "none"
                                                 << "pipe" << LockOutcome::HeldByOther << 1;
        QTest::newRow("a record being written") << "none"
                                                << "writing" << LockOutcome::Taken << 0;
    }
    void recordsBesideTheLock()
    {
        QFETCH(QString, lock);
        QFETCH(QString, record);
        QFETCH(LockOutcome, outcome);
        QFETCH(int, othersLeft);
        const QString path = dir.filePath(QString("records-%1-%2.D19").arg(lock, record));
        LockHolder dead = otherHost();
        dead.host = QSysInfo::machineHostName();
        dead.pid = deadPid();
        if (lock != "none")
            writeLock(path, lock == "live" ? otherHost() : dead);
        if (record == "live" || record == "dead") {
            // The live record uses otherHost(3), three hours back, so it differs from the live
            // lock's holder and both count.
            writeRecord(path, record == "live" ? otherHost(3) : dead);
        } else if (record == "pipe") {
            // A fifo in a record's place, which must be reported as unreadable without blocking.
            QCOMPARE(::mkfifo(QFile::encodeName(lockFilePath(path) + "also-x-1#").constData(), 0600), 0);
        } else {
            // A record name with .writing added, as if still being written; the row expects it to
            // be passed over, so the lock is taken.
            QFile writing(lockFilePath(path) + "also-x-1#.writing");
            QVERIFY(writing.open(QIODevice::WriteOnly));
        }
        const LockAttempt attempt = takeReturnLock(path);
        QCOMPARE(attempt.outcome, outcome);
        QCOMPARE(attempt.holders.size(), othersLeft);
        QCOMPARE(otherLockHolders(path).size(), othersLeft);
        QCOMPARE(bool(otherLockHolder(path)), othersLeft > 0); // what the command line's writes ask
        if (outcome == LockOutcome::Taken) {
            QVERIFY(isThisProcess(*readLockHolder(path)));
        } else if (lock != "live") {
            QVERIFY(!QFile::exists(lockFilePath(path))); // not left behind by the attempt
        }
        if (record == "pipe") {
            QVERIFY(attempt.holder.describe().contains("cannot be read (it is not a file)"));
            // replaceReturnLock, given the holder that blocked the attempt, takes the lock over
            // it, and no foreign holder is left after.
            QCOMPARE(replaceReturnLock(path, attempt.holder), LockOutcome::Taken);
            QVERIFY(otherLockHolders(path).isEmpty());
        }
        // Releases whatever this process holds; the result is not checked because on held rows
        // nothing is this process's.
        releaseReturnLock(path);
    }

    // A lock that cannot be read, or one of another host older than a working
    // day, is offered for replacing once; Yes makes it this session's, No
    // goes on to the usual question. A recent lock is not offered.
    void keeperOffersToReplaceABadOrOldLock_data()
    {
        // kind picks what stands at the lock path; offered says whether the replace question is
        // expected before the usual one.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty, replaced") << "empty" << Answer::Yes << true;
        QTest::newRow("empty, kept") << "empty" << Answer::No << true;
        QTest::newRow("folder, replaced") << "folder" << Answer::Yes << true;
        QTest::newRow("pipe, replaced") << "pipe" << Answer::Yes << true;
        QTest::newRow("two days old, replaced") << "old" << Answer::Yes << true;
        QTest::newRow("two days old, kept") << "old" << Answer::No << true;
        QTest::newRow("an hour old") << "recent" << Answer::No << false;
    }
    void keeperOffersToReplaceABadOrOldLock()
    {
        QFETCH(QString, kind);
        QFETCH(Answer, answer);
        QFETCH(bool, offered);
        const QString path = dir.filePath(QString("offer-%1-%2.D19").arg(kind).arg(int(answer)));
        const QString lock = lockFilePath(path);
        if (kind == "empty") {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(lock));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        } else {
            // 48 hours back is two days old; one hour back stays recent.
            writeLock(path, otherHost(kind == "old" ? 48 : 1));
        }
        // Kept so that a refused or unoffered replacement can be shown to leave the lock exactly
        // as it was.
        const std::optional<LockHolder> before = readLockHolder(path);
        test::ScriptedPrompter prompter;
        // The offer's answer comes first, then Cancel for the usual held-return question that
        // follows when the lock is kept; an unoffered row goes straight to that question.
        prompter.answers = offered ? QList<Answer> { answer, Answer::Cancel } : QList<Answer> { Answer::Cancel };
        ReturnLockKeeper keeper(prompter);
        const bool replaced = offered && answer == Answer::Yes;
        // Only a replaced lock lets beforeOpen go on; every other row ends at Cancel.
        QCOMPARE(keeper.beforeOpen(path), replaced);
        if (offered) {
            QCOMPARE(prompter.messages.first().buttons, ButtonSet::YesNo);
            QCOMPARE(prompter.messages.first().defaultAnswer, Answer::No);
            QVERIFY(
                prompter.messages.first().text.contains(kind == "old" ? "more than a working day" : "cannot be read"));
        }
        // Replaced asks once, kept asks twice (the offer and the usual question), and not offered
        // asks once.
        QCOMPARE(prompter.messages.size(), replaced ? 1 : offered ? 2 : 1);
        if (replaced) {
            // After a replacement the open goes on as for a free return: the keeper holds the lock
            // file and it names this process.
            keeper.afterOpen(path, true);
            QCOMPARE(keeper.lockedFile(), path);
            QVERIFY(isThisProcess(*readLockHolder(path)));
        } else {
            QCOMPARE(readLockHolder(path), before);
        }
    }

    // Another session's save between this session's open and its save is
    // not overwritten in silence: Save As, Overwrite or Cancel is asked,
    // and only Overwrite writes. The session's own saves ask nothing.
    void keeperAsksBeforeOverwritingAnotherSessionsChange_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("save as") << Answer::Yes << false;
        QTest::newRow("overwrite") << Answer::No << true;
        QTest::newRow("cancel") << Answer::Cancel << false;
    }
    void keeperAsksBeforeOverwritingAnotherSessionsChange()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, mayWrite);
        const QString path = dir.filePath(QString("changed%1.D19").arg(int(answer)));
        // The file is written directly, giving the keeper a stamp to remember at open.
        QFile original(path);
        QVERIFY(original.open(QIODevice::WriteOnly));
        original.write("as this session read it");
        original.close();
        test::ScriptedPrompter prompter;
        ReturnLockKeeper keeper(prompter);
        QVERIFY(keeper.beforeOpen(path));
        keeper.afterOpen(path, true);
        // Nothing has changed since the open, so mayWrite agrees without a question.
        QVERIFY(keeper.mayWrite(path));
        QVERIFY(prompter.messages.isEmpty());

        // A save from outside the keeper changes the file and so its stamp.
        QVERIFY(saveDurably(path, "another session's change").saved());
        prompter.answers = { answer };
        QCOMPARE(keeper.mayWrite(path), mayWrite);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().yesCaption, QStringLiteral("Save As"));
        QCOMPARE(prompter.last().noCaption, QStringLiteral("Overwrite"));
        QCOMPARE(prompter.last().defaultAnswer, Answer::Cancel);
        QVERIFY(prompter.last().text.contains("was changed by someone else"));
        // saveAsChosen is true only on the Yes row.
        QCOMPARE(keeper.saveAsChosen(), answer == Answer::Yes);

        rememberFileStamp(path); // as a save of this session does
        // Once the new stamp is remembered, mayWrite agrees again and no further message appears.
        QVERIFY(keeper.mayWrite(path));
        QCOMPARE(prompter.messages.size(), 1);
    }

    // A free return is locked on open, the lock moves with Save As and goes
    // when the return is closed; a failed open leaves no lock behind.
    void keeperHoldsTheOpenReturnsLock()
    {
        const QString first = dir.filePath("first.D19");
        const QString second = dir.filePath("second.D19");
        const QString missing = dir.filePath("missing.D19");
        test::ScriptedPrompter prompter;
        {
            ReturnLockKeeper keeper(prompter);
            QVERIFY(keeper.beforeOpen(first));
            keeper.afterOpen(first, true);
            QCOMPARE(keeper.lockedFile(), first);
            QVERIFY(QFile::exists(lockFilePath(first)));

            // No lock stands in the way of the missing file, so beforeOpen agrees; afterOpen with
            // false reports the failed open, which must leave no lock and keep the first return's
            // lock.
            QVERIFY(keeper.beforeOpen(missing));
            keeper.afterOpen(missing, false);
            QVERIFY(!QFile::exists(lockFilePath(missing)));
            QCOMPARE(keeper.lockedFile(), first);

            // savedAs moves the lock: the first return's lock file goes and one for the new name
            // appears.
            keeper.savedAs(second);
            QVERIFY(!QFile::exists(lockFilePath(first)));
            QVERIFY(QFile::exists(lockFilePath(second)));
            keeper.closed();
            QVERIFY(!QFile::exists(lockFilePath(second)));

            // Reopened and left open, so only the keeper's destruction at the end of the scope can
            // release it.
            QVERIFY(keeper.beforeOpen(first));
            keeper.afterOpen(first, true);
        }
        QVERIFY(!QFile::exists(lockFilePath(first))); // given up when the program ends
        // Free returns never bring up a question.
        QVERIFY(prompter.messages.isEmpty());
    }
};

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(ReturnLockTest)
#include "test_return_lock.moc"
