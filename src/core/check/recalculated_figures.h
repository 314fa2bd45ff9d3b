#pragma once

#include "core/document/return_document.h"

namespace karno::check
{

// A copy of the return with its figures recomputed by the entry rules, as if
// every entry had just been typed (karno-cli recalc's recalculation):
// Schedule A columns 6 and 7 of each row, each location's Schedule A and B
// totals, page 2 and the extension's line 3. The copy is kept by the thread
// for its next call (a return's tables are large, and a check of many returns
// would otherwise allocate them anew for each): it stays valid until then.
const ReturnDocument &recalculatedFigures(const ReturnDocument &doc);

} // namespace karno::check
