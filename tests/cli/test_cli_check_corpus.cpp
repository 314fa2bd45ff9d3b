// A corpus of returns, each with one mistake a preparer makes, checked by
// karno-cli check --json: every mistake gives its code, the clean returns
// give nothing.
#include "core/check/check_return.h"
#include "core/entry/schedule_a.h"
#include "support/check_samples.h"
#include "support/cli_run.h"
#include "support/office_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <functional>
#include <map>
#include <set>

using namespace karno;
using test::runKarnoCli;

namespace
{

// Returns a reference, so callers assign straight into the Schedule A cell.
QString &scheduleA(ReturnDocument &d, int location, int row, int column)
{
    return d.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
}

// Writes the list into columns 1 onward of one row through cellOf. A shorter list leaves the later
// columns as they were, so a description alone can be written without an amount.
void setRow(QString &(*cellOf)(ReturnDocument &, int, int), ReturnDocument &d, int row, const QStringList &cells)
{
    for (int column = 1; column <= cells.size(); ++column)
        cellOf(d, row, column) = cells[column - 1];
}

// These four accessors reach only location 1 of schedules B, C, D-1 and D-2.
QString &scheduleB1(ReturnDocument &d, int row, int column)
{
    return d.schedules.ScheduleBRows.at(otherScheduleTableRow(1, row), column);
}
QString &scheduleC1(ReturnDocument &d, int row, int column)
{
    return d.schedules.ScheduleCRows.at(otherScheduleTableRow(1, row), column);
}
QString &scheduleD1(ReturnDocument &d, int row, int column)
{
    return d.schedules.ScheduleD1Rows.at(otherScheduleTableRow(1, row), column);
}
QString &scheduleD2(ReturnDocument &d, int row, int column)
{
    return d.schedules.ScheduleD2Rows.at(otherScheduleTableRow(1, row), column);
}

// Sets page 1 and the extension together, so changing the number does not also make the two
// disagree.
void setNumber(ReturnDocument &d, const QString &number)
{
    d.page1.TaxpayerIDNo = number;
    d.extension.TaxpayerIDNo = number;
}

// The corpus's clean return: two locations, a taxed total, supplies, a van
// sold, leases both ways, and an extension paid with its request.
ReturnDocument corpusCleanReturn()
{
    ReturnDocument d = test::checkedCleanReturn();
    // The location count of 2 matches the two locations given addresses below.
    d.page1.chkUnder50000 = 0;
    d.page1.txtNoDCLocation = QStringLiteral("2");
    d.page1.chkBoxDNo = 0;
    d.page1.chkBoxDYes = 1;
    // Only the cost column of row 1 is set; the row's other cells stay as checkedCleanReturn left
    // them.
    scheduleA(d, 1, 1, 5) = QStringLiteral("400,000.00");
    // Rows 2 and 3 get columns 1 to 5; the depreciation and remaining cost in 6 and 7 come from
    // RecalculateStaleFigures.
    for (const auto &[row, cells] :
        { std::pair { 2, QStringList { "1", "Reference books", "05-2017", "14.29", "2,400.00" } },
            std::pair { 3, QStringList { "3", "Delivery van", "09-2015", "20.00", "28,000.00" } } })
        for (int column = 1; column <= 5; ++column)
            scheduleA(d, 1, row, column) = cells[column - 1];
    d.locations.LocationAddresses.at(2, 1) = QStringLiteral("500 Water Street SW");
    const QStringList shelving { "2", "Shelving", "01-2018", "10.00", "6,200.00" };
    for (int column = 1; column <= 5; ++column)
        scheduleA(d, 2, 1, column) = shelving[column - 1];
    setRow(scheduleB1, d, 1, { "Paper and toner", "", "1,250.00" });
    setRow(
        scheduleC1, d, 1, { "Old mixer", "03-12-2010", "2,000", "02-15-2018", "Sold", "Kitchen Co, 1 Main St", "300" });
    setRow(scheduleD1, d, 1, { "Copier", "Print Lease Co, 9 F St NW", "5,000", "01-01-2017", "1,200" });
    setRow(scheduleD2, d, 1, { "Kiosk", "Shop Two LLC, 4 G St NW", "3,000", "03-01-2017", "900" });
    // The extension repeats page 1's number and name, so neither EXT-TIN-DIFFERS nor
    // EXT-NAME-DIFFERS fires on the clean return.
    d.extension.TaxpayerIDNo = d.page1.TaxpayerIDNo;
    d.extension.chkFEIN = true;
    d.extension.txtName = d.page1.txtName;
    d.extension.grdEstimatedCost.at(1, 3) = QStringLiteral("180,000");
    d.notes.mskDateOfExtensionRequest = QStringLiteral("07/20/2018");
    d.page2.grdComputationOfPPT.at(12, 3) = QStringLiteral("6,120");
    // Recalculating last brings every derived figure in line with the typed entries, so the clean
    // return has no stale figure.
    RecalculateStaleFigures(d);
    return d;
}

// Typed: the entry rules recompute the figures after the change, as on the
// page. In the figures: the change is to a stored figure and stays.
enum class Planted { AsTyped, InFigures };

// One corpus entry: `file` names its .D19 file, `change` alters a clean return, and `codes` is the
// exact set the check must report for it.
struct Mistake {
    const char *file;
    std::function<void(ReturnDocument &)> change;
    std::set<QString> codes; // empty for a return that is clean
    Planted planted = Planted::AsTyped;
};

const QList<Mistake> &corpus()
{
    using S = std::set<QString>;
    const auto figures = Planted::InFigures;
    // Built once and shared by both test slots, so they agree on the files and the expected codes.
    // The "clean-" entries vary the return in ways the check must accept.
    static const QList<Mistake> all {
        { "clean", [](ReturnDocument &) {}, {} },
        { "clean-ptin-as-ssn", [](ReturnDocument &d) { d.page2.txtPreparerPTIN = "123456789"; }, {} },
        { "clean-zip-569", [](ReturnDocument &d) { d.page1.txtZipCode2 = "56901"; }, {} },
        { "clean-three-year-rate", [](ReturnDocument &d) { scheduleA(d, 1, 3, 4) = "33.33"; }, {} },
        { "clean-extension-name-cut",
            [](ReturnDocument &d) {
                // The extension holds only the first 30 characters of this longer page-1 name, and
                // that cut must not count as a different name.
                d.page1.txtName = "Corner Bakery and Pastry Shop of Georgetown LLC";
                d.extension.txtName = d.page1.txtName.left(30);
            },
            {} },
        { "stale-remaining-cost", [](ReturnDocument &d) { scheduleA(d, 1, 2, 7) = "1.00"; }, S { "SA-STALE" },
            figures },
        { "stale-depreciation", [](ReturnDocument &d) { scheduleA(d, 1, 2, 6) = "5.00"; }, S { "SA-STALE" }, figures },
        { "stale-location-total", [](ReturnDocument &d) { d.schedules.ScheduleATotals.at(2, 2) = "1.00"; },
            S { "SA-TOTAL-STALE" }, figures },
        { "stale-supplies-total", [](ReturnDocument &d) { d.schedules.ScheduleBTotals.at(1, 1) = "1.00"; },
            S { "SB-TOTAL-STALE" }, figures },
        { "stale-line-1", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(2, 2) = "1"; }, S { "P2-STALE" },
            figures },
        { "stale-supplies-line", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(5, 3) = "0"; },
            S { "P2-STALE" }, figures },
        { "stale-tax", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(11, 3) = "1"; }, S { "P2-STALE" },
            figures },
        { "stale-balance-due", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(16, 3) = "5"; }, S { "P2-STALE" },
            figures },
        { "stale-extension-line-3", [](ReturnDocument &d) { d.extension.grdEstimatedCost.at(3, 3) = "1"; },
            S { "EXT-STALE" }, figures },
        { "no-category", [](ReturnDocument &d) { scheduleA(d, 1, 3, 1) = ""; }, S { "SA-CATEGORY" } },
        { "category-4", [](ReturnDocument &d) { scheduleA(d, 1, 3, 1) = "4"; }, S { "SA-CATEGORY" } },
        { "negative-cost", [](ReturnDocument &d) { scheduleA(d, 1, 2, 5) = "-2,400.00"; }, S { "SA-COST-NEGATIVE" } },
        { "same-row-twice",
            [](ReturnDocument &d) {
                // Copying all seven cells of row 2 into row 4 makes two identical rows.
                for (int column = 1; column <= 7; ++column)
                    scheduleA(d, 1, 4, column) = scheduleA(d, 1, 2, column);
            },
            S { "SA-DUPLICATE" } },
        { "supplies-without-amount", [](ReturnDocument &d) { setRow(scheduleB1, d, 2, { "Cleaning supplies" }); },
            S { "SB-AMOUNT-MISSING" } },
        { "lease-without-lessor", [](ReturnDocument &d) { scheduleD1(d, 1, 2) = ""; }, S { "D1-LESSOR-MISSING" } },
        { "lease-without-lessee", [](ReturnDocument &d) { scheduleD2(d, 1, 2) = ""; }, S { "D2-LESSEE-MISSING" } },
        { "location-without-address", [](ReturnDocument &d) { d.locations.LocationAddresses.at(2, 1) = ""; },
            S { "LOC-ADDRESS-MISSING" } },
        { "ssn-marked-for-the-fein",
            [](ReturnDocument &d) {
                // A number in the employer-number form is kept while the SSN box is the one
                // marked.
                d.page1.mskFedEmployerIDNo = "12-3456789";
                d.page1.chkFEIN = false;
                d.page1.chkSSN = true;
            },
            S { "ID-KIND" } },
        { "fein-no-fein-can-be", [](ReturnDocument &d) { setNumber(d, "071234567"); }, S { "ID-NOT-FEIN" } },
        { "ssn-no-ssn-can-be",
            [](ReturnDocument &d) {
                // setNumber changes page 1 and the extension together, so only the check of the
                // number's kind fires.
                setNumber(d, "666123456");
                d.page1.chkFEIN = false;
                d.page1.chkSSN = true;
            },
            S { "ID-NOT-SSN" } },
        { "kept-fein-differs", [](ReturnDocument &d) { d.page1.mskFedEmployerIDNo = "98-7654321"; },
            S { "ID-KEPT-DIFFERS" } },
        { "fein-and-ssn", [](ReturnDocument &d) { d.page1.chkSSN = true; }, S { "ID-KIND-BOTH" } },
        { "extension-number", [](ReturnDocument &d) { d.extension.TaxpayerIDNo = "987654321"; },
            S { "EXT-TIN-DIFFERS" } },
        { "extension-name", [](ReturnDocument &d) { d.extension.txtName = "Other Bakery Inc"; },
            S { "EXT-NAME-DIFFERS" } },
        { "address-outside-dc", [](ReturnDocument &d) { d.page1.txtBusinessState = "VA"; }, S { "P1-ADDRESS-NOT-DC" } },
        { "zip-outside-dc", [](ReturnDocument &d) { d.page1.txtZipCode2 = "22201"; }, S { "P1-ZIP-NOT-DC" } },
        { "no-title", [](ReturnDocument &d) { d.page2.txtTitle = ""; }, S { "SIGN-TITLE-MISSING" } },
        { "no-owner-date", [](ReturnDocument &d) { d.page2.mskOwnerDate = EmptyValue::Date; },
            S { "SIGN-DATE-MISSING" } },
        { "no-owner-phone", [](ReturnDocument &d) { d.page2.mskDayTimePhone = EmptyValue::Phone; },
            S { "SIGN-PHONE-MISSING" } },
        { "no-preparer-date", [](ReturnDocument &d) { d.page2.mskPreparerDate = EmptyValue::Date; },
            S { "PREP-DATE-MISSING" } },
        { "ptin-shape", [](ReturnDocument &d) { d.page2.txtPreparerPTIN = "P123"; }, S { "PREP-PTIN-FORM" } },
        { "signed-before-the-tax-year", [](ReturnDocument &d) { d.page2.mskOwnerDate = "06/30/2018"; },
            S { "DATE-RANGE" } },
        { "signed-after-today", [](ReturnDocument &d) { d.page2.mskPreparerDate = "01/04/2099"; }, S { "DATE-RANGE" } },
        { "signature-date-not-a-date", [](ReturnDocument &d) { d.page2.mskOwnerDate = "02/30/2018"; },
            S { "DATE-INVALID" } },
        { "extension-tax-unpaid", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(12, 3) = ""; },
            S { "EXT-PAYMENT-MISSING" } },
        { "final-nothing-disposed",
            [](ReturnDocument &d) {
                d.page1.chkFinalReturn = 1;
                // Clearing Schedule C's only row leaves a final return with nothing disposed of.
                setRow(scheduleC1, d, 1, { "", "", "", "", "", "", "" });
            },
            S { "FINAL-NOTHING-DISPOSED" } },
        { "amended-and-final",
            [](ReturnDocument &d) {
                // Both boxes marked gives a warning only; the last test checks that it exits 0.
                d.page1.chkAmendedReturn = 1;
                d.page1.chkFinalReturn = 1;
            },
            S { "AMENDED-AND-FINAL" } },
    };
    return all;
}

} // namespace

class CliCheckCorpusTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Each entry's distinct name gives it its own file in the temporary folder.
    QString pathOf(const Mistake &mistake) const { return dir.filePath(QLatin1String(mistake.file) + ".D19"); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        for (const Mistake &mistake : corpus()) {
            // Every entry starts from a fresh clean return, so one change never leaks into another
            // file.
            ReturnDocument doc = corpusCleanReturn();
            mistake.change(doc);
            // A typed mistake is recalculated like an entry on the page. A planted figure is
            // written after recalculation, so the stale value stays in the file.
            if (mistake.planted == Planted::AsTyped)
                RecalculateStaleFigures(doc);
            QVERIFY(test::writeThisYearsFile(pathOf(mistake), doc));
        }
    }

    void everyMistakeGivesItsCodesAndCleanReturnsNone()
    {
        QStringList files;
        for (const Mistake &mistake : corpus())
            files << pathOf(mistake);
        // All files are checked in one run; errors among the findings make the exit code 1.
        const test::CliRun run = runKarnoCli(QStringList { "check", "--json" } + files);
        QCOMPARE(run.exitCode, 1);
        QJsonParseError error;
        const QJsonArray findings = QJsonDocument::fromJson(run.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        std::map<QString, std::set<QString>> found;
        // Codes are grouped per file, and a code found twice in one file counts once.
        for (const QJsonValue &finding : findings)
            found[finding[QStringLiteral("file")].toString()].insert(finding[QStringLiteral("code")].toString());
        for (const Mistake &mistake : corpus()) {
            // operator[] yields an empty set for a file with no findings, which must match the
            // empty codes of the clean entries.
            const std::set<QString> &codes = found[pathOf(mistake)];
            const QStringList got(codes.begin(), codes.end());
            // On a mismatch the message names the entry and the codes actually found.
            QVERIFY2(codes == mistake.codes, qPrintable(QLatin1String(mistake.file) + ": " + got.join(", ")));
        }
    }

    void jsonNamesThePlaceAndLinesCarryTheCode()
    {
        // The file was written by initTestCase with the remaining cost planted as 1.00.
        const QString stale = dir.filePath("stale-remaining-cost.D19");
        const test::CliRun json = runKarnoCli({ "check", "--json", stale });
        const QJsonObject finding = QJsonDocument::fromJson(json.out).array().at(0).toObject();
        QCOMPARE(finding[QStringLiteral("severity")].toString(), QStringLiteral("error"));
        // 1,999.88 is the remaining cost that recalculation gives for row 2, which the message
        // quotes beside the planted 1.00.
        QCOMPARE(finding[QStringLiteral("text")].toString(),
            QStringLiteral("Schedule A, location 1, row 2: the remaining cost holds 1.00, but the row's category, "
                           "date, rate and cost give 1,999.88; recalculate the return."));
        const QJsonObject place = finding[QStringLiteral("place")].toObject();
        // The place points at the very cell the mistake changed: location 1, row 2, column 7 of
        // the Schedule A grid.
        QCOMPARE(place[QStringLiteral("field")].toString(), QStringLiteral("grdScheduleA"));
        QCOMPARE(place[QStringLiteral("location")].toInt(), 1);
        QCOMPARE(place[QStringLiteral("row")].toInt(), 2);
        QCOMPARE(place[QStringLiteral("column")].toInt(), 7);

        const QString warned = dir.filePath("amended-and-final.D19");
        const test::CliRun lines = runKarnoCli({ "check", warned });
        // A return whose only finding is a warning still exits 0.
        QCOMPARE(lines.exitCode, 0);
        QCOMPARE(lines.outText(),
            warned
                + ": warning: AMENDED-AND-FINAL: Page 1: both \"Amended Return\" and \"Final Return\" are marked.\n");
    }
};

QTEST_MAIN(CliCheckCorpusTest)
#include "test_cli_check_corpus.moc"
