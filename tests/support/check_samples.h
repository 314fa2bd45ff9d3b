#pragma once

#include "core/document/return_document.h"

namespace karno::test
{

// A return that passes every check of the return check: page 1, the
// signature and the preparer filled, questions D to G answered No, one asset
// in location 1 with its figures computed.
ReturnDocument checkedCleanReturn();

// An ordinary return as a practice prepares it, different for each seed: one
// to three locations with their addresses, a few to a few dozen assets at the
// usual depreciation rates (33.33 % for three-year property down to 2.5 %),
// supplies now and then, every figure computed. The check finds nothing in it.
ReturnDocument ordinaryReturn(int seed);

} // namespace karno::test
