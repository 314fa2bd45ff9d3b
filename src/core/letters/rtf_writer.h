#pragma once

#include <QString>

class QTextDocument;

namespace karno
{

// The document as plain RTF 1.x in the shape a Windows rich-edit control
// writes: a font table, a colour table when colours are used, then each
// paragraph ended by "\par". Only 7-bit characters are written; the others
// become "\'hh" (Windows-1252) or "\uN?" escapes. Lines end in CRLF.
QString writeRtf(const QTextDocument &document);

// A plain text as RTF body text: backslashes and braces escaped, tabs and
// line separators as control words, other characters as the writer writes
// them. Used to put merge values into a letter's source.
QString escapeRtfText(const QString &text);

} // namespace karno
