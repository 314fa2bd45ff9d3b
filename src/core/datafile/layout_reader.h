#pragma once

#include "data_layout.h"

namespace karno
{

// Reads the records of `layout` from the lexer into `image`, from record
// `firstRecord` on (the dispatcher has read record 1 already). Stops at the
// first value that cannot be read; the lexer then holds the error number.
// Values after the last record are not looked at.
bool readLayout(const DataLayout &layout, ValueLexer &lexer, FileImage &image, int firstRecord = 2);

} // namespace karno
