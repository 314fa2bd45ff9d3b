#pragma once

#include "check_finding.h"

#include <QDate>

namespace karno
{

struct ReturnDocument;

// The check of a return before it is filed: what is missing, contradictory,
// out of range or not what the return's own rules compute, page by page in
// the order the pages come. Reads the return only; signature dates are
// measured against `today`.
QList<CheckFinding> CheckReturn(const ReturnDocument &doc, const QDate &today);
QList<CheckFinding> CheckReturn(const ReturnDocument &doc);

// Whether a stored figure (Schedule A columns 6 and 7, the schedules' totals,
// page 2, the extension's line 3) is not what the return's rules give.
bool HasStaleFigures(const ReturnDocument &doc);

// Puts every figure right that the check finds stale, as karno-cli recalc
// recomputes them.
void RecalculateStaleFigures(ReturnDocument &doc);

} // namespace karno
