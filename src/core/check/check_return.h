#pragma once

#include "check_finding.h"

namespace karno
{

struct ReturnDocument;

// The check of a return before it is filed: what is missing, contradictory
// or out of range, page by page in the order the pages come. Reads the
// return only.
QList<CheckFinding> CheckReturn(const ReturnDocument &doc);

} // namespace karno
