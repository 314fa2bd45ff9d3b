#pragma once

#include "core/document/return_document.h"

namespace karno::test
{

// A return that passes every check of the return check: page 1, the
// signature and the preparer filled, questions D to G answered No, one asset
// in location 1 with its figures computed.
ReturnDocument checkedCleanReturn();

} // namespace karno::test
