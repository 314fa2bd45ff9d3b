#pragma once

#include "core/document/return_document.h"

namespace karno::test
{

// A client's return as a preparer would fill it for printing: page 1 with a
// mailing and a business address, page 2's computation, signature,
// designee and preparer blocks.
ReturnDocument printSampleReturn();

} // namespace karno::test
