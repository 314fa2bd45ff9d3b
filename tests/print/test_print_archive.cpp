// The print archive: every job of a return leaves a PDF of the same sheets
// beside it, named after the time and the pages, and nothing when turned off.

#include "pdf_probe.h"
#include "print/print_archive.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

QStringList wordsOf(const PdfPage &page)
{
    QStringList words;
    for (const PdfWord &word : page.words)
        words
            << QStringLiteral("%1@%2,%3").arg(word.text).arg(word.box.left(), 0, 'f', 1).arg(word.box.top(), 0, 'f', 1);
    return words;
}

// Installs an archiver for one return while it lives.
struct ArchiveFor {
    ArchiveFor(const QString &returnPath, bool enabled)
        : archiver([returnPath](const ReturnDocument &) { return returnPath; }, [enabled]() { return enabled; })
    {
        installPrintArchiver(&archiver);
    }
    ~ArchiveFor() { installPrintArchiver(nullptr); }
    ReturnPrintArchiver archiver;
};

} // namespace

class PrintArchiveTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Two copies of all pages, one of them landscape: the copy has the
    // printed sheets, word for word and in the same order.
    void copyHoldsExactlyThePrintedSheets()
    {
        const QString returnPath = dir.filePath("clients/acme.D19");
        QVERIFY(QDir().mkpath(dir.filePath("clients")));
        ReturnDocument doc = printSampleReturn();
        doc.page1.chkQHTC = 1;
        const QString printed = dir.filePath("printed.pdf");
        PrintOutcome outcome;
        {
            const ArchiveFor archive(returnPath, true);
            auto printer = pdfPrinter(printed);
            PrintSelection selection;
            selection.mode = PrintMode::AllPages;
            selection.copiesText = "2";
            RecordingObserver observer;
            outcome = PrintPages(selection, doc, *printer, observer);
            QCOMPARE(archive.archiver.lastCopy(), outcome.archivedTo);
        }
        QVERIFY(!outcome.archivedTo.isEmpty());
        const QFileInfo copy(outcome.archivedTo);
        QCOMPARE(copy.absolutePath(), dir.filePath("clients/Printed/acme"));
        QVERIFY2(copy.fileName().endsWith(" page1 page2 schedules voucher qhtc d3d4.pdf"), qPrintable(copy.fileName()));

        const std::vector<PdfPage> printedPages = readPdf(printed);
        const std::vector<PdfPage> copyPages = readPdf(outcome.archivedTo);
        QCOMPARE(int(printedPages.size()), outcome.sheets);
        QCOMPARE(copyPages.size(), printedPages.size());
        for (size_t i = 0; i < printedPages.size(); ++i) {
            QCOMPARE(copyPages[i].size, printedPages[i].size);
            QCOMPARE(wordsOf(copyPages[i]), wordsOf(printedPages[i]));
        }
        QCOMPARE(QDir(copy.absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    }

    void jobsOfTheSameMinuteKeepTheirOwnCopies()
    {
        const QString returnPath = dir.filePath("same/minute.D19");
        QVERIFY(QDir().mkpath(dir.filePath("same")));
        const ArchiveFor archive(returnPath, true);
        QStringList copies;
        for (int job = 0; job < 2; ++job)
            copies << printPagesToPdf(dir.filePath("job.pdf"), printSampleReturn(), { PageKind::Page1 }).archivedTo;
        QVERIFY(copies[0] != copies[1]);
        QVERIFY(QFile::exists(copies[0]) && QFile::exists(copies[1]));
    }

    // A copy that cannot be written costs the job nothing: every sheet is
    // printed, the loss is told with the folder, and no part file is left.
    void aLostCopyIsToldAndTheJobPrintsInFull()
    {
        const QString folder = dir.filePath("lost");
        QVERIFY(QDir().mkpath(folder + "/Printed"));
        QFile blocker(folder + "/Printed/acme"); // a file where the copy's folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString told;
        ArchiveFor archive(folder + "/acme.D19", true);
        archive.archiver.onArchived = [&told](const QString &path, const QString &error) {
            QVERIFY(path.isEmpty());
            told = error;
        };
        const QString printed = dir.filePath("lost.pdf");
        const PrintOutcome outcome
            = printPagesToPdf(printed, printSampleReturn(), { PageKind::Page1, PageKind::Page2 });

        QVERIFY(outcome.archiveLost);
        QVERIFY(!outcome.failed);
        QCOMPARE(outcome.archivedTo, QString());
        const QString expected
            = "the PDF copy could not be written in " + QDir::toNativeSeparators(folder + "/Printed/acme");
        QCOMPARE(outcome.archiveError, expected);
        QCOMPARE(told, expected);
        QCOMPARE(int(readPdf(printed).size()), 2);
        QCOMPARE(QDir(folder + "/Printed").entryList(QDir::Files | QDir::Hidden), QStringList { "acme" });
    }

    void nothingIsKeptWhenTurnedOffOrWithoutAFile()
    {
        {
            const ArchiveFor archive(dir.filePath("off/acme.D19"), false);
            QCOMPARE(printPagesToPdf(dir.filePath("off.pdf"), printSampleReturn(), { PageKind::Page1 }).archivedTo,
                QString());
        }
        {
            const ArchiveFor archive(QString(), true); // a return never saved
            QCOMPARE(printPagesToPdf(dir.filePath("new.pdf"), printSampleReturn(), { PageKind::Page1 }).archivedTo,
                QString());
        }
        QVERIFY(!QDir(dir.filePath("off/Printed")).exists());
    }
};

QTEST_MAIN(PrintArchiveTest)
#include "test_print_archive.moc"
