#include "prior_year_import.h"

#include "core/datafile/reader_steps.h"
#include "core/document/amounts.h"
#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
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
    // The schedules show location 1 after reading.
    const int shownLocation = session.state.CurrentLocation;
    session.state.CurrentLocation = 1;
    const auto &rows = session.doc.schedules.ScheduleARows;
    int lastRefreshed = 0;
    bool totalsSummed = false;
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
        if (leadingValue(rows.at(scheduleATableRow(1, row), RemainingCostColumn)) > 0.01) {
            totalsSummed = RecalcScheduleARowCells(session, RemainingCostColumn, row, messages) || totalsSummed;
            lastRefreshed = row;
        }
    }
    // Each row's change sums the location's totals; summing once after the
    // last row gives the same totals.
    if (totalsSummed)
        SumScheduleATotalRemaining(session.doc, 1);
    SumScheduleATotalCost(session.doc, 1);
    // Once more: the last row's change again (it gives the row what it has),
    // then the carry.
    if (lastRefreshed > 0)
        RecalcScheduleARowWithoutCarry(session, RemainingCostColumn, lastRefreshed, RowMessages::Silent);
    CarryScheduleTotals(session.doc);
    session.state.CurrentLocation = shownLocation;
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
    if (locationCount >= 1)
        RolloverDepreciation(session, locationCount);
    // Rolled rows make last year's totals and page 2 stale, also at locations
    // past the count and when the rollover stopped early.
    RefreshTotalsAfterRollover(session.doc);
}

} // namespace karno
