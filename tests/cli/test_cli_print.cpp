// karno-cli print: a return file printed to PDF through the print driver.

#include "../print/pdf_probe.h"
#include "core/datafile/return_file_writer.h"
#include "core/session/session.h"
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

private:
    QTemporaryDir dir_;
    QString returnFile_;
};

void CliPrintTest::initTestCase()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.doc = printSampleReturn();
    returnFile_ = dir_.filePath(QStringLiteral("CAPITOL.D19"));
    QCOMPARE(WriteReturnFile(session, returnFile_), WriteOutcome::Written);
}

void CliPrintTest::printsTheChosenPagesAndCopies()
{
    const QString pdf = dir_.filePath(QStringLiteral("chosen.pdf"));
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
    const QString pdf = dir_.filePath(QStringLiteral("all.pdf"));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile_, QStringLiteral("--pdf"), pdf });
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!run.errText().contains(QLatin1String("skipped")));
    // The schedules' sheet has no barcode.
    QCOMPARE(barcodeValuesBySheet(pdf), QStringList({ "190310214872", "190310224872", "", "19031P414872" }));
}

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

void CliPrintTest::unreadableFileWritesNothing()
{
    const QString pdf = dir_.filePath(QStringLiteral("missing.pdf"));
    const CliRun run = runKarnoCli(
        { QStringLiteral("print"), dir_.filePath(QStringLiteral("NOFILE.D19")), QStringLiteral("--pdf"), pdf });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.errText().contains(QLatin1String("NOFILE.D19")));
    QVERIFY(!QFile::exists(pdf));
}

void CliPrintTest::unwritableOutputIsAFileError()
{
    const QString pdf = dir_.filePath(QStringLiteral("no such folder/out.pdf"));
    const CliRun run = runKarnoCli({ QStringLiteral("print"), returnFile_, QStringLiteral("--pdf"), pdf });
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.errText().contains(QLatin1String("cannot write")));
}

QTEST_MAIN(CliPrintTest)
#include "test_cli_print.moc"
