// A client's XLSX asset list: its sheet names, its first sheet read and
// planned into Schedule A as the import previews it.
#include "core/assets/xlsx_sheet.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    karno::fuzz::startQt();
    const QString path = karno::fuzz::inputFile(karno::fuzz::inputBytes(data, size));
    const karno::XlsxSheetNames names = karno::readXlsxSheetNames(path);
    const karno::SheetReadResult read = karno::readXlsxSheet(path, names.names.value(1));
    if (read.error.isEmpty())
        karno::fuzz::planAssets(read.table);
    return 0;
}
