// The print driver: page sequences, copies, cancel, failing renderers, pages
// without a renderer, landscape sheets, and no blank sheet at the end.

#include "pdf_probe.h"
#include "print/page1_renderer.h"
#include "print/page2_renderer.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

// Registers PrintMode with Qt's meta-type system, which QTest::addColumn<PrintMode> and QFETCH
// need to store the enum in data rows.
Q_DECLARE_METATYPE(karno::PrintMode)

namespace
{

// Joins each page's command-line name with commas so a whole sequence compares as one string; an
// empty sequence gives "".
QString cliNames(const std::vector<PageKind> &pages)
{
    QStringList names;
    for (PageKind page : pages)
        names << pageCliName(page);
    return names.join(QLatin1Char(','));
}

// The barcode values printed on each sheet, in sheet order ("" for none).
QStringList barcodeValuesBySheet(const std::vector<PdfPage> &pages)
{
    QStringList values;
    for (const PdfPage &page : pages) {
        QString value;
        // A word counts as a barcode value when it has 12 characters and starts with "19". If a
        // sheet held several, the last in its word order would win. A sheet with none, such as the
        // schedules, yields "".
        for (const PdfWord &word : page.words)
            if (word.text.size() == 12 && word.text.startsWith(QLatin1String("19")))
                value = word.text;
        values << value;
    }
    return values;
}

} // namespace

// Runs PrintPages into PDF printers with a RecordingObserver. Single renderers in a copy of
// builtInRenderers are replaced to provoke a cancel, an error, a landscape sheet and a
// carried-over font.
class PrintDriverTest : public QObject
{
    Q_OBJECT

private slots:
    void pageSequence_data();
    void pageSequence();
    void copiesFromTheCopiesBox_data();
    void copiesFromTheCopiesBox();
    void twoCopiesOfAllPagesRepeatThePageOrder();
    void zeroCopiesPrintNothing();
    void cancelDuringPage2EndsTheJobAfterIt();
    void failingRendererIsReportedAndTheJobGoesOn();
    void landscapeSheetForD3D4OnlyWithItsOwnOrigin();
    void lettersPrintOnTheirOwnSheetsWithTheirMargins();
    void fontFacePersistsIntoTheNextPage();
    void sheetsAreLetterWhateverThePrintersPaper();

private:
    QTemporaryDir m_dir;
};

void PrintDriverTest::pageSequence_data()
{
    QTest::addColumn<PrintMode>("mode");
    QTest::addColumn<bool>("includeNotes");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("qhtc");
    QTest::addColumn<QString>("expected");

    // Listed in the reverse of the dialog's order. The "selected pages" row still expects the
    // dialog's order, so the sequence's order does not come from the checked set.
    const QString allChecked = QStringLiteral("voucher,billing,letter,notes,d3d4,qhtc,extension,schedules,page2,page1");
    // AllPages ignores the checked list: only page 1, page 2, schedules and voucher print unless
    // the return is QHTC or notes are included.
    QTest::newRow("all pages") << PrintMode::AllPages << false << "" << allChecked << false
                               << "page1,page2,schedules,voucher";
    // A QHTC return adds qhtc and then d3d4 after the voucher, and included notes come last.
    QTest::newRow("all pages, QHTC return, notes") << PrintMode::AllPages << true << ""
                                                   << "" << true << "page1,page2,schedules,voucher,qhtc,d3d4,notes";
    QTest::newRow("current page 2") << PrintMode::CurrentPage << false << "page2" << allChecked << false << "page2";
    // The tag is trimmed before matching, and "QHTC" matches too. "Page1" in a later row matches
    // nothing, so a tag that does not match prints no page.
    QTest::newRow("current page, tag with blanks") << PrintMode::CurrentPage << false << " general notes "
                                                   << "" << false << "notes";
    QTest::newRow("current page QHTC") << PrintMode::CurrentPage << false << "QHTC"
                                       << "" << false << "qhtc";
    QTest::newRow("current page, tag case differs") << PrintMode::CurrentPage << false << "Page1"
                                                    << "" << false << "";
    // With no tag, CurrentPage prints nothing, even when notes are included.
    QTest::newRow("current page, no tag (locations)") << PrintMode::CurrentPage << true << ""
                                                      << "" << false << "";
    QTest::newRow("selected pages in dialog order")
        << PrintMode::SelectedPages << true << "page1" << allChecked << true
        << "page1,page2,schedules,extension,qhtc,d3d4,notes,letter,billing,voucher";
    // Under SelectedPages a QHTC return adds no pages: only what is checked prints.
    QTest::newRow("selected extension only") << PrintMode::SelectedPages << false << ""
                                             << "extension" << true << "extension";
    // Mode None prints nothing, whatever is checked.
    QTest::newRow("no option selected") << PrintMode::None << true << "page1" << allChecked << true << "";
}

void PrintDriverTest::pageSequence()
{
    QFETCH(PrintMode, mode);
    QFETCH(bool, includeNotes);
    QFETCH(QString, tag);
    QFETCH(QString, checked);
    QFETCH(bool, qhtc);
    QFETCH(QString, expected);
    PrintSelection selection;
    selection.mode = mode;
    selection.includeGeneralNotes = includeNotes;
    selection.currentPageTag = tag;
    // pageFromCliName's result is dereferenced unchecked, so every name in the checked column must
    // be a known page name.
    for (const QString &name : checked.split(QLatin1Char(','), Qt::SkipEmptyParts))
        selection.selectedPages.insert(*pageFromCliName(name));
    // A default document is enough, since only the selection and chkQHTC vary between rows.
    ReturnDocument doc;
    doc.page1.chkQHTC = qhtc ? 1 : 0;
    // Qualified because this slot's own name, pageSequence, would otherwise hide the library
    // function.
    QCOMPARE(cliNames(karno::pageSequence(selection, doc)), expected);
}

void PrintDriverTest::copiesFromTheCopiesBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copies");
    QTest::newRow("one") << "1" << 1;
    // Leading blanks are skipped, a fraction keeps its whole part (2.7 gives 2), and text after a
    // leading number is ignored. Negative, empty or non-numeric text gives 0 copies.
    QTest::newRow("spin's leading blank") << " 2" << 2;
    QTest::newRow("spin's zero") << " 0" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("fraction") << "2.7" << 2;
    QTest::newRow("number then text") << "3 copies" << 3;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void PrintDriverTest::copiesFromTheCopiesBox()
{
    QFETCH(QString, text);
    QFETCH(int, copies);
    QCOMPARE(copiesFromText(text), copies);
}

void PrintDriverTest::twoCopiesOfAllPagesRepeatThePageOrder()
{
    const QString path = m_dir.filePath(QStringLiteral("copies.pdf"));
    auto printer = pdfPrinter(path);
    PrintSelection selection;
    selection.mode = PrintMode::AllPages;
    selection.copiesText = QStringLiteral(" 2");
    RecordingObserver observer;
    const PrintOutcome outcome = PrintPages(selection, printSampleReturn(), *printer, observer);

    const QStringList oneCopy { QStringLiteral("Printing Page 1"), QStringLiteral("Printing Page 2"),
        QStringLiteral("Printing Schedules"), QStringLiteral("Printing Payment Voucher") };
    QStringList expected;
    expected << QStringLiteral("copy 1 Capitol Widgets LLC") << oneCopy << QStringLiteral("copy 2 Capitol Widgets LLC")
             << oneCopy;
    QCOMPARE(observer.events, expected);
    QVERIFY(observer.errors.isEmpty());
    // outcome.printed lists each page once per copy, so two copies of four pages give eight
    // entries.
    QCOMPARE(cliNames(outcome.printed), QStringLiteral("page1,page2,schedules,voucher,page1,page2,schedules,voucher"));

    // The sample return's one location fits its schedules on one sheet.
    const auto pages = readPdf(path);
    // The schedules sheet carries no barcode, hence "" at the third and seventh sheets.
    QCOMPARE(barcodeValuesBySheet(pages),
        QStringList({ "190310214872", "190310224872", "", "19031P414872", "190310214872", "190310224872", "",
            "19031P414872" }));
    QCOMPARE(outcome.sheets, 8);
}

void PrintDriverTest::zeroCopiesPrintNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("zero.pdf"));
    auto printer = pdfPrinter(path);
    PrintSelection selection;
    selection.mode = PrintMode::AllPages;
    // "none" parses to zero copies.
    selection.copiesText = QStringLiteral("none");
    RecordingObserver observer;
    const PrintOutcome outcome = PrintPages(selection, printSampleReturn(), *printer, observer);
    QVERIFY(observer.events.isEmpty());
    QCOMPARE(outcome.sheets, 0);
    // With zero copies no sheet starts, and the printer writes no file at all.
    QVERIFY(!QFile::exists(path));
}

void PrintDriverTest::cancelDuringPage2EndsTheJobAfterIt()
{
    RecordingObserver observer;
    RendererRegistry registry = builtInRenderers();
    // Page 2's renderer is wrapped so that a cancel is requested while page 2 is being drawn,
    // after which the real page 2 is drawn.
    registry.add(PageKind::Page2, { [&observer](PrintTarget &target, const ReturnDocument &doc) {
        // Arms the observer's next cancel check. The expectations below show that check comes only
        // after page 2 is complete, so page 2 prints whole and neither a later page nor the second
        // copy starts.
        observer.cancelBeforePageCall = observer.cancelCalls + 1; // Cancel pressed now
        PrintPage2(target, doc);
    } });
    const QString path = m_dir.filePath(QStringLiteral("cancel.pdf"));
    auto printer = pdfPrinter(path);
    PrintSelection selection;
    selection.mode = PrintMode::AllPages;
    selection.copiesText = QStringLiteral("2");
    const PrintOutcome outcome = PrintPages(selection, printSampleReturn(), *printer, observer, registry);

    QVERIFY(outcome.cancelled);
    // Two copies were asked for, yet only page 1 and page 2 of the first copy print.
    QCOMPARE(cliNames(outcome.printed), QStringLiteral("page1,page2"));
    QCOMPARE(observer.events.last(), QStringLiteral("Printing Page 2"));
    const auto pages = readPdf(path);
    QCOMPARE(barcodeValuesBySheet(pages), QStringList({ "190310214872", "190310224872" }));
    // Page 2 was finished: its last texts are there.
    QVERIFY(pages[1].find(QStringLiteral("Rev. 04/18"), 37.83, 267.83));
}

void PrintDriverTest::failingRendererIsReportedAndTheJobGoesOn()
{
    RendererRegistry registry = builtInRenderers();
    // Stands in for page 1. It draws one text, then a barcode value that is rejected, then a text
    // that must never appear, which shows drawing stops at the failure.
    registry.add(PageKind::Page1, { [](PrintTarget &target, const ReturnDocument &) {
        target.pageSetUp();
        target.printAt(20, 20, QStringLiteral("partly drawn"));
        target.barcode(120, 16.7, 75, 12, QStringLiteral("190310214872~")); // not Code 39
        target.printAt(20, 40, QStringLiteral("never drawn"));
    } });
    const QString path = m_dir.filePath(QStringLiteral("error.pdf"));
    auto printer = pdfPrinter(path);
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = { PageKind::Page1, PageKind::Page2 };
    RecordingObserver observer;
    const PrintOutcome outcome = PrintPages(selection, printSampleReturn(), *printer, observer, registry);

    // One error, naming the page in its last sentence. The job then prints page 2 with its
    // barcode, and the partly drawn page 1 sheet is kept, so the PDF has two sheets.
    QCOMPARE(observer.errors.size(), 1);
    QVERIFY2(observer.errors[0].startsWith(QLatin1String("Print Error|Error 3000")), qPrintable(observer.errors[0]));
    QVERIFY(observer.errors[0].endsWith(QLatin1String("\n\nThe error occurred while printing Page 1.")));
    QCOMPARE(outcome.errors, 1);
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(2));
    QVERIFY(pages[0].find(QStringLiteral("partly drawn"), 20, 20));
    QVERIFY(pages[0].all(QStringLiteral("never")).empty());
    QCOMPARE(barcodeValuesBySheet(pages)[1], QStringLiteral("190310224872"));
}

void PrintDriverTest::landscapeSheetForD3D4OnlyWithItsOwnOrigin()
{
    RendererRegistry registry = builtInRenderers();
    PageOrigin d3d4Origin;
    // Records the origin the target gives after pageSetUp and prints at x 250, beyond a portrait
    // sheet's 215.9 mm width, so finding the word there shows the sheet is landscape.
    registry.add(PageKind::D3D4, { [&d3d4Origin](PrintTarget &target, const ReturnDocument &) {
        target.pageSetUp();
        d3d4Origin = target.origin();
        target.setFont(QStringLiteral("Arial"), 10);
        target.printAt(250, 200, QStringLiteral("landscape"));
    } });
    const QString path = m_dir.filePath(QStringLiteral("landscape.pdf"));
    // 600 dpi with a 6.35 mm unprintable strip, so the origin's offset can be compared with the
    // strip.
    auto printer = pdfPrinter(path, 600, 6.35);
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = { PageKind::Page2, PageKind::D3D4, PageKind::PaymentVoucher };
    RecordingObserver observer;
    PrintPages(selection, printSampleReturn(), *printer, observer, registry);

    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(3));
    QCOMPARE(pages[0].size.width(), 215.9);
    // Only the D3D4 sheet is turned to Letter landscape, 279.4 by 215.9 mm, between two portrait
    // sheets.
    QCOMPARE(pages[1].size.width(), 279.4);
    QCOMPARE(pages[1].size.height(), 215.9);
    QCOMPARE(pages[2].size.width(), 215.9);
    // offX equals the strip's width, so on the landscape sheet too coordinates land measured from
    // the paper's edge.
    QVERIFY(std::abs(d3d4Origin.offX - 6.35) < 1e-6);
    QVERIFY2(pages[1].find(QStringLiteral("landscape"), 250, 200), qPrintable(pages[1].describeNear(250, 200)));
    // The voucher after it is portrait again, with its texts at their usual places.
    QVERIFY(pages[2].find(QStringLiteral("CAPITOL WIDGETS LLC"), 15.5, 234.2));
}

void PrintDriverTest::lettersPrintOnTheirOwnSheetsWithTheirMargins()
{
    ReturnDocument doc = printSampleReturn();
    // The letters are RTF documents, and their margins are in inches.
    doc.letters.PreparerLetter = QStringLiteral("{\\rtf1\\ansi Cover letter\\par}");
    doc.letters.PreparerLeftMargin = 1;
    doc.letters.PreparerTopMargin = 1;
    doc.letters.BillingLetter = QStringLiteral("{\\rtf1\\ansi Billing letter\\par}");
    doc.letters.BillingLeftMargin = 2;
    doc.letters.BillingTopMargin = 1.5;
    const QString path = m_dir.filePath(QStringLiteral("letters.pdf"));
    const PrintOutcome outcome
        = printPagesToPdf(path, doc, { PageKind::Page2, PageKind::FormLetter, PageKind::BillingLetter }, 1200, 6.35);
    QCOMPARE(outcome.errors, 0);
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(3));
    // Each letter gets a sheet of its own after page 2. The 1-inch left margin puts "Cover" at
    // 25.4 mm from the sheet's edge and the 2-inch margin puts "Billing" at 50.8 mm, despite the
    // 6.35 mm strip.
    const auto cover = pages[1].all(QStringLiteral("Cover"));
    QCOMPARE(cover.size(), std::size_t(1));
    QVERIFY(std::abs(cover[0].box.left() - 25.4) < 0.2);
    const auto billing = pages[2].all(QStringLiteral("Billing"));
    QCOMPARE(billing.size(), std::size_t(1));
    QVERIFY(std::abs(billing[0].box.left() - 50.8) < 0.2);
}

void PrintDriverTest::fontFacePersistsIntoTheNextPage()
{
    // Page 2 sets the size of its barcode's value but keeps the face the page
    // before left: Courier New here, whose digits are wider than Arial's.
    RendererRegistry registry = builtInRenderers();
    // Stands in for page 1 and leaves the target on Courier New, 20 point, bold, when the page
    // ends.
    registry.add(PageKind::Page1, { [](PrintTarget &target, const ReturnDocument &) {
        target.pageSetUp();
        target.setFont(QStringLiteral("Courier New"), 20, true);
        target.printAt(20, 20, QStringLiteral("before"));
    } });
    const QString path = m_dir.filePath(QStringLiteral("face.pdf"));
    auto printer = pdfPrinter(path);
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = { PageKind::Page1, PageKind::Page2 };
    RecordingObserver observer;
    PrintPages(selection, printSampleReturn(), *printer, observer, registry);
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(2));
    const auto value = pages[1].all(QStringLiteral("190310224872"));
    QCOMPARE(value.size(), std::size_t(1));
    // 12 digits, each 0.6 of the value's 7 point size wide: 12 × 0.6 × 7 = 50.4 pt, which is 17.78
    // mm.
    const double courierWidth = 12 * 0.6 * 7 * 25.4 / 72;
    QVERIFY2(std::abs(value[0].box.width() - courierWidth) < 0.1, qPrintable(QString::number(value[0].box.width())));
}

void PrintDriverTest::sheetsAreLetterWhateverThePrintersPaper()
{
    const QString path = m_dir.filePath(QStringLiteral("a4.pdf"));
    auto printer = pdfPrinter(path);
    // The printer is set to A4, yet the sheet written must be Letter, 215.9 by 279.4 mm.
    printer->setPageSize(QPageSize(QPageSize::A4));
    PrintSelection selection;
    selection.mode = PrintMode::CurrentPage;
    selection.currentPageTag = QStringLiteral("page1");
    RecordingObserver observer;
    PrintPages(selection, printSampleReturn(), *printer, observer);
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(1));
    QCOMPARE(pages[0].size, QSizeF(215.9, 279.4));
    // Page 1's lowest sample text still sits at its usual place, so the layout is not moved to
    // suit the A4 paper.
    QVERIFY(pages[0].find(QStringLiteral("Rev. 04/18"), 38.5, 270));
}

QTEST_MAIN(PrintDriverTest)
#include "test_print_driver.moc"
