/*
 * Tests CheckReturn against a clean sample return, which must give no findings. Each Case applies
 * one fault and must give exactly the one finding it names, with its text, severity and target. A
 * taxed return whose balance due is filled in must stay clean, and an empty ReturnDocument must
 * give fixed counts of errors and warnings. Faults marked AsTyped are followed by
 * RecalculateStaleFigures; those marked InFigures skip it, and the stale-figure finding this
 * causes is checked for and removed before the count is compared. Every check runs with the fixed
 * date Today.
 */
#include "core/check/check_return.h"
#include "core/document/amounts.h"
#include "core/entry/schedule_a.h"
#include "support/check_samples.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using namespace karno;

namespace
{

QString &scheduleA(ReturnDocument &doc, int location, int row, int column)
{
    // Returns a reference into ScheduleARows, so a Case can assign or clear a cell; location and
    // row go through scheduleATableRow, while column is used as given.
    return doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column);
}

// How a fault reaches the return: typed, so that the entry rules recompute
// the figures, or planted in the stored figures themselves.
enum class Planted { AsTyped, InFigures };

// One data row of eachFaultGivesExactlyItsFinding: name labels the row, change applies the fault
// to a clean return, and severity, text and target describe the single finding expected.
struct Case {
    const char *name;
    std::function<void(ReturnDocument &)> change;
    FindingSeverity severity;
    QString text;
    FindingTarget target;
    Planted planted = Planted::AsTyped;
};

// Fixed date passed to every CheckReturn call, so the date rules give the same result on any day
// the tests run.
const QDate Today(2018, 8, 1);

FindingTarget fieldTarget(const char *name)
{
    // Page fields carry no location, row or column, so all three are 0.
    return { QLatin1String(name), 0, 0, 0 };
}

FindingTarget cellTarget(const char *grid, int location, int row, int column)
{
    return { QLatin1String(grid), location, row, column };
}

const auto Error = FindingSeverity::Error;
const auto Warning = FindingSeverity::Warning;

const QList<Case> &cases()
{
    static const QList<Case> all {
        { "no number", [](ReturnDocument &d) { d.page1.TaxpayerIDNo = EmptyValue::TIN; }, Error,
            "Page 1: the taxpayer identification number is missing.", fieldTarget("TaxpayerIDNo") },
        { "short number", [](ReturnDocument &d) { d.page1.TaxpayerIDNo = QStringLiteral("12345____"); }, Error,
            "Page 1: the taxpayer identification number is not 9 digits.", fieldTarget("TaxpayerIDNo") },
        { "no FEIN or SSN", [](ReturnDocument &d) { d.page1.chkFEIN = false; }, Error,
            "Page 1: neither FEIN nor SSN is marked for the identification number.", fieldTarget("chkFEIN") },
        { "no name", [](ReturnDocument &d) { d.page1.txtName = QStringLiteral("  "); }, Error,
            "Page 1: the business name is missing.", fieldTarget("txtName") },
        { "no address", [](ReturnDocument &d) { d.page1.txtPrincipalDCBusinessAddress.clear(); }, Error,
            "Page 1: the principal DC business address is missing.", fieldTarget("txtPrincipalDCBusinessAddress") },
        { "no city", [](ReturnDocument &d) { d.page1.txtBusinessCity.clear(); }, Error,
            "Page 1: the business city is missing.", fieldTarget("txtBusinessCity") },
        { "no state", [](ReturnDocument &d) { d.page1.txtBusinessState.clear(); }, Error,
            "Page 1: the business state is missing.", fieldTarget("txtBusinessState") },
        { "no zip", [](ReturnDocument &d) { d.page1.txtZipCode2.clear(); }, Error,
            "Page 1: the business ZIP code is missing.", fieldTarget("txtZipCode2") },
        { "zip shape", [](ReturnDocument &d) { d.page1.txtZipCode2 = QStringLiteral("2000A"); }, Error,
            "Page 1: the business ZIP code \"2000A\" is not 5 digits.", fieldTarget("txtZipCode2") },
        { "zip+4 shape", [](ReturnDocument &d) { d.page1.txtZipCode2plus4 = QStringLiteral("12"); }, Error,
            "Page 1: the business ZIP+4 \"12\" is not 4 digits.", fieldTarget("txtZipCode2plus4") },
        { "mailing zip",
            [](ReturnDocument &d) {
                d.page1.txtMailingAddress = QStringLiteral("PO Box 1");
                d.page1.txtZipCode1 = QStringLiteral("123");
            },
            Error, "Page 1: the mailing ZIP code \"123\" is not 5 digits.", fieldTarget("txtZipCode1") },
        { "B empty", [](ReturnDocument &d) { d.page1.txtNoDCLocation.clear(); }, Error,
            "Page 1: question B, the number of DC locations, is not answered.", fieldTarget("txtNoDCLocation") },
        { "B not a number", [](ReturnDocument &d) { d.page1.txtNoDCLocation = QStringLiteral("one"); }, Error,
            "Page 1: question B, the number of DC locations, \"one\" is not a number of locations.",
            fieldTarget("txtNoDCLocation") },
        { "B against locations",
            [](ReturnDocument &d) {
                // A Schedule C row at location 4 plus that location's address makes two locations
                // with rows, against the one location question B gives.
                d.schedules.ScheduleCRows.at(otherScheduleTableRow(4, 2), 1) = "Sold van";
                d.locations.LocationAddresses.at(4, 1) = "12 Water St SW";
            },
            Warning, "Page 1: question B gives 1 DC location(s), but 2 location(s) hold schedule rows.",
            fieldTarget("txtNoDCLocation") },
        { "D unanswered", [](ReturnDocument &d) { d.page1.chkBoxDNo = 0; }, Error,
            "Page 1: question D is not answered Yes or No.", fieldTarget("chkBoxDYes") },
        { "G unanswered", [](ReturnDocument &d) { d.page1.chkBoxGNo = 0; }, Error,
            "Page 1: question G is not answered Yes or No.", fieldTarget("chkBoxGYes") },
        { "D yes without lease rows",
            [](ReturnDocument &d) {
                // No is cleared and Yes is set, so D stays answered once (clearing No alone gives
                // "D unanswered") and only the empty lease schedules are reported.
                d.page1.chkBoxDNo = 0;
                d.page1.chkBoxDYes = 1;
            },
            Error, "Question D is answered Yes, but Schedules D-1 and D-2 hold no rows.", fieldTarget("chkBoxDYes") },
        { "D no with lease rows",
            [](ReturnDocument &d) {
                // Filling two cells of a D-2 row at location 1, row 5 while the clean return
                // answers D No.
                d.schedules.ScheduleD2Rows.at(otherScheduleTableRow(1, 5), 1) = "Copier";
                d.schedules.ScheduleD2Rows.at(otherScheduleTableRow(1, 5), 2) = "Print Shop Inc, 9 F St NW";
            },
            Error, "Question D is answered No, but Schedule D-1 or D-2 holds rows.", fieldTarget("chkBoxDNo") },
        { "E yes without D-3",
            [](ReturnDocument &d) {
                // As for D, No is cleared and Yes is set, so only the empty Schedule D-3 is
                // reported.
                d.page1.chkBoxENo = 0;
                d.page1.chkBoxEYes = 1;
            },
            Error, "Question E is answered Yes, but Schedule D-3 holds no property.",
            cellTarget("grdScheduleD3", 0, 2, 1) },
        { "F yes without D-4",
            [](ReturnDocument &d) {
                // As for D, No is cleared and Yes is set, so only the empty Schedule D-4 is
                // reported.
                d.page1.chkBoxFNo = 0;
                d.page1.chkBoxFYes = 1;
            },
            Error, "Question F is answered Yes, but Schedule D-4 holds no property.",
            cellTarget("grdScheduleD4", 0, 2, 1) },
        { "QHTC without certification", [](ReturnDocument &d) { d.page1.chkQHTC = 1; }, Error,
            "\"Certified QHTC\" is marked on page 1, but the QHTC-CERT form is not filled in.",
            fieldTarget("txtQHTCBusinessName") },
        { "under 225,000 marked above it", [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(7, 3) = "225,001"; },
            Error,
            "Page 1: \"Remaining cost is $225,000 or less\" is marked, but the total remaining cost on page 2, line 6 "
            "is "
            "225,001.",
            fieldTarget("chkUnder50000"), Planted::InFigures },
        { "under 225,000 not marked", [](ReturnDocument &d) { d.page1.chkUnder50000 = 0; }, Warning,
            "Page 1: the total remaining cost on page 2, line 6 is 1,150, but \"Remaining cost is $225,000 or less\" "
            "is not marked.",
            fieldTarget("chkUnder50000") },
        { "cost without date", [](ReturnDocument &d) { scheduleA(d, 1, 1, 3).clear(); }, Error,
            "Schedule A, location 1, row 1: a cost and no date acquired.", cellTarget("grdScheduleA", 1, 1, 3) },
        { "date without cost", [](ReturnDocument &d) { scheduleA(d, 1, 1, 5).clear(); }, Error,
            "Schedule A, location 1, row 1: a date acquired and no cost.", cellTarget("grdScheduleA", 1, 1, 5) },
        { "date after the tax year's start", [](ReturnDocument &d) { scheduleA(d, 1, 1, 3) = "08-2018"; }, Error,
            "Schedule A, location 1, row 1: the date acquired 08-2018 is after July 1, 2018.",
            cellTarget("grdScheduleA", 1, 1, 3) },
        { "date not a month", [](ReturnDocument &d) { scheduleA(d, 1, 1, 3) = "13-2015"; }, Error,
            "Schedule A, location 1, row 1: the date acquired 13-2015 is not a month and year.",
            cellTarget("grdScheduleA", 1, 1, 3) },
        { "rate above the rates", [](ReturnDocument &d) { scheduleA(d, 1, 1, 4) = "120.00"; }, Error,
            "Schedule A, location 1, row 1: the rate 120.00 is not a rate from 0 to 99.99 percent, so the row is not "
            "depreciated as typed.",
            cellTarget("grdScheduleA", 1, 1, 4) },
        { "rate not a number", [](ReturnDocument &d) { scheduleA(d, 1, 1, 4) = "12%"; }, Error,
            "Schedule A, location 1, row 1: the rate 12% is not a rate from 0 to 99.99 percent, so the row is not "
            "depreciated as typed.",
            cellTarget("grdScheduleA", 1, 1, 4) },
        { "unusual rate", [](ReturnDocument &d) { scheduleA(d, 1, 1, 4) = "75.00"; }, Warning,
            "Schedule A, location 1, row 1: the rate 75.00 % depreciates the asset in less than two years; is it the "
            "rate meant?",
            cellTarget("grdScheduleA", 1, 1, 4) },
        { "no rate", [](ReturnDocument &d) { scheduleA(d, 1, 1, 4).clear(); }, Warning,
            "Schedule A, location 1, row 1: no depreciation rate.", cellTarget("grdScheduleA", 1, 1, 4) },
        { "extension without line 1", [](ReturnDocument &d) { d.extension.txtName = "Corner Bakery LLC"; }, Error,
            "Extension: an extension is requested, but line 1, the estimated taxable remaining cost, is empty.",
            cellTarget("grdEstimatedCost", 0, 1, 3) },
        { "extension date without line 1", [](ReturnDocument &d) { d.notes.mskDateOfExtensionRequest = "07/01/2018"; },
            Error, "Extension: an extension is requested, but line 1, the estimated taxable remaining cost, is empty.",
            cellTarget("grdEstimatedCost", 0, 1, 3) },
        { "no firm name", [](ReturnDocument &d) { d.page2.txtFirmName.clear(); }, Warning,
            "Page 2: the preparer's firm name is missing.", fieldTarget("txtFirmName") },
        { "no preparer phone", [](ReturnDocument &d) { d.page2.mskDayTimePhonePreparer = EmptyValue::Phone; }, Warning,
            "Page 2: the preparer's telephone number is missing.", fieldTarget("mskDayTimePhonePreparer") },
        { "balance due without voucher amount",
            [](ReturnDocument &d) { d.page2.grdComputationOfPPT.at(11, 3) = "850"; }, Error,
            "Page 2: a balance due of 850 (line 9 minus line 13), but line 14, the payment voucher's amount, is empty.",
            cellTarget("grdComputationOfPPT", 0, 16, 3), Planted::InFigures },
    };
    return all;
}

QString describe(const QList<CheckFinding> &findings)
{
    // One finding per line, as its severity word and text, so a failing check prints every finding
    // it got.
    QStringList lines;
    for (const CheckFinding &f : findings)
        lines << severityWord(f.severity) + QStringLiteral(": ") + f.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestCheckReturn : public QObject
{
    Q_OBJECT

private slots:
    void cleanReturnHasNoFindings()
    {
        // The baseline for each case: with no findings here, any finding in a case comes from its
        // change.
        const QList<CheckFinding> findings = CheckReturn(test::checkedCleanReturn(), Today);
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
    }

    void eachFaultGivesExactlyItsFinding_data()
    {
        QTest::addColumn<int>("index");
        // Rows are named after the case and carry only its index into cases().
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void eachFaultGivesExactlyItsFinding()
    {
        QFETCH(int, index);
        const Case &c = cases()[index];
        ReturnDocument doc = test::checkedCleanReturn();
        c.change(doc);
        // Recomputing after a typed fault brings the dependent figures in line, so no stale-figure
        // finding joins the one expected.
        if (c.planted == Planted::AsTyped)
            RecalculateStaleFigures(doc);
        QList<CheckFinding> findings = CheckReturn(doc, Today);
        // A figure planted on page 2 is also one the return's rules compute otherwise.
        if (c.planted == Planted::InFigures) {
            // The planted figure must also be reported as stale; those findings are then removed
            // so the count below sees only the case's own finding.
            QVERIFY(std::any_of(findings.begin(), findings.end(), isStaleFigure));
            findings.removeIf(isStaleFigure);
        }
        // Exactly one: a fault that also set off another rule fails here, with all its findings
        // printed.
        QVERIFY2(findings.size() == 1, qPrintable(describe(findings)));
        QCOMPARE(findings[0].text, c.text);
        QCOMPARE(findings[0].severity, c.severity);
        QCOMPARE(findings[0].target, c.target);
    }

    void taxedReturnWithItsBalanceDueIsClean()
    {
        ReturnDocument doc = test::checkedCleanReturn();
        // A 400,000.00 cost on location 1, row 1 puts the remaining cost above $225,000, so the
        // box is unmarked to agree.
        scheduleA(doc, 1, 1, 5) = QStringLiteral("400,000.00");
        // The 100 entered in row 12 comes off the balance: row 16 must equal row 11 minus 100, so
        // 850 would leave 750.
        doc.page2.grdComputationOfPPT.at(12, 3) = QStringLiteral("100");
        doc.page1.chkUnder50000 = 0;
        // Recomputation fills the derived figures, row 16 among them, so the check sees a balance
        // due together with its voucher amount.
        RecalculateStaleFigures(doc);
        const ComputationGrid &page2 = doc.page2.grdComputationOfPPT;
        QVERIFY(cellValue(page2.at(11, 3)) > 100);
        QCOMPARE(cellValue(page2.at(16, 3)), cellValue(page2.at(11, 3)) - 100);
        const QList<CheckFinding> findings = CheckReturn(doc, Today);
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
    }

    void newReturnCountsItsErrorsAndWarnings()
    {
        // countFindings tallies the findings of an empty ReturnDocument by severity.
        const FindingCounts counts = countFindings(CheckReturn(ReturnDocument {}, Today));
        // Page 1: number, FEIN/SSN, name, address, city, state, ZIP, B, D to G;
        // the four preparer details, the preparer's date, the owner's title,
        // date and telephone, and the unmarked $225,000 box.
        QCOMPARE(counts.errors, 12);
        QCOMPARE(counts.warnings, 9);
    }
};

QTEST_GUILESS_MAIN(TestCheckReturn)
#include "test_check_return.moc"
