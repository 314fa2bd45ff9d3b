#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace karno
{

// Windows-1252, the code page of the return files, settings and templates.
// 0x80-0x9F differ from Latin-1; the five bytes that code page leaves unused
// map to the C1 control of the same value, so every byte reads back as itself.
QString fromWindows1252(const QByteArray &bytes);

// Characters outside the code page are written as "?".
QByteArray toWindows1252(const QString &text);

// The same conversions into storage the caller provides, for the data files:
// `text` takes the characters of `bytes`, reusing its own storage when it is
// not shared and large enough; `out` receives exactly text.size() bytes.
void assignFromWindows1252(QString &text, QByteArrayView bytes);
void encodeWindows1252(QStringView text, char *out);
// Whether `text` is what `bytes` read as.
bool equalsWindows1252(QStringView text, QByteArrayView bytes);
// The byte of one character outside ASCII ("?" outside the code page).
char windows1252HighByte(char16_t c);

} // namespace karno
