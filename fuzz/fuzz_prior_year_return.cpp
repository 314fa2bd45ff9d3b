// A return file of last year's layout, read and rolled over, from the
// second record on: the first value is fixed so every input reaches the reader.
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::openAndExport(QByteArrayLiteral("\"DC18v06.01.17\"\r\n") + karno::fuzz::inputBytes(data, size));
    return 0;
}
