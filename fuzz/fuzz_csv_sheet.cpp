// A client's CSV asset list, read and planned into Schedule A as the import
// previews it.
#include "core/assets/asset_import.h"
#include "core/assets/csv_sheet.h"
#include "core/document/return_document.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::startQt();
    const karno::SheetReadResult read = karno::readCsvSheet(karno::fuzz::inputBytes(data, size));
    if (read.error.isEmpty())
        karno::fuzz::planAssets(read.table);
    return 0;
}
