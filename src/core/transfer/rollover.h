#pragma once

#include <QString>

namespace karno
{

class Session;
struct ReturnDocument;

// True when a Schedule A row cannot carry depreciation: an invalid date, a
// category whose leading value is not 1, 2 or 3, or an empty date, rate or
// cost. The type of property is not examined.
bool ScheduleARowInvalid(const QString &category, const QString &type, const QString &dateAcquired, const QString &rate,
    const QString &cost);

// Rolls Schedule A forward a year: recomputes the accumulated depreciation and
// remaining cost of all 2,000 table rows to June 30 of the year before the tax
// year, then the Schedule A totals of locations 1 to `locations`. Reports
// invalid dates and negative depreciation row by row. Returns false when it
// stopped on "Error Rolling Over this File".
bool RolloverDepreciation(Session &session, int locations);

// The same, reading only the rows of a list of the rows in use.
class ScheduleARowsInUse;
bool RolloverDepreciation(Session &session, int locations, const ScheduleARowsInUse &rowsInUse);

// After a rollover: the Schedule A totals of every location that holds any
// Schedule A row (a location without rows keeps its totals), then the carry
// to page 2 and both columns of page 2, so that a freshly imported return
// shows its rolled-forward values and tax.
void RefreshTotalsAfterRollover(ReturnDocument &doc);
void RefreshTotalsAfterRollover(ReturnDocument &doc, const ScheduleARowsInUse &rowsInUse);

} // namespace karno
