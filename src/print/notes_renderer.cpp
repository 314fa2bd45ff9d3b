/*
 * Prints the general notes on plain sheets, measured from the printable area's corner. Each sheet
 * gets a title; the first also gets the status dates that are set. The notes follow in the lines
 * the notes box wraps them into. NotesPrinter counts lines on the sheet. When only four remain, it
 * prints the footer with page number and client name, ejects and repeats the title. The font is
 * scaled so that a box line spans the printable width.
 */
#include "notes_renderer.h"

#include "core/document/return_document.h"
#include "form_drawing.h"
#include "print_target.h"
#include "text_routines.h"

#include <QFontInfo>
#include <cmath>

namespace karno
{

namespace
{

constexpr double MmPerInch = 25.4;
constexpr double TwipsPerMm = 1440 / MmPerInch;
constexpr double LeftMarginMm = 0.75 * MmPerInch;
const QString Title = QStringLiteral("General Preparation Notes");

class NotesPrinter
{
public:
    NotesPrinter(PrintTarget &target, const QString &client)
        : t(target)
        , clientName(client)
    {
    }

    void print(const Notes &notes, const NotesBox &box);

private:
    void printTitle();
    void printFooter();
    void printDates(const Notes &notes);
    void emptyLine() { t.setCursor(0, t.currentY + t.textHeight()); }

    PrintTarget &t;
    // A reference to the caller's string, so the name passed in must outlive the printer.
    const QString &clientName;
    int lineCounter = 0;
    int pageCounter = 0;
};

void NotesPrinter::print(const Notes &notes, const NotesBox &box)
{
    const double printableWidth = t.printableWidthMm();
    const double printableHeight = t.printableHeightMm();
    // A line of the box fills the page's width in the same proportion.
    const double points = QFontInfo(box.font).pointSizeF() * (printableWidth / MmPerInch) / box.widthInches();
    t.setFont(FormFace, points, false);
    t.setItalic(false);
    t.setUnderline(false);

    const double heightTwips = std::round(t.textHeight() * TwipsPerMm);
    // Page and line heights are rounded to whole twips before dividing, and the quotient is cut to
    // whole lines. A zero line height counts the page as one line.
    const int linesPerPage = heightTwips > 0 ? int(std::round(printableHeight * TwipsPerMm) / heightTwips) : 1;

    t.setCursor(0, 0);
    printTitle();
    printDates(notes);
    for (const QString &line : notesBoxLines(notes.txtGeneralNotes, box)) {
        // Four lines stay free at the foot of the sheet. printTitle resets the counter to 3, for
        // the title and its two blank lines.
        if (lineCounter >= linesPerPage - 4) {
            printFooter();
            t.ejectSheet();
            t.setCursor(0, 0);
            printTitle();
        }
        t.setCursor(LeftMarginMm, t.currentY);
        t.print(line);
        ++lineCounter;
    }
    printFooter();
}

void NotesPrinter::printTitle()
{
    PrintCenteredOnPage(t, Title);
    emptyLine();
    emptyLine();
    lineCounter = 3;
}

void NotesPrinter::printFooter()
{
    ++pageCounter;
    // The footer uses the last text line of the printable area, with the page number centred and
    // the client's name ending at the right edge.
    const double y = t.printableHeightMm() - t.textHeight();
    t.setCursor(0, y);
    PrintCenteredOnPage(t, QStringLiteral("Page ") + QString::number(pageCounter));
    t.setCursor(t.printableWidthMm() - t.textWidth(clientName), y);
    t.print(clientName);
}

void NotesPrinter::printDates(const Notes &notes)
{
    // The filed and extension dates line up under the completed date when
    // there is one; otherwise each follows its label.
    double dateX = -1;
    const auto printDate = [&](const QString &label, const QString &date) {
        t.setCursor(LeftMarginMm, t.currentY);
        t.printContinue(label);
        if (dateX >= 0)
            t.currentX = dateX;
        t.print(date);
    };
    if (notes.mskDateReturnCompleted != EmptyValue::Date) {
        t.setCursor(LeftMarginMm, t.currentY);
        t.printContinue(QStringLiteral("Return Completed:  "));
        // Remembers where the completed label ends, so the filed and extension dates jump to the
        // same x after their own labels.
        dateX = t.currentX;
        t.print(notes.mskDateReturnCompleted);
        emptyLine();
        lineCounter += 2;
    }
    if (notes.mskDateReturnFiled != EmptyValue::Date) {
        printDate(QStringLiteral("Return Filed:"), notes.mskDateReturnFiled);
        emptyLine();
        lineCounter += 2;
    }
    if (notes.mskDateOfExtensionRequest != EmptyValue::Date) {
        printDate(QStringLiteral("Extension Filed:"), notes.mskDateOfExtensionRequest);
        lineCounter += 1;
        emptyLine();
        lineCounter += 2;
    }
}

} // namespace

void PrintGeneralNotes(PrintTarget &target, const ReturnDocument &doc, const NotesBox &box)
{
    target.usePrintableAreaOrigin();
    NotesPrinter(target, doc.page1.txtName).print(doc.notes, box);
}

SheetRenderer generalNotesRenderer(const NotesBox &box)
{
    // The box is captured by value, so the renderer keeps the box it was made with, however the
    // screen changes later.
    return [box](PrintTarget &target, const ReturnDocument &doc) { PrintGeneralNotes(target, doc, box); };
}

} // namespace karno
