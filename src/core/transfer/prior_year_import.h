#pragma once

#include "core/entry/schedule_a.h"

namespace karno
{

class Session;

// The steps of an import of last year's return that follow the reading of
// its values into the return (the reader puts every value the layout maps to
// a field straight into its field).

// What last year's filing leaves behind is cleared (signature and note dates,
// payments on page 2, Schedule C, the extension's address-change mark), the
// preparer number is upgraded, the identification number of page 1 is taken
// from the FEIN or, winning over it, the SSN, and Schedule A of location 1 is
// refreshed as on reading. When `locationCount` locations have an address the
// rollover follows and reports each row once, so the refresh shows nothing.
void ApplyPriorYearImport(Session &session, int locationCount);

// The last step: when `locationCount` locations have an address, Schedule A
// is rolled forward; then the totals of every location with rows and page 2
// are brought up to the rolled-forward rows.
void RollForwardImportedReturn(Session &session, int locationCount);

// Reading a file runs the Schedule A change handling for each row of location
// 1 whose remaining cost (its leading value) is above 0.01, then once more so
// that the totals and page 2 are current. The second pass over the last row
// shows no message again; `messages` Silent shows none at all.
void RefreshScheduleAAfterReading(Session &session, RowMessages messages = RowMessages::Shown);

} // namespace karno
