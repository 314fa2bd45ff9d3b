/*
 * Drives karno-cli check and import-assets against returns written to a temporary folder and
 * compares the exact output, the exit codes and the saved file. check prints one line per finding
 * and exits 1 when an error is among the findings, and 0 when there are only warnings. Without
 * --skip-bad, import-assets writes nothing while any row is refused and lists each refused row.
 * Usage mistakes exit 2.
 */
#include "core/document/return_document.h"
#include "support/check_samples.h"
#include "support/cli_run.h"
#include "support/office_files.h"

#include <QtTest>

using namespace karno;
using test::runKarnoCli;

namespace
{

QString fixture(const char *name)
{
    // KARNO_TEST_DATA is a string literal, so the folder path is joined at compile time.
    return QStringLiteral(KARNO_TEST_DATA "/assets/") + QLatin1String(name);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects columns 1 to 7 of one Schedule A row, finding its table row from the location and the
// row number with scheduleATableRow.
QStringList scheduleARow(const ReturnDocument &doc, int location, int row)
{
    QStringList cells;
    for (int column = 1; column <= 7; ++column)
        cells << doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
    return cells;
}

// The lines karno-cli itself wrote; the platform may add notes of its own.
QStringList linesStartingWith(const QString &text, const QString &start)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            lines << line;
    return lines;
}

} // namespace

class CliCheckAssetsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void checkPrintsOneLinePerFindingAndFailsOnErrors()
    {
        const QString clean = dir.filePath("clean.D19");
        const QString warned = dir.filePath("warned.D19");
        const QString faulty = dir.filePath("faulty.D19");
        // Three files, each one step worse: clean; then without the firm name (a warning); then
        // also without the business name (an error plus that warning).
        ReturnDocument doc = test::checkedCleanReturn();
        QVERIFY(test::writeThisYearsFile(clean, doc));
        doc.page2.txtFirmName.clear();
        QVERIFY(test::writeThisYearsFile(warned, doc));
        doc.page1.txtName.clear();
        QVERIFY(test::writeThisYearsFile(faulty, doc));

        test::CliRun run = runKarnoCli({ "check", clean, warned });
        // The clean file prints nothing, and a warning alone keeps the exit code 0.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            run.outText(), warned + ": warning: P2-PREPARER-MISSING: Page 2: the preparer's firm name is missing.\n");

        run = runKarnoCli({ "check", clean, faulty });
        QCOMPARE(run.exitCode, 1);
        // The error line comes before the warning line for the same file.
        QCOMPARE(run.outText(),
            faulty + ": error: P1-NAME-MISSING: Page 1: the business name is missing.\n" + faulty
                + ": warning: P2-PREPARER-MISSING: Page 2: the preparer's firm name is missing.\n");
    }

    void checkReportsAFileItCannotRead()
    {
        const QString missing = dir.filePath("missing.D19");
        const test::CliRun run = runKarnoCli({ "check", missing });
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.errText().contains(missing), run.err.constData());
        // No file at all is a usage error, exit 2, unlike exit 1 for a file that cannot be read.
        QCOMPARE(runKarnoCli({ "check" }).exitCode, 2);
    }

    void importWritesNothingWhileARowCannotLand()
    {
        const QString path = dir.filePath("refused.D19");
        QVERIFY(test::writeThisYearsFile(path, ReturnDocument {}));
        const QByteArray before = bytesOf(path);
        const test::CliRun run
            = runKarnoCli({ "import-assets", fixture("assets_comma.csv"), "--return", path, "--location", "2" });
        QCOMPARE(run.exitCode, 1);
        const QString sheet = fixture("assets_comma.csv");
        // Only lines that start with the sheet's path are compared: four refused rows, then a line
        // that tells how many rows cannot land and names --skip-bad.
        QCOMPARE(linesStartingWith(run.errText(), sheet),
            (QStringList { sheet + ": row 4: the cost \"(75.00)\" is below zero",
                sheet + ": row 5: the date \"2016-02-30\" is not a date", sheet + ": row 6: no cost",
                sheet + ": row 8: the date 09-2018 is in the future (after July 1, 2018)",
                sheet + ": nothing imported: 4 row(s) cannot land (--skip-bad imports the others)" }));
        // The return is byte for byte as it was before the run.
        QCOMPARE(bytesOf(path), before);
    }

    void importWithSkipBadLandsTheOthers()
    {
        const QString path = dir.filePath("skip.D19");
        QVERIFY(test::writeThisYearsFile(path, ReturnDocument {}));
        const test::CliRun run = runKarnoCli(
            { "import-assets", fixture("assets_comma.csv"), "--return", path, "--location", "2", "--skip-bad" });
        QCOMPARE(run.exitCode, 0);
        // Two rows land; the four refused rows are left out and do not make the run fail.
        QCOMPARE(run.outText(), path + ": 2 row(s) imported into location 2\n");
        const ReturnDocument doc = test::readReturnFile(path);
        // Row 1 gets its derived columns; e.g. cost 1,500.00 less depreciation 350.00 leaves
        // 1,150.00.
        QCOMPARE(scheduleARow(doc, 2, 1),
            (QStringList { "2", "Desk, 'oak'", "03-2016", "10.00", "1,500.00", "350.00", "1,150.00" }));
        // QStringList(7) is seven empty strings: only rows 1 and 2 were filled.
        QCOMPARE(scheduleARow(doc, 2, 3), QStringList(7));
        QCOMPARE(doc.schedules.ScheduleATotals.at(2, 1), QStringLiteral("3,900.00"));
        // The location's total carries into the page 2 grid as a whole number, 3,900.
        QCOMPARE(doc.page2.grdComputationOfPPT.at(3, 2), QStringLiteral("3,900"));
    }

    void importChosenSheetWithMapCategoryAndReplace()
    {
        const QString path = dir.filePath("sheet.D19");
        ReturnDocument doc;
        // Two old rows that --replace must clear; row 2 ends empty because the chosen sheet fills
        // only row 1.
        doc.schedules.ScheduleARows.at(scheduleATableRow(4, 1), 2) = QStringLiteral("Old row");
        doc.schedules.ScheduleARows.at(scheduleATableRow(4, 2), 2) = QStringLiteral("Old row");
        QVERIFY(test::writeThisYearsFile(path, doc));
        const test::CliRun run = runKarnoCli({ "import-assets", fixture("assets.xlsx"), "--return", path, "--location",
            "4", "--sheet", "Location 2", "--map", "Type=type,B=date,C=cost", "--category", "1", "--replace" });
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const ReturnDocument read = test::readReturnFile(path);
        // Only the category, type, date and cost are filled; rate, depreciation and remaining cost
        // stay empty.
        QCOMPARE(scheduleARow(read, 4, 1), (QStringList { "1", "Shelf", "03-2015", "", "800.00", "", "" }));
        QCOMPARE(scheduleARow(read, 4, 2), QStringList(7));
    }

    void importUsageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        const QString sheet = fixture("assets_comma.csv");
        // Each row is a usage error: no location, location 11, both --append and --replace, and an
        // unknown name in --map.
        QTest::newRow("no location") << QStringList { "import-assets", sheet, "--return", "x.D19" };
        QTest::newRow("location 11") << QStringList { "import-assets", sheet, "--return", "x.D19", "--location", "11" };
        QTest::newRow("both modes") << QStringList { "import-assets", sheet, "--return", "x.D19", "--location", "1",
            "--append", "--replace" };
        QTest::newRow("bad map") << QStringList { "import-assets", sheet, "--return", "x.D19", "--location", "1",
            "--map", "Nope=cost" };
    }
    void importUsageErrors()
    {
        QFETCH(QStringList, args);
        QCOMPARE(runKarnoCli(args).exitCode, 2);
    }
};

QTEST_MAIN(CliCheckAssetsTest)
#include "test_cli_check_assets.moc"
