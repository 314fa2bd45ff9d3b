#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <optional>

namespace karno
{

// The notes box of the notes page as the screen shows it: its font and the
// width its text wraps in, in screen pixels at the screen's logical dpi.
// Printed notes keep the box's line breaks and fill the page's width in the
// same proportion as a line fills the box.
struct NotesBox {
    QFont font;
    double textWidthPixels;
    double pixelsPerInch;

    double widthInches() const { return textWidthPixels / pixelsPerInch; }
};

// The notes box as the notes page lays it out when nobody has resized it.
NotesBox defaultNotesBox();

// The notes page registers how to measure its box; printing asks for the box
// when it prints, and takes the default box while no page is registered (or
// the source gives nothing).
using NotesBoxSource = std::function<std::optional<NotesBox>()>;
void setNotesBoxSource(NotesBoxSource source);
NotesBox currentNotesBox();

// The text's lines as the box wraps them: at every line break, and at the
// last word boundary that fits the width (a word longer than the width is
// broken where the width ends). Each line at most 256 characters.
QStringList notesBoxLines(const QString &text, const NotesBox &box);

} // namespace karno
