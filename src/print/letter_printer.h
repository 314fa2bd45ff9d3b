#pragma once

#include "core/letters/letter_kind.h"

#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;

namespace karno
{

class LetterEditorModel;
struct PreparerInfo;
struct ReturnDocument;

// A letter's four margins in twips (1/1440 inch).
struct LetterMarginsTwips {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

LetterMarginsTwips toTwips(const LetterMargins &inches);

// Starts the next sheet of the job; false when the printer refused it.
using NewPageFunction = std::function<bool()>;

// The printer's sheet width less the left and right margins, in twips: the
// width the letter's lines are wrapped to.
int letterLineWidthTwips(const QPrinter &printer, int leftTwips, int rightTwips);

// Makes the editor wrap its lines as the printer will print them.
void ApplyLetterLayout(LetterEditorModel &model, const QPrinter &printer);

// Prints the whole text on `painter` (active on `printer`), starting on the
// current sheet: the text is wrapped to the sheet width less the margins and
// placed in the rectangle of the four margins, measured from the sheet's
// edges, sheet after sheet until all of it is out. A page break falls between
// two lines, so no line is lost or printed twice. `newPage` starts each
// further sheet (the printer's own newPage() when empty). The caller ends
// the last sheet. Answers the number of sheets printed on (at least 1).
int PrintLetterText(QPainter &painter, QPrinter &printer, const QTextDocument &text, const LetterMarginsTwips &margins,
    const NewPageFunction &newPage = {});

// The print driver's letter step: the return's letter of that kind with its
// merge fields resolved, printed with its margins. The return is not changed.
int printClientLetter(QPainter &painter, QPrinter &printer, const ReturnDocument &doc, const PreparerInfo &preparer,
    LetterKind kind, const NewPageFunction &newPage = {});

} // namespace karno
