/*
 * Runs the karno-cli program as a child process and checks its recalc and import commands by exit
 * code, by the lines the program writes to standard error and by the files it leaves behind.
 * karnoCli wraps test::runKarnoCli and keeps only the lines led by the program's name, so every
 * count of '\n' in Run::errors counts program messages. Each test writes its inputs with the
 * support writers for this year's or last year's format, either into the shared scratch folder
 * `dir` or into a folder of its own. Results are read back with test::readReturnFile. In the cases
 * shown, exit code 0 is success, 1 is a file that could not be read or written, and 2 is a command
 * line the program refused.
 */
#include "core/document/return_document.h"
#include "support/cli_run.h"
#include "support/office_files.h"

#include <QtTest>

using namespace karno;

namespace
{

// Outcome of one run: the process exit code and the program's own standard-error lines, each
// ending in '\n'.
struct Run {
    int exitCode = -1;
    QString errors;
};

Run karnoCli(const QStringList &args)
{
    const test::CliRun run = test::runKarnoCli(args);
    // Only the program's own lines; the platform may add notes of its own.
    QStringList lines;
    // Splitting on '\n' leaves an empty last piece after a trailing newline. That piece does not
    // start with the program name, so it is dropped, and each kept line gets its '\n' back.
    for (const QString &line : run.errText().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("karno-cli")))
            lines << line + QLatin1Char('\n');
    return { run.exitCode, lines.join(QString()) };
}

// Writes the cells into consecutive columns of one Schedule A table row, starting at column 1.
// tableRow counts across the whole table, so rows 601 and 602 below feed location 4's totals.
void putRow(ReturnDocument &doc, int tableRow, const QStringList &cells)
{
    for (int column = 1; column <= cells.size(); ++column)
        doc.schedules.ScheduleARows.at(tableRow, column) = cells[column - 1];
}

// Returns the file's whole content, or an empty array when it cannot be opened, so a comparison
// with the expected bytes then fails.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CliRecalcImportTest : public QObject
{
    Q_OBJECT

private:
    // One scratch folder shared by every slot of the test object; files left by one slot are still
    // there for the next.
    QTemporaryDir dir;

private slots:
    // The document holds inputs only, as if typed, and recalc must fill in every derived figure.
    void recalcComputesAsIfTyped()
    {
        ReturnDocument doc;
        putRow(doc, 1, { "1", "Books", "01-2015", "10.00", "230,000.00" });
        // The 5.00 and 7.00 in columns 6 and 7 are stale values that recalc must overwrite: column
        // 7 comes back as 90,000.00.
        putRow(doc, 601, { "2", "Desk", "07-2017", "10.00", "100,000.00", "5.00", "7.00" });
        // A December 2018 acquisition gives a negative depreciation (-2.08), which is what raises
        // the single warning checked below.
        putRow(doc, 602, { "2", "Lamp", "12-2018", "10.00", "50.00" });
        doc.schedules.ScheduleBRows.at(31, 3) = QStringLiteral("100.60");
        doc.schedules.ScheduleBRows.at(32, 3) = QStringLiteral("200.70");
        doc.page2.grdComputationOfPPT.at(12, 3) = QStringLiteral("100");
        doc.extension.grdEstimatedCost.at(1, 3) = QStringLiteral("25,000");
        const QString input = dir.filePath(QStringLiteral("in.D19"));
        const QString output = dir.filePath(QStringLiteral("out.D19"));
        QVERIFY(test::writeThisYearsFile(input, doc));

        const Run run = karnoCli({ QStringLiteral("recalc"), input, QStringLiteral("-o"), output });
        QCOMPARE(run.exitCode, 0);
        // The handlers' message, one line on standard error.
        QVERIFY2(run.errors.contains(QStringLiteral(
                     ": Warning, the accumulated depreciation is negative. Check your date and cost.\n")),
            qPrintable(run.errors));
        // Exactly one program line, so nothing is reported besides the warning.
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);

        const ReturnDocument result = test::readReturnFile(output);
        const auto &rows = result.schedules.ScheduleARows;
        QCOMPARE(rows.at(1, 6), QStringLiteral("80,500.00"));
        // Column 7 is the cost less column 6: 230,000.00 - 80,500.00 = 149,500.00.
        QCOMPARE(rows.at(1, 7), QStringLiteral("149,500.00"));
        QCOMPARE(rows.at(601, 7), QStringLiteral("90,000.00"));
        QCOMPARE(rows.at(602, 6), QStringLiteral("-2.08"));
        // 52.08 = 50.00 - (-2.08): a negative depreciation lifts the book value above the cost.
        QCOMPARE(rows.at(602, 7), QStringLiteral("52.08"));
        // Location 4's totals add rows 601 and 602: costs 100,000.00 + 50.00 and book values
        // 90,000.00 + 52.08.
        QCOMPARE(result.schedules.ScheduleATotals.at(4, 1), QStringLiteral("100,050.00"));
        QCOMPARE(result.schedules.ScheduleATotals.at(4, 2), QStringLiteral("90,052.08"));
        QCOMPARE(result.schedules.ScheduleBTotals.at(2, 1), QStringLiteral("301.00"));
        const auto &grid = result.page2.grdComputationOfPPT;
        QCOMPARE(grid.at(5, 3), QStringLiteral("301"));
        QCOMPARE(grid.at(6, 2), QStringLiteral("330,351"));
        QCOMPARE(grid.at(3, 3), QStringLiteral("90,052"));
        // 239,853 is 149,500 + 90,052 + 301, the whole-dollar figures checked above.
        QCOMPARE(grid.at(7, 3), QStringLiteral("239,853"));
        QCOMPARE(grid.at(9, 3), QStringLiteral("14,853"));
        QCOMPARE(grid.at(11, 3), QStringLiteral("505"));
        // 405 is 505 less the 100 typed into row 12.
        QCOMPARE(grid.at(16, 3), QStringLiteral("405"));
        QCOMPARE(result.extension.grdEstimatedCost.at(3, 3), QStringLiteral("850"));
    }

    // Each row is a command line and the exit code it must give: 2 for a line the program refuses
    // to parse, 1 for a file it cannot open.
    void recalcFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no output") << QStringList { "recalc", "x.D19" } << 2;
        QTest::newRow("unknown option") << QStringList { "recalc", "x.D19", "-o", "y", "--fast" } << 2;
        QTest::newRow("-o without its file") << QStringList { "recalc", "x.D19", "-o" } << 2;
        QTest::newRow("two files") << QStringList { "recalc", "x.D19", "z.D19", "-o", "y.D19" } << 2;
        QTest::newRow("import --to without its folder") << QStringList { "import", "x.D18", "--to" } << 2;
        QTest::newRow("missing file") << QStringList { "recalc", "missing.D19", "-o", "y.D19" } << 1;
    }
    void recalcFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        // Only arguments containing a dot are treated as file names and moved under the scratch
        // folder. Options and the dotless "y" stay as written.
        for (QString &arg : args)
            if (arg.contains(QLatin1Char('.')))
                arg = dir.filePath(arg);
        const Run run = karnoCli(args);
        QCOMPARE(run.exitCode, exitCode);
        // Only the missing-file case has its message checked; the usage errors are checked by exit
        // code alone.
        if (exitCode == 1)
            QVERIFY2(run.errors.contains(dir.filePath(QStringLiteral("missing.D19"))
                         + QStringLiteral(": File NOT "
                                          "Opened: The file "
                                          "could not be "
                                          "opened.")),
                qPrintable(run.errors));
    }

    void importSkipsAnExistingTargetUnlessOverwriting()
    {
        QTemporaryDir to;
        ReturnDocument acme;
        acme.page1.txtName = QStringLiteral("Acme");
        putRow(acme, 1, { "2", "Desk", "07-2017", "10.00", "1,000.00", "0.00", "1,000.00" });
        ReturnDocument beta;
        beta.page1.txtName = QStringLiteral("Beta");
        QVERIFY(test::writeLastYearsFile(dir.filePath(QStringLiteral("ACME.D18")), acme));
        QVERIFY(test::writeLastYearsFile(dir.filePath(QStringLiteral("BETA.D18")), beta));
        // A target with the source's base name and the .D19 extension already exists in the --to
        // folder, and the import must leave its bytes alone.
        const QString existing = to.filePath(QStringLiteral("ACME.D19"));
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept\r\n");
        }
        const QStringList files
            = { dir.filePath(QStringLiteral("ACME.D18")), dir.filePath(QStringLiteral("BETA.D18")) };

        // Without --overwrite the run still succeeds. The existing target gets one line naming it,
        // and the other file is imported.
        Run run = karnoCli(QStringList { QStringLiteral("import") } + files + QStringList { "--to", to.path() });
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.errors.contains(existing), qPrintable(run.errors));
        QCOMPARE(bytesOf(existing), QByteArray("kept\r\n"));
        ReturnDocument imported = test::readReturnFile(to.filePath(QStringLiteral("BETA.D19")));
        QCOMPARE(imported.page1.txtName, QStringLiteral("Beta"));

        // With --overwrite the old target is replaced and nothing at all is reported.
        run = karnoCli(
            QStringList { QStringLiteral("import") } + files + QStringList { "--to", to.path(), "--overwrite" });
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        imported = test::readReturnFile(existing);
        QCOMPARE(imported.page1.txtName, QStringLiteral("Acme"));
        // The import recomputes the row: 1,000.00 less 100.00 of depreciation, not the 1,000.00
        // stored in the source.
        QCOMPARE(imported.schedules.ScheduleARows.at(1, 7), QStringLiteral("900.00"));
        QCOMPARE(imported.page2.grdComputationOfPPT.at(3, 3), QStringLiteral("900"));
    }

    // A target that cannot be written is named, with the file it came from.
    void importNamesTheTargetItCouldNotWrite()
    {
        QTemporaryDir to;
        const QString source = dir.filePath(QStringLiteral("GAMMA.D18"));
        QVERIFY(test::writeLastYearsFile(source, ReturnDocument {}));
        const QString target = to.filePath(QStringLiteral("GAMMA.D19"));
        QVERIFY(QDir().mkpath(target)); // a folder in the target's place
        const Run run = karnoCli({ QStringLiteral("import"), source, QStringLiteral("--to"), to.path() });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors,
            "karno-cli: " + target + " (from " + source
                + "): File NOT Opened: The file could not be opened for output. Error = 75 Path/File access error "
                  "Because of this error, no data was saved.\n");
    }

    void importReportsFilesItCannotRead()
    {
        QTemporaryDir to;
        const QString broken = dir.filePath(QStringLiteral("BROKEN.D18"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // After its first line the file ends inside a quote that never closes.
        file.write("\"DC18v06.01.17\"\r\n\"cut short");
        file.close();
        const Run run = karnoCli({ QStringLiteral("import"), broken, QStringLiteral("--to"), to.path() });
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.errors.contains(broken + QStringLiteral(": Incorrect or Corrupted File:")), qPrintable(run.errors));
        // A source that fails to read must leave no target behind.
        QVERIFY(!QFileInfo::exists(to.filePath(QStringLiteral("BROKEN.D19"))));
        // Leaving out --to is a usage error (exit 2). A --to folder that does not exist is a file
        // error (exit 1).
        QCOMPARE(karnoCli({ QStringLiteral("import"), broken }).exitCode, 2);
        QCOMPARE(
            karnoCli({ QStringLiteral("import"), broken, QStringLiteral("--to"), dir.filePath("nowhere") }).exitCode,
            1);
    }

    // A batch big enough to be spread over threads reports its files in
    // their order, each line led by the file it is about.
    void importOfABigBatchReportsInTheOrderOfTheFiles()
    {
        QTemporaryDir from;
        QTemporaryDir to;
        QStringList files;
        QStringList expected;
        // Files C00 to C79. Every tenth one (C09, C19, up to C79) is broken, so 8 fail and each
        // gives two lines.
        for (int i = 0; i < 80; ++i) {
            files << from.filePath(QStringLiteral("C%1.D18").arg(i, 2, 10, QLatin1Char('0')));
            if (i % 10 == 9) {
                QFile file(files.last());
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("\"DC18v06.01.17\"\r\n\"cut short");
                expected << files.last() + QStringLiteral(": Incorrect or Corrupted File:")
                         << files.last() + QStringLiteral(": not read");
            } else {
                ReturnDocument doc;
                doc.page1.txtName = QStringLiteral("Client %1").arg(i);
                QVERIFY(test::writeLastYearsFile(files.last(), doc));
            }
            // The skip line for C40 is expected between C39's two lines and C49's, matching the
            // order of the files.
            if (i == 40) {
                const QString existing = to.filePath(QStringLiteral("C40.D19"));
                QFile file(existing);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("kept\r\n");
                expected << existing + QStringLiteral(" (from ") + files.last() + QStringLiteral("): exists; skipped");
            }
        }
        const Run run = karnoCli(QStringList { QStringLiteral("import") } + files + QStringList { "--to", to.path() });
        // Exit 1 because some files could not be read, even though the rest were imported.
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // 8 broken files × 2 lines + 1 skip line = 17 lines.
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(QStringLiteral("karno-cli: ") + expected[i]), qPrintable(lines[i]));
        QCOMPARE(bytesOf(to.filePath(QStringLiteral("C40.D19"))), QByteArray("kept\r\n"));
        QVERIFY(!QFileInfo::exists(to.filePath(QStringLiteral("C79.D19"))));
        QCOMPARE(
            test::readReturnFile(to.filePath(QStringLiteral("C78.D19"))).page1.txtName, QStringLiteral("Client 78"));
        // 72 files: the 71 new targets plus the kept C40.D19. The 8 broken sources give none.
        QCOMPARE(QDir(to.path()).entryList(QDir::Files).size(), 80 - 8);
    }
};

QTEST_GUILESS_MAIN(CliRecalcImportTest)
#include "test_cli_recalc_import.moc"
