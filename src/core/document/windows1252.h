#pragma once

#include <QByteArray>
#include <QString>

namespace karno {

// Windows-1252, the code page of the return files, settings and templates.
// 0x80-0x9F differ from Latin-1; the five bytes that code page leaves unused
// map to the C1 control of the same value, so every byte reads back as itself.
QString fromWindows1252(const QByteArray &bytes);

// Characters outside the code page are written as "?".
QByteArray toWindows1252(const QString &text);

} // namespace karno
