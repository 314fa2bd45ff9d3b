#pragma once

#include "data_layout.h"

#include <QByteArray>

namespace karno
{

// The bytes of a data file holding `image` in `layout`: every record in
// order, each followed by CR LF, texts in Windows-1252.
QByteArray writeLayout(const DataLayout &layout, FileImage &image);
// The same bytes into `out`, replacing what it held but keeping its storage,
// so that a batch writing one file after another reuses one buffer.
void writeLayout(const DataLayout &layout, FileImage &image, QByteArray &out);

} // namespace karno
