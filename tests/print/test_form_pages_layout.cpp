// The FP-129A extension's two sheets, QHTC-CERT and the landscape D-3/D-4
// page printed to PDF and read back: texts at their top-left corners and
// sizes, with and without a printer's unprintable strip; marks and money
// fields; amounts too long for their fields; the barcodes.

#include "pdf_probe.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace karno;
using namespace karno::test;

namespace
{

// Courier New advance per character at 12 point, in millimetres.
constexpr double Courier12 = 12 * 0.6 * MmPerPoint;

// The sheets of one print of the three pages, in driver order.
enum Sheet { Worksheet, Instructions, QhtcSheet, D3D4Sheet };

// One text the read-back PDF must hold: the sheet it is on, the Latin-1 text, its top-left corner
// x and y (in the same millimetre units as the page sizes checked below), the font face, and the
// size in points. checkSamples hands each field to checkTextAt.
struct Sample {
    Sheet sheet;
    const char *text;
    double x;
    double y;
    const char *face;
    double size;
};

// Both rows of textsAtTheirPlacesInTheirSizes are checked against this one table, so every text
// must keep its place whether or not the printer has an unprintable strip. The sheet value is used
// as the index into the read-back pages. The "\xa7" literals are split before "47" because a C++
// hex escape takes every hex digit that follows it, and "\xa747" would be a single escape. Several
// expected texts differ from the input in formPagesReturn: "dc" prints as "DC", and the dates and
// phones print as digits only.
const Sample Samples[] = {
    { Worksheet, "Form FP-129A", 86.67, 12.6, "Arial", 12 },
    { Worksheet, "Worksheet", 90, 23, "Arial", 12 },
    { Worksheet, "1.", 15, 37.5, "Arial", 11 },
    { Worksheet, "Estimated taxable remaining cost (current value)", 27.6, 37.5, "Arial", 11 },
    { Worksheet, "July 1, 2018", 27.6, 42.6, "Arial", 11 },
    { Worksheet, "(Note: If you fail to pay any penalty", 27.6, 78.2, "Arial", 11 },
    { Worksheet, "Detach and submit the FP-129A form", 15, 103.5, "Arial", 11 },
    { Worksheet, "x.0340", 179.17, 52.83, "Courier New", 12 },
    { Worksheet, "Detach at perforation before mailing", 75.8, 176, "Arial", 11 },
    { Worksheet, "Government of the", 14.83, 194.5, "Arial", 6 },
    { Worksheet, "FP-129A SUB Extension of Time", 52, 195, "Arial", 11 },
    { Worksheet, "Return", 52, 203.83, "Arial", 11 },
    { Worksheet, "Tax Year beginning July 1, 2018", 100.5, 216.17, "Arial", 6 },
    { Worksheet, "Due Date: July 31, 2018", 100.5, 224.67, "Arial", 6 },
    { Worksheet, "SOFTWARE DEVELOPER USE ONLY", 148, 213.17, "Arial", 6 },
    { Worksheet, "Zipcode + 4", 98.5, 251, "Arial", 6 },
    { Worksheet, "Request for a 3-month extension until October 31, 2018.", 14.83, 260.33, "Arial", 8 },
    { Worksheet, "Rev. 04/18", 41.83, 266.4, "Arial", 8 },
    { Worksheet, "521234567", 15.2, 220, "Courier New", 12 },
    { Worksheet, "X", 79, 216.33, "Courier New", 12 },
    { Worksheet, "CAPITOL WIDGETS LLC", 14.83, 228.83, "Courier New", 12 },
    { Worksheet, "1200 K STREET NW", 15, 237.67, "Courier New", 12 },
    { Worksheet, "SUITE 300", 15.2, 246.17, "Courier New", 12 },
    { Worksheet, "WASHINGTON", 15, 254.83, "Courier New", 12 },
    { Worksheet, "DC", 87.33, 254.83, "Courier New", 12 },
    { Worksheet, "200054321", 98.5, 254.83, "Courier New", 12 },
    { Worksheet, "$", 157.8, 42, "Courier New", 12 },
    { Worksheet, ".00", 187.2, 42, "Courier New", 12 },
    { Worksheet, "$", 48.17, 211.7, "Courier New", 12 },

    { Instructions, "Instructions", 82.75, 20.5, "Arial", 14 },
    { Instructions, "Extension of Time to File DC Personal Property Tax Return", 45, 31.25, "Arial", 12 },
    { Instructions, "A 3-month extension of time to file", 10.6, 37.5, "Arial", 12 },
    { Instructions, "report.", 10.6, 57.5, "Arial", 12 },
    { Instructions, "Enter your federal employer identification number", 23, 62.5, "Arial", 11 },
    { Instructions, "Mail the FP-129A form to the:", 23, 97.5, "Arial", 11 },
    { Instructions, "Washington, DC 20090-6196", 23, 112.5, "Arial", 11 },
    { Instructions, "Be sure to sign and date this form.", 23, 122.5, "Arial", 11 },
    { Instructions, "Notes:", 15.5, 130, "Arial", 11 },
    { Instructions, "For electronic filers, in order to comply", 27.63, 145, "Arial", 11 },
    { Instructions, "or credit card. Please notify this agency", 27.63, 160, "Arial", 11 },
    { Instructions, "Under penalties of law, I declare", 24, 188.25, "Arial", 9 },
    { Instructions, "PLEASE", 16.75, 201, "Arial", 8 },
    { Instructions, "PREPARER", 15.75, 242, "Arial", 8 },
    { Instructions, "Telephone Number of Person to Contact", 145, 208.8, "Arial", 8 },
    { Instructions, "Firm address", 36.25, 246.67, "Arial", 7 },
    { Instructions, "Include your FEIN or SSN, \"FP-129A\" and the tax year 2019 on your payment.", 60.6, 254.67,
        "Arial", 7 },
    { Instructions, "Rev. 04/18", 30.5, 263.8, "Arial", 7 },
    { Instructions, "PAT LEE", 36, 200, "Courier New", 12 },
    { Instructions, "07152018", 117, 200, "Courier New", 12 },
    { Instructions, "3015550188", 145, 211.8, "Courier New", 12 },
    { Instructions, "X", 49, 217.5, "Courier New", 12 },
    { Instructions, "07162018", 117.2, 225, "Courier New", 12 },
    { Instructions, "P01234567", 145, 225, "Courier New", 12 },
    { Instructions, "2025550199", 145, 237.17, "Courier New", 12 },
    { Instructions, "LEE & PARK CPAS", 53.33, 237.33, "Courier New", 12 },
    { Instructions, "900 19TH ST NW", 53.33, 245.67, "Courier New", 12 },

    { QhtcSheet, "Government of the", 18.5, 13.8, "Arial", 6 },
    { QhtcSheet, "QHTC-CERT 2018", 66, 13.5, "Arial", 12 },
    { QhtcSheet, "SOFTWARE DEVELOPER USE ONLY VENDOR ID #", 128.5, 30.5, "Arial", 6 },
    { QhtcSheet, "Taxpayer Identification Number", 18, 36, "Arial", 8 },
    { QhtcSheet, "First year Certified as a QHTC", 155, 36, "Arial", 8 },
    { QhtcSheet, "Lot", 173.5, 52.5, "Arial", 8 },
    { QhtcSheet, "I certify that this business", 18, 65, "Arial", 10 },
    { QhtcSheet, "1.", 18, 69.25, "Arial", 10 },
    { QhtcSheet, "Is an individual or entity organized for profit;", 33, 69.25, "Arial", 10 },
    { QhtcSheet, "following (check all that apply):", 33, 86.25, "Arial", 10 },
    { QhtcSheet, "a.", 30.5, 90.5, "Arial", 10 },
    { QhtcSheet,
        "Internet-related services and sales, etc. as defined in DC Code \xa7"
        "47-1817.015(A)(i)(I)",
        40.5, 90.5, "Arial", 10 },
    { QhtcSheet, "systems, instruments and equipment, or", 40.5, 137.25, "Arial", 10 },
    { QhtcSheet,
        "\xa7"
        "47-1817.01(5)(B) (i)II;",
        33, 158.5, "Arial", 10 },
    { QhtcSheet, "7.", 18, 167, "Arial", 10 },
    { QhtcSheet, "Is appropriately registered as a business in DC. (Visit", 33, 167, "Arial", 10 },
    { QhtcSheet, "Description of the principal business activity", 33, 171.25, "Arial", 10 },
    { QhtcSheet, "Under penalty of law, I declare", 18, 184, "Arial", 10 },
    { QhtcSheet, "Signature of Owner or Officer", 18, 196.75, "Arial", 10 },
    { QhtcSheet, "E-Mail Address", 74, 222.25, "Arial", 10 },
    { QhtcSheet, "Revised 05/18", 38.5, 270, "Arial", 8 },
    { QhtcSheet, "521234567", 18, 40, "Courier New", 13.5 },
    { QhtcSheet, "X", 82, 35.5, "Courier New", 13.5 },
    { QhtcSheet, "0619", 103.5, 40, "Courier New", 13.5 },
    { QhtcSheet, "2016", 156, 40, "Courier New", 13.5 },
    { QhtcSheet, "Capitol Widgets LLC", 18, 52.25, "Courier New", 13.5 },
    { QhtcSheet, "0210", 138, 56, "Courier New", 13.5 },
    { QhtcSheet, "X", 25.5, 68.75, "Courier New", 13.5 },
    { QhtcSheet, "X", 35.5, 94.25, "Courier New", 13.5 },
    { QhtcSheet, "X", 25.5, 170.75, "Courier New", 13.5 },
    { QhtcSheet, "Software development for", 103, 171.5, "Courier New", 13.5 },
    { QhtcSheet, "ity analytics a", 103, 175.25, "Courier New", 13.5 },
    { QhtcSheet, "Capitol Widgets LLC", 75, 191.5, "Courier New", 11.3 },
    { QhtcSheet, "________", 158.5, 192, "Courier New", 13.5 },
    { QhtcSheet, "1200 K Street NW", 18, 203.5, "Courier New", 11.3 },
    { QhtcSheet, "2025550100", 158.5, 203.5, "Courier New", 13.5 },
    { QhtcSheet, "2025550101", 18, 216.5, "Courier New", 13.5 },
    { QhtcSheet, "tax@capitolwidgets.example", 75, 216.5, "Courier New", 11.3 },

    { D3D4Sheet, "Taxpayer name:", 12, 13.5, "Arial", 11 },
    { D3D4Sheet, "Form FP-31 Personal Property", 111, 29.5, "Arial", 10.5 },
    { D3D4Sheet, "Schedules D-3 and D-4", 118, 34, "Arial", 10.5 },
    { D3D4Sheet, "Tax Return Year Beginning", 52, 39, "Arial", 11 },
    { D3D4Sheet, "and ending", 153, 39, "Arial", 11 },
    { D3D4Sheet, "SCHEDULE D-3 QUALIFYING TANGIBLE PERSONAL PROPERTY", 16.5, 53.5, "Arial", 10.5 },
    { D3D4Sheet, "PROPERTY", 14.5, 70, "Arial", 7.2 },
    { D3D4Sheet, "LESSOR'S NAME", 200, 70, "Arial", 7.5 },
    { D3D4Sheet, "BEGAN", 252.5, 75.5, "Arial", 7.5 },
    { D3D4Sheet, "TOTAL:", 127.5, 116, "Arial", 7.2 },
    { D3D4Sheet, "UNDER A CAPITAL LEASE.", 16.5, 130.5, "Arial", 10.5 },
    { D3D4Sheet, "PROPERTY", 14.5, 143, "Arial", 7.2 },
    { D3D4Sheet, "BEGAN", 252.5, 148.5, "Arial", 7.5 },
    { D3D4Sheet, "TOTAL:", 67, 189, "Arial", 7.2 },
    { D3D4Sheet, "Rev. 04/18", 28, 209.5, "Arial", 5 },
    { D3D4Sheet, "Capitol Widgets LLC", 43, 14.5, "Courier New", 12 },
    { D3D4Sheet, "521234567", 43, 19.5, "Courier New", 12 },
    { D3D4Sheet, "07/01", 102, 39.5, "Courier New", 12 },
    { D3D4Sheet, "18", 145, 39.5, "Courier New", 12 },
    { D3D4Sheet, "06/30", 178, 39.5, "Courier New", 12 },
    { D3D4Sheet, "19", 217.5, 39.5, "Courier New", 12 },
    { D3D4Sheet, "521234568", 63, 44.5, "Courier New", 12 },
    { D3D4Sheet, "Servers", 15, 84, "Courier New", 5 },
    { D3D4Sheet, "03/15/2017", 30, 84, "Courier New", 7.5 },
    { D3D4Sheet, "$", 92, 83, "Courier New", 12 },
    { D3D4Sheet, "$", 155, 84, "Courier New", 12 },
    { D3D4Sheet, "Equipment Leasing", 190, 82, "Courier New", 8 },
    { D3D4Sheet, "Company of Virginia", 190, 85, "Courier New", 8 },
    { D3D4Sheet, "1,250.00", 234, 84, "Courier New", 8 },
    { D3D4Sheet, "$", 92, 120, "Courier New", 12 },
    { D3D4Sheet, "Routers", 15, 183, "Courier New", 5 },
    { D3D4Sheet, "$", 155, 194, "Courier New", 12 },
};

// Fills the fields the Samples table and the slots look for, on top of printSampleReturn. The
// traces show how input becomes print. Zip "20005" plus "4321" prints as one word, "200054321".
// Owner date "07/15/2018" prints as "07152018". Phone "(301) 555-0188" prints as "3015550188". The
// worksheet prints name and address in capitals, while QHTC-CERT keeps "Capitol Widgets LLC" as
// typed.
ReturnDocument formPagesReturn()
{
    ReturnDocument doc = printSampleReturn();
    Extension &e = doc.extension;
    e.TaxpayerIDNo = QStringLiteral("521234567");
    e.chkFEIN = true;
    e.chkSSN = true; // only the FEIN mark prints
    e.txtName = QStringLiteral("Capitol Widgets LLC");
    e.txtPrincipalDCBusinessAddress = QStringLiteral("1200 K Street NW");
    e.txtBusinessAddress2 = QStringLiteral("Suite 300");
    e.txtBusinessCity = QStringLiteral("Washington");
    e.txtBusinessState = QStringLiteral("dc");
    e.txtZipCode2 = QStringLiteral("20005");
    e.txtZipCode2plus4 = QStringLiteral("4321");
    e.grdEstimatedCost.at(1, 3) = QStringLiteral("316,050");
    e.grdEstimatedCost.at(3, 3) = QStringLiteral("10,746");
    e.txtPrintName = QStringLiteral("Pat Lee");
    e.mskOwnerDate = QStringLiteral("07/15/2018");
    e.mskDayTimePhone = QStringLiteral("(301) 555-0188");
    e.chkPowerOfAttorney = 1;
    e.mskPreparerDate = QStringLiteral("07/16/2018");
    // Expected as "P01234567", so the lowercase letter is printed in capitals.
    e.txtPreparerPTIN = QStringLiteral("p01234567");
    e.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0199");
    e.txtFirmName = QStringLiteral("Lee & Park CPAs");
    e.txtAddress = QStringLiteral("900 19th St NW");

    karno::Qhtc &q = doc.qhtc;
    q.txtQHTC_TIN = QStringLiteral("521234567");
    q.chkQHTCFEIN = true;
    q.txtDHTCTaxableYearEnding = QStringLiteral("0619");
    q.txtDHTCFirstYearCertified = QStringLiteral("2016");
    q.txtQHTCBusinessName = QStringLiteral("Capitol Widgets LLC");
    q.txtQHTCSquare = QStringLiteral("0210");
    q.chkQHTCQuestion1 = 1;
    q.chkQHTCQuestion4b = 1;
    q.chkQHTCQuestion8 = 1;
    // 60 characters: 1-34 and 35-49 print, the rest does not.
    q.txtQHTCQuestion8Text = QStringLiteral("Software development for data quality analytics and NOTPRINTED");
    q.txtQHTCCompanyName = QStringLiteral("Capitol Widgets LLC");
    q.txtQHTCCompanyAddress = QStringLiteral("1200 K Street NW");
    q.txtQHTCEmailAddress = QStringLiteral("tax@capitolwidgets.example");
    q.mskQHTCTelephoneNo = QStringLiteral("(202) 555-0100");
    q.mskQHTCFaxNo = QStringLiteral("(202) 555-0101");

    karno::D3D4 &d = doc.d3d4;
    d.txtD3D4TaxPayerName = QStringLiteral("Capitol Widgets LLC");
    d.mskD3D4Tin = QStringLiteral("521234567");
    d.mskD3D4Tin2 = QStringLiteral("521234568");
    // Each date is split over two fields: "07/01" at x 102 and "18" at x 145. The ending date
    // gives "06/30" and "19" in the same way.
    d.mskTaxYearBeginning = QStringLiteral("07/01/2018");
    d.mskTaxYearEnding = QStringLiteral("06/30/2019");
    auto &d3 = d.grdScheduleD3;
    d3.at(2, 1) = QStringLiteral("Servers");
    d3.at(2, 2) = QStringLiteral("03/15/2017");
    d3.at(2, 4) = QStringLiteral("25,000.00");
    d3.at(2, 5) = QStringLiteral("0");
    d3.at(2, 6) = QStringLiteral("Equipment Leasing Company of Virginia"); // 37 characters
    d3.at(2, 7) = QStringLiteral("1,250.00");
    d3.at(6, 4) = QStringLiteral("25,000.00");
    auto &d4 = d.grdScheduleD4;
    d4.at(5, 1) = QStringLiteral("Routers");
    d4.at(6, 5) = QStringLiteral("9,000.00");
    return doc;
}

// Three page kinds but four sheets: the extension prints as the Worksheet and Instructions sheets,
// in the order of the Sheet enum.
const std::set<PageKind> FormPages { PageKind::Extension, PageKind::Qhtc, PageKind::D3D4 };

// Checks every sample instead of stopping at the first miss, and joins the failure texts with
// newlines. An empty result means every text was found. The callers check for four pages first,
// because pages.at throws when a sheet index is past the end.
QString checkSamples(const std::vector<PdfPage> &pages)
{
    QStringList failures;
    for (const Sample &sample : Samples) {
        const QString failure
            = checkTextAt(pages.at(std::size_t(sample.sheet)), QStringLiteral("sheet %1").arg(sample.sheet),
                QString::fromLatin1(sample.text), sample.x, sample.y, sample.face, sample.size);
        if (!failure.isEmpty())
            failures << failure;
    }
    return failures.join(QLatin1Char('\n'));
}

// The word equal to `text` whose right edge is at `right` on the line `y`.
std::optional<PdfWord> endingAt(const PdfPage &page, const QString &text, double right, double y)
{
    // Both the right edge and the top must be within 0.1 mm. The match is on the right edge so
    // that right-aligned amounts are checked whatever their length. Returns the first such word,
    // or nullopt, which QVERIFY reads as false.
    for (const PdfWord &word : page.words)
        if (word.text == text && std::abs(word.box.right() - right) < 0.1 && std::abs(word.box.top() - y) < 0.1)
            return word;
    return std::nullopt;
}

} // namespace

// Each slot prints its own PDF of the three form pages into m_dir, reads it back with readPdf, and
// looks for words by text and position.
class FormPagesLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Two rows, with no strip and a 6.35 mm strip. The test expects the same positions in both.
    void textsAtTheirPlacesInTheirSizes_data();
    void textsAtTheirPlacesInTheirSizes();
    void amountsEndWhereTheirFieldsEnd();
    void emptyFieldsPrintAsTheirRulesSay();
    void longAmountsPrintInFullEndingWithTheField();
    void barcodesScanToTheirValues();
    void mendedTextsKeepTheirPlaces();

private:
    // Shared by all slots, so each slot writes a file with its own name. QTemporaryDir removes the
    // folder when the test object goes.
    QTemporaryDir m_dir;
};

void FormPagesLayoutTest::textsAtTheirPlacesInTheirSizes_data()
{
    QTest::addColumn<double>("unprintableMm");
    QTest::newRow("no unprintable strip") << 0.0;
    QTest::newRow("6.35 mm unprintable strip") << 6.35;
}

void FormPagesLayoutTest::textsAtTheirPlacesInTheirSizes()
{
    QFETCH(double, unprintableMm);
    // The strip value is part of the name ("forms_0.pdf", "forms_6.35.pdf"), so the two data rows
    // do not overwrite each other.
    const QString path = m_dir.filePath(QStringLiteral("forms_%1.pdf").arg(unprintableMm));
    const PrintOutcome outcome = printPagesToPdf(path, formPagesReturn(), FormPages, 1200, unprintableMm);
    QCOMPARE(outcome.errors, 0);
    const std::vector<PdfPage> pages = readPdf(path);
    // Four sheets. Letter width is 215.9 mm, and the D-3/D-4 sheet is landscape, 279.4 by 215.9.
    QCOMPARE(pages.size(), std::size_t(4));
    QCOMPARE(pages[Worksheet].size.width(), 215.9);
    QCOMPARE(pages[QhtcSheet].size.width(), 215.9);
    QCOMPARE(pages[D3D4Sheet].size.width(), 279.4);
    QCOMPARE(pages[D3D4Sheet].size.height(), 215.9);
    const QString failures = checkSamples(pages);
    QVERIFY2(failures.isEmpty(), qPrintable(failures));

    // Only the FEIN mark when both kinds are selected; nothing of the
    // activity description past character 49.
    QCOMPARE(pages[Worksheet].all(QStringLiteral("X")).size(), std::size_t(1));
    // Checks the cut made at character 49.
    QVERIFY(pages[QhtcSheet].all(QStringLiteral("NOTPRINTED")).empty());
    // The vendor number continues its 6-point line in 12 point, 1 mm higher.
    const auto vendor = pages[QhtcSheet].all(QStringLiteral("4872"));
    QCOMPARE(vendor.size(), std::size_t(1));
    // The vendor number's top must be within 0.1 mm of 29.5, which is 1 mm above the 6-point
    // label's line at 30.5.
    QVERIFY(std::abs(vendor[0].box.top() - 29.5) < 0.1);
    // The "#" ending the label must be found just left of the number and end before it, so the two
    // read as one line.
    const PdfWord *hash = pages[QhtcSheet].find(QStringLiteral("#"), vendor[0].box.left() - 5, 30.5, 5);
    QVERIFY(hash && hash->box.right() < vendor[0].box.left());
}

void FormPagesLayoutTest::amountsEndWhereTheirFieldsEnd()
{
    const QString path = m_dir.filePath(QStringLiteral("amounts.pdf"));
    printPagesToPdf(path, formPagesReturn(), FormPages);
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(4));
    // Whole dollars in ten positions, then the bold ".00" at its own x.
    QVERIFY(endingAt(pages[Worksheet], QStringLiteral("316050"), 157.8 + 10 * Courier12, 42));
    QVERIFY(endingAt(pages[Worksheet], QStringLiteral("10746"), 157.8 + 10 * Courier12, 62.83));
    // The payment's ".00" at x 73 touches its digits, which start in position 6.
    const PdfWord *payment = pages[Worksheet].wordAt(48.17 + 5 * Courier12, 211.7);
    QVERIFY(payment && payment->text.startsWith(QLatin1String("10746")));
    // D-3/D-4 money in thirteen positions.
    QVERIFY(endingAt(pages[D3D4Sheet], QStringLiteral("25,000.00"), 92 + 13 * Courier12, 83));
    QVERIFY(endingAt(pages[D3D4Sheet], QStringLiteral("25,000.00"), 92 + 13 * Courier12, 120));
    QVERIFY(endingAt(pages[D3D4Sheet], QStringLiteral("9,000.00"), 155 + 13 * Courier12, 194));
    // A zero prints "$", blanks and ".00".
    QVERIFY(endingAt(pages[D3D4Sheet], QStringLiteral(".00"), 155 + 13 * Courier12, 84));
}

void FormPagesLayoutTest::emptyFieldsPrintAsTheirRulesSay()
{
    ReturnDocument doc = formPagesReturn();
    // Sets up one empty and one zero amount, an empty zip, and empty-mask dates, each tested
    // against its own printing rule below.
    doc.extension.grdEstimatedCost.at(1, 3).clear();
    doc.extension.grdEstimatedCost.at(3, 3) = QStringLiteral("0");
    doc.extension.txtZipCode2.clear();
    doc.extension.txtZipCode2plus4.clear();
    doc.extension.mskOwnerDate = EmptyValue::Date;
    doc.d3d4.mskTaxYearBeginning = EmptyValue::Date;
    const QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
    printPagesToPdf(path, doc, FormPages);
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(4));

    // The extension's empty and zero amounts: "$", blanks and ".00".
    for (double y : { 42.0, 62.83 }) {
        QVERIFY(pages[Worksheet].find(QStringLiteral("$"), 157.8, y));
        QVERIFY(pages[Worksheet].find(QStringLiteral(".00"), 187.2, y));
        QVERIFY(!pages[Worksheet].describeNear(157.8, y).contains(QLatin1String("0.00")));
    }
    // The empty zip and the owner date with EmptyValue::Date print nothing at all on the
    // extension's sheets.
    QVERIFY(!pages[Worksheet].wordAt(98.5, 254.83));
    QVERIFY(!pages[Instructions].wordAt(117, 200));
    // D-3/D-4: an empty money cell prints nothing; the empty mask prints its
    // place holders.
    QVERIFY(!pages[D3D4Sheet].wordAt(92, 91));
    QVERIFY(!pages[D3D4Sheet].wordAt(155, 120));
    // On the D-3/D-4 sheet the same EmptyValue::Date prints placeholders instead, split like a
    // filled date: "__/__" and "__".
    QVERIFY(pages[D3D4Sheet].find(QStringLiteral("__/__"), 102, 39.5));
    QVERIFY(pages[D3D4Sheet].find(QStringLiteral("__"), 145, 39.5));
}

void FormPagesLayoutTest::longAmountsPrintInFullEndingWithTheField()
{
    ReturnDocument doc = formPagesReturn();
    // Ten digits plus "$" is eleven characters, one more than the ten positions. The commas are
    // dropped, and the text is expected to end at the field's end and start one Courier12 left of
    // 157.8.
    doc.extension.grdEstimatedCost.at(1, 3) = QStringLiteral("1,234,567,890");
    // With its commas and "$" this is seventeen characters against thirteen positions, and it is
    // still expected in full, ending where the field ends.
    doc.d3d4.grdScheduleD3.at(2, 4) = QStringLiteral("1,234,567,890.00");
    const QString path = m_dir.filePath(QStringLiteral("long.pdf"));
    printPagesToPdf(path, doc, FormPages);
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(4));

    const auto worksheet = endingAt(pages[Worksheet], QStringLiteral("$1234567890"), 157.8 + 10 * Courier12, 42);
    QVERIFY2(worksheet, qPrintable(pages[Worksheet].describeNear(157.8, 42)));
    // Confirms the overflow goes to the left: the "$" moves one position out of the field, instead
    // of the digits being cut.
    QVERIFY2(std::abs(worksheet->box.left() - (157.8 - Courier12)) < 0.1,
        qPrintable(pages[Worksheet].describeNear(157.8, 42)));
    QVERIFY(pages[Worksheet].find(QStringLiteral(".00"), 187.2, 42));
    const auto d3 = endingAt(pages[D3D4Sheet], QStringLiteral("$1,234,567,890.00"), 92 + 13 * Courier12, 83);
    QVERIFY2(d3, qPrintable(pages[D3D4Sheet].describeNear(92, 83)));
    // Fields that fit keep their layout.
    QVERIFY(endingAt(pages[Worksheet], QStringLiteral("10746"), 157.8 + 10 * Courier12, 62.83));
    QVERIFY(pages[D3D4Sheet].find(QStringLiteral("$"), 92, 120));
}

void FormPagesLayoutTest::barcodesScanToTheirValues()
{
    const QString path = m_dir.filePath(QStringLiteral("barcodes.pdf"));
    printPagesToPdf(path, formPagesReturn(), FormPages);
    // A barcode to scan: the area of its sheet to render at 300 dpi, and the value it must decode
    // to.
    struct Symbol {
        Sheet sheet;
        QRectF area;
        const char *value;
    };
    const Symbol symbols[] = {
        { Worksheet, QRectF(108, 189, 95, 22), "191290214872" },
        { QhtcSheet, QRectF(111, 5, 95, 22), "183991S14872" },
        { D3D4Sheet, QRectF(170, 6, 95, 22), "190310234872" },
    };
    const std::vector<PdfPage> pages = readPdf(path);
    for (const Symbol &symbol : symbols) {
        // One PNG per sheet, named by the Sheet number, so no scan reads another sheet's picture.
        const QString png = m_dir.filePath(QStringLiteral("symbol_%1.png").arg(symbol.sheet));
        // PDF pages are numbered from 1 here, so the sheet index is raised by one.
        QVERIFY(renderPdfPageToPng(path, symbol.sheet + 1, 300, png, symbol.area));
        QCOMPARE(zbarDecode(png), QString::fromLatin1(symbol.value));
        // The value must also appear exactly once as text on its sheet.
        QCOMPARE(pages[std::size_t(symbol.sheet)].all(QString::fromLatin1(symbol.value)).size(), std::size_t(1));
    }
}

// A line break in the activity description prints as a blank; a first
// D-3/D-4 row with an amount shows one "$" beside it; a lessor's lines break
// between words; each at the place of its field.
void FormPagesLayoutTest::mendedTextsKeepTheirPlaces()
{
    ReturnDocument doc = formPagesReturn();
    // The "\r\n" pair must become one blank, so the whole phrase is found as one text at the
    // field's place.
    doc.qhtc.txtQHTCQuestion8Text = QStringLiteral("Software development\r\nand hosting");
    // The same lessor text goes into D-3 row 3 and D-4 row 4. In each it must break between words
    // into "Acme Leasing, 1234" and "7th St NW".
    doc.d3d4.grdScheduleD3.at(3, 6) = QStringLiteral("Acme Leasing, 1234 7th St NW");
    doc.d3d4.grdScheduleD4.at(4, 6) = doc.d3d4.grdScheduleD3.at(3, 6);
    const QString path = m_dir.filePath(QStringLiteral("mended.pdf"));
    printPagesToPdf(path, doc, FormPages);
    const std::vector<PdfPage> pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(4));
    const PdfPage &qhtc = pages[QhtcSheet];
    QVERIFY2(qhtc.find(QStringLiteral("Software development and hosting"), 103, 171.5),
        qPrintable(qhtc.describeNear(103, 171.5)));

    const PdfPage &d3d4 = pages[D3D4Sheet];
    // D-3's first row holds both amounts: the form's "$" of both columns is
    // left out; D-4's first row is empty and keeps them.
    QVERIFY2(!d3d4.wordAt(68, 80) && !d3d4.wordAt(127.5, 80), qPrintable(d3d4.describeNear(68, 80)));
    QVERIFY(d3d4.find(QStringLiteral("$"), 92, 83));
    QVERIFY(d3d4.find(QStringLiteral("$"), 68, 154) && d3d4.find(QStringLiteral("$"), 127.5, 154));
    // The "$" at x 232 stays on D-3's first row, beside the lessor amount at x 234 in the column
    // after the lessor's name.
    QVERIFY(d3d4.find(QStringLiteral("$"), 232, 80));
    QVERIFY2(d3d4.find(QStringLiteral("Acme Leasing, 1234"), 190, 90), qPrintable(d3d4.describeNear(190, 90)));
    QVERIFY2(d3d4.find(QStringLiteral("7th St NW"), 190, 93), qPrintable(d3d4.describeNear(190, 93)));
    // In D-4 row 4 the lessor's first line starts below the row's top rule.
    QVERIFY2(d3d4.find(QStringLiteral("Acme Leasing, 1234"), 190, 172), qPrintable(d3d4.describeNear(190, 172)));
    QVERIFY(d3d4.find(QStringLiteral("7th St NW"), 190, 175));
}

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FormPagesLayoutTest)
#include "test_form_pages_layout.moc"
