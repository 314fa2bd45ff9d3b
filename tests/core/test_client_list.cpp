/*
 * Exercises the client list: finding return files under a folder tree, reading each one into a
 * ClientRow with readClientList, and exporting rows as CSV. Most tests write sample returns with
 * the support helpers, list them, and compare row fields with the document the helper built. When
 * a folder is passed as the fourth argument, readClientList keeps an index file beside the
 * returns, and later listings take unchanged returns from it. Several tests list twice so that
 * both the read path and the index path are covered. Workflow fields are kept in their own file
 * next to each return, and they are read, checked and merged apart from the return itself.
 */
#include "core/io/durable_save.h"
#include "core/office/client_list.h"
#include "core/office/client_list_csv.h"
#include "core/office/client_list_index.h"
#include "core/office/print_archive_names.h"
#include "core/office/workflow.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QtTest>

using namespace karno;

namespace
{

// Looks a row up by its path so the assertions do not depend on the order of the list. A path that
// is not found gives a default row, so the comparisons that follow fail instead of reading past
// the end.
ClientRow rowOf(const std::vector<ClientRow> &rows, const QString &path)
{
    for (const ClientRow &row : rows)
        if (row.path == path)
            return row;
    return {};
}

// Makes an empty file, creating its parent folders first. It serves tests that only need a file of
// that name to exist.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failing QVERIFY returns from this helper, not from the calling test. The failure is
    // recorded, but the caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// All slots share dir, so files written by one test stay on disk for the next. Each test therefore
// works in its own subfolder or in a fresh QTemporaryDir.
class ClientListTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Returns in the folder and below it are listed; the copies kept in the
    // backup and print archive folders, other files and lock files are not.
    void findsTheReturnsOfAFolderTree()
    {
        const QString root = dir.filePath("tree");
        touch(root + "/b.D19");
        touch(root + "/A.d19");
        touch(root + "/sub/deeper/c.D19");
        touch(root + "/notes.txt");
        // findReturnFiles leaves out .D18 files, unlike findClientFiles in the roll-forward test.
        touch(root + "/old.D18");
        touch(root + "/.~lock.b.D19#");
        // Copies under Backups and Printed are excluded even though one of them ends in .D19. The
        // lock file is excluded as well.
        touch(root + "/Backups/b.D19/2026-12-13 14.05.31.D19");
        touch(root + "/sub/Printed/c/2026-12-13 14.05 page1.pdf");
        // The expected list also fixes the order of the result, and the lowercase .d19 extension
        // still counts as a return.
        QCOMPARE(findReturnFiles(root), (QStringList { root + "/A.d19", root + "/b.D19", root + "/sub/deeper/c.D19" }));
    }

    // Each column holds the field the export shows; a file that cannot be
    // read gets a row that says why, and the rows after it are still read.
    void rowsHoldTheReturnsFiguresAndDamagedFilesSaySo()
    {
        const QString root = dir.filePath("clients");
        ReturnDocument doc = test::filledReturn(3);
        // Amended is set and final is cleared, so amendedFinal should read "Amended" alone.
        doc.page1.chkAmendedReturn = 1;
        doc.page1.chkFinalReturn = 0;
        QVERIFY(test::writeThisYearsFile(root + "/acme.D19", doc));
        QFile damaged(root + "/broken.D19");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // A header value followed by a single value is far too short to be a return. This gives a
        // read failure on a file that does exist.
        damaged.write("\"DC19v06.01.18\"\r\n\"x\"\r\n");
        damaged.close();
        QVERIFY(test::writeThisYearsFile(root + "/zeta.D19", test::filledReturn(4)));

        // go is the cancel flag that readClientList checks. It stays false here, so every file is
        // read.
        const std::atomic<bool> go { false };
        const std::vector<ClientRow> rows = readClientList(findReturnFiles(root), go);
        QCOMPARE(rows.size(), size_t(3));

        const ClientRow acme = rowOf(rows, root + "/acme.D19");
        // The row's figures come from fixed grid cells. Original cost is row 6, column 2;
        // remaining cost, tax due and balance due are rows 7, 11 and 16 of column 3.
        const ComputationGrid &grid = doc.page2.grdComputationOfPPT;
        QCOMPARE(acme.problem, QString());
        QCOMPARE(acme.businessName, doc.page1.txtName);
        QCOMPARE(acme.taxpayerNumber, doc.page1.TaxpayerIDNo);
        QCOMPARE(acme.locations, doc.page1.txtNoDCLocation);
        QCOMPARE(acme.totalOriginalCost, grid.at(6, 2));
        QCOMPARE(acme.totalRemainingCost, grid.at(7, 3));
        QCOMPARE(acme.taxDue, grid.at(11, 3));
        QCOMPARE(acme.balanceDue, grid.at(16, 3));
        QCOMPARE(acme.extensionRequested, doc.notes.mskDateOfExtensionRequest);
        QCOMPARE(acme.fileDate, doc.notes.mskDateReturnFiled);
        QCOMPARE(acme.amendedFinal, QString("Amended"));
        // No print archive exists for this return, so lastPrinted stays empty.
        QCOMPARE(acme.lastPrinted, QString());

        const ClientRow broken = rowOf(rows, root + "/broken.D19");
        // The problem text is matched with contains because it may carry more detail than the
        // fixed phrase.
        QVERIFY2(broken.problem.contains("Incorrect or Corrupted File"), qPrintable(broken.problem));
        QCOMPARE(broken.businessName, QString());
        // zeta.D19 comes after the damaged file and is still read.
        QCOMPARE(rowOf(rows, root + "/zeta.D19").businessName, test::filledReturn(4).page1.txtName);
    }

    void lastPrintedIsTheNewestArchivedJob()
    {
        const QString path = dir.filePath("printed/acme.D19");
        QVERIFY(test::writeThisYearsFile(path, test::filledReturn(2)));
        const QString archive = printArchiveFolder(path);
        // The archive is a Printed folder beside the return, holding a subfolder named after the
        // file without its extension.
        QCOMPARE(archive, dir.filePath("printed/Printed/acme"));
        touch(archive + "/2026-12-01 09.00 page1.pdf");
        touch(archive + "/2026-12-13 14.05 page1 page2 schedules.pdf");
        touch(archive + "/2026-11-30 23.59 page2.pdf");
        // A PDF whose name does not start with a stamp is ignored and does not break the search.
        touch(archive + "/not a job.pdf");
        // The newest stamp wins whatever order the files were made in. Archive names separate
        // hours and minutes with a dot, while the row shows a colon.
        QCOMPARE(lastPrinted(path), QDateTime(QDate(2026, 12, 13), QTime(14, 5)));
        const std::atomic<bool> go { false };
        QCOMPARE(readClientList({ path }, go).front().lastPrinted, QString("2026-12-13 14:05"));
    }

    // A return listed from the index shows a job printed since, and a
    // return in a subfolder its own; neither file changed.
    void indexedRowsShowJobsPrintedSince()
    {
        QTemporaryDir folder;
        const QString top = folder.filePath("acme.D19");
        const QString nested = folder.filePath("sub/acme.D19");
        QVERIFY(test::writeThisYearsFile(top, test::filledReturn(1)));
        QVERIFY(test::writeThisYearsFile(nested, test::filledReturn(2)));
        const std::atomic<bool> go { false };
        const QStringList files = findReturnFiles(folder.path());
        QCOMPARE(files.size(), 2);
        // This first listing builds the index. No archive exists yet, so every row has an empty
        // lastPrinted.
        for (const ClientRow &row : readClientList(files, go, {}, folder.path()))
            QCOMPARE(row.lastPrinted, QString());

        // Printing touches only the archive folder, so neither return changes. The test expects
        // lastPrinted to be looked up again even for rows taken from the index.
        touch(printArchiveFolder(nested) + "/2026-12-13 14.05 page1.pdf");
        const std::vector<ClientRow> rows = readClientList(files, go, {}, folder.path());
        QCOMPARE(rows.size(), size_t(2));
        for (const ClientRow &row : rows)
            QCOMPARE(row.lastPrinted, row.path == nested ? QString("2026-12-13 14:05") : QString());
    }

    void cancelStopsBeforeTheNextFile()
    {
        const QString root = dir.filePath("cancel");
        for (int i = 0; i < 4; ++i)
            QVERIFY(test::writeThisYearsFile(root + QString("/r%1.D19").arg(i), test::filledReturn(i + 1)));
        std::atomic<bool> cancel { false };
        // The callback gets the number of files done so far. Setting the flag once two are done
        // must leave exactly two rows, so the flag is checked between files.
        const auto rows = readClientList(findReturnFiles(root), cancel, [&cancel](int done) {
            if (done == 2)
                cancel = true;
        });
        QCOMPARE(rows.size(), size_t(2));
    }

    // RFC 4180: quoted only where needed, quotes doubled, CRLF after each
    // record; what is written reads back field for field.
    void csvQuotesWhatItMustAndReadsBack()
    {
        QCOMPARE(csvField("plain"), QString("plain"));
        QCOMPARE(csvField("1,234"), QString("\"1,234\""));
        QCOMPARE(csvField("say \"hi\""), QString("\"say \"\"hi\"\"\""));
        // A field is quoted when it holds a comma, a quote or a line break. Quotes inside it are
        // doubled.
        QCOMPARE(csvField("two\nlines"), QString("\"two\nlines\""));

        ClientRow row;
        row.path = "/clients/a,b.D19";
        row.businessName = "Smith, \"Jones\" & Co";
        row.totalOriginalCost = "1,234,567";
        // A CRLF inside a value must survive the round trip inside quotes.
        row.problem = "line one\r\nline two";
        const QByteArray csv = clientListCsv({ row });
        QVERIFY(csv.endsWith("\r\n"));
        const QList<QStringList> records = test::parseCsv(QString::fromUtf8(csv));
        // The export is one header record plus one record per row.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].size(), int(clientColumns().size()));
        QCOMPARE(records[0][0], QString("Business name"));
        // clientColumns pairs each header with a pointer to a ClientRow member. Each parsed field
        // is therefore compared with the member its column reads.
        for (size_t c = 0; c < clientColumns().size(); ++c)
            QCOMPARE(records[1][int(c)], row.*clientColumns()[c].value);
    }

    // For a spreadsheet the CSV starts with a byte-order mark; an input
    // mask with nothing typed in it is an empty field, a filled one is kept.
    void csvForASpreadsheetAndEmptyMasks()
    {
        ClientRow row;
        row.businessName = "Caf\u00e9";
        row.extensionRequested = "__/__/____";
        row.fileDate = "03/15/2019";
        row.taxpayerNumber = "__-_______";
        // The default reader gets no byte-order mark. CsvReader::Spreadsheet puts the three UTF-8
        // mark bytes first, and mid(3) skips them before parsing.
        QVERIFY(!clientListCsv({ row }).startsWith("\xEF\xBB\xBF"));
        const QByteArray csv = clientListCsv({ row }, CsvReader::Spreadsheet);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList record = test::parseCsv(QString::fromUtf8(csv.mid(3))).at(1);
        QCOMPARE(record[0], QString::fromUtf8("Caf\u00e9"));
        // Field 1 is the taxpayer number and field 7 the extension date. Both hold masks with
        // nothing typed in them, so both come out empty.
        QCOMPARE(record[1], QString());
        QCOMPARE(record[7], QString());
        QCOMPARE(record[9], QString("03/15/2019"));
        QCOMPARE(withoutEmptyMask("(___) ___-____"), QString());
        // Text typed next to the placeholders keeps the mask's value, and dashes with no
        // placeholder at all are kept as they are.
        QCOMPARE(withoutEmptyMask("___ Ltd"), QString("___ Ltd"));
        QCOMPARE(withoutEmptyMask("--"), QString("--"));
    }

    // The columns callers rely on keep their places; the newer ones follow.
    void csvKeepsItsColumnsAndAddsTheNewAtTheEnd()
    {
        // With no rows, the export is the header record alone. The four workflow columns and Check
        // sit after Problem so the earlier columns keep their places.
        const QStringList record = test::parseCsv(QString::fromUtf8(clientListCsv({}))).at(0);
        QCOMPARE(record,
            (QStringList { "Business name", "Taxpayer number", "Locations", "Total original cost",
                "Total remaining cost", "Tax due", "Balance due", "Extension requested", "Amended/final", "Date filed",
                "Last printed", "Figures", "File", "Problem", "Check", "Status", "Preparer", "Due date",
                "Extension filed" }));
    }

    // What a workflow file beside a return gives; a value the field does not
    // take is dropped on its own, the other fields stay.
    void workflowFileReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("fields"); // status, preparer, due date, extension filed
        // One row per case. The text is written as the workflow file, and the four expected fields
        // follow it in the order given by the column comment.
        QTest::newRow("all set") << QByteArray("status=ready for review\npreparer=Kim Lee\ndue=07/31/2019\n"
                                               "extension-filed=yes\n")
                                 << QStringList { "ready for review", "Kim Lee", "07/31/2019", "yes" };
        // "done" is not an allowed status, so only status is dropped and the preparer is still
        // read.
        QTest::newRow("unknown status") << QByteArray("status=done\npreparer=pat\n")
                                        << QStringList { "", "pat", "", "" };
        // A day that does not exist in that month is not a date, and "maybe" is neither yes nor
        // no. Both fields are dropped while the status stays.
        QTest::newRow("not a date") << QByteArray("status=paid\ndue=02/30/2019\nextension-filed=maybe\n")
                                    << QStringList { "paid", "", "", "" };
        // The CR before each line feed is stripped, so "no" reads. The status padded with blanks
        // yields nothing.
        QTest::newRow("CRLF and blanks") << QByteArray("status = signed \r\nextension-filed=no\r\n")
                                         << QStringList { "", "", "", "no" };
        // Bytes that form no key=value line give four empty fields instead of a failure.
        QTest::newRow("garbage") << QByteArray("\x01\x02") << QStringList { "", "", "", "" };
    }
    void workflowFileReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, fields);
        // Each data row gets its own return path so the rows do not share a workflow file.
        const QString path = dir.filePath(QString("workflow-%1.D19").arg(QTest::currentDataTag()));
        // The workflow file sits in the same folder as the return. Its name is the return's name
        // with a dot before it and .workflow after it.
        QCOMPARE(
            workflowFilePath(path), dir.filePath(QString(".workflow-%1.D19.workflow").arg(QTest::currentDataTag())));
        QFile file(workflowFilePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const WorkflowFields read = readWorkflow(path);
        QCOMPARE((QStringList { read.status, read.preparer, read.dueDate, read.extensionFiled }), fields);
    }

    void workflowProblems_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("problem"); // a part of it; empty when none
        // Empty fields and valid ones both give an empty problem.
        QTest::newRow("all empty") << QStringList { "", "", "", "" } << "";
        QTest::newRow("all set") << QStringList { "filed", "Kim", "12/31/2019", "no" } << "";
        // The message lists the allowed statuses. Only its start is matched here.
        QTest::newRow("status") << QStringList { "done", "", "", "" } << "is not one of: not started, in progress";
        QTest::newRow("date") << QStringList { "", "", "13/01/2019", "" } << "is not a date";
        // A date needs two digits for the month and two for the day, and a month of 13 fails.
        QTest::newRow("short date") << QStringList { "", "", "1/1/2019", "" } << "is not a date";
        QTest::newRow("two lines") << QStringList { "", "a\nb", "", "" } << "more than one line";
        // The preparer must be one line of at most 60 characters, so 61 fails.
        QTest::newRow("long name") << QStringList { "", QString(61, 'x'), "", "" } << "longer than 60";
        QTest::newRow("extension") << QStringList { "", "", "", "true" } << "\"yes\" or \"no\"";
    }
    void workflowProblems()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, problem);
        // workflowProblem returns an empty string when all four fields are acceptable, and
        // otherwise a message naming the fault.
        const QString found = workflowProblem({ fields[0], fields[1], fields[2], fields[3] });
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    // The fields are kept beside the return, never in it, shown in the list
    // (not from the index: they change without the return changing), and an
    // edit keeps what another preparer changed in another field meanwhile.
    void workflowShowsInTheListAndMergesEdits()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("acme.D19");
        QVERIFY(test::writeThisYearsFile(path, test::filledReturn(1)));
        // The return's bytes are kept here to show later that writing the workflow leaves the
        // return itself untouched.
        const QByteArray returnBytes = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const std::atomic<bool> go { false };
        // With no workflow file, the status reads "not started" and the other three fields are
        // empty.
        ClientRow row = readClientList({ path }, go, {}, folder.path()).front();
        QCOMPARE((QStringList { row.status, row.preparer, row.dueDate, row.extensionFiled }),
            (QStringList { "not started", "", "", "" }));

        const WorkflowFields first { "in progress", "kim", "07/31/2019", "no" };
        // A row listed again after this write shows the new fields even though the return did not
        // change. Workflow fields are therefore read for every row, including rows from the index.
        QVERIFY(writeWorkflow(path, first).saved());
        row = readClientList({ path }, go, {}, folder.path()).front();
        QCOMPARE((QStringList { row.status, row.preparer, row.dueDate, row.extensionFiled }),
            (QStringList { "in progress", "kim", "07/31/2019", "no" }));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), returnBytes);
        const QStringList csv = test::parseCsv(QString::fromUtf8(clientListCsv({ row }))).at(1);
        // The workflow fields are the last four CSV columns, starting at index 15.
        QCOMPARE(csv.mid(15), (QStringList { "in progress", "kim", "07/31/2019", "no" }));

        // Another preparer set the due date; this one moved the status on.
        WorkflowFields other = first;
        other.dueDate = "08/15/2019";
        QVERIFY(writeWorkflow(path, other).saved());
        WorkflowFields edited = first;
        edited.status = "ready for review";
        // The arguments are what is on disk now, the fields the editor started from, and the
        // edited fields. Each field the editor changed comes from the edit and every other field
        // from disk, so the status comes from the edit and the due date from the other preparer's
        // save.
        QCOMPARE(mergedWorkflow(readWorkflow(path), first, edited),
            (WorkflowFields { "ready for review", "kim", "08/15/2019", "no" }));
    }

    // Last year's return of a client without this year's is listed to be
    // rolled forward, with its name only; one whose client has this year's
    // return (any case of the name) is not.
    void lastYearsClientsAreListedToRollForward()
    {
        QTemporaryDir folder;
        const QString root = folder.path();
        QVERIFY(test::writeThisYearsFile(root + "/acme.D19", test::filledReturn(1)));
        // ACME.D18 differs from acme.D19 only in letter case and extension. It belongs to a client
        // that already has this year's return, so it is left out.
        QVERIFY(test::writeLastYearsFile(root + "/ACME.D18", test::filledReturn(1)));
        QVERIFY(test::writeLastYearsFile(root + "/beta.D18", test::filledReturn(2)));
        QVERIFY(test::writeLastYearsFile(root + "/sub/gamma.d18", test::filledReturn(3)));
        // Backup copies are never client files, even under a .D18 name.
        touch(root + "/Backups/delta.D18/2026-12-13 14.05.31.D18");
        const QStringList files = findClientFiles(root);
        QCOMPARE(files, (QStringList { root + "/acme.D19", root + "/beta.D18", root + "/sub/gamma.d18" }));

        const std::atomic<bool> go { false };
        // The first pass builds the index and the second reads from it. Both must give the same
        // roll-forward rows.
        for (int listing = 0; listing < 2; ++listing) { // read, then from the index
            const std::vector<ClientRow> rows = readClientList(files, go, {}, root);
            // Rows follow the order of files, so rows[0] is acme.D19.
            QCOMPARE(rows[0].status, QString("not started"));
            const ClientRow beta = rowOf(rows, root + "/beta.D18");
            QCOMPARE(beta.status, QString("to roll forward"));
            QCOMPARE(beta.businessName, test::filledReturn(2).page1.txtName);
            QCOMPARE(beta.problem, QString());
            // Only the name is read from last year's return. The figures and check stay empty, and
            // an empty problem shows the row is not treated as a failure.
            QCOMPARE(beta.taxDue, QString());
            QCOMPARE(beta.check, QString());
            QCOMPARE(rowOf(rows, root + "/sub/gamma.d18").status, QString("to roll forward"));
        }
    }

    // With an index, the unchanged returns are given all at once before any
    // changed one is read (the window's first screen); the list comes back
    // in the order of the files all the same.
    void unchangedRowsComeFirstAndAllTogether()
    {
        QTemporaryDir folder;
        QStringList files;
        for (int i = 0; i < 4; ++i) {
            files << folder.filePath(QString("r%1.D19").arg(i));
            QVERIFY(test::writeThisYearsFile(files.last(), test::filledReturn(i + 1)));
        }
        const std::atomic<bool> go { false };
        // This listing only builds the index that the next one uses.
        readClientList(files, go, {}, folder.path());
        ReturnDocument changed = test::filledReturn(9);
        changed.page1.txtName = "Changed";
        // Rewriting r1 with other content means it no longer matches its index entry.
        QVERIFY(test::writeThisYearsFile(files[1], changed));

        QList<QStringList> deliveries;
        int progress = 0;
        // The fifth argument is called with batches of rows as they become ready.
        const std::vector<ClientRow> rows = readClientList(
            files, go, [&progress](int done) { progress = done; }, folder.path(),
            [&deliveries](std::vector<ClientRow> ready) {
                QStringList paths;
                for (const ClientRow &row : ready)
                    paths << row.path;
                deliveries << paths;
            });
        // Three unchanged rows arrive in one batch, and the changed row arrives after it on its
        // own.
        QCOMPARE(deliveries, (QList<QStringList> { { files[0], files[2], files[3] }, { files[1] } }));
        // Progress counts every file, both from the index and freshly read.
        QCOMPARE(progress, 4);
        QCOMPARE(rows.size(), size_t(4));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rows[size_t(i)].path, files[i]);
        QCOMPARE(rows[1].businessName, QString("Changed"));
        // The changed row has no workflow file, so its status is still the default.
        QCOMPARE(rows[1].status, QString("not started"));
    }

    // A second listing reads only the returns that changed: the others come
    // from the index beside the folder (a marker put in it shows), a file
    // gone leaves it, and an index that does not read is rebuilt.
    void anIndexBesideTheFolderSparesUnchangedReturns()
    {
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.D19");
        const QString changed = folder.filePath("changed.D19");
        const QString gone = folder.filePath("gone.D19");
        for (const QString &path : { kept, changed, gone })
            QVERIFY(test::writeThisYearsFile(path, test::filledReturn(1)));
        const std::atomic<bool> never { false };
        // This first listing writes the index beside the folder under ClientListIndex::FileName.
        readClientList(findReturnFiles(folder.path()), never, {}, folder.path());
        const QString indexPath = folder.filePath(ClientListIndex::FileName);
        QFile index(indexPath);
        QVERIFY(index.open(QIODevice::ReadOnly));
        QByteArray text = index.readAll();
        index.close();
        // The index is made of lines split by tabs, and a line starts with the return's file name.
        QList<QByteArray> lines = text.split('\n');
        bool marked = false;
        for (QByteArray &line : lines) {
            // Only kept.D19's name is overwritten. If the next listing shows the marker, that row
            // came from the index and kept.D19 was not read.
            if (!line.startsWith("kept.D19\t"))
                continue;
            QList<QByteArray> fields = line.split('\t');
            fields[2] = "FROM THE INDEX"; // after the name and the file's state: the business name
            line = fields.join('\t');
            marked = true;
        }
        QVERIFY(marked);
        text = lines.join('\n');
        QVERIFY(saveDurably(indexPath, text).saved());

        ReturnDocument other = test::filledReturn(2);
        other.page1.txtName = "CHANGED NAME";
        QVERIFY(test::writeThisYearsFile(changed, other));
        // Removing gone.D19 checks that an entry for a deleted file is dropped rather than listed.
        QVERIFY(QFile::remove(gone));
        // Runs a fresh listing and maps each file name to the business name shown for it.
        auto names = [&] {
            QMap<QString, QString> byFile;
            for (const ClientRow &row : readClientList(findReturnFiles(folder.path()), never, {}, folder.path()))
                byFile[QFileInfo(row.path).fileName()] = row.businessName;
            return byFile;
        };
        QMap<QString, QString> listed = names();
        QCOMPARE(listed.value("kept.D19"), QString("FROM THE INDEX"));
        QCOMPARE(listed.value("changed.D19"), QString("CHANGED NAME"));
        QVERIFY(!listed.contains("gone.D19"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        // The second listing wrote the index again, without the removed file.
        QVERIFY(!index.readAll().contains("gone.D19"));
        index.close();

        // An index that does not parse is rebuilt by reading the returns again, so kept.D19's real
        // name replaces the marker.
        QVERIFY(saveDurably(indexPath, "not an index").saved());
        listed = names();
        QCOMPARE(listed.value("kept.D19"), test::filledReturn(1).page1.txtName);
    }
};

QTEST_GUILESS_MAIN(ClientListTest)
#include "test_client_list.moc"
