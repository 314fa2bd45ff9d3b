// A return file of this year's layout, from the
// second record on: the first value is fixed so every input reaches the reader.
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::openAndExport(QByteArrayLiteral("\"DC19v06.01.18\"\r\n") + karno::fuzz::inputBytes(data, size));
    return 0;
}
