#pragma once

#include "core/document/return_document.h"

namespace karno::test
{

// A return that passes every check of the return check: page 1 and the
// preparer filled, questions D to G answered No, one asset in location 1.
ReturnDocument checkedCleanReturn();

} // namespace karno::test
