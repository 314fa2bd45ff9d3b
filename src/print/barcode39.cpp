/*
 * Encodes a value as a Code 39 symbol through the zint library and renders it to zint's vector
 * output. It then copies the symbol's width, height and bar rectangles into a Barcode39. A failure
 * at any step, from allocation through encoding to an empty result, is thrown as a PrintFailure.
 */
#include "barcode39.h"

#include "print_target.h"

#include <memory>
#include <zint.h>

namespace karno
{

Barcode39 Barcode39::encode(const QString &value)
{
    // ZBarcode_Delete frees the symbol on every exit, including each throw below.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw PrintFailure(BarcodeErrorNumber, QStringLiteral("Out of memory for the barcode"));
    symbol->symbology = BARCODE_CODE39;
    symbol->option_2 = 0; // no check digit
    symbol->show_hrt = 0; // the value is printed by us, under the symbol

    const QByteArray data = value.toLatin1();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), data.size(), 0);
    // zint statuses below ZINT_ERROR are warnings and still give a symbol; on an error, the status
    // is added to BarcodeErrorNumber.
    if (status >= ZINT_ERROR || !symbol->vector)
        throw PrintFailure(BarcodeErrorNumber + status,
            QStringLiteral("Barcode of \"%1\": %2").arg(value, QString::fromLatin1(symbol->errtxt)));

    Barcode39 result;
    result.width = symbol->vector->width;
    result.height = symbol->vector->height;
    for (const zint_vector_rect *rect = symbol->vector->rectangles; rect; rect = rect->next)
        result.bars.append(QRectF(rect->x, rect->y, rect->width, rect->height));
    if (result.width <= 0 || result.height <= 0 || result.bars.isEmpty())
        throw PrintFailure(BarcodeErrorNumber, QStringLiteral("Barcode of \"%1\" came out empty").arg(value));
    return result;
}

} // namespace karno
