// A return file of the old layout (an empty first value), from the
// second record on: the first value is fixed so every input reaches the reader.
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::openAndExport(QByteArrayLiteral("\"\"\r\n") + karno::fuzz::inputBytes(data, size));
    return 0;
}
