#include "prior_year_import.h"

#include "core/datafile/reader_steps.h"
#include "core/document/amounts.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedule_a_values.h"
#include "core/session/session.h"
#include "rollover.h"

namespace karno
{

namespace
{

constexpr int RemainingCostColumn = 7;
constexpr int FirstPaymentRow = 12; // line 10 onwards: last year's payments

void clearLastYearsFiling(ReturnDocument &doc)
{
    doc.clock.ClockElapsed = 0;
    doc.notes.mskDateReturnCompleted = EmptyValue::Date;
    doc.notes.mskDateReturnFiled = EmptyValue::Date;
    doc.notes.mskDateOfExtensionRequest = EmptyValue::Date;

    doc.extension.chkAddressChange = 0;
    doc.extension.mskOwnerDate = EmptyValue::Date;
    doc.extension.mskPreparerDate = EmptyValue::Date;
    doc.extension.txtName = doc.page1.txtName;

    doc.schedules.ScheduleCRows.clear();

    auto &grid = doc.page2.grdComputationOfPPT;
    for (int row = FirstPaymentRow; row <= grid.rowCount; ++row) {
        grid.at(row, 2).clear();
        grid.at(row, 3).clear();
    }
    grid.at(8, 3) = ExclusionText;
    doc.page2.mskOwnerDate = EmptyValue::Date;
    doc.page2.mskPreparerDate = EmptyValue::Date;
}

// The SSN wins when both numbers were given.
void takeIdentificationNumber(Page1 &page1)
{
    if (page1.mskFedEmployerIDNo != EmptyValue::FEIN) {
        page1.TaxpayerIDNo = QString(page1.mskFedEmployerIDNo).remove(QLatin1Char('-'));
        page1.chkFEIN = true;
        page1.chkSSN = false;
    }
    if (page1.mskSSN != EmptyValue::SSN) {
        page1.TaxpayerIDNo = QString(page1.mskSSN).remove(QLatin1Char('-'));
        page1.chkSSN = true;
        page1.chkFEIN = false;
    }
}

} // namespace

void RefreshScheduleAAfterReading(Session &session, RowMessages messages)
{
    // A row's change writes only into a row that has entries: the list stays
    // good for the refresh and the carry.
    const ScheduleARowsInUse rowsInUse(session.doc.schedules);
    bool totalsSummed = false;
    for (const int tableRow : rowsInUse.ofLocation(1)) {
        if (scheduleALeadingValue(session.doc.schedules, tableRow, RemainingCostColumn) > 0.01) {
            const int row = tableRow - scheduleATableRow(1, 1) + 1;
            totalsSummed = RecalcScheduleARowCells(session, 1, RemainingCostColumn, row, messages) || totalsSummed;
        }
    }
    // Each row's change sums the location's totals; summing once after the
    // last row gives the same totals. The last row's change is not made a
    // second time: a row's change writes only what the row's entries give, so
    // it would find the row as it left it and sum the same totals.
    const ScheduleASums sums = sumScheduleARows(session.doc.schedules, rowsInUse);
    if (totalsSummed)
        SumScheduleATotalRemaining(session.doc, 1, sums);
    SumScheduleATotalCost(session.doc, 1, sums);
    CarryScheduleTotals(session.doc, sums);
}

void ApplyPriorYearImport(Session &session, int locationCount)
{
    ReturnDocument &doc = session.doc;
    upgradePreparerNumber(doc.page2.txtPreparerPTIN, doc.page2.mskPreparerFEIN, doc.page2.mskPreparerSSN);
    upgradePreparerNumber(doc.extension.txtPreparerPTIN, doc.extension.mskPreparerFEIN, doc.extension.mskPreparerSSN);
    clearLastYearsFiling(doc);
    takeIdentificationNumber(doc.page1);
    RefreshScheduleAAfterReading(session, locationCount >= 1 ? RowMessages::Silent : RowMessages::Shown);
}

void RollForwardImportedReturn(Session &session, int locationCount)
{
    // The rollover writes only into rows that have entries.
    const ScheduleARowsInUse rowsInUse(session.doc.schedules);
    if (locationCount >= 1)
        RolloverDepreciation(session, locationCount, rowsInUse);
    // Rolled rows make last year's totals and page 2 stale, also at locations
    // past the count and when the rollover stopped early.
    RefreshTotalsAfterRollover(session.doc, rowsInUse);
}

} // namespace karno
