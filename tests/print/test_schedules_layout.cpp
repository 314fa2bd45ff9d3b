// The schedules printed to PDF and read back: the first sheet's texts and
// rows at their places, continuation sheets with their headings, page labels
// and footers, the locations that print, and the layout scaled to a smaller
// printable area.

#include "pdf_probe.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace karno;
using namespace karno::test;

namespace
{

constexpr double RowHeight = 4.23;

// The width of a digit in bold Arial at a size (the cell labels' margin).
double digitWidth(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Measuring at a 1000-pixel size keeps the advance precise; dividing by 1000 gives the advance
    // per unit of size, and multiplying by the points and MmPerPoint gives millimetres at the
    // asked size.
    font.setPixelSize(1000);
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char('9')) / 1000.0 * points * MmPerPoint;
}

QString itemName(int row)
{
    // Pads the number to three digits, so row 2 gives "Item002" and row 200 "Item200"; the padding
    // makes the names sort as strings in row order, which the continuation test checks with
    // std::is_sorted.
    return QStringLiteral("Item%1").arg(row, 3, 10, QLatin1Char('0'));
}

// The sample return with `rows` Schedule A rows at `location`.
void addScheduleARows(ReturnDocument &doc, int location, int rows)
{
    // Every row gets the same cells, so a text like "600.00" appears once per row; with 3 rows the
    // first-sheet test expects three of them.
    for (int r = 1; r <= rows; ++r) {
        const int row = scheduleATableRow(location, r);
        // A reference, so the cells are written into the caller's document.
        auto &a = doc.schedules.ScheduleARows;
        a.at(row, 1) = QStringLiteral("2");
        a.at(row, 2) = itemName(r);
        a.at(row, 3) = QStringLiteral("07/2015");
        a.at(row, 4) = QStringLiteral("10.00");
        a.at(row, 5) = QStringLiteral("1,000.00");
        a.at(row, 6) = QStringLiteral("400.00");
        a.at(row, 7) = QStringLiteral("600.00");
    }
}

ReturnDocument scheduleReturn(int rows)
{
    ReturnDocument doc = printSampleReturn();
    doc.locations.LocationAddresses.at(1, 1) = QStringLiteral("1200 K Street NW");
    doc.locations.LocationAddresses.at(1, 2) = QStringLiteral("Washington DC 20005");
    addScheduleARows(doc, 1, rows);
    doc.schedules.ScheduleATotals.at(1, 1) = QStringLiteral("3,000.00");
    doc.schedules.ScheduleATotals.at(1, 2) = QStringLiteral("1,800.00");
    return doc;
}

QString missing(const PdfPage &page, const QString &text, double x, double y)
{
    // The failure message lists the words printed near the expected point, so a misplaced text
    // shows where it went.
    return QStringLiteral("\"%1\" not at (%2, %3); near: %4").arg(text).arg(x).arg(y).arg(page.describeNear(x, y));
}

} // namespace

// Each test prints a return to a PDF and reads the words back with their boxes in millimetres.
class SchedulesLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void firstSheetTextsAndRowsAtTheirPlaces();
    void twoHundredRowsRunOverContinuationSheets();
    void onlyLocationsWithAnAddressPrint();
    void smallerPrintableAreaScalesTheLayout();
    void rowsPrintByTheirKeyColumns();

private:
    std::vector<PdfPage> print(const ReturnDocument &doc, const QString &name, double unprintableMm = 0)
    {
        const QString path = m_dir.filePath(name);
        // Only the Schedules pages are printed, so page counts and page indexes refer to schedule
        // sheets alone.
        const PrintOutcome outcome = printPagesToPdf(path, doc, { PageKind::Schedules }, 1200, unprintableMm);
        // Any print error yields no pages, so the caller's page-count check fails instead of
        // reading a partial file.
        if (outcome.errors != 0)
            return {};
        return readPdf(path);
    }
    // Each test writes its own file name inside this folder, which is removed with the test
    // object.
    QTemporaryDir m_dir;
};

void SchedulesLayoutTest::firstSheetTextsAndRowsAtTheirPlaces()
{
    const auto pages = print(scheduleReturn(3), QStringLiteral("three_rows.pdf"));
    QCOMPARE(pages.size(), std::size_t(1));
    const PdfPage &page = pages[0];

    // The first row's top: 39 mm down plus one 8.125-point Arial word box.
    const double rowsTop = 39 + wordBoxHeight("Arial", 8.125);
    // A location with 3 rows still shows 16 before its totals.
    const double totalsBottom = rowsTop + 16 * RowHeight + 13;
    // A text and the point in millimetres where page.find must locate it.
    struct Sample {
        const char *text;
        double x;
        double y;
    };
    // The totals caption sits on two lines, the second 6 mm above totalsBottom and the first one
    // 8.125-point word box above that; Schedule B's heading follows 1 mm below the block.
    const Sample samples[] = {
        { "Attachment for Location 1200 K Street NW, Washington DC 20005", 80, 0 },
        { "Name: Capitol Widgets LLC", 8.5, 4 },
        { "TIN 521234567", 100, 4 },
        { "Use only the straight-line depreciation method", 8.5, 9.5 },
        { "Schedule A", 8.5, 17 },
        { "Books DVDs and other reference material,", 48, 15.5 },
        { "trailers and other tangible personal property.", 48, 19.5 },
        { "Total Original Cost (Also enter", 8.5, totalsBottom - wordBoxHeight("Arial", 8.125) - 6 },
        { "Col. A, page 2 of FP-31).", 8.5, totalsBottom - 6 },
        { "Schedule B", 8.5, totalsBottom + 1 },
        { "Cost of office and other supplies on hand as of July 1, 2018.", 48, totalsBottom + 2.8 },
    };
    // Every missing text is collected before failing, so one run reports all misplaced texts at
    // once.
    QStringList failures;
    for (const Sample &sample : samples)
        if (!page.find(QString::fromLatin1(sample.text), sample.x, sample.y))
            failures << missing(page, QString::fromLatin1(sample.text), sample.x, sample.y);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    // The page label starts at 175 and is justified to end at 207.5.
    const PdfWord *label = page.find(QStringLiteral("2019 - PAGE 3.1"), 175, 9.5);
    QVERIFY2(label, qPrintable(page.describeNear(175, 9.5)));
    // The label's last word "3.1" is a word of its own; exactly one on the page, with its right
    // edge within 0.1 mm of 207.5, shows the label is right-justified.
    const auto last = page.all(QStringLiteral("3.1"));
    QCOMPARE(last.size(), std::size_t(1));
    QVERIFY(std::abs(last[0].box.right() - 207.5) < 0.1);

    // Row 2's cells stand on its bottom line: labels one digit right of
    // their column, amounts one digit left of their right edge.
    const double bottom = rowsTop + 2 * RowHeight;
    // Cells print in 7.5-point bold Arial, as the item's height check confirms, so one digit at
    // that size is the margin.
    const double digit = digitWidth(7.5);
    const auto item = page.all(itemName(2));
    QCOMPARE(item.size(), std::size_t(1));
    // Labels start one digit right of the column at 9 mm.
    QVERIFY(std::abs(item[0].box.left() - (9 + digit)) < 0.1);
    QVERIFY(std::abs(item[0].box.bottom() - bottom) < 0.1);
    QVERIFY(std::abs(item[0].box.height() - wordBoxHeight("Arial", 7.5, true)) < 0.05);
    // Three rows give three "600.00" words; the second match is taken as row 2's.
    const auto remaining = page.all(QStringLiteral("600.00"));
    QCOMPARE(remaining.size(), std::size_t(3));
    QVERIFY(std::abs(remaining[1].box.right() - (207.5 - digit)) < 0.1);
    QVERIFY(std::abs(remaining[1].box.bottom() - bottom) < 0.1);
    const auto dates = page.all(QStringLiteral("07/2015"));
    QCOMPARE(dates.size(), std::size_t(3));
    // Dates are centred on 57 mm rather than aligned to an edge.
    QVERIFY(std::abs(dates[1].box.center().x() - 57) < 0.1);
    QVERIFY(std::abs(dates[1].box.bottom() - bottom) < 0.1);

    // The totals stand one millimetre above the block's bottom.
    const auto total = page.all(QStringLiteral("1,800.00"));
    // No row carries 1,800.00, so the single match is the total.
    QCOMPARE(total.size(), std::size_t(1));
    QVERIFY(std::abs(total[0].box.right() - (207.5 - digit)) < 0.1);
    QVERIFY(std::abs(total[0].box.bottom() - (totalsBottom - 1)) < 0.1);

    // Only a continued location has footers.
    QVERIFY(page.all(QStringLiteral("03/14")).empty());
}

void SchedulesLayoutTest::twoHundredRowsRunOverContinuationSheets()
{
    const auto pages = print(scheduleReturn(200), QStringLiteral("two_hundred_rows.pdf"));
    // 200 rows cannot fit on one sheet; at least four sheets are expected.
    QVERIFY(pages.size() >= 4);

    // Every row is printed once, in order, over the sheets.
    QStringList items;
    // Collects the item names over all pages in page and word order; 200 names, from Item001 to
    // Item200 and sorted, show each row printed once and in order.
    for (const PdfPage &page : pages)
        for (const PdfWord &word : page.words)
            if (word.text.startsWith(QLatin1String("Item")))
                items << word.text;
    QCOMPARE(items.size(), 200);
    QCOMPARE(items.first(), itemName(1));
    QCOMPARE(items.last(), itemName(200));
    QVERIFY(std::is_sorted(items.begin(), items.end()));

    // The first sheet is labelled "3.1"; sheet i (counting from 0) carries counter i + 1 after "3.
    // ", so pages[2] shows "2019 - PAGE 3. 3".
    QVERIFY(pages[0].find(QStringLiteral("2019 - PAGE 3.1"), 175, 9.5));
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        const QString counter = QString::number(i + 1);
        const PdfWord *label = page.find(QStringLiteral("2019 - PAGE 3. ") + counter, 175, 9.5);
        QVERIFY2(label, qPrintable(page.describeNear(175, 9.5)));
        const auto counterWords = page.all(counter);
        // any_of is needed because the counter's text can appear elsewhere on the page: counter
        // "2" also matches column 1 of every row, which holds "2"; only the one ending at 207.5
        // with its top at 9.5 is the label's.
        QVERIFY(std::any_of(counterWords.begin(), counterWords.end(), [](const PdfWord &w) {
            return std::abs(w.box.right() - 207.5) < 0.1 && std::abs(w.box.top() - 9.5) < 0.1;
        }));
        // Continuation sheets use an upper-case depreciation line and "FEIN/SSN" where the first
        // sheet has "TIN".
        QVERIFY2(page.find(QStringLiteral("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED"), 8.5, 9.5),
            qPrintable(page.describeNear(8.5, 9.5)));
        QVERIFY(page.find(QStringLiteral("FEIN/SSN 521234567"), 8.5, 4));
        // Half of 215.9 mm; the heading and the two address lines below it are centred there, each
        // line one 7.5-point bold word box lower.
        const double middle = 215.9 / 2;
        QVERIFY2(
            page.find(QStringLiteral("Attachment for Location"), middle, 0), qPrintable(page.describeNear(middle, 0)));
        QVERIFY(page.find(QStringLiteral("1200 K Street NW"), middle, wordBoxHeight("Arial", 7.5, true)));
        QVERIFY(page.find(QStringLiteral("Washington DC 20005"), middle, 2 * wordBoxHeight("Arial", 7.5, true)));
    }

    // Each sheet that runs over ends with the footer; the last one has none.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The footer is found by its "Rev." and "P3" words.
        const auto rev = pages[i].all(QStringLiteral("Rev."));
        const auto form = pages[i].all(QStringLiteral("P3"));
        // The last sheet does not run over, so it must have no footer.
        if (i + 1 == pages.size()) {
            QVERIFY(rev.empty());
            continue;
        }
        QCOMPARE(rev.size(), std::size_t(1));
        // The footer starts at 10 mm, lies below 260 mm, is set in 7-point Arial, and "P3" shares
        // its top within 0.05 mm.
        QVERIFY(std::abs(rev[0].box.left() - 10) < 0.1);
        QVERIFY(rev[0].box.top() > 260);
        QVERIFY(std::abs(rev[0].box.height() - wordBoxHeight("Arial", 7)) < 0.05);
        QCOMPARE(form.size(), std::size_t(1));
        QVERIFY(std::abs(form[0].box.top() - rev[0].box.top()) < 0.05);
    }
    // The totals and the other schedules follow on the last sheets.
    QVERIFY(!pages.back().all(QStringLiteral("D-2")).empty());
}

void SchedulesLayoutTest::onlyLocationsWithAnAddressPrint()
{
    // Location 1 gets two rows, location 2 gets rows but no address, and location 3 gets an
    // address but only one cell.
    ReturnDocument doc = scheduleReturn(2);
    doc.locations.LocationAddresses.at(3, 1) = QStringLiteral("77 M Street SE");
    doc.locations.LocationAddresses.at(3, 2) = QStringLiteral("Washington DC 20003");
    addScheduleARows(doc, 2, 5); // rows without an address are not printed
    // Only column 2 is filled, yet the row must print.
    doc.schedules.ScheduleARows.at(scheduleATableRow(3, 1), 2) = QStringLiteral("Forklift");

    const auto pages = print(doc, QStringLiteral("locations.pdf"));
    // Location 2 is skipped, so there are two sheets: location 1, then location 3, which starts
    // again at label 3.1.
    QCOMPARE(pages.size(), std::size_t(2));
    QVERIFY(pages[0].find(QStringLiteral("Attachment for Location 1200 K Street NW,"), 80, 0));
    QVERIFY(pages[1].find(QStringLiteral("Attachment for Location 77 M Street SE, Washington DC 20003"), 80, 0));
    QVERIFY(pages[1].find(QStringLiteral("2019 - PAGE 3.1"), 175, 9.5));
    // Location 1 has only Item001 and Item002, so an Item005 could only come from location 2.
    QCOMPARE(pages[0].all(QStringLiteral("Item005")).size(), std::size_t(0));
    QCOMPARE(pages[1].all(QStringLiteral("Forklift")).size(), std::size_t(1));
    // Location 3 holds only "Forklift", so an Item001 here would mean another location's rows
    // leaked onto its sheet.
    QCOMPARE(pages[1].all(QStringLiteral("Item001")).size(), std::size_t(0));
}

void SchedulesLayoutTest::smallerPrintableAreaScalesTheLayout()
{
    // 6.35 mm unprintable on every side: 203.2 by 266.7 mm printable.
    constexpr double strip = 6.35;
    // The printable width and height divided by 208 and 271 mm; positions scale by sx across and
    // sy down, offset by the strip, and font sizes by the smaller factor s.
    const double sx = 203.2 / 208; // 97.7 %
    const double sy = 266.7 / 271; // 98.4 %
    const double s = std::min(sx, sy);
    // Guards the percentages quoted beside the factors.
    QVERIFY(std::abs(sx - 0.977) < 0.0005 && std::abs(sy - 0.984) < 0.0005);

    const auto pages = print(scheduleReturn(3), QStringLiteral("scaled.pdf"), strip);
    QCOMPARE(pages.size(), std::size_t(1));
    const PdfPage &page = pages[0];

    // Schedule A is expected near x = 6.35 + 8.5 × 0.977 ≈ 14.65 and y = 6.35 + 17 × 0.984 ≈
    // 23.08.
    const PdfWord *title = page.find(QStringLiteral("Schedule A"), strip + 8.5 * sx, strip + 17 * sy);
    QVERIFY2(title, qPrintable(page.describeNear(strip + 8.5 * sx, strip + 17 * sy)));
    QVERIFY(std::abs(title->box.height() - wordBoxHeight("Arial", 14.375 * s, true)) < 0.05);
    // Stated unscaled: the name line's x.
    QVERIFY(page.find(QStringLiteral("Name:"), strip + 8.5, strip + 4 * sy));
    const PdfWord *label = page.find(QStringLiteral("2019 - PAGE 3.1"), strip + 175 * sx, strip + 9.5 * sy);
    QVERIFY2(label, qPrintable(page.describeNear(strip + 175 * sx, strip + 9.5 * sy)));
    const auto last = page.all(QStringLiteral("3.1"));
    // The label's right edge moves to 6.35 + 207.5 × 0.977 ≈ 209.06.
    QVERIFY(std::abs(last[0].box.right() - (strip + 207.5 * sx)) < 0.1);

    // Rows are 4.23 × sy high and their cells still stand on their lines.
    const double rowsTop = strip + 39 * sy + wordBoxHeight("Arial", 8.125 * s);
    const auto item = page.all(itemName(3));
    QCOMPARE(item.size(), std::size_t(1));
    // Row 3's bottom uses the vertical factor: 3 × 4.23 × 0.984 ≈ 12.49 mm below the rows' top.
    QVERIFY2(std::abs(item[0].box.bottom() - (rowsTop + 3 * RowHeight * sy)) < 0.1,
        qPrintable(QString::number(item[0].box.bottom())));
    QVERIFY(std::abs(item[0].box.height() - wordBoxHeight("Arial", 7.5 * s, true)) < 0.05);
}

void SchedulesLayoutTest::rowsPrintByTheirKeyColumns()
{
    // Each row gets one cell; the test expects a Schedule C row with only column 6, a Schedule B
    // row with column 1, and a Schedule D-2 row with column 2 to print, but a Schedule B row with
    // only column 2 not to.
    ReturnDocument doc = scheduleReturn(1);
    auto &c = doc.schedules.ScheduleCRows;
    c.at(otherScheduleTableRow(1, 2), 6) = QStringLiteral("Buyer&Sons");
    auto &b = doc.schedules.ScheduleBRows;
    b.at(otherScheduleTableRow(1, 1), 2) = QStringLiteral("Estimate");
    b.at(otherScheduleTableRow(1, 2), 1) = QStringLiteral("Paper");
    b.at(otherScheduleTableRow(1, 2), 2) = QStringLiteral("Invoice");
    auto &d2 = doc.schedules.ScheduleD2Rows;
    d2.at(otherScheduleTableRow(1, 30), 2) = QStringLiteral("LessorCo");

    const auto pages = print(doc, QStringLiteral("key_columns.pdf"));
    // Even a D-2 row at position 30 still fits on the single sheet.
    QCOMPARE(pages.size(), std::size_t(1));
    QCOMPARE(pages[0].all(QStringLiteral("Buyer&Sons")).size(), std::size_t(1));
    QCOMPARE(pages[0].all(QStringLiteral("Estimate")).size(), std::size_t(0));
    QCOMPARE(pages[0].all(QStringLiteral("Invoice")).size(), std::size_t(1));
    QCOMPARE(pages[0].all(QStringLiteral("LessorCo")).size(), std::size_t(1));
}

QTEST_MAIN(SchedulesLayoutTest)
#include "test_schedules_layout.moc"
