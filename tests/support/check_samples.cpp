/*
 * Builds sample returns for the tests. checkedCleanReturn fills a session's document field by
 * field and types one asset's cells through RecalcScheduleARow, as entry does. ordinaryReturn
 * starts from that return, empties the schedules and the computation grid, fills seeded random
 * locations, assets and supplies, then recalculates every stale figure. With the same seed,
 * QRandomGenerator yields the same sequence, so each seed always gives the same return.
 */
#include "check_samples.h"

#include "core/check/check_return.h"
#include "core/document/amounts.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "scripted_prompter.h"

#include <QRandomGenerator>

namespace karno::test
{

ReturnDocument checkedCleanReturn()
{
    // A Session needs a prompter; the scripted one lets the recalculation run without a user, and
    // the document is returned by value at the end.
    ScriptedPrompter prompter;
    Session session(prompter);
    Page1 &p = session.doc.page1;
    p.TaxpayerIDNo = QStringLiteral("123456789");
    p.chkFEIN = true;
    p.txtName = QStringLiteral("Corner Bakery LLC");
    p.txtPrincipalDCBusinessAddress = QStringLiteral("100 K Street NW");
    p.txtBusinessCity = QStringLiteral("Washington");
    p.txtBusinessState = QStringLiteral("DC");
    p.txtZipCode2 = QStringLiteral("20001");
    p.txtNoDCLocation = QStringLiteral("1");
    // The chained assignment sets all four No boxes to 1.
    p.chkBoxDNo = p.chkBoxENo = p.chkBoxFNo = p.chkBoxGNo = 1;
    p.chkUnder50000 = 1;
    Page2 &p2 = session.doc.page2;
    p2.txtFirmName = QStringLiteral("Ledger & Sons");
    p2.txtAddress = QStringLiteral("Washington, DC 20002");
    p2.txtPreparerPTIN = QStringLiteral("P01234567");
    p2.mskDayTimePhonePreparer = QStringLiteral("(202) 555-0100");
    p2.mskPreparerDate = QStringLiteral("07/16/2018");
    p2.txtTitle = QStringLiteral("Owner");
    p2.mskOwnerDate = QStringLiteral("07/16/2018");
    p2.mskDayTimePhone = QStringLiteral("(202) 555-0199");
    const QStringList row { "2", "Oven", "03-2016", "10.00", "1,500.00" };
    // Each cell is set, then its recalculation runs before the next column, in the order a user
    // would type the row.
    for (int column = 1; column <= row.size(); ++column) {
        session.doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), column) = row[column - 1];
        RecalcScheduleARow(session, 1, column, 1);
    }
    return session.doc;
}

ReturnDocument ordinaryReturn(int seed)
{
    static const char *const rates[]
        = { "33.33", "20.00", "14.29", "12.50", "10.00", "6.67", "5.00", "3.33", "2.50", "25.00", "50.00" };
    static const char *const types[] = { "Desk", "Chair", "Computer", "Printer", "Shelving", "Copier", "Van", "Trailer",
        "Reference books", "Oven", "Freezer", "Cash register", "Phone system", "Sign", "Tools" };
    // Seeded from the argument, so a failing seed can be rerun exactly.
    QRandomGenerator random(static_cast<quint32>(seed));
    ReturnDocument doc = checkedCleanReturn();
    doc.schedules.clear();
    // Resets the computation grid to a new document's, so no figure from the clean return's asset
    // survives the cleared schedules.
    doc.page2.grdComputationOfPPT = ReturnDocument {}.page2.grdComputationOfPPT;
    doc.page1.txtName = QStringLiteral("Client %1 Inc").arg(seed);
    // bounded(3) gives 0 to 2, so one to three locations.
    const int locations = 1 + random.bounded(3);
    doc.page1.txtNoDCLocation = QString::number(locations);
    for (int location = 1; location <= locations; ++location) {
        // Only locations 2 and up get an address here, e.g. location 3 gets "300 M Street NW".
        if (location > 1)
            doc.locations.LocationAddresses.at(location, 1) = QStringLiteral("%1 M Street NW").arg(location * 100);
        // Three to 32 assets per location.
        const int assets = 3 + random.bounded(30);
        for (int row = 1; row <= assets; ++row) {
            const int year = 2000 + random.bounded(19);
            // For 2018 only months 1 to 6 are drawn; other years use 1 to 12.
            const int month = 1 + random.bounded(year == 2018 ? 6 : 12);
            // From 10,000 cents up to just under 5,010,000 cents, formatted by formatCents.
            const long long cents = 10000 + random.bounded(5000000);
            // The date is month-year with a two-digit month, e.g. month 3 of 2016 gives "03-2016".
            const QStringList cells { QString::number(1 + random.bounded(3)),
                QLatin1String(types[random.bounded(int(std::size(types)))]),
                QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(year),
                QLatin1String(rates[random.bounded(int(std::size(rates)))]), formatCents(cents) };
            for (int column = 1; column <= cells.size(); ++column)
                doc.schedules.ScheduleARows.at(scheduleATableRow(location, row), column) = cells[column - 1];
        }
        // About half the locations get a supplies row in Schedule B.
        if (random.bounded(2) == 0) {
            const int row = otherScheduleTableRow(location, 1);
            doc.schedules.ScheduleBRows.at(row, 1) = QStringLiteral("Office supplies");
            doc.schedules.ScheduleBRows.at(row, 3) = formatCents(5000 + random.bounded(300000));
        }
    }
    RecalculateStaleFigures(doc);
    // Read after RecalculateStaleFigures, so the grid cell holds its computed value; the box is 1
    // when it is at most 225000.
    doc.page1.chkUnder50000 = cellValue(doc.page2.grdComputationOfPPT.at(7, 3)) <= 225000 ? 1 : 0;
    return doc;
}

} // namespace karno::test
