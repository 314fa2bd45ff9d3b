#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

namespace karno
{

// A Code 39 symbol (start and stop characters, no check digit, no text) as
// bars in the symbol's own units, to be scaled into a rectangle.
struct Barcode39 {
    double width = 0;
    double height = 0;
    QVector<QRectF> bars;

    // Throws PrintFailure when the value cannot be encoded.
    static Barcode39 encode(const QString &value);
};

} // namespace karno
