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

    bool isCell() const { return row > 0; }
    bool operator==(const FindingTarget &) const = default;
};

struct CheckFinding {
    FindingSeverity severity = FindingSeverity::Error;
    QString text;
    FindingTarget target;
};

// "error" or "warning".
QString severityWord(FindingSeverity severity);

// How many findings are errors and how many warnings.
struct FindingCounts {
    int errors = 0;
    int warnings = 0;
};
FindingCounts countFindings(const QList<CheckFinding> &findings);

} // namespace karno
