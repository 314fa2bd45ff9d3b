/*
 * Tests the reading and writing of return files from end to end. WriteReturnFile saves a Session's
 * document to a path, and OpenReturnFile reads one back into a Session. A ScriptedPrompter records
 * every message and question and supplies the queued answers. Input files come from fileOf, which
 * writes a ReturnDocument in the current, prior-year or legacy layout; withRecord or byte cuts
 * then damage them record by record. Disk failures come from a POSIX file size limit, from folder
 * permissions, or from a FaultyFileSystem held by ScopedFileSystem for one call. Each test checks
 * the outcome value, the exact message texts, the bytes left on disk and the session flags.
 */
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/commands/open_return_file.h"
#include "core/commands/return_file_writer.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "support/faulty_file_system.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>
#include <cerrno>
#include <random>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace karno;
using test::FaultyFileSystem;
using test::ScriptedPrompter;

namespace
{

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty expected value.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a path reused by several data rows (such as ptin.D19 or hostile.D19)
// holds only the latest row's bytes.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The bytes of `doc` in one of the layouts, as another program would have
// written them.
QByteArray fileOf(const DataLayout &layout, ReturnDocument doc, const QString &status = "Scratch")
{
    // `doc` is taken by value so that image.doc points at a copy that lives until writeLayout
    // returns; the caller's document is left untouched. `status` is handed to writeLayout as the
    // return status, "Scratch" unless a test asks otherwise.
    FileImage image;
    image.doc = &doc;
    image.returnStatus = status;
    return writeLayout(layout, image);
}

// Replaces the value of record `record` (from 1) of a file written by
// fileOf with `value` (written as it stands).
QByteArray withRecord(const QByteArray &bytes, int record, const QByteArray &value)
{
    // Splitting on '\n' leaves each line with its '\r', so the replacement gets '\r' appended
    // before the join. For example, withRecord(plain, 9, "\"ACME") replaces index 8 and leaves a
    // record with no closing quote, since no quotes are added. Record numbers equal line numbers
    // only when each value has a line of its own.
    QList<QByteArray> lines = bytes.split('\n');
    lines[record - 1] = value + '\r';
    return lines.join('\n');
}

// Builds the exact text OpenReturnFile shows for a corrupted file. For example, corruptedText(62,
// "Input past end of file") gives "...\nError = 62\nInput past end of file\n\nBecause of this
// error, no data was loaded."
QString corruptedText(int error, const QString &description)
{
    return QStringLiteral("The file is either corrupted, outdated, or not a supported file type.\nError = %1\n%2\n\n"
                          "Because of this error, no data was loaded.")
        .arg(error)
        .arg(description);
}

} // namespace

// One QTemporaryDir serves every test slot and is removed with the test object. Tests keep apart
// by file name, and those that need a folder of their own (read-only, step failures, settings)
// make another QTemporaryDir.
class ReturnFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Only joins the name to the folder and creates nothing, so "gone/missing.D19" points into a
    // folder that does not exist.
    QString pathOf(const QString &name) { return dir.filePath(name); }

private slots:
    // The write must succeed with no message, reset the change flags and caption, and lay out the
    // header records with CRLF endings. A fresh session reading the file must then get back the
    // same return, with the two clock times folded into one value.
    void filledReturnWrittenAndReadBack()
    {
        ScriptedPrompter prompter;
        Session session(prompter);
        session.doc = test::filledReturn(3);
        // With elapsed 0.5 and accumulated 0.25 the file holds 0.5. On reading it comes back as
        // ClockAccumulated, with ClockElapsed set to zero, as the expected document below spells
        // out.
        session.doc.clock.ClockElapsed = 0.5;
        session.doc.clock.ClockAccumulated = 0.25;
        session.state.ReturnStatus = "Completed";
        session.state.FormsChanged = true;
        const QString path = pathOf("filled.D19");

        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        QVERIFY(prompter.messages.isEmpty());
        // A successful write marks the caption "(Unchanged)".
        QCOMPARE(session.state.Caption, "KARNO - 2019 using " + path + " (Unchanged)");
        QVERIFY(!session.state.FormsChanged);
        QVERIFY(session.state.ChangeTrackingOn);

        const QByteArray bytes = readBytes(path);
        // The first record is the current layout's header in quotes, followed by CRLF; the second
        // record opens with a quote.
        QVERIFY(bytes.startsWith("\"DC19v06.01.18\"\r\n\""));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.at(2), QByteArray("\"Version 1.0.7\"\r"));
        // The fourth record must be one or two digits, a slash, one or two digits, a slash and
        // four digits, all in quotes.
        QVERIFY(QRegularExpression("^\"\\d{1,2}/\\d{1,2}/\\d{4}\"\r$").match(QString(lines.at(3))).hasMatch());
        QCOMPARE(lines.at(4), QByteArray("\"Completed\"\r"));
        QVERIFY(bytes.endsWith("\r\n"));
        // Every '\n' belongs to a "\r\n" pair, so no line ends with a bare LF.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(bytes.contains("\r\n0.5\r\n")); // the larger of the two clock times

        ScriptedPrompter prompter2;
        Session other(prompter2);
        // These values are set before reading so the checks show that the reader overwrites them:
        // the location goes back to 0 and the file name becomes the path read.
        other.state.CurrentLocation = 4;
        other.state.CurrentFileName = path;
        const OpenResult result = OpenReturnFile(other, path);
        QCOMPARE(result.outcome, OpenOutcome::Loaded);
        QCOMPARE(result.layout, CurrentHeader);
        QVERIFY(prompter2.messages.isEmpty());

        ReturnDocument expected = test::filledReturn(3);
        expected.clock.ClockAccumulated = 0.5;
        expected.clock.ClockElapsed = 0;
        QCOMPARE(other.doc, expected);
        QCOMPARE(other.state.ReturnStatus, "Completed");
        QCOMPARE(other.state.CurrentFileName, path);
        QCOMPARE(other.state.Caption, fileCaption(path, false));
        QCOMPARE(other.state.CurrentLocation, 0);
        // The sample has an address for location 1, so the tab caption names that location.
        QCOMPARE(other.state.SchedulesTabCaption, "Schedules - Loc. 1");
        QCOMPARE(other.state.txtLocationAddress1, expected.locations.LocationAddresses.at(1, 1));
        QVERIFY(!other.state.FormsChanged && other.state.ChangeTrackingOn && !other.state.ImportedPriorYear);
        // A busyDepth of 0 means every busy state entered while reading was left again.
        QCOMPARE(prompter2.busyDepth, 0);
    }

    // A return never filled in survives a round trip unchanged. Its mask placeholders, such as
    // "__-_______", come back as they are rather than empty.
    void newReturnKeepsItsPlaceHolders()
    {
        ScriptedPrompter prompter;
        Session session(prompter);
        const QString path = pathOf("new.D19");
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        Session other(prompter);
        QCOMPARE(OpenReturnFile(other, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(other.doc, ReturnDocument {});
        QCOMPARE(other.doc.page1.mskFedEmployerIDNo, "__-_______");
    }

    // An empty PTIN takes the FEIN's digits ("12-3456789" gives "123456789"), and the FEIN wins
    // when the SSN is filled too. The SSN is used when the FEIN is only its placeholder. Two
    // placeholders leave the PTIN empty, and a PTIN already present is kept.
    void preparerNumberUpgrade_data()
    {
        QTest::addColumn<QString>("ptin");
        QTest::addColumn<QString>("fein");
        QTest::addColumn<QString>("ssn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the FEIN") << ""
                                       << "12-3456789"
                                       << "___-__-____"
                                       << "123456789";
        QTest::newRow("FEIN before SSN") << ""
                                         << "12-3456789"
                                         << "987-65-4321"
                                         << "123456789";
        QTest::newRow("from the SSN") << ""
                                      << "__-_______"
                                      << "123-45-6789"
                                      << "123456789";
        QTest::newRow("neither") << ""
                                 << "__-_______"
                                 << "___-__-____"
                                 << "";
        QTest::newRow("kept") << "P01234567"
                              << "12-3456789"
                              << "123-45-6789"
                              << "P01234567";
    }
    void preparerNumberUpgrade()
    {
        QFETCH(QString, ptin);
        QFETCH(QString, fein);
        QFETCH(QString, ssn);
        QFETCH(QString, expected);
        ReturnDocument doc;
        // The same values go into page 2 and the extension, so both copies of the PTIN are
        // checked. The FEIN and SSN must come back unchanged.
        doc.page2.txtPreparerPTIN = doc.extension.txtPreparerPTIN = ptin;
        doc.page2.mskPreparerFEIN = doc.extension.mskPreparerFEIN = fein;
        doc.page2.mskPreparerSSN = doc.extension.mskPreparerSSN = ssn;
        const QString path = pathOf("ptin.D19");
        writeBytes(path, fileOf(currentLayout(), doc));
        ScriptedPrompter prompter;
        Session session(prompter);
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(session.doc.page2.txtPreparerPTIN, expected);
        QCOMPARE(session.doc.extension.txtPreparerPTIN, expected);
        QCOMPARE(session.doc.page2.mskPreparerFEIN, fein);
        QCOMPARE(session.doc.extension.mskPreparerSSN, ssn);
    }

    // The reader sets the cell at row 8, column 3 of the computation grid to "225,000", whatever
    // the file holds ("1" here). The cell at row 10 keeps the file's ".0500".
    void exclusionCellIsForced()
    {
        ReturnDocument doc;
        doc.page2.grdComputationOfPPT.at(8, 3) = "1";
        doc.page2.grdComputationOfPPT.at(10, 3) = ".0500";
        const QString path = pathOf("exclusion.D19");
        writeBytes(path, fileOf(currentLayout(), doc));
        ScriptedPrompter prompter;
        Session session(prompter);
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(session.doc.page2.grdComputationOfPPT.at(8, 3), "225,000");
        QCOMPARE(session.doc.page2.grdComputationOfPPT.at(10, 3), ".0500");
    }

    // Each row puts "Main St" at one location, or at none, and gives what the location page and
    // the schedules tab must show after reading.
    void locationsAfterReading_data()
    {
        QTest::addColumn<int>("location"); // the one location with an address; 0: none
        QTest::addColumn<QString>("line1"); // what the location page shows
        QTest::addColumn<QString>("tab");
        QTest::newRow("no address") << 0 << ""
                                    << "Schedules";
        QTest::newRow("only location 1") << 1 << "Main St"
                                         << "Schedules - Loc. 1";
        // With only location 3 addressed, the page still shows location 1, filled with
        // DefaultLocation1Line1, while the table keeps location 1 empty.
        QTest::newRow("only location 3") << 3 << DefaultLocation1Line1 << "Schedules - Loc. 1";
    }
    void locationsAfterReading()
    {
        QFETCH(int, location);
        QFETCH(QString, line1);
        QFETCH(QString, tab);
        ReturnDocument doc;
        // clear() empties every address, so only the row's location has one.
        doc.locations.LocationAddresses.clear();
        if (location > 0)
            doc.locations.LocationAddresses.at(location, 1) = "Main St";
        const QString path = pathOf("locations.D19");
        writeBytes(path, fileOf(currentLayout(), doc));
        ScriptedPrompter prompter;
        Session session(prompter);
        // The location starts at 7 so that the reset to 0, and the location number " 1" with its
        // leading space, show that the reader chose location 1.
        session.state.CurrentLocation = 7;
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(session.state.txtLocationAddress1, line1);
        QCOMPARE(session.state.TxtLocationNo, " 1");
        QCOMPARE(session.state.SchedulesTabCaption, tab);
        QCOMPARE(session.state.CurrentLocation, 0);
        // The table keeps what the file held.
        QCOMPARE(session.doc.locations.LocationAddresses.at(1, 1), location == 1 ? "Main St" : "");
    }

    // A write to a path holding a prior-year file is refused with no message. The file's bytes,
    // the caption and the change flags all stay as they were.
    void lastYearsFileIsNeverOverwritten()
    {
        const QString path = pathOf("acme.D18");
        const QByteArray lastYear = fileOf(priorYearLayout(), test::filledReturn(2));
        writeBytes(path, lastYear);
        ScriptedPrompter prompter;
        Session session(prompter);
        // MarkReturnChanged sets FormsChanged, so the test can show that a refused write leaves it
        // set.
        session.MarkReturnChanged();
        const QString caption = session.state.Caption;
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Refused);
        QCOMPARE(readBytes(path), lastYear);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(session.state.Caption, caption);
        QVERIFY(session.state.FormsChanged);
        QVERIFY(session.state.ChangeTrackingOn);
    }

    // An existing current-layout file is replaced by the whole new return; this document gives
    // 20309 CRLF line ends. The listing, hidden files included, shows no temporary or backup copy
    // beside it.
    void saveOverThisYearsFileReplacesIt()
    {
        const QString path = pathOf("replace.D19");
        writeBytes(path, "\"DC19v06.01.18\"\r\n\"old\"\r\n");
        ScriptedPrompter prompter;
        Session session(prompter);
        session.doc.page1.txtName = "New";
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        QCOMPARE(readBytes(path).count("\r\n"), 20309);
        QCOMPARE(QDir(dir.path()).entryList({ "replace*" }, QDir::Files | QDir::Hidden), QStringList { "replace.D19" });
    }

    // A missing folder fails the write with one "File NOT Opened" message, error 76 "Path not
    // found". No file is created, and the return stays marked changed.
    void saveIntoMissingFolderFails()
    {
        ScriptedPrompter prompter;
        Session session(prompter);
        session.MarkReturnChanged();
        const QString path = pathOf("no such folder/a.D19");
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Failed);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, "File NOT Opened");
        QCOMPARE(prompter.last().text,
            "The file could not be opened for output.\nError = 76\nPath not found\n\n"
            "Because of this error, no data was saved.");
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(session.state.FormsChanged);
        QVERIFY(session.state.ChangeTrackingOn);
        QCOMPARE(session.state.Caption, newChangedCaption());
    }

    void saveIntoReadOnlyFolderKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        // The superuser ignores folder permissions, so the write could succeed and the test would
        // prove nothing.
        if (geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
#endif
        QTemporaryDir readOnly;
        const QString path = readOnly.filePath("keep.D19");
        const QByteArray old = fileOf(currentLayout(), test::filledReturn(1));
        writeBytes(path, old);
        // The owner may read and list the folder but not create or rename in it, so no new file
        // can be made there.
        QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner);
        ScriptedPrompter prompter;
        Session session(prompter);
        session.doc = test::filledReturn(2);
        const WriteOutcome outcome = WriteReturnFile(session, path);
        // Write permission comes back before any QCOMPARE, because a failed comparison leaves the
        // slot at once and QTemporaryDir could then not delete the folder.
        QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(outcome, WriteOutcome::Failed);
        QCOMPARE(prompter.last().title, "File NOT Opened");
        // Only the start of the text, up to "Error = 70", is compared.
        QVERIFY(prompter.last().text.startsWith("The file could not be opened for output.\nError = 70\n"));
        QCOMPARE(readBytes(path), old);
    }

    // The disk gives out in the middle of the file: the previous file is
    // left as it was and nothing else stays behind.
    void failedWriteKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        // A first save of an empty return makes the old file. The test needs filledReturn(5) to
        // come out more than 1000 bytes larger than it.
        const QString path = pathOf("midway.D19");
        ScriptedPrompter prompter;
        Session session(prompter);
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        const QByteArray old = readBytes(path);
        session.doc = test::filledReturn(5);
        session.MarkReturnChanged();

        // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of killing
        // the test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // The limit is set 1000 bytes above the old file's size, so the new file passes it part
        // way through the write.
        limited.rlim_cur = static_cast<rlim_t>(old.size() + 1000);
        setrlimit(RLIMIT_FSIZE, &limited);
        const WriteOutcome outcome = WriteReturnFile(session, path);
        // The saved limit is restored at once, so nothing later in the run is cut short.
        setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(outcome, WriteOutcome::Failed);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, "File Output Error");
        QCOMPARE(prompter.last().text,
            "An error occurred while writing to the output file.\nError = 57\n"
            "File too large\n\nBecause of this error, no data was saved.");
        QCOMPARE(readBytes(path), old);
        // The listing, hidden files included, shows that no partial or temporary file stayed
        // behind.
        QCOMPARE(QDir(dir.path()).entryList({ "midway*" }, QDir::Files | QDir::Hidden), QStringList { "midway.D19" });
        QVERIFY(session.state.FormsChanged);
#else
        QSKIP("file size limits are a POSIX facility");
#endif
    }

    // Each row names the step that fails, the errno it fails with, and the title and text the
    // preparer must see. It also says whether the previous file must still hold its old bytes
    // afterwards.
    void saveStepFailures_data()
    {
        using Step = FaultyFileSystem::Step;
        QTest::addColumn<FaultyFileSystem::Step>("failing");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oldFileKept");
        const QString notSaved = "\n\nBecause of this error, no data was saved.";
        const QString writing = "An error occurred while writing to the output file.\nError = ";
        const QString closing = "An error occurred while closing the output file.\nError = ";
        const QString notSavedAfterClose = "\n\nYour data was NOT saved.";
        // Create failing with EACCES gives error 75 with the system text in brackets, while ENOSPC
        // gives 61 "Disk full" with no brackets.
        QTest::newRow("no temporary") << Step::Create << EACCES << "File NOT Opened"
                                      << "The file could not be opened for output.\nError = 75\n"
                                         "Path/File access error (Permission denied)"
                + notSaved << true;
        QTest::newRow("no inode left") << Step::Create << ENOSPC << "File NOT Opened"
                                       << "The file could not be opened for output.\nError = 61\nDisk full" + notSaved
                                       << true;
        QTest::newRow("disk full") << Step::Write << ENOSPC << "File Output Error"
                                   << writing + "61\nDisk full" + notSaved << true;
        QTest::newRow("size limit") << Step::Write << EFBIG << "File Output Error"
                                    << writing + "57\nFile too large" + notSaved << true;
        // A failed data sync or close with EIO is reported with the same writing message, error
        // 57, as a failed write.
        QTest::newRow("flush") << Step::SyncData << EIO << "File Output Error"
                               << writing + "57\nDevice I/O error (Input/output error)" + notSaved << true;
        QTest::newRow("close") << Step::Close << EIO << "File Output Error"
                               << writing + "57\nDevice I/O error (Input/output error)" + notSaved << true;
        // A refused rename is shown under the application title with the closing message and "Your
        // data was NOT saved.", and the old file is still in place.
        QTest::newRow("rename refused") << Step::Rename << EPERM << applicationTitle()
                                        << closing + "57\nFile could not be replaced (Operation not permitted)"
                + notSavedAfterClose << true;
        // The new file is in place: the message must not say it was not saved.
        QTest::newRow("folder flush") << Step::SyncFolder << EIO << applicationTitle()
                                      << closing
                + "57\nThe folder could not be flushed (Input/output error)\n\nYour data was saved, but the folder "
                  "could not be flushed to the disk, so the new file may be lost if the power fails. Save again "
                  "to be sure." << false;
    }

    // Each step of the save fails in turn: the preparer is told, the return
    // stays unsaved, and until the rename the previous file is untouched.
    void saveStepFailures()
    {
        QFETCH(FaultyFileSystem::Step, failing);
        QFETCH(int, error);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, oldFileKept);
        // A folder of its own lets the final listing show the return alone.
        QTemporaryDir folder;
        const QString path = folder.filePath("step.D19");
        ScriptedPrompter prompter;
        Session session(prompter);
        // A good save first leaves an old file whose bytes can be compared afterwards.
        QCOMPARE(WriteReturnFile(session, path), WriteOutcome::Written);
        const QByteArray old = readBytes(path);
        session.doc = test::filledReturn(6);
        session.MarkReturnChanged();

        FaultyFileSystem fileSystem;
        fileSystem.failing = failing;
        fileSystem.error = error;
        WriteOutcome outcome;
        {
            // The block limits `scoped` to the one WriteReturnFile call, so every check after it
            // runs once `scoped` is destroyed.
            ScopedFileSystem scoped(fileSystem);
            outcome = WriteReturnFile(session, path);
        }
        // Only a failed folder flush leaves the new file written, so only that row expects
        // WrittenNotFlushed.
        QCOMPARE(outcome,
            failing == FaultyFileSystem::Step::SyncFolder ? WriteOutcome::WrittenNotFlushed : WriteOutcome::Failed);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, title);
        QCOMPARE(prompter.last().text, text);
        QCOMPARE(readBytes(path) == old, oldFileKept);
        // In every row the folder ends up holding step.D19 alone, so no temporary file is left
        // whichever step failed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "step.D19" });
        // Even after a failed folder flush, with the new file in place, the return stays marked
        // changed.
        QVERIFY(session.state.FormsChanged);
        QVERIFY(session.state.ChangeTrackingOn);
    }

#ifdef Q_OS_UNIX
    // A device or a pipe is never read (a pipe without a writer would wait
    // for ever) and never replaced.
    void devicesAndPipesAreRefused()
    {
        const QString pipe = pathOf("pipe.D19");
        // mkfifo creates a named pipe with owner read and write, and returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Both paths must be refused with error 75. A read of the pipe would block, since it has
        // no writer, so reaching the check shows it was not read.
        for (const QString &path : { QStringLiteral("/dev/zero"), pipe }) {
            ScriptedPrompter prompter;
            Session session(prompter);
            QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Corrupted);
            QCOMPARE(prompter.last().text, corruptedText(75, "Path/File access error"));
        }
        ScriptedPrompter prompter;
        Session session(prompter);
        QCOMPARE(WriteReturnFile(session, pipe), WriteOutcome::Failed);
        QCOMPARE(prompter.last().title, "File NOT Opened");
        // The pipe still exists and is still not a regular file, so the writer did not rename a
        // new file over it.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }
#endif

    // A missing file gives error 53 "File not found", and a missing folder gives 76 "Path not
    // found"; both use the "no data was loaded" ending.
    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no such file") << "missing.D19"
                                      << "File NOT Opened"
                                      << "The file could not be opened.\nError = 53\nFile not found\n\n"
                                         "Because of this error, no data was loaded.";
        QTest::newRow("no such folder") << "gone/missing.D19"
                                        << "File NOT Opened"
                                        << "The file could not be opened.\nError = 76\nPath not found\n\n"
                                           "Because of this error, no data was loaded.";
    }
    void openFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ScriptedPrompter prompter;
        Session session(prompter);
        // The name is set beforehand so that the check below shows a failed open leaves the return
        // on the screen alone.
        session.doc.page1.txtName = "kept";
        QCOMPARE(OpenReturnFile(session, pathOf(name)).outcome, OpenOutcome::NotOpened);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, title);
        QCOMPARE(prompter.last().text, text);
        QCOMPARE(session.doc.page1.txtName, "kept");
        QVERIFY(session.state.ChangeTrackingOn);
    }

    void unrecognizedLayout()
    {
        const QString path = pathOf("old.D17");
        writeBytes(path, "\"DC17v06.01.16\"\r\n\"x\"\r\n");
        ScriptedPrompter prompter;
        Session session(prompter);
        session.doc.page1.txtName = "kept";
        const OpenResult result = OpenReturnFile(session, path);
        QCOMPARE(result.outcome, OpenOutcome::Unrecognized);
        // The result carries the header read from the file, without its quotes, even though the
        // layout is not known.
        QCOMPARE(result.layout, "DC17v06.01.16");
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, applicationTitle());
        // The message ends with the full path of the file that was refused.
        QCOMPARE(prompter.last().text, "Sorry, Unrecognizable File Format:\n\n" + path);
        QCOMPARE(session.doc.page1.txtName, "kept");
    }

    // Whatever the file holds and wherever it is damaged, a bad value gives
    // the corrupted message and the return on the screen stays as it was.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("description");
        // `good` holds a filled return for cuts; `plain` holds a default return so that record
        // numbers can be used with withRecord.
        const QByteArray good = fileOf(currentLayout(), test::filledReturn(4));
        // One value a line, so that line numbers are record numbers.
        const QByteArray plain = fileOf(currentLayout(), ReturnDocument {});
        // The search for CRLF followed by a quote starts at size - 3 and keeps everything through
        // that CRLF. This drops the last quoted record and whatever follows it.
        const QByteArray lastCut = plain.left(plain.lastIndexOf("\r\n\"", plain.size() - 3) + 2);
        // An empty file, a file cut in half, a missing last record, or a quote left open at the
        // end all give 62 "Input past end of file".
        QTest::newRow("empty file") << QByteArray() << 62 << "Input past end of file";
        QTest::newRow("cut in half") << good.left(good.size() / 2) << 62 << "Input past end of file";
        QTest::newRow("last record missing") << lastCut << 62 << "Input past end of file";
        QTest::newRow("unterminated last quote") << lastCut + "\"ACME\r\n" << 62 << "Input past end of file";
        // A quote left open in record 9, with more records after it, gives 13 "Type mismatch"
        // rather than end of file.
        QTest::newRow("missing quote mid-file") << withRecord(plain, 9, "\"ACME") << 13 << "Type mismatch";
        // The header is followed by five non-text bytes repeated 1000 times (5000 bytes), which
        // gives 13 "Type mismatch".
        QTest::newRow("binary after the header")
            << QByteArray("\"DC19v06.01.18\"\r\n") + QByteArray("\x00\x01\x02\xff\xfe", 5).repeated(1000) << 13
            << "Type mismatch";
        QTest::newRow("binary file") << QByteArray("\x00\x01\x02\x03", 4) << 13 << "Type mismatch";
        // A 5 MB value in record 9 gives 75 "Path/File access error", not a type mismatch.
        QTest::newRow("5 MB name") << withRecord(plain, 9, "\"" + QByteArray(5 * 1024 * 1024, 'N') + "\"") << 75
                                   << "Path/File access error";
        QTest::newRow("text in a check field") << withRecord(plain, 6, "\"1\"") << 13 << "Type mismatch";
        // 40000 in record 25 gives 6 "Overflow"; the quoted "1" in record 6, "maybe" in record 38
        // and "1:30" in record 20279 each give 13.
        QTest::newRow("check beyond 16 bits") << withRecord(plain, 25, "40000") << 6 << "Overflow";
        QTest::newRow("word in a choice field") << withRecord(plain, 38, "maybe") << 13 << "Type mismatch";
        QTest::newRow("letters in the elapsed time") << withRecord(plain, 20279, "1:30") << 13 << "Type mismatch";
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, description);
        const QString path = pathOf("hostile.D19");
        writeBytes(path, bytes);
        ScriptedPrompter prompter;
        Session session(prompter);
        session.doc.page1.txtName = "before";
        // The time is only logged and not checked, so a slow refusal shows in the output without
        // failing the test.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Corrupted);
        qInfo() << "read and refused in" << timer.elapsed() << "ms";
        QCOMPARE(prompter.messages.size(), 1);
        // The expected title ends with a space, and QCOMPARE needs it exactly.
        QCOMPARE(prompter.last().title, "Incorrect or Corrupted File ");
        QCOMPARE(prompter.last().text, corruptedText(error, description));
        QCOMPARE(session.doc.page1.txtName, "before"); // the return on the screen stays
        // A refused file sets no file name and no changed flag.
        QVERIFY(session.state.CurrentFileName.isEmpty());
        QVERIFY(session.state.ChangeTrackingOn);
        QVERIFY(!session.state.FormsChanged);
        QCOMPARE(prompter.busyDepth, 0);
    }

    void valuesAfterTheLastRecordAreIgnored()
    {
        const QString path = pathOf("longer.D19");
        // The bytes after the last record are a quoted value and a line of control bytes, and
        // neither may stop the read.
        writeBytes(path, fileOf(currentLayout(), test::filledReturn(6)) + "\"extra\"\r\ngarbage\x01\x02");
        ScriptedPrompter prompter;
        Session session(prompter);
        QCOMPARE(OpenReturnFile(session, path).outcome, OpenOutcome::Loaded);
        QCOMPARE(session.doc.page1.txtName, test::filledReturn(6).page1.txtName);
    }

    // Files read one after another, as a batch reads them: what a file that
    // broke off half way had filled in does not reach the next file's return,
    // even in fields the next file's layout lacks.
    void eachFileStartsFromANewReturn()
    {
        const QByteArray filled = fileOf(currentLayout(), test::filledReturn(4));
        const QString broken = pathOf("broken.D19");
        // Nine tenths of a filled file breaks off after many of its records have been read.
        writeBytes(broken, filled.left(filled.size() * 9 / 10));
        const QString lastYear = pathOf("plain.D18");
        writeBytes(lastYear, fileOf(legacyLayout(), ReturnDocument {}));

        // The session named `alone` reads the legacy file with nothing read before it, to give the
        // document to compare against.
        ScriptedPrompter alonePrompter;
        Session alone(alonePrompter);
        alone.state.BatchActive = true; // no import question
        QCOMPARE(OpenReturnFile(alone, lastYear).outcome, OpenOutcome::Loaded);

        ScriptedPrompter prompter;
        Session session(prompter);
        session.state.BatchActive = true;
        QCOMPARE(OpenReturnFile(session, broken).outcome, OpenOutcome::Corrupted);
        QCOMPARE(OpenReturnFile(session, lastYear).outcome, OpenOutcome::Loaded);
        // Equal documents show that nothing from the broken file reached the legacy file's return.
        QCOMPARE(session.doc, alone.doc);
    }

    // Random damage to a good file: every outcome is a clean one.
    void damagedFilesNeverCrash()
    {
        const QByteArray good = fileOf(currentLayout(), test::filledReturn(8));
        // A fixed seed makes every run apply the same damage in the same rounds.
        std::mt19937 random(20190701);
        const QString path = pathOf("damaged.D19");
        int loaded = 0, refused = 0;
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = good;
            // Positions run from 0 to the good file's size minus 1, so a truncation at 0 leaves an
            // empty file.
            std::uniform_int_distribution<qsizetype> position(0, bytes.size() - 1);
            // Rounds 0, 3, …, 57 (20 of the 60) truncate the file before any bytes are changed.
            if (round % 3 == 0)
                bytes.truncate(position(random));
            // 1 + round % 5 bytes are overwritten, so round 7 changes 3. The isEmpty check skips
            // this when the truncation left nothing.
            for (int flips = 0; flips < 1 + round % 5; ++flips)
                if (!bytes.isEmpty())
                    bytes[std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random)]
                        = char(std::uniform_int_distribution<int>(0, 255)(random));
            writeBytes(path, bytes);
            ScriptedPrompter prompter;
            Session session(prompter);
            const OpenOutcome outcome = OpenReturnFile(session, path).outcome;
            // Only Loaded, Corrupted and Unrecognized pass. Any other outcome fails the round.
            QVERIFY(outcome == OpenOutcome::Loaded || outcome == OpenOutcome::Corrupted
                || outcome == OpenOutcome::Unrecognized);
            (outcome == OpenOutcome::Loaded ? loaded : refused)++;
            QVERIFY(session.state.ChangeTrackingOn);
        }
        // At least one refusal shows that the damage reached the reader's checks; the loaded count
        // is kept but not checked.
        QVERIFY(refused > 0);
    }

    // Only a return that was read goes to the top of the recent files (not a
    // missing, unknown or damaged file, nor the sources of a batch); reading
    // and writing remember the file's folder.
    void recentFilesAndRememberedFolder()
    {
        QTemporaryDir work;
        // The settings file and its folder live in a temporary folder of their own, so the recent
        // list starts empty.
        Settings settings(work.filePath("KARNO.INI"), work.path());
        ScriptedPrompter prompter;
        Session session(prompter);
        session.settings = &settings;
        QDir(work.path()).mkdir("returns");
        QDir(work.path()).mkdir("saved");
        const QString unknown = work.filePath("returns/unknown.D17");
        const QString good = work.filePath("returns/good.D19");
        writeBytes(unknown, "\"DC17v06.01.16\"\r\n");
        writeBytes(good, fileOf(currentLayout(), ReturnDocument {}));
        const QString truncated = work.filePath("returns/truncated.D19");
        writeBytes(truncated, fileOf(currentLayout(), ReturnDocument {}).left(300));
        const QString lastYear = work.filePath("returns/source.D18");
        writeBytes(lastYear, fileOf(priorYearLayout(), ReturnDocument {}));

        // The outcomes of the missing and unknown files go unchecked here; only their effect on
        // the recent list is tested below.
        OpenReturnFile(session, work.filePath("returns/missing.D19"));
        OpenReturnFile(session, unknown);
        QCOMPARE(OpenReturnFile(session, truncated).outcome, OpenOutcome::Corrupted);
        session.state.BatchActive = true;
        QCOMPARE(OpenReturnFile(session, lastYear).outcome, OpenOutcome::Loaded);
        session.state.BatchActive = false;
        // The first entry is empty, so none of the four reads before it (missing, unknown,
        // damaged, batch source) was added.
        QCOMPARE(settings.recentFiles.entry(1), QString());
        QCOMPARE(OpenReturnFile(session, good).outcome, OpenOutcome::Loaded);
        QCOMPARE(settings.recentFiles.entry(1), good);
        // The second entry is empty, so the good file is the only one on the list.
        QCOMPARE(settings.recentFiles.entry(2), QString());
        // The Open dialog's folder is now the folder of the file last read.
        QCOMPARE(QDir::cleanPath(settings.DialogDirectory("Get", "Open", QString())),
            QDir::cleanPath(work.filePath("returns")));

        QCOMPARE(WriteReturnFile(session, work.filePath("saved/copy.D19")), WriteOutcome::Written);
        QCOMPARE(QDir::cleanPath(settings.DialogDirectory("Get", "Save As", QString())),
            QDir::cleanPath(work.filePath("saved")));
        QCOMPARE(settings.recentFiles.entry(1), good); // the writer leaves the list to Save As
    }

    void saveQuestionBeforeOpening_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("savedAs");
        QTest::newRow("cancel") << int(Answer::Cancel) << false << false;
        QTest::newRow("no") << int(Answer::No) << true << false;
        QTest::newRow("yes") << int(Answer::Yes) << true << true;
    }
    void saveQuestionBeforeOpening()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(bool, savedAs);
        const QString path = pathOf("question.D19");
        writeBytes(path, fileOf(currentLayout(), test::filledReturn(9)));
        ScriptedPrompter prompter;
        // The single queued answer goes to the save question.
        prompter.answers << Answer(answer);
        Session session(prompter);
        bool saveAsRan = false;
        session.saveAsCommand = [&] {
            saveAsRan = true;
            session.state.FormsChanged = false; // as a successful Save As leaves it
        };
        session.doc.page1.txtName = "unsaved";
        // The return is marked changed so that opening asks the save question first.
        session.MarkReturnChanged();

        const OpenOutcome outcome = OpenReturnFile(session, path).outcome;
        // The first message is the save question, asked before the file is read.
        QCOMPARE(prompter.messages.first().title, "Save Your Changes?");
        QCOMPARE(prompter.messages.first().text, "Do you wish to save your work before opening another file?");
        QCOMPARE(prompter.messages.first().buttons, ButtonSet::YesNoCancel);
        QCOMPARE(prompter.messages.first().defaultAnswer, Answer::Cancel);
        QCOMPARE(outcome, opened ? OpenOutcome::Loaded : OpenOutcome::Cancelled);
        QCOMPARE(saveAsRan, savedAs);
        QCOMPARE(session.doc.page1.txtName, opened ? test::filledReturn(9).page1.txtName : QString("unsaved"));
        // Once the file is loaded the new return is unchanged. Cancel keeps the unsaved return,
        // still marked changed.
        QCOMPARE(session.state.FormsChanged, !opened);
    }

    // Rows cover a prior-year (.D18) and a legacy (.DAT) file. Batch rows queue Cancel, so a load
    // in those rows shows that no question was asked.
    void importQuestion_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("batch");
        QTest::newRow("last year, yes") << "prior" << int(Answer::Yes) << false;
        QTest::newRow("last year, no") << "prior" << int(Answer::No) << false;
        QTest::newRow("last year, cancel") << "prior" << int(Answer::Cancel) << false;
        QTest::newRow("last year, batch") << "prior" << int(Answer::Cancel) << true;
        QTest::newRow("legacy, yes") << "legacy" << int(Answer::Yes) << false;
        QTest::newRow("legacy, no") << "legacy" << int(Answer::No) << false;
        QTest::newRow("legacy, batch") << "legacy" << int(Answer::Cancel) << true;
    }
    void importQuestion()
    {
        QFETCH(QString, layout);
        QFETCH(int, answer);
        QFETCH(bool, batch);
        const bool prior = layout == "prior";
        const QString path = pathOf(prior ? "acme.D18" : "acme.DAT");
        writeBytes(path, fileOf(prior ? priorYearLayout() : legacyLayout(), test::filledReturn(10)));
        ScriptedPrompter prompter;
        prompter.answers << Answer(answer);
        Session session(prompter);
        session.state.BatchActive = batch;
        session.doc.page1.txtName = "kept";
        // The file name is set to the source path so that the caption check below compares against
        // fileCaption of that path.
        session.state.CurrentFileName = path;

        const OpenResult result = OpenReturnFile(session, path);
        // Only the questions: the rollover reports the sample's Schedule A
        // texts, which are not amounts, on its own.
        QList<ScriptedPrompter::Message> questions;
        for (const auto &message : prompter.messages)
            if (message.kind == "ask")
                questions << message;
        if (batch) {
            QVERIFY(questions.isEmpty());
        } else {
            QCOMPARE(questions.size(), 1);
            QCOMPARE(questions.last().title, "Import Prior Year Data?");
            QCOMPARE(questions.last().text, "Do you wish to import 2018 data into 2019?");
            QCOMPARE(questions.last().buttons, ButtonSet::YesNoCancel);
            QCOMPARE(questions.last().defaultAnswer, Answer::Cancel);
        }
        // The import goes ahead in a batch or on Yes. No and Cancel both give Cancelled and keep
        // the return on the screen.
        const bool imported = batch || answer == int(Answer::Yes);
        QCOMPARE(result.outcome, imported ? OpenOutcome::Loaded : OpenOutcome::Cancelled);
        QCOMPARE(result.layout, prior ? PriorYearHeader : LegacyHeader);
        if (!imported) {
            QCOMPARE(session.doc.page1.txtName, "kept");
            return;
        }
        QCOMPARE(session.doc.page1.txtName, test::filledReturn(10).page1.txtName);
        QCOMPARE(session.state.ImportedPriorYear, prior);
        // A prior-year import gives status "RollOver" and sets ImportedPriorYear; a legacy import
        // gives "Scratch".
        QCOMPARE(session.state.ReturnStatus, prior ? "RollOver" : "Scratch");
        // An import outside a batch is a changed return.
        QCOMPARE(session.state.FormsChanged, prior && !batch);
        QCOMPARE(session.state.Caption, fileCaption(path, prior && !batch));
    }
};

// QTEST_GUILESS_MAIN runs every private slot, with each _data slot feeding its rows, without a GUI
// application. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(ReturnFileTest)
#include "test_return_file.moc"
