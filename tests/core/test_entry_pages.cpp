/*
 * Drives the entry-page helpers directly on a Session or a bare ReturnDocument and checks the grid
 * cells, copied fields, flags and prompts they leave behind. Prompts go to a ScriptedPrompter, and
 * the tests read its messages list and last() to see what was said and with which title. Grids are
 * read with at(row, column), but the change handlers take (column, row): a cell written at at(2,
 * 4) is reported as D3D4CellChanged(..., 4, 2). Helpers that take a Session can also mark
 * FormsChanged, while those given only a ReturnDocument are checked on the document alone.
 */
#include "core/entry/d3d4_schedules.h"
#include "core/entry/extension_worksheet.h"
#include "core/entry/locations.h"
#include "core/entry/preparer_information.h"
#include "core/entry/qhtc_certification.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{
// These are the full texts the D-3 and D-4 handlers must show. They are compared character for
// character, so any change to the wording has to be made here as well.
const QString D3CostWarning = QStringLiteral("The total original cost exceeds $1,000,000,000.  DC will not except this "
                                             "D-3 Schedule.  Check with DC to see how to handle this situation.");
const QString D4RemainingWarning = QStringLiteral("The total remaining cost exceeds $1,000,000,000.  DC will not "
                                                  "except this D-4 Schedule.  Check with DC to see how to handle this "
                                                  "situation.");
} // namespace

class EntryPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Row 6 of the D-3 grid holds the column totals, and column 3 of that row holds their label.
    // Trace: 600,000,000 alone stays under the limit. Adding 500,000,000 in row 3 gives
    // 1,100,000,000 and one warning. Lowering it to 400,000,000 gives exactly 1,000,000,000 and no
    // second message, so only a total strictly above the limit warns.
    void d3LimitIsWarnedOnceAfterTheSecondEntry()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &grid = session.doc.d3d4.grdScheduleD3;
        grid.at(2, 4) = QStringLiteral("600,000,000.00");
        D3D4CellChanged(session, D3D4Schedule::D3, 4, 2);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(grid.at(6, 4), QStringLiteral("600,000,000.00"));
        // The column-5 total stays empty, so a column with no entries gets no total rather than
        // 0.00.
        QVERIFY(grid.at(6, 5).isEmpty());
        grid.at(3, 4) = QStringLiteral("500,000,000.00");
        D3D4CellChanged(session, D3D4Schedule::D3, 4, 3);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().text, D3CostWarning);
        QCOMPARE(prompter.last().title, applicationTitle());
        QCOMPARE(grid.at(6, 4), QStringLiteral("1,100,000,000.00"));
        // Besides totalling, the handler marks the session's return as changed.
        QVERIFY(session.state.FormsChanged);

        // Exactly the limit is accepted.
        grid.at(3, 4) = QStringLiteral("400,000,000.00");
        D3D4CellChanged(session, D3D4Schedule::D3, 4, 3);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(grid.at(6, 4), QStringLiteral("1,000,000,000.00"));

        // A change elsewhere does not warn; clearing the column empties its total.
        grid.at(2, 4).clear();
        grid.at(3, 4).clear();
        // Column 1 is the cell reported, yet the column-4 total is still recomputed to empty,
        // while the row-6 label stays in place.
        D3D4CellChanged(session, D3D4Schedule::D3, 1, 2);
        QVERIFY(grid.at(6, 4).isEmpty());
        QCOMPARE(grid.at(6, 3), QStringLiteral("Total:"));
    }

    // Row 4 holds an explicit 0.00 in column 4, which totals to 0.00. Column 5 sums 999,999,999.99
    // + 0.02 = 1,000,000,000.01, one cent over the limit. The first call names column 4, so
    // nothing is said even though both totals are written; only the call naming column 5 warns.
    void d4RemainingCostWarnsOnlyOnItsOwnColumn()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &grid = session.doc.d3d4.grdScheduleD4;
        grid.at(2, 5) = QStringLiteral("999,999,999.99");
        grid.at(3, 5) = QStringLiteral("0.02");
        grid.at(4, 4) = QStringLiteral("0.00");
        D3D4CellChanged(session, D3D4Schedule::D4, 4, 4);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(grid.at(6, 4), QStringLiteral("0.00"));
        QCOMPARE(grid.at(6, 5), QStringLiteral("1,000,000,000.01"));
        D3D4CellChanged(session, D3D4Schedule::D4, 5, 3);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().text, D4RemainingWarning);
    }

    void d3d4DatesAndPage1Information()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        // Month 13 and day 45 make this date invalid. The message names the schedule and the entry
        // row, where grid row 2 is entry row 1, and the cell keeps the typed text.
        session.doc.d3d4.grdScheduleD3.at(2, 8) = QStringLiteral("13-45-2019");
        D3D4CellChanged(session, D3D4Schedule::D3, 8, 2);
        QCOMPARE(prompter.last().text,
            QStringLiteral(
                "Schedule D-3, row 1:\r\n\r\nThe Date 13-45-2019 is invalid. \r\n\r\nPlease enter a valid date.\n"));
        QCOMPARE(session.doc.d3d4.grdScheduleD3.at(2, 8), QStringLiteral("13-45-2019"));

        // With no taxpayer ID on page 1, both TIN masks stay as nine-underscore placeholders while
        // the name is copied across.
        session.doc.page1.txtName = QStringLiteral("Acme");
        GetPage1InformationD3D4(session);
        QCOMPARE(session.doc.d3d4.mskD3D4Tin, QStringLiteral("_________"));
        QCOMPARE(session.doc.d3d4.mskD3D4Tin2, QStringLiteral("_________"));
        QCOMPARE(session.doc.d3d4.txtD3D4TaxPayerName, QStringLiteral("Acme"));
    }

    void extensionWorksheet_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line3");
        QTest::newRow("25,000") << "25,000"
                                << "850";
        QTest::newRow("14") << "14"
                            << "0";
        QTest::newRow("25") << "25"
                            << "1";
        QTest::newRow("cleared") << ""
                                 << "0";
    }
    void extensionWorksheet()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line3);
        ReturnDocument doc;
        doc.extension.grdEstimatedCost.at(1, 3) = line1;
        EstimatedCostChanged(doc, 3, 2);
        QVERIFY(doc.extension.grdEstimatedCost.at(3, 3).isEmpty());
        EstimatedCostChanged(doc, 3, 1);
        QCOMPARE(doc.extension.grdEstimatedCost.at(3, 3), line3);
    }

    // Without a mailing address, the business address, business city and its ZIP+4 are copied. The
    // TIN and the SSN choice go along, with chkFEIN left false.
    void copyAddressPrefersTheMailingAddress()
    {
        ReturnDocument doc;
        doc.page1.TaxpayerIDNo = QStringLiteral("123456789");
        doc.page1.chkSSN = true;
        doc.page1.txtName = QStringLiteral("Acme");
        doc.page1.txtPrincipalDCBusinessAddress = QStringLiteral("1 Business Way");
        doc.page1.txtBusinessCity = QStringLiteral("Washington");
        doc.page1.txtZipCode2plus4 = QStringLiteral("1111");
        CopyAddressFromPage1(doc);
        QCOMPARE(doc.extension.txtPrincipalDCBusinessAddress, QStringLiteral("1 Business Way"));
        QCOMPARE(doc.extension.txtBusinessCity, QStringLiteral("Washington"));
        QCOMPARE(doc.extension.txtZipCode2plus4, QStringLiteral("1111"));
        QCOMPARE(doc.extension.TaxpayerIDNo, QStringLiteral("123456789"));
        QVERIFY(doc.extension.chkSSN && !doc.extension.chkFEIN);

        // Once a mailing address exists it wins, together with the mailing city and state. The
        // ZIP+4 copied before becomes empty, as no mailing ZIP+4 is set on page 1.
        doc.page1.txtMailingAddress = QStringLiteral("PO Box 9");
        doc.page1.txtCity = QStringLiteral("Bethesda");
        doc.page1.txtState = QStringLiteral("MD");
        CopyAddressFromPage1(doc);
        QCOMPARE(doc.extension.txtPrincipalDCBusinessAddress, QStringLiteral("PO Box 9"));
        QCOMPARE(doc.extension.txtBusinessCity, QStringLiteral("Bethesda"));
        QCOMPARE(doc.extension.txtBusinessState, QStringLiteral("MD"));
        QVERIFY(doc.extension.txtZipCode2plus4.isEmpty());
    }

    void preparersInformation()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        // The initializer order is firm name, address, phone, PTIN, SSN, FEIN, as the comparisons
        // below bear out.
        const PreparerInformation preparer { "Firm LLC", "Washington, DC 20001", "(202) 555-0100", "P1234567",
            "123-45-6789", "12-3456789" };
        // The extension copy takes only the document and leaves FormsChanged alone; the page-2
        // copy takes the session and sets it.
        GetPreparersInformationExtension(session.doc, preparer);
        QVERIFY(!session.state.FormsChanged);
        QCOMPARE(session.doc.extension.txtAddress, QStringLiteral("Washington, DC 20001"));
        QCOMPARE(session.doc.extension.mskPreparerFEIN, QStringLiteral("12-3456789"));
        GetPreparersInformationPage2(session, preparer);
        QVERIFY(session.state.FormsChanged);
        QCOMPARE(session.doc.page2.txtFirmName, QStringLiteral("Firm LLC"));
        QCOMPARE(session.doc.page2.mskDayTimePhonePreparer, QStringLiteral("(202) 555-0100"));
        QCOMPARE(session.doc.page2.txtPreparerPTIN, QStringLiteral("P1234567"));
        QCOMPARE(session.doc.page2.mskPreparerSSN, QStringLiteral("123-45-6789"));
    }

    void qhtcCompanyInformation_data()
    {
        QTest::addColumn<QString>("mailing");
        QTest::addColumn<QString>("mailing2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mailing address") << "100 Main St"
                                         << ""
                                         << "100 Main St, Washington, DC, 20001";
        QTest::newRow("long part skipped, later parts kept") << "100 Main St"
                                                             << "Suite 1200, Attention Accounts Payable Dept"
                                                             << "100 Main St, Washington, DC, 20001";
        QTest::newRow("zip left out at 52") << "1234 Massachusetts Avenue Northwest"
                                            << ""
                                            << "1234 Massachusetts Avenue Northwest, Washington, DC";
        QTest::newRow("business address") << ""
                                          << ""
                                          << "1 Business Way, Arlington, VA, 22201";
    }
    void qhtcCompanyInformation()
    {
        QFETCH(QString, mailing);
        QFETCH(QString, mailing2);
        QFETCH(QString, expected);
        ReturnDocument doc;
        doc.page1.txtName = QStringLiteral("Acme");
        doc.page1.txtMailingAddress = mailing;
        doc.page1.txtMailingAddress2 = mailing2;
        doc.page1.txtCity = QStringLiteral("Washington");
        doc.page1.txtState = QStringLiteral("DC");
        doc.page1.txtZipCode1 = QStringLiteral("20001");
        doc.page1.txtZipCode1plus4 = QStringLiteral("1234");
        doc.page1.txtPrincipalDCBusinessAddress = QStringLiteral("1 Business Way");
        doc.page1.txtBusinessCity = QStringLiteral("Arlington");
        doc.page1.txtBusinessState = QStringLiteral("VA");
        doc.page1.txtZipCode2 = QStringLiteral("22201");
        GetCompanyInformation(doc);
        QCOMPARE(doc.qhtc.txtQHTCCompanyAddress, expected);
        QVERIFY(doc.qhtc.txtQHTCCompanyAddress.size() <= 52);
        QCOMPARE(doc.qhtc.txtQHTCCompanyName, QStringLiteral("Acme"));
    }

    void qhtcPage1Information()
    {
        ReturnDocument doc;
        doc.page1.txtName = QStringLiteral("Acme");
        // No TIN gives the placeholder mask and checks neither TIN-type box. Setting chkFEIN on
        // page 1 carries over as chkQHTCFEIN only.
        GetPage1InformationQhtc(doc);
        QCOMPARE(doc.qhtc.txtQHTC_TIN, QStringLiteral("_________"));
        QVERIFY(!doc.qhtc.chkQHTCFEIN && !doc.qhtc.chkQHTCSSN);
        doc.page1.chkFEIN = true;
        GetPage1InformationQhtc(doc);
        QVERIFY(doc.qhtc.chkQHTCFEIN && !doc.qhtc.chkQHTCSSN);
        QCOMPARE(doc.qhtc.txtQHTCBusinessName, QStringLiteral("Acme"));
    }

    // Location numbers are shown right-aligned in two characters (" 2", "10"), and 12 steps either
    // way show that spinning stops at 1 and 10. Spinning files the shown lines under the shown
    // number before moving, which is why location 2's line survives the round trip. Coming back to
    // location 1 brings up its default first line.
    void spinningAndSwitchingLocations()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &state = session.state;
        SpinLocationUp(session);
        QCOMPARE(state.TxtLocationNo, QStringLiteral(" 2"));
        QVERIFY(state.txtLocationAddress1.isEmpty());
        state.txtLocationAddress1 = QStringLiteral("200 K St NW");
        // The call returns whether the shown number was accepted, and on success it updates
        // CurrentLocation and the Schedules tab caption.
        QVERIFY(SwitchToShownLocation(session));
        QCOMPARE(state.CurrentLocation, 2);
        QCOMPARE(state.SchedulesTabCaption, QStringLiteral("Schedules - Loc. 2"));

        for (int i = 0; i < 12; ++i)
            SpinLocationUp(session);
        QCOMPARE(state.TxtLocationNo, QStringLiteral("10"));
        QCOMPARE(session.doc.locations.LocationAddresses.at(2, 1), QStringLiteral("200 K St NW"));
        for (int i = 0; i < 12; ++i)
            SpinLocationDown(session);
        QCOMPARE(state.TxtLocationNo, QStringLiteral(" 1"));
        QCOMPARE(state.txtLocationAddress1, DefaultLocation1Line1);

        // Emptied location 1 gets its default line back on OK.
        state.txtLocationAddress1.clear();
        StoreLocationAddressFields(session);
        QVERIFY(SwitchToShownLocation(session));
        QCOMPARE(state.CurrentLocation, 1);
        QCOMPARE(state.txtLocationAddress1, DefaultLocation1Line1);
        QCOMPARE(state.SchedulesTabCaption, QStringLiteral("Schedules - Loc. 1"));

        // Text that is not a location number is refused, and CurrentLocation stays at 1.
        state.TxtLocationNo = QStringLiteral("abc");
        QVERIFY(!SwitchToShownLocation(session));
        QCOMPARE(state.CurrentLocation, 1);
    }

    void typedLocationNumberShowsThatLocationsLines()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &state = session.state;
        // Location addresses are indexed at(location, line).
        session.doc.locations.LocationAddresses.at(4, 1) = QStringLiteral("400 K St NW");
        state.txtLocationAddress1 = QStringLiteral("100 K St NW");

        // The lines shown go under the number shown before, then 4's are shown.
        QVERIFY(LocationNumberTyped(session, QStringLiteral("4")));
        QCOMPARE(session.doc.locations.LocationAddresses.at(1, 1), QStringLiteral("100 K St NW"));
        QCOMPARE(state.txtLocationAddress1, QStringLiteral("400 K St NW"));

        // A text that names no location leaves the lines as they are.
        for (const char *typed : { "11", "0", "x", "2.5" }) {
            QVERIFY(!LocationNumberTyped(session, QLatin1String(typed)));
            QCOMPARE(state.txtLocationAddress1, QStringLiteral("400 K St NW"));
        }
        QCOMPARE(state.TxtLocationNo, QStringLiteral("2.5"));
        // Leaving a field while the box holds "2.5" files the lines nowhere.
        StoreLocationAddressFields(session);
        // "2.5" is not rounded or cut down to location 2.
        QVERIFY(session.doc.locations.LocationAddresses.at(2, 1).isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include supplies the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(EntryPagesTest)
#include "test_entry_pages.moc"
