// FP-31 pages 1 and 2 and the FP-31P voucher printed to PDF and read back:
// texts at their top-left corners and sizes, with and without a printer's
// unprintable strip; rule thickness across resolutions; the barcodes.

#include "pdf_probe.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// One expected text: the page it must appear on, its string, the top-left corner of its box in
// millimetres from the sheet's edge, and the face and point size it must be drawn in, all passed
// to checkTextAt together.
struct Sample {
    // Only 1 to 3 are valid: checkSamples turns this into index page - 1 of the PDF read back, so
    // the PDF must hold page 1, page 2 and the voucher in that order.
    int page; // 1 page 1, 2 page 2, 3 voucher
    const char *text;
    double x;
    double y;
    const char *face;
    double size;
};

// Courier New 13.5 and 12 point advance per character, in millimetres.
constexpr double Courier135 = 13.5 * 0.6 * 25.4 / 72;
// Courier135 = 13.5 × 0.6 × 25.4 / 72 = 2.8575 mm and Courier12 = 12 × 0.6 × 25.4 / 72 = 2.54 mm,
// where 0.6 is Courier's fixed glyph advance as a fraction of the point size. This lets positions
// inside fixed-width fields be written as whole character cells.
constexpr double Courier12 = 12 * 0.6 * 25.4 / 72;

// Right-aligned values are placed by cells. "3" starts three cells after 161.5 and "12" two cells
// after, so both end at 161.5 + 4 × 2.8575 = 172.93 mm, the end of a four-cell field. "225000.00"
// likewise starts one cell, 2.54 mm, after 160.4.
const Sample Samples[] = {
    { 1, "Government of the", 14.75, 16.8, "Arial", 6 },
    { 1, "Property Tax Return", 55.8, 20.8, "Arial", 12 },
    { 1, "SOFTWARE DEVELOPER USE ONLY", 140, 33, "Arial", 6 },
    { 1, "Tax Year beginning July 1, 2018", 145, 43.8, "Arial", 8 },
    { 1, "521234567", 18, 47.33, "Courier New", 13.5 },
    { 1, "X", 76.5, 43.3, "Courier New", 13.5 },
    { 1, "CAPITOL WIDGETS LLC", 18, 60, "Courier New", 13.5 },
    { 1, "PO BOX 4410", 18, 72.5, "Courier New", 13.5 },
    { 1, "ATTN: ACCOUNTS", 18, 85, "Courier New", 13.5 },
    { 1, "BETHESDA", 18, 98.17, "Courier New", 13.5 },
    { 1, "MD", 92, 98, "Courier New", 13.5 },
    { 1, "208141234", 102.9, 98, "Courier New", 13.5 },
    { 1, "Statement of personal property and computation of personal property tax", 53.5, 149.5, "Arial", 9 },
    { 1, "OFFICE FURNITURE RETAIL", 58.67, 161.83, "Courier New", 13.5 },
    { 1, "3", 161.5 + 3 * Courier135, 170.5, "Courier New", 13.5 },
    { 1, "12", 161.5 + 2 * Courier135, 187.5, "Courier New", 13.5 },
    { 1, "X", 152.83, 199, "Courier New", 13.5 },
    { 1, "X", 165.4, 241.5, "Courier New", 13.5 },
    { 1, "G. Are there other companies doing business from your address under a lease, sublease or concession?", 17.33,
        244, "Arial", 7 },
    { 1, "Office building owners must attach a list of tenants as of July 1, 2018.", 61, 260, "Arial", 8 },
    { 1, "Rev. 04/18", 38.5, 270, "Arial", 8 },

    { 2, "CAPITOL WIDGETS LLC", 33.2, 17.67, "Courier New", 12 },
    { 2, "521234567", 37.67, 26.5, "Courier New", 12 },
    { 2, "$", 99.17, 43, "Courier New", 12 },
    { 2, "$", 152.5, 169.5, "Courier New", 12 },
    { 2, "225000.00", 160.4 + Courier12, 94, "Courier New", 12 },
    { 2, "x.0340", 165, 111, "Courier New", 12 },
    { 2, "TAX RATE ($3.40 per hundred)", 32.67, 111.17, "Arial", 8 },
    { 2, "Column A - Original Cost", 95.2, 33.5, "Arial", 6 },
    { 2, "11. If this is an ammended 2019 return, payments made with original 2019 FP-31", 15.5, 132.67, "Arial", 7.5 },
    { 2, "Third Party Designee To authorize", 18.5, 184.8, "Arial", 7.5 },
    { 2, "and enter the name and phone number of that person", 136.5, 184.8, "Arial", 7.5 },
    { 2, "2025550143", 172.5, 188.7, "Courier New", 12 },
    { 2, "President", 91.33, 199, "Courier New", 10 },
    { 2, "07152018", 129, 199.5, "Courier New", 12 },
    { 2, "07162018", 129, 211.67, "Courier New", 12 },
    { 2, "P01234567", 152.83, 223.5, "Courier New", 12 },
    { 2, "LEE & PARK CPAS", 50.5, 223.5, "Courier New", 12 },
    { 2, "2025550199", 152.83, 232.6, "Courier New", 12 },
    { 2, "PREPARER", 17.17, 229, "Arial", 8 },
    { 2, "Rev. 04/18", 37.83, 267.83, "Courier New", 8 },

    { 3, "FP-31P SUB", 58.67, 5.83, "Arial", 12 },
    { 3, "Instructions", 15.5, 19.33, "Arial", 14 },
    { 3, "Enter your federal employer identification number (FEIN) or your social security number (SSN)", 27.63, 32,
        "Arial", 12 },
    { 3, "Mail the FP-31P payment voucher with the FP-31 return to the", 27.63, 72, "Arial", 12 },
    { 3, "Notes:", 15.5, 100, "Arial", 12 },
    { 3, "or credit card. Please notify this agency if your response changes in the future.", 27.63, 134, "Arial", 12 },
    { 3, "Detach at perforation before mailing", 51.5, 173.63, "Arial", 12 },
    { 3, "Government of the", 15.4, 196, "Arial", 6 },
    { 3, "$", 54.2, 213.5, "Courier New", 12 },
    { 3, "X", 70.8, 221.2, "Courier New", 12 },
    { 3, "521234567", 15.5, 226, "Courier New", 12 },
    { 3, "CAPITOL WIDGETS LLC", 15.5, 234.2, "Courier New", 12 },
    { 3, "1200 K STREET NW", 14.5, 242, "Courier New", 12 },
    { 3, "SUITE 300", 15.5, 250.2, "Courier New", 12 },
    { 3, "WASHINGTON", 15.5, 259.2, "Courier New", 12 },
    { 3, "DC", 117, 259.2, "Courier New", 12 },
    { 3, "200054321", 128.2, 259.2, "Courier New", 12 },
    { 3, "VENDOR ID # 4872", 160.2, 234, "Arial", 12 },
    { 3, "Zip Code + 4", 128.2, 256, "Arial", 7 },
    { 3, "be postmarked no later than the due date of your return.", 100, 217, "Arial", 7 },
    { 3, "2019 FP-31P SUB P1", 90.5, 264, "Arial", 7.5 },
    { 3, "Rev. 04/18", 45.5, 268.75, "Arial", 7.5 },
};

// Checks every sample instead of stopping at the first miss, so one failing run reports all
// misplaced texts, one per line; an empty string means all matched. pages.at throws if the PDF has
// fewer sheets than a sample's page number, so callers compare the page count first.
QString checkSamples(const std::vector<PdfPage> &pages)
{
    QStringList failures;
    for (const Sample &sample : Samples) {
        const QString failure
            = checkTextAt(pages.at(std::size_t(sample.page - 1)), QStringLiteral("page %1").arg(sample.page),
                QString::fromLatin1(sample.text), sample.x, sample.y, sample.face, sample.size);
        if (!failure.isEmpty())
            failures << failure;
    }
    return failures.join(QLatin1Char('\n'));
}

// The three pages the samples cover, in the order that the sample page numbers 1, 2 and 3 follow.
const std::set<PageKind> ThreePages { PageKind::Page1, PageKind::Page2, PageKind::PaymentVoucher };

// Thickness in pixels of the dark run crossing the middle column of the picture.
int darkRunHeight(const QImage &image)
{
    // Only the middle column is sampled, so the rule must cross the whole width of the rendered
    // window. Pixels with gray under 128 count as dark. The run resets at each light pixel and
    // only the longest run is kept, so specks above or below the rule add nothing. An image with
    // no dark pixel gives 0.
    const int x = image.width() / 2;
    int longest = 0;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// Prints the sample return to PDF, then reads the sheets back as words or renders them as images.
// The results are checked against fixed millimetre positions, point sizes, pixel thicknesses and
// decoded barcode values.
class PageLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void textsAtTheirPlacesInTheirSizes_data();
    void textsAtTheirPlacesInTheirSizes();
    void barcodeValueCentredUnderTheSymbol();
    void rulesKeepTheirThicknessAtAnyResolution();
    void barcodesScanToTheirValues();
    void longAmountsPrintInFullEndingWithTheField();
    void mailingBlockTakesOneAddressWhole_data();
    void mailingBlockTakesOneAddressWhole();

private:
    // One temporary folder for the whole test object, removed with it. Each slot writes under its
    // own file name, and data rows that share a name overwrite the previous row's file.
    QTemporaryDir m_dir;
};

void PageLayoutsTest::textsAtTheirPlacesInTheirSizes_data()
{
    // The printer's unprintable strip in millimetres. The same samples must match at 0 and at
    // 6.35, so every position is expected from the sheet's edge whatever the strip.
    QTest::addColumn<double>("unprintableMm");
    QTest::newRow("no unprintable strip") << 0.0;
    QTest::newRow("6.35 mm unprintable strip") << 6.35;
}

void PageLayoutsTest::textsAtTheirPlacesInTheirSizes()
{
    QFETCH(double, unprintableMm);
    // arg gives "m_layout0.pdf" and "m_layout6.35.pdf", so the two rows keep separate files.
    const QString path = m_dir.filePath(QStringLiteral("m_layout%1.pdf").arg(unprintableMm));
    // Prints at 1200 dpi with the row's strip; any renderer error fails the row before the PDF is
    // read.
    const PrintOutcome outcome = printPagesToPdf(path, printSampleReturn(), ThreePages, 1200, unprintableMm);
    QCOMPARE(outcome.errors, 0);
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(3));
    // 215.9 mm is the width of a US Letter sheet, 8.5 inches.
    QCOMPARE(pages[0].size.width(), 215.9);
    const QString failures = checkSamples(pages);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void PageLayoutsTest::barcodeValueCentredUnderTheSymbol()
{
    const QString path = m_dir.filePath(QStringLiteral("barcode_text.pdf"));
    printPagesToPdf(path, printSampleReturn(), ThreePages);
    const std::vector<PdfPage> pages = readPdf(path);
    struct Expected {
        const char *value;
        double centreX;
        double top;
    };
    // Each value must be centred under its symbol with its top at the symbol's bottom. Page 1's
    // symbol has left 120, width 75, top 16.7 and height 12, so the value is centred at 157.5 with
    // its top at round(28.7) = 29. Page 2 gives 158.5 and round(30.5) = 31; the voucher gives 156
    // and round(208.8) = 209.
    const Expected expected[] = { { "190310214872", 120 + 75 / 2.0, 16.7 + 12 },
        { "190310224872", 121 + 75 / 2.0, 17.5 + 13 }, { "19031P414872", 121 + 70 / 2.0, 195.8 + 13 } };
    for (int i = 0; i < 3; ++i) {
        const auto found = pages[std::size_t(i)].all(QString::fromLatin1(expected[i].value));
        // Exactly one occurrence per sheet, so the value is printed nowhere else on that sheet.
        QCOMPARE(found.size(), std::size_t(1));
        // The symbol's box is whole millimetres: top 16.7 is drawn at 17.
        QVERIFY2(std::abs(found[0].box.center().x() - expected[i].centreX) < 0.1, expected[i].value);
        QVERIFY2(std::abs(found[0].box.top() - std::round(expected[i].top)) < 0.1, expected[i].value);
        // The value's box must be as tall as an Arial 7 point word, which pins its size to within
        // 0.05 mm.
        QVERIFY(std::abs(found[0].box.height() - wordBoxHeight("Arial", 7)) < 0.05);
    }
}

void PageLayoutsTest::rulesKeepTheirThicknessAtAnyResolution()
{
    // Page 1's rule at y 113.5 has weight 10: 10/600 inch, 20 pixels at 1200 dpi.
    const QRectF aroundRule(95, 110, 10, 7);
    QList<int> thickness;
    // Printing at two printer resolutions but rendering both at 1200 dpi makes the pixel counts
    // directly comparable. Equal counts show the rule's thickness does not follow the printer's
    // dpi.
    for (int dpi : { 300, 600 }) {
        const QString path = m_dir.filePath(QStringLiteral("rule_%1.pdf").arg(dpi));
        printPagesToPdf(path, printSampleReturn(), { PageKind::Page1 }, dpi);
        const QImage picture = renderPdfPage(path, 1, 1200, aroundRule);
        QVERIFY(!picture.isNull());
        thickness << darkRunHeight(picture);
    }
    QCOMPARE(thickness[0], thickness[1]);
    // The thickness may differ from the expected 20 pixels by one pixel either way.
    QVERIFY2(std::abs(thickness[0] - 20) <= 1, qPrintable(QString::number(thickness[0])));
}

void PageLayoutsTest::barcodesScanToTheirValues()
{
    const QString path = m_dir.filePath(QStringLiteral("barcodes.pdf"));
    printPagesToPdf(path, printSampleReturn(), ThreePages);
    // Windows in millimetres around each sheet's symbol, wider than the bars (page 1's spans x 120
    // to 195) so margin shows on both sides. Their order matches the values below and pages 1 to
    // 3.
    const QRectF symbols[] = { QRectF(110, 10, 95, 22), QRectF(111, 11, 95, 22), QRectF(111, 190, 90, 22) };
    const char *values[] = { "190310214872", "190310224872", "19031P414872" };
    for (int page = 1; page <= 3; ++page) {
        const QString png = m_dir.filePath(QStringLiteral("symbol_%1.png").arg(page));
        // Renders only that window at 300 dpi into a PNG for zbarDecode; the decoded text must
        // equal the value exactly.
        QVERIFY(renderPdfPageToPng(path, page, 300, png, symbols[page - 1]));
        QCOMPARE(zbarDecode(png), QString::fromLatin1(values[page - 1]));
    }
}

void PageLayoutsTest::longAmountsPrintInFullEndingWithTheField()
{
    // Both cells get a ten-digit amount written with commas. The print is expected without the
    // commas and with "$" in front, "$1234567890.00", which is 14 characters.
    ReturnDocument doc = printSampleReturn();
    doc.page2.grdComputationOfPPT.at(2, 2) = QStringLiteral("1,234,567,890.00");
    doc.page2.grdComputationOfPPT.at(16, 3) = QStringLiteral("1,234,567,890.00");
    const QString path = m_dir.filePath(QStringLiteral("long_amounts.pdf"));
    printPagesToPdf(path, doc, { PageKind::Page2, PageKind::PaymentVoucher });
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(2));

    struct Field {
        int page;
        double x;
        double y;
    };
    // Page 2 line 1 column A, page 2 line 14, the voucher's amount of payment.
    for (const Field field : { Field { 0, 99.17, 43 }, Field { 0, 152.5, 157 }, Field { 1, 54.2, 213.5 } }) {
        // A field ends 13 cells after its "$" position: 99.17 + 13 × 2.54 = 132.19. The
        // 14-character amount is 35.56 mm wide, so ending there it starts at 96.63, one cell left
        // of the "$" position, which is where find looks.
        const double fieldEnd = field.x + 13 * Courier12;
        const PdfWord *amount
            = pages[std::size_t(field.page)].find(QStringLiteral("$1234567890.00"), field.x - Courier12, field.y);
        QVERIFY2(amount, qPrintable(pages[std::size_t(field.page)].describeNear(field.x, field.y)));
        // The overflowing amount keeps its right end at the field's end and gives up the separate
        // "$" position on the left.
        QVERIFY(std::abs(amount->box.right() - fieldEnd) < 0.1);
    }
    // A field that fits keeps its layout: "$" at x, the amount ending at the same place.
    const PdfWord *dollar = pages[0].find(QStringLiteral("$"), 99.17, 51.5);
    QVERIFY(dollar);
    const auto fitting = pages[0].all(QStringLiteral("410000.00"));
    QCOMPARE(fitting.size(), std::size_t(1));
    QVERIFY(std::abs(fitting[0].box.right() - (99.17 + 13 * Courier12)) < 0.1);
}

// Page 1's mailing block prints one address, never lines of two: the mailing
// address when any of its lines holds text, else the business address.
void PageLayoutsTest::mailingBlockTakesOneAddressWhole_data()
{
    // Both columns hold five strings in the order of the places below. An empty string in printed
    // means nothing may be printed at that place.
    QTest::addColumn<QStringList>("mailing"); // line 1, line 2, city, state, ZIP
    QTest::addColumn<QStringList>("printed"); // line 1, line 2, city, state, ZIP
    QTest::newRow("mailing line 1 alone") << QStringList { "1420 K Street NW Suite 300", "", "", "", "" }
                                          << QStringList { "1420 K STREET NW SUITE 300", "", "", "", "" };
    QTest::newRow("mailing city alone") << QStringList { "", "", "Bethesda", "", "" }
                                        << QStringList { "", "", "BETHESDA", "", "" };
    // With every mailing field empty, the business address is printed whole, including its
    // nine-digit ZIP.
    QTest::newRow("no mailing address") << QStringList { "", "", "", "",
        "" } << QStringList { "1200 K STREET NW", "SUITE 300", "WASHINGTON", "DC", "200054321" };
}

void PageLayoutsTest::mailingBlockTakesOneAddressWhole()
{
    QFETCH(QStringList, mailing);
    QFETCH(QStringList, printed);
    ReturnDocument doc = printSampleReturn();
    Page1 &p = doc.page1;
    p.txtMailingAddress = mailing[0];
    p.txtMailingAddress2 = mailing[1];
    p.txtCity = mailing[2];
    p.txtState = mailing[3];
    p.txtZipCode1 = mailing[4];
    // Cleared so the ZIP place holds only txtZipCode1, or the business ZIP when the fallback
    // applies.
    p.txtZipCode1plus4.clear();
    const QString path = m_dir.filePath(QStringLiteral("mailing_block.pdf"));
    printPagesToPdf(path, doc, { PageKind::Page1 });
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(1));
    struct Place {
        double x;
        double y;
    };
    const Place places[] = { { 18, 72.5 }, { 18, 85 }, { 18, 98.17 }, { 92, 98 }, { 102.9, 98 } };
    for (int i = 0; i < 5; ++i) {
        if (printed[i].isEmpty()) {
            // No word at the place means it is empty. On failure, describeNear's text becomes the
            // message.
            QVERIFY2(!pages[0].wordAt(places[i].x, places[i].y),
                qPrintable(pages[0].describeNear(places[i].x, places[i].y)));
            continue;
        }
        const QString failure = checkTextAt(
            pages[0], QStringLiteral("page 1"), printed[i], places[i].x, places[i].y, "Courier New", 13.5);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

QTEST_MAIN(PageLayoutsTest)
#include "test_page_layouts.moc"
