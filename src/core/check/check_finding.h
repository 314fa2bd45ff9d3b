#pragma once

#include <QList>
#include <QString>

namespace karno
{

enum class FindingSeverity { Error, Warning };

// Where a finding points: a field of an entry page by its name ("txtName"),
// or a cell of a grid ("grdScheduleA" with its location, row and column; rows
// and columns count from 1 as the grid does, location 0 for grids that are
// not per location).
struct FindingTarget {
    QString field;
    int location = 0;
    int row = 0;
    int column = 0;
    // The page ("frmExtension") when another page has a field of the same
    // name; empty for the first page that holds the field.
    QString page;

    bool isCell() const { return row > 0; }
    bool operator==(const FindingTarget &) const = default;
};

// One finding: how grave it is, a code that stays the same from release to
// release ("SA-STALE"), one sentence for the preparer, and where it points.
struct CheckFinding {
    FindingSeverity severity = FindingSeverity::Error;
    QString code;
    QString text;
    FindingTarget target;
};

// Whether a finding is about a stored figure that the return's own rules
// compute otherwise (a recalculation puts it right).
bool isStaleFigure(const CheckFinding &finding);

// "error" or "warning".
QString severityWord(FindingSeverity severity);

// How many findings are errors and how many warnings.
struct FindingCounts {
    int errors = 0;
    int warnings = 0;
};
FindingCounts countFindings(const QList<CheckFinding> &findings);

} // namespace karno
