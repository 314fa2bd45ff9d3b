/*
 * Prints RTF letters to PDF through a high-resolution QPrinter and, when built with Poppler, reads
 * each page's words back to check them. printRtf parses the RTF into a QTextDocument and hands it
 * to PrintLetterText, which returns a page count that the tests compare with the pages in the PDF.
 * The tests check that pagination keeps every token once and in order, that margins are measured
 * from the sheet edges whatever strip the printer reserves, and that a client letter fills its
 * placeholders without changing the return. They also check the twip arithmetic. Without Poppler,
 * initTestCase skips every test.
 */
#include "core/document/return_document.h"
#include "core/letters/rtf_reader.h"
#include "core/settings/preparer_info.h"
#include "print/letter_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#ifdef KARNO_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

using namespace karno;

namespace
{

// One word as Poppler reports it: its text and its bounding box, in points.
struct Word {
    QString text;
    QRectF box; // points from the sheet's top-left corner
};

// The words of each page of a PDF.
QList<QList<Word>> pdfWords(const QString &path)
{
    // Stays empty when Poppler is absent or the file cannot be loaded, so page-count comparisons
    // against it fail instead of reading stale data.
    QList<QList<Word>> pages;
#ifdef KARNO_HAVE_POPPLER
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return pages;
    for (int i = 0; i < document->numPages(); ++i) {
        QList<Word> words;
        for (const auto &box : document->page(i)->textList())
            words.append({ box->text(), box->boundingBox() });
        pages.append(words);
    }
#else
    Q_UNUSED(path);
#endif
    return pages;
}

void setUpPdf(QPrinter &printer, const QString &path, double unprintableMm, bool fullPage)
{
    // The same margins serve as the layout margins and as the minimum margins, so the printer
    // reports an unprintable strip of exactly unprintableMm on each side.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const QMarginsF minimum(unprintableMm, unprintableMm, unprintableMm, unprintableMm);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, minimum, QPageLayout::Millimeter, minimum));
    // With fullPage true, the painter's origin is the paper corner; with false, it is the corner
    // of the printable area inside the strip.
    printer.setFullPage(fullPage);
}

int printRtf(const QString &path, const QString &rtf, const LetterMarginsTwips &margins, double unprintableMm = 0,
    bool fullPage = true)
{
    // The printer is set up before the QPainter is constructed, because constructing the painter
    // begins the print job.
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, path, unprintableMm, fullPage);
    QPainter painter(&printer);
    QTextDocument text;
    readRtf(rtf, text);
    // Returns the page count from PrintLetterText, which the tests compare with the pages actually
    // found in the PDF.
    return PrintLetterText(painter, printer, text, margins);
}

// 1440 twips make one inch on every side. The fields run left, right, top, bottom, as the margin
// test and toTwips show.
const LetterMarginsTwips OneInch { 1440, 1440, 1440, 1440 };

// Numbered lines, with one long paragraph that wraps over several lines.
QString longLetter(int lines)
{
    // Uses 12-point text (\fs24 counts half-points). The zero-padded numbers L001…L090 make every
    // token unique, so any loss or repeat at a page break shows up.
    QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Times New Roman;}}\\pard\\f0\\fs24 ";
    for (int i = 1; i <= lines; ++i) {
        rtf += QStringLiteral("L%1 line\\par\r\n").arg(i, 3, 10, QLatin1Char('0'));
        if (i == 40) {
            for (int w = 1; w <= 200; ++w)
                rtf += QStringLiteral("W%1 ").arg(w, 3, 10, QLatin1Char('0'));
            rtf += "\\par\r\n";
        }
    }
    return rtf + '}';
}

} // namespace

class LetterPrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef KARNO_HAVE_POPPLER
        QSKIP("poppler-qt6 is needed to read the printed text back");
#endif
    }

    void longLetterContinuesWithNothingLostOrRepeated()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("letter.pdf");
        const int pages = printRtf(pdf, longLetter(90), OneInch);
        const QList<QList<Word>> words = pdfWords(pdf);
        QCOMPARE(words.size(), pages);
        // Ninety lines plus the long paragraph must overflow one letter sheet, or the page-break
        // path is never exercised.
        QVERIFY(pages >= 2);

        QStringList tokens;
        for (const QList<Word> &page : words) {
            QVERIFY(!page.isEmpty());
            for (const Word &word : page) {
                tokens << word.text;
                // Inside the margins on every sheet.
                QVERIFY2(word.box.top() >= 72 - 4 && word.box.bottom() <= 792 - 72 + 1, qPrintable(word.text));
                QVERIFY(word.box.left() >= 72 - 1 && word.box.right() <= 612 - 72 + 1);
            }
        }
        QStringList expected;
        for (int i = 1; i <= 90; ++i) {
            expected << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')) << "line";
            if (i == 40)
                for (int w = 1; w <= 200; ++w)
                    expected << QStringLiteral("W%1").arg(w, 3, 10, QLatin1Char('0'));
        }
        // The words of all sheets are joined and compared token for token, so a line dropped or
        // repeated at a break fails here.
        QCOMPARE(tokens, expected);
        // The second sheet starts at the top margin.
        QVERIFY(qAbs(words.at(1).first().box.top() - words.at(0).first().box.top()) < 1);
    }

    void marginsAreMeasuredFromTheSheetEdges_data()
    {
        // Three layouts that must give the same text positions: no strip, a 6 mm strip with the
        // origin at the paper corner, and a 6 mm strip with the origin at the printable area.
        QTest::addColumn<double>("unprintableMm");
        QTest::addColumn<bool>("fullPage");
        QTest::newRow("no unprintable strip") << 0.0 << true;
        QTest::newRow("printer strip, full page") << 6.0 << true;
        QTest::newRow("printer strip, printable area") << 6.0 << false;
    }

    void marginsAreMeasuredFromTheSheetEdges()
    {
        QFETCH(double, unprintableMm);
        QFETCH(bool, fullPage);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("m.pdf");
        // "Mx" is left-aligned, and "Rx" is right-aligned by \qr, so they test the left and right
        // margins.
        const QString rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Mx\\par\\pard\\qr Rx\\par}";
        // Margins: left 2880 twips = 2 in = 144 pt, right 1440 = 72 pt, top 2160 = 1.5 in = 108
        // pt. The short text must fit on one page.
        QCOMPARE(printRtf(pdf, rtf, { 2 * 1440, 1440, 1440 + 720, 1440 }, unprintableMm, fullPage), 1);
        const QList<QList<Word>> words = pdfWords(pdf);
        QCOMPARE(words.size(), 1);
        QCOMPARE(words.at(0).size(), 2);
        const QRectF first = words.at(0).at(0).box;
        QVERIFY2(qAbs(first.left() - 144) < 1.5, qPrintable(QString::number(first.left())));
        // The top may sit up to 4 points below 108 but only 1 point above it.
        QVERIFY2(first.top() > 108 - 1 && first.top() < 108 + 4, qPrintable(QString::number(first.top())));
        const QRectF right = words.at(0).at(1).box;
        // The right-aligned word must end 72 points from the 612-point sheet edge, at 540.
        QVERIFY2(qAbs(right.right() - (612 - 72)) < 1.5, qPrintable(QString::number(right.right())));
    }

    void emptyLetterPrintsOneSheet()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("e.pdf");
        // An empty RTF string still produces, and reports, one sheet.
        QCOMPARE(printRtf(pdf, QString(), OneInch), 1);
        QCOMPARE(pdfWords(pdf).size(), 1);
    }

    void driverStepResolvesTheLetterAndLeavesTheReturn()
    {
        ReturnDocument doc;
        doc.page1.txtName = "Acme Supply";
        doc.letters.BillingLetter
            = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear <Business Name>, <Charge Total>\\par}";
        // These margins are in inches, as toTwips takes them; 1 inch becomes 1440 twips.
        setMargins(doc.letters, LetterKind::Billing, { 1, 1, 1, 1 });
        const ReturnDocument before = doc;

        QTemporaryDir dir;
        const QString pdf = dir.filePath("b.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            setUpPdf(printer, pdf, 0, true);
            QPainter painter(&printer);
            int sheets = 0;
            // The new-page callback counts its calls and forwards to printer.newPage. A one-page
            // letter must report 1 page and never call it.
            QCOMPARE(printClientLetter(painter, printer, doc, PreparerInfo {}, LetterKind::Billing,
                         [&] {
                             ++sheets;
                             return printer.newPage();
                         }),
                1);
            QCOMPARE(sheets, 0);
        }
        // Printing fills the placeholders only in the printed text; the return compares equal to
        // its copy from before printing.
        QVERIFY(doc == before);
        QStringList text;
        for (const Word &word : pdfWords(pdf).value(0))
            text << word.text;
        // <Business Name> comes from txtName, and <Charge Total> becomes $0.00 for a return with
        // no charges.
        QCOMPARE(text.join(' '), QStringLiteral("Dear Acme Supply, $0.00"));
    }

    void lineWidthIsSheetLessMargins()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // The sheet is 8.5 in = 12240 twips. Less 1440 on each side, that leaves 9360 twips, 6.5
        // inches.
        QCOMPARE(letterLineWidthTwips(printer, 1440, 1440), 6 * 1440 + 720);
        // The second field is the right margin: 0.75 in × 1440 = 1080 twips.
        QCOMPARE(toTwips({ 1.f, 0.75f, 0.5f, 1.0001f }).right, 1080);
    }
};

QTEST_MAIN(LetterPrinterTest)
#include "test_letter_printer.moc"
