// karno-cli print: a return file printed to PDF through the print driver.

#include "../print/pdf_probe.h"
#include "core/commands/return_file_writer.h"
#include "core/session/clock.h"
#include "core/session/session.h"
#include "core/settings/preparer_info.h"
#include "core/settings/profile_file.h"
#include "support/cli_run.h"
#include "support/print_samples.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Gives one value per page of the PDF: the last word of 12 characters beginning "19", or an empty
// string when a page has none, so pages keep their positions.
QStringList barcodeValuesBySheet(const QString &pdf)
{
    QStringList values;
    for (const PdfPage &page : readPdf(pdf)) {
        QString value;
        for (const PdfWord &word : page.words)
            if (word.text.size() == 12 && word.text.startsWith(QLatin1String("19")))
                value = word.text;
        values << value;
    }
    return values;
}

} // namespace

// initTestCase writes one sample return that most of the tests print; m_dir keeps it and the PDFs
// for as long as the test object lives.
class CliPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheChosenPagesAndCopies();
    void allPagesPrintInTheirOrder();
    void usageErrors_data();
    void usageErrors();
    void unreadableFileWritesNothing();
    void unwritableOutputIsAFileError();
    void lettersMergeThePreparersSettings();
    void commandHelpPrintsItsUsage_data();
    void commandHelpPrintsItsUsage();

private:
    QTemporaryDir m_dir;
    QString returnFile_;
};

// Writes the sample through a Session, with a scripted prompter answering any prompt, and requires
// the outcome to be Written.
void CliPrintTest::initTestCase()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.doc = printSampleReturn();
    returnFile_ = m_dir.filePath(QStringLiteral("CAPITOL.D19"));
    QCOMPARE(WriteReturnFile(session, returnFile_), WriteOutcome::Written);
}

// The pages print in their own order, page 1 then the voucher, not in the order given to --pages,
// and --copies 2 repeats the whole set: four sheets in all.
void CliPrintTest::printsTheChosenPagesAndCopies()
{
    const QString pdf = m_dir.filePath(QStringLiteral("chosen.pdf"));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile_, QStringLiteral("--pdf"), pdf,
        QStringLiteral("--pages"), QStringLiteral("voucher,page1"), QStringLiteral("--copies"), QStringLiteral("2") });
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(
        barcodeValuesBySheet(pdf), QStringList({ "190310214872", "19031P414872", "190310214872", "19031P414872" }));
    const auto pages = readPdf(pdf);
    QVERIFY(pages[0].find(QStringLiteral("CAPITOL WIDGETS LLC"), 18, 60));
}

void CliPrintTest::allPagesPrintInTheirOrder()
{
    const QString pdf = m_dir.filePath(QStringLiteral("all.pdf"));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile_, QStringLiteral("--pdf"), pdf });
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!run.errText().contains(QLatin1String("skipped")));
    // The schedules' sheet has no barcode.
    QCOMPARE(barcodeValuesBySheet(pdf), QStringList({ "190310214872", "190310224872", "", "19031P414872" }));
}

// Each option set must end in exit 2 with the print usage line on standard error.
void CliPrintTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no --pdf") << QStringList();
    QTest::newRow("unknown page") << QStringList({ "--pdf", "x.pdf", "--pages", "page1,page9" });
    QTest::newRow("copies not a number") << QStringList({ "--pdf", "x.pdf", "--copies", "two" });
    QTest::newRow("copies zero") << QStringList({ "--pdf", "x.pdf", "--copies", "0" });
    QTest::newRow("unknown option") << QStringList({ "--pdf", "x.pdf", "--color" });
}

void CliPrintTest::usageErrors()
{
    QFETCH(QStringList, options);
    const CliRun run = runKarnoCli(QStringList { QStringLiteral("print"), returnFile_ } + options);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.errText().contains(QLatin1String("usage: karno-cli print FILE --pdf OUT")));
}

// A return that does not exist is a file error, exit 1, that names it, and no PDF is created.
void CliPrintTest::unreadableFileWritesNothing()
{
    const QString pdf = m_dir.filePath(QStringLiteral("missing.pdf"));
    const CliRun run = runKarnoCli(
        { QStringLiteral("print"), m_dir.filePath(QStringLiteral("NOFILE.D19")), QStringLiteral("--pdf"), pdf });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.errText().contains(QLatin1String("NOFILE.D19")));
    QVERIFY(!QFile::exists(pdf));
}

void CliPrintTest::unwritableOutputIsAFileError()
{
    // The folder does not exist, so the PDF cannot be written: a file error, exit 1, not a usage
    // error.
    const QString pdf = m_dir.filePath(QStringLiteral("no such folder/out.pdf"));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile_, QStringLiteral("--pdf"), pdf });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.errText().contains(QLatin1String("cannot write")));
}

// The billing letter printed by karno-cli merges the preparer's data from the
// same settings file as the desktop program, and the clock's billing figure.
void CliPrintTest::lettersMergeThePreparersSettings()
{
    const QString settingsFile = m_dir.filePath(QStringLiteral("KARNO.INI"));
    PreparerInfo preparer;
    preparer.txtSetup[0] = QStringLiteral("Pat Preparer");
    preparer.mskHourlyRate = QStringLiteral("90");
    savePreparerInfo(preparer, ProfileFile(settingsFile));

    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.doc = printSampleReturn();
    // 10.8 hours is 10.8/24 of a day and shows as 10:48; at the rate of 90 set above, 10.8 × 90
    // gives the $972.00 billing figure.
    restoreClock(session.doc.clock, QStringLiteral("10:48"), QStringLiteral("$972.00"), 10.8 / 24);
    session.doc.letters.BillingLetter = QStringLiteral(
        "{\\rtf1\\ansi <Charge Time> at <Charge Rate> an hour: <Charge Total>\\par\r\nSigned <Preparer's Name> "
        "<Preparer's Phone Number>end\\par\r\n}\r\n");
    const QString returnFile = m_dir.filePath(QStringLiteral("BILLED.D19"));
    QCOMPARE(WriteReturnFile(session, returnFile), WriteOutcome::Written);

    const QString pdf = m_dir.filePath(QStringLiteral("billing.pdf"));
    // The variable points the child karno-cli at this settings file; it is removed right after the
    // run so no later test reads it.
    qputenv("KARNO.INI", QFile::encodeName(settingsFile));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile, QStringLiteral("--pdf"), pdf,
        QStringLiteral("--pages"), QStringLiteral("billing") });
    qunsetenv("KARNO.INI");
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QStringList words;
    for (const PdfPage &page : readPdf(pdf))
        for (const PdfWord &word : page.words)
            words << word.text;
    // The empty phone merges as nothing, not as its place holders.
    QCOMPARE(words.join(' '), QStringLiteral("10:48 at $90.00 an hour: $972.00 Signed Pat Preparer end"));
}

// Each command paired with the start of its usage text.
void CliPrintTest::commandHelpPrintsItsUsage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("usage");
    QTest::newRow("print") << "print"
                           << "usage: karno-cli print FILE --pdf OUT";
    QTest::newRow("export") << "export"
                            << "usage: karno-cli export FILE";
    QTest::newRow("import") << "import"
                            << "usage: karno-cli import FILE...";
}

void CliPrintTest::commandHelpPrintsItsUsage()
{
    QFETCH(QString, command);
    QFETCH(QString, usage);
    // Both help forms must print the usage on standard output, write nothing to standard error and
    // exit 0.
    for (const QString &help : { QStringLiteral("--help"), QStringLiteral("-h") }) {
        const CliRun run = runKarnoCli({ command, help });
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.outText().startsWith(usage), qPrintable(run.outText()));
        QVERIFY(run.err.isEmpty());
    }
    // After other arguments too, and nothing is done.
    const CliRun late = runKarnoCli({ command, QStringLiteral("NOSUCHFILE.D19"), QStringLiteral("--help") });
    QCOMPARE(late.exitCode, 0);
    QVERIFY(late.outText().startsWith(usage));
}

QTEST_MAIN(CliPrintTest)
#include "test_cli_print.moc"
