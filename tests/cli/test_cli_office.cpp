/*
 * Tests karno-cli's office commands, each run as its own process on returns written into
 * subfolders of one temporary folder. The list command must agree with export field for field,
 * report damaged files while still listing the rest, and add the workflow columns and last year's
 * clients that have no return yet. Writing commands (recalc, import, import-assets) must refuse a
 * return whose lock or open-anyway record names another session unless --force is given, and must
 * fail at once when a pipe sits where the lock file goes. The remaining tests cover file names
 * that are not UTF-8 and the archived copy that print keeps beside the return.
 */
#include "core/office/client_row.h"
#include "core/office/return_lock.h"
#include "core/office/workflow.h"
#include "support/cli_run.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace karno;
using test::runKarnoCli;

namespace
{

// Writes a lock file beside the return naming a user, host and process other than the test's own,
// so karno-cli treats the return as held by another session. QVERIFY in this void helper only
// returns from the helper, so the calling test goes on after a failure.
void writeForeignLock(const QString &returnPath)
{
    QFile file(lockFilePath(returnPath));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The refusals checked later quote these fields as "kim on elsewhere.example (process 4242)".
    file.write("user=kim\nhost=elsewhere.example\npid=4242\ntime=2026-12-13T09:30:00Z\n");
}

} // namespace

class CliOfficeTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The CSV list holds, for every return, the values `karno-cli export`
    // gives for the same fields; a damaged file has a row with its reason,
    // the others are listed all the same, and the exit status is 1.
    void listAgreesWithExport()
    {
        const QString root = dir.filePath("clients");
        ReturnDocument named = test::filledReturn(7);
        // A name with a comma and an ampersand checks CSV quoting; both boxes set must list as
        // "Amended, Final".
        named.page1.txtName = "Smith, Jones & Co";
        named.page1.chkFinalReturn = 1;
        named.page1.chkAmendedReturn = 1;
        QVERIFY(test::writeThisYearsFile(root + "/a.D19", named));
        QVERIFY(test::writeThisYearsFile(root + "/sub/b.D19", test::filledReturn(8)));
        // A file that is not a valid return: list must name it on standard error, give it a row
        // with its problem, and exit 1.
        QFile damaged(root + "/c.D19");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\"DC19v06.01.18\"\r\n\"x\"\r\n");
        damaged.close();

        const test::CliRun list = runKarnoCli({ "list", root, "--csv" });
        QCOMPARE(list.exitCode, 1);
        QVERIFY2(list.err.contains("c.D19"), list.err.constData());
        const QList<QStringList> records = test::parseCsv(QString::fromUtf8(list.out));
        // A header and one record for each of the three files, the damaged one included.
        QCOMPARE(records.size(), 4);
        const QStringList header = records[0];
        // Finds a column by its heading; a heading that is missing gives index -1, and value()
        // then returns an empty string, so a renamed heading fails the comparisons rather than
        // crashing.
        auto field = [&header](const QStringList &record, const char *heading) {
            return record.value(int(header.indexOf(QString::fromLatin1(heading))));
        };
        // a.D19 and c.D19 of the folder, then sub/b.D19 of its subfolder.
        QVERIFY(field(records[2], "File").endsWith("/c.D19"));
        QVERIFY(field(records[2], "Problem").contains("Incorrect or Corrupted File"));
        // Records 1 and 3 are the two readable returns; each is exported and the listed fields are
        // compared with the JSON fields.
        for (int i : { 1, 3 }) {
            const QStringList &record = records[i];
            const test::CliRun exported = runKarnoCli({ "export", field(record, "File") });
            QCOMPARE(exported.exitCode, 0);
            const QJsonObject json = QJsonDocument::fromJson(exported.out).object();
            const QJsonObject page1 = json["page1"].toObject();
            const QJsonArray grid = json["page2"]["grdComputationOfPPT"].toArray();
            const QJsonObject notes = json["notes"].toObject();
            // The grid's array starts at grid row 2.
            auto cell = [&grid](int row, int column) { return grid[row - 2].toArray()[column - 2].toString(); };
            QCOMPARE(field(record, "Business name"), page1["txtName"].toString());
            QCOMPARE(field(record, "Taxpayer number"), page1["TaxpayerIDNo"].toString());
            QCOMPARE(field(record, "Locations"), page1["txtNoDCLocation"].toString());
            QCOMPARE(field(record, "Total original cost"), cell(6, 2));
            QCOMPARE(field(record, "Total remaining cost"), cell(7, 3));
            QCOMPARE(field(record, "Tax due"), cell(11, 3));
            QCOMPARE(field(record, "Balance due"), cell(16, 3));
            QCOMPARE(field(record, "Extension requested"), notes["mskDateOfExtensionRequest"].toString());
            QCOMPARE(field(record, "Date filed"), notes["mskDateReturnFiled"].toString());
            QCOMPARE(field(record, "Problem"), QString());
        }
        QCOMPARE(field(records[1], "Business name"), named.page1.txtName);
        QCOMPARE(field(records[1], "Amended/final"), QString("Amended, Final"));

        // Without --csv the list is tab-separated, one header line and one line per file: four
        // newlines, and still exit 1 for the damaged file.
        const test::CliRun plain = runKarnoCli({ "list", root });
        QCOMPARE(plain.exitCode, 1);
        QCOMPARE(plain.out.count('\n'), 4);
        QVERIFY(plain.out.startsWith("Business name\tTaxpayer number\t"));
    }

    // The CSV ends with the check, the workflow kept beside each return, and
    // last year's clients without this year's return, to roll forward.
    void listShowsWorkflowAndClientsToRollForward()
    {
        const QString root = dir.filePath("workflow");
        QVERIFY(test::writeThisYearsFile(root + "/a.D19", test::filledReturn(1)));
        QVERIFY(test::writeLastYearsFile(root + "/a.D18", test::filledReturn(1)));
        QVERIFY(test::writeLastYearsFile(root + "/b.D18", test::filledReturn(2)));
        QVERIFY(writeWorkflow(root + "/a.D19", { "signed", "Kim Lee", "07/31/2019", "yes" }).saved());
        const test::CliRun list = runKarnoCli({ "list", root, "--csv" });
        QCOMPARE(list.exitCode, 0);
        const QList<QStringList> records = test::parseCsv(QString::fromUtf8(list.out));
        // a.D18 gives no record because a.D19 exists, so there is the header, a.D19 and b.D18.
        QCOMPARE(records.size(), 3);
        // The columns from index 14 on are the check, then the four workflow fields in the order
        // writeWorkflow takes them.
        QCOMPARE(records[0].mid(14), (QStringList { "Check", "Status", "Preparer", "Due date", "Extension filed" }));
        QVERIFY(!records[1][14].isEmpty());
        QCOMPARE(records[1].mid(15), (QStringList { "signed", "Kim Lee", "07/31/2019", "yes" }));
        // Column 12 holds the path; b.D18 is listed with last year's name and "to roll forward" as
        // its status.
        QVERIFY(records[2][12].endsWith("/b.D18"));
        QCOMPARE(records[2][0], test::filledReturn(2).page1.txtName);
        QCOMPARE(records[2].mid(15), (QStringList { "to roll forward", "", "", "" }));
    }

    // A session that opened the return anyway holds it too: with the lock
    // itself released, a write is still refused and names that session.
    void aRecordOfASessionThatOpenedAnywayStopsAWrite()
    {
        const QString source = dir.filePath("anyway/source.D19");
        const QString target = dir.filePath("anyway/target.D19");
        QVERIFY(test::writeThisYearsFile(source, test::filledReturn(2)));
        QVERIFY(test::writeThisYearsFile(target, test::filledReturn(3)));
        // A record named after the lock file with the session's host and process, and no lock file
        // itself: the write must still be refused and name that session.
        QFile record(lockFilePath(target) + "also-desk2.example-77#");
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write("user=lee\nhost=desk2.example\npid=77\ntime=2026-12-13T09:30:00Z\n");
        record.close();
        const test::CliRun refused = runKarnoCli({ "recalc", source, "-o", target });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("open in another session: lee on desk2.example (process 77)"),
            refused.err.constData());
        QCOMPARE(runKarnoCli({ "recalc", source, "-o", target, "--force" }).exitCode, 0);
    }

    void listUsageAndMissingFolder()
    {
        // A missing folder argument and an unknown option are usage errors (exit 2); a folder that
        // does not exist is a file error (exit 1).
        QCOMPARE(runKarnoCli({ "list" }).exitCode, 2);
        QCOMPARE(runKarnoCli({ "list", dir.path(), "--pretty" }).exitCode, 2);
        const test::CliRun missing = runKarnoCli({ "list", dir.filePath("nowhere") });
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("not a folder"));
    }

    // A return another session holds open is not written without --force;
    // the refusal names the holder.
    void writesRefuseALockedReturnUnlessForced()
    {
        const QString source = dir.filePath("locked/source.D19");
        const QString target = dir.filePath("locked/target.D19");
        QVERIFY(test::writeThisYearsFile(source, test::filledReturn(2)));
        QVERIFY(test::writeThisYearsFile(target, test::filledReturn(3)));
        writeForeignLock(target);
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray original = before.readAll();

        const test::CliRun refused = runKarnoCli({ "recalc", source, "-o", target });
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("kim on elsewhere.example (process 4242)"), refused.err.constData());
        QVERIFY(refused.err.contains("--force"));
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The refused write leaves the target byte for byte as it was.
        QCOMPARE(after.readAll(), original);

        // Importing source.D19 into locked2 with --overwrite would replace the locked
        // locked2/source.D19, so it is refused until --force is given.
        const QString imported = dir.filePath("locked2/source.D19");
        QVERIFY(test::writeThisYearsFile(imported, test::filledReturn(4)));
        writeForeignLock(imported);
        const QStringList importArgs { "import", source, "--to", dir.filePath("locked2"), "--overwrite" };
        const test::CliRun importRefused = runKarnoCli(importArgs);
        QCOMPARE(importRefused.exitCode, 1);
        QVERIFY2(importRefused.err.contains("kim on elsewhere.example"), importRefused.err.constData());
        QCOMPARE(runKarnoCli(importArgs + QStringList { "--force" }).exitCode, 0);

        // import-assets is refused in the same way for a return held elsewhere, and --force lets
        // it write.
        const QString assets = dir.filePath("locked3/assets.D19");
        QVERIFY(test::writeThisYearsFile(assets, ReturnDocument {}));
        writeForeignLock(assets);
        const QStringList assetArgs { "import-assets", KARNO_TEST_DATA "/assets/assets_comma.csv", "--return", assets,
            "--location", "2", "--skip-bad" };
        const test::CliRun assetsRefused = runKarnoCli(assetArgs);
        QCOMPARE(assetsRefused.exitCode, 1);
        QVERIFY2(assetsRefused.err.contains("kim on elsewhere.example"), assetsRefused.err.constData());
        QCOMPARE(runKarnoCli(assetArgs + QStringList { "--force" }).exitCode, 0);

        QCOMPARE(runKarnoCli({ "recalc", source, "-o", target, "--force" }).exitCode, 0);
        QVERIFY(QFile::exists(lockFilePath(target))); // --force writes, the holder keeps the lock
    }

#ifdef Q_OS_UNIX
    // A pipe in a lock file's place stops no writing command for ever: each
    // refuses at once, naming the lock that cannot be read.
    void aPipeForALockNeverHangsAWrite()
    {
        const QString source = dir.filePath("pipe/source.D19");
        const QString target = dir.filePath("pipe/target.D19");
        QVERIFY(test::writeThisYearsFile(source, test::filledReturn(2)));
        const QString empty = dir.filePath("pipe/empty.D19");
        QVERIFY(test::writeThisYearsFile(target, test::filledReturn(3)));
        QVERIFY(test::writeThisYearsFile(empty, ReturnDocument {}));
        // A FIFO in the lock file's place: opening it for reading blocks until a writer appears,
        // so each command must recognise that it is not a file and stop at once rather than wait.
        for (const QString &path : { target, empty })
            QCOMPARE(::mkfifo(QFile::encodeName(lockFilePath(path)).constData(), 0600), 0);
        const QList<QStringList> commands {
            { "recalc", source, "-o", target },
            { "import", dir.filePath("pipe/target.D19"), "--to", dir.filePath("pipe"), "--overwrite" },
            { "import-assets", KARNO_TEST_DATA "/assets/assets_comma.csv", "--return", empty, "--location", "2",
                "--skip-bad" },
        };
        for (const QStringList &command : commands) {
            const test::CliRun run = runKarnoCli(command);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains("a lock that cannot be read (it is not a file)"), run.err.constData());
        }
    }
#endif

#ifdef Q_OS_LINUX
    // A file name that is not valid UTF-8 is listed with its odd bytes
    // escaped, and read by export under that name or its own bytes.
    void aNameThatIsNotUtf8IsListedAndRead()
    {
        const QString folder = dir.filePath("bytes");
        QVERIFY(test::writeThisYearsFile(folder + "/plain.D19", test::filledReturn(3)));
        // A lone byte 0xE9 followed by '.' is not valid UTF-8, so this name cannot be held
        // faithfully in a QString and is kept as raw bytes.
        const QByteArray raw = QFile::encodeName(folder) + "/caf\xE9.D19";
        QVERIFY(QFile::copy(folder + "/plain.D19", folder + "/copy.D19"));
        // ::rename takes the raw bytes directly, which creates the file under a name Qt's own
        // calls could not produce.
        QCOMPARE(::rename(QFile::encodeName(folder + "/copy.D19").constData(), raw.constData()), 0);

        const test::CliRun list = runKarnoCli({ "list", folder, "--csv" });
        QCOMPARE(list.exitCode, 0);
        // The list must show the byte as backslash, x and two hex digits, and export must accept
        // that escaped form as the name.
        const QString escaped = folder + "/caf\\xE9.D19";
        QVERIFY2(list.outText().contains(escaped), list.out.constData());
        // A header and the two returns, both readable.
        QCOMPARE(test::parseCsv(list.outText()).size(), 3);

        const test::CliRun plain = runKarnoCli({ "export", folder + "/plain.D19" });
        const test::CliRun byEscape = runKarnoCli({ "export", escaped });
        QCOMPARE(byEscape.exitCode, 0);
        QCOMPARE(byEscape.out, plain.out);
        QProcess shell;
        // printf's octal escape produces the same raw byte, so karno-cli receives the real name;
        // $0 is karno-cli and $1 the folder, and exec makes the shell's exit status karno-cli's.
        shell.start("/bin/sh",
            { "-c", "exec \"$0\" export \"$(printf '%s/caf\\351.D19' \"$1\")\"", KARNO_BIN_DIR "/karno-cli", folder });
        QVERIFY(shell.waitForFinished(120000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(shell.readAllStandardOutput(), plain.out);
        QCOMPARE(::unlink(raw.constData()), 0); // beyond what the temporary folder can remove
    }
#endif

    // Printing leaves a PDF of the job under Printed/NAME/ beside the return,
    // with the same pages as the printed PDF; the client list shows it.
    void printLeavesItsCopyInTheArchive()
    {
        const QString path = dir.filePath("print/acme.D19");
        QVERIFY(test::writeThisYearsFile(path, test::filledReturn(5)));
        const QString out = dir.filePath("out.pdf");
        const test::CliRun print = runKarnoCli({ "print", path, "--pdf", out, "--pages", "page1,page2" });
        QCOMPARE(print.exitCode, 0);
        const QDir archive(dir.filePath("print/Printed/acme"));
        const QStringList copies = archive.entryList({ "*.pdf" }, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies[0].endsWith(" page1 page2.pdf"), qPrintable(copies[0]));
        // The copy's name starts with the time it was printed, as its first 16 characters, and
        // ends with the printed pages.
        QVERIFY(QDateTime::fromString(copies[0].left(16), "yyyy-MM-dd hh.mm").isValid());
        QFile printed(out);
        QFile copy(archive.filePath(copies[0]));
        QVERIFY(printed.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        const QByteArray printedBytes = printed.readAll();
        const QByteArray copyBytes = copy.readAll();
        // Counts page objects: "/Type /Page" not followed by 's', so the "/Pages" tree node is not
        // counted.
        static const QRegularExpression page("/Type\\s*/Page[^s]");
        QCOMPARE(QString::fromLatin1(copyBytes).count(page), 2);
        QCOMPARE(QString::fromLatin1(printedBytes).count(page), 2);
        // Hidden files are included, so no partly written .part copy may be left in the archive.
        QVERIFY(!archive.entryList(QDir::Hidden | QDir::Files).join(' ').contains(".part"));

        const test::CliRun list = runKarnoCli({ "list", dir.filePath("print"), "--csv" });
        QCOMPARE(list.exitCode, 0);
        // The first 10 characters of the copy's name, its date, must appear in the client list.
        QVERIFY(list.out.contains(copies[0].left(10).toUtf8()));
    }
};

// QTEST_GUILESS_MAIN runs the slots with a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(CliOfficeTest)
#include "test_cli_office.moc"
