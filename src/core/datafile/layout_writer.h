#pragma once

#include "data_layout.h"

#include <QByteArray>

namespace karno
{

// The bytes of a data file holding `image` in `layout`: every record in
// order, each followed by CR LF, texts in Windows-1252.
QByteArray writeLayout(const DataLayout &layout, FileImage &image);

// How a text is written: a double quote would end the value early, so it
// becomes an apostrophe.
QString withoutDoubleQuotes(const QString &text);

} // namespace karno
