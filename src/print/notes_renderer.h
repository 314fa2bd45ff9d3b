#pragma once

#include "notes_box.h"
#include "renderer_registry.h"

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// The preparer's general notes as plain sheets: the title, the status dates
// and the notes line by line as `box` wraps them, a footer with the page
// number and the client's name on every sheet.
void PrintGeneralNotes(PrintTarget &target, const ReturnDocument &doc, const NotesBox &box);

// The notes page's renderer for the box as the screen shows it.
SheetRenderer generalNotesRenderer(const NotesBox &box);

} // namespace karno
