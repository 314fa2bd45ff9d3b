#pragma once

#include <QString>

class QTextDocument;

namespace karno
{

// Groups nested deeper than this are read as skipped destinations, so a
// hostile file cannot grow the reader's stack without bound.
constexpr int RtfMaxGroupDepth = 128;

// Replaces the document's content with the rich text of an RTF source:
// fonts and sizes, bold, italic, underline, strikethrough, colours, paragraph
// alignment and indents, bullets, line and paragraph breaks, tabs, "\'hh"
// escapes in Windows-1252 and "\uN" characters. Unknown control words and
// destinations are skipped. A source that does not begin with "{\rtf" is
// taken as plain text. Any input is read in time and memory linear in its
// size; nothing in it can make the reader fail.
void readRtf(const QString &source, QTextDocument &document);

} // namespace karno
