#include "check_samples.h"

#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "scripted_prompter.h"

namespace karno::test
{

ReturnDocument checkedCleanReturn()
{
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
    for (int column = 1; column <= row.size(); ++column) {
        session.doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), column) = row[column - 1];
        RecalcScheduleARow(session, column, 1);
    }
    return session.doc;
}

} // namespace karno::test
