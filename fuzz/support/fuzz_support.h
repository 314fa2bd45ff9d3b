#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace karno
{
struct SheetTable;
}

namespace karno::fuzz
{

// Starts Qt once, without a display and without messages.
void startQt();

// The input as the bytes of a file.
QByteArray inputBytes(const uint8_t *data, size_t size);

// Writes `bytes` to a file in a private temporary folder and gives its path
// (the same path every call).
QString inputFile(const QByteArray &bytes);

// Opens `bytes` as File > Open does in a batch run (last year's and the old
// layout are taken without a question) and exports what was read as JSON.
void openAndExport(const QByteArray &bytes);

// Plans an asset list into Schedule A of an empty return, with the columns
// guessed, a category and a month for years given alone, and lands the rows
// that would land.
void planAssets(const SheetTable &table);

} // namespace karno::fuzz
