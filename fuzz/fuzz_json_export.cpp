// Any file, opened as File > Open does (whatever its first value says) and
// exported as JSON when it was read.
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::openAndExport(karno::fuzz::inputBytes(data, size));
    return 0;
}
