#pragma once

#include "page_kind.h"
#include "renderer_registry.h"

#include <QString>
#include <set>
#include <vector>

class QPrinter;

namespace karno
{

class PrintObserver;
struct ReturnDocument;

// The three ways of choosing pages in the print dialog.
enum class PrintMode { None, AllPages, CurrentPage, SelectedPages };

// What the print dialog's controls say when Print is pressed.
struct PrintSelection {
    QString copiesText = QStringLiteral("1"); // TxtCopies
    PrintMode mode = PrintMode::None;
    bool includeGeneralNotes = false; // chkIncludeGeneralNotes
    QString currentPageTag; // Tag of the main window's active page ("page1", ...); empty for none
    std::set<PageKind> selectedPages; // the checked boxes of the page selection
};

// What a job printed; for karno-cli's messages and for the tests.
struct PrintOutcome {
    std::vector<PageKind> printed; // in job order, once per copy
    std::vector<PageKind> skipped; // pages without a renderer
    int sheets = 0;
    int errors = 0;
    bool cancelled = false;
    bool failed = false; // the printer or file could not take the job; reported once
    QString archivedTo; // the job's PDF copy beside the return; empty when none was kept
    bool archiveLost = false; // a copy was begun but not kept; the job went on without it
    QString archiveError; // why, when archiveLost
};

// The copies of the copies box: the whole part of the number it starts with
// ("3 copies" is 3, "abc" is 0), at least 0.
int copiesFromText(const QString &text);

// The pages of one copy, in printing order.
std::vector<PageKind> pageSequence(const PrintSelection &selection, const ReturnDocument &doc);

// The job's title in a print queue and a PDF's title: the client's name and
// the pages, e.g. "CAPITOL WIDGETS LLC - Page 1, Page 2".
QString jobTitle(const QString &clientName, const std::vector<PageKind> &pages);

// The text of the "Print Error" box.
QString printErrorText(int number, const QString &description, const QString &lastLine);
inline const QString PrintErrorTitle = QStringLiteral("Print Error");

// Prints the chosen pages of the return, every copy, as one job on `printer`.
// Cancel (through the observer) takes effect before the next page; a page
// whose renderer fails is reported and the job goes on; a page without a
// renderer is reported and skipped. A printer or file that cannot take the
// job at all is reported once and the job stops. When a print archiver is
// installed, every sheet is also drawn on the job's PDF copy.
PrintOutcome PrintPages(const PrintSelection &selection, const ReturnDocument &doc, QPrinter &printer,
    PrintObserver &observer, const RendererRegistry &registry = builtInRenderers());

} // namespace karno
