/*
 * Picks the reader for an asset list by its first bytes: the workbook reader for a zip archive,
 * the CSV reader otherwise.
 */
#include "asset_sheet.h"

#include "csv_sheet.h"
#include "xlsx_sheet.h"

#include <QFile>

namespace karno
{

bool isZipArchive(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened or is too short counts as no archive, and the CSV reader then
    // reports it.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

SheetReadResult readAssetSheet(const QString &path, const QString &sheetName)
{
    if (isZipArchive(path))
        return readXlsxSheet(path, sheetName);
    if (!sheetName.isEmpty())
        return { {}, QStringLiteral("is not a workbook: it has no sheets") };
    return readCsvSheetFile(path);
}

} // namespace karno
