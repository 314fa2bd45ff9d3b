/*
 * Turns a print selection into an ordered page list and runs every renderer registered for those
 * pages on the printer, once per copy. When an archiver is installed, each sheet is also drawn
 * onto the archive copy's printer, with its errors reported to nobody. A PrinterUnavailable ends
 * the whole job and PrintPages reports it once; any other renderer exception is reported for its
 * sheet, counted, and printing goes on. The job is always ended and observer.finished always
 * called.
 */
#include "print_driver.h"

#include "core/document/amounts.h"
#include "core/document/return_document.h"
#include "print_archive.h"
#include "print_observer.h"
#include "print_target.h"

#include <climits>
#include <cmath>
#include <optional>

namespace karno
{

namespace
{

// Runs one renderer under its error trap; returns false when it failed.
bool drawSheet(const SheetRenderer &renderer, PageKind page, PrintTarget &target, const ReturnDocument &doc,
    PrintObserver &observer)
{
    try {
        renderer(target, doc);
        return true;
    } catch (const PrinterUnavailable &) {
        // Rethrown ahead of the broader handlers, so a printer that has gone away ends the job in
        // PrintPages instead of being reported sheet by sheet.
        throw;
    } catch (const PrintFailure &failure) {
        observer.printError(PrintErrorTitle,
            printErrorText(failure.number, QString::fromStdString(failure.what()), errorLastLine(page)));
    } catch (const std::exception &error) {
        observer.printError(PrintErrorTitle,
            printErrorText(PrinterErrorNumber, QString::fromStdString(error.what()), errorLastLine(page)));
    }
    return false;
}

std::vector<PageKind> currentPageSequence(const QString &tag)
{
    // These tags differ from the command-line names ("QHTC", "D3D4", "general notes"). Matching
    // happens after trimming and is case-sensitive; an unknown tag, or one for the letters or the
    // voucher, gives an empty list, so nothing prints.
    const QString trimmed = tag.trimmed();
    struct TaggedPage {
        const char *tag;
        PageKind page;
    };
    static constexpr TaggedPage Tags[] = {
        { "page1", PageKind::Page1 },
        { "page2", PageKind::Page2 },
        { "schedules", PageKind::Schedules },
        { "extension", PageKind::Extension },
        { "QHTC", PageKind::Qhtc },
        { "D3D4", PageKind::D3D4 },
        { "general notes", PageKind::GeneralNotes },
    };
    for (const TaggedPage &entry : Tags)
        if (trimmed == QLatin1String(entry.tag))
            return { entry.page };
    return {};
}

// Reports nothing: the copy's sheets fail as the printer's did, and those
// were reported already.
class SilentObserver : public PrintObserver
{
public:
    void printError(const QString &, const QString &) override { }
};

} // namespace

int copiesFromText(const QString &text)
{
    // "2.7" floors to 2; anything below 1 gives 0 copies, so printCopies draws nothing; values at
    // or above INT_MAX are clamped to it.
    const double value = std::floor(leadingValue(text));
    if (value < 1)
        return 0;
    return value >= double(INT_MAX) ? INT_MAX : int(value);
}

std::vector<PageKind> pageSequence(const PrintSelection &selection, const ReturnDocument &doc)
{
    switch (selection.mode) {
    case PrintMode::AllPages: {
        // All pages never includes the extension or the letters; QHTC and D-3/D-4 are added only
        // when chkQHTC is nonzero, and the notes only on request.
        std::vector<PageKind> pages { PageKind::Page1, PageKind::Page2, PageKind::Schedules, PageKind::PaymentVoucher };
        if (doc.page1.chkQHTC != 0) {
            pages.push_back(PageKind::Qhtc);
            pages.push_back(PageKind::D3D4);
        }
        if (selection.includeGeneralNotes)
            pages.push_back(PageKind::GeneralNotes);
        return pages;
    }
    case PrintMode::CurrentPage:
        return currentPageSequence(selection.currentPageTag);
    case PrintMode::SelectedPages: {
        std::vector<PageKind> pages;
        // The order follows AllPageKinds, not the order in which pages were selected.
        for (PageKind page : AllPageKinds)
            if (selection.selectedPages.count(page))
                pages.push_back(page);
        return pages;
    }
    case PrintMode::None:
        break;
    }
    return {};
}

QString jobTitle(const QString &clientName, const std::vector<PageKind> &pages)
{
    QStringList names;
    for (PageKind page : pages) {
        // Strips "Printing " from the progress line; a blank client with pages {Page1, Page2}
        // gives "KARNO - Page 1, Page 2".
        const QString name = progressLine(page).mid(QStringLiteral("Printing ").size());
        if (!names.contains(name))
            names << name;
    }
    const QString client = clientName.trimmed().isEmpty() ? QStringLiteral("KARNO") : clientName.trimmed();
    return names.isEmpty() ? client : client + QStringLiteral(" - ") + names.join(QStringLiteral(", "));
}

QString printErrorText(int number, const QString &description, const QString &lastLine)
{
    // The two-argument arg fills %2 and %3 in one pass, so a "%1" inside the description is not
    // replaced again.
    return QStringLiteral("Error %1\n%2\n\n%3").arg(number).arg(description, lastLine);
}

namespace
{

// `copyTarget`, when given, receives every sheet too: the job's archive copy.
void printCopies(const PrintSelection &selection, const ReturnDocument &doc, int copies, PrintTarget &target,
    PrintTarget *copyTarget, PrintObserver &observer, const RendererRegistry &registry, PrintOutcome &outcome)
{
    SilentObserver silent;
    // The cancelled flag also stops later copies; the page list is recomputed for each copy.
    for (int copy = 1; copy <= copies && !outcome.cancelled; ++copy) {
        observer.copyStarted(doc.page1.txtName, copy);
        for (PageKind page : pageSequence(selection, doc)) {
            if (observer.cancelRequested()) {
                outcome.cancelled = true;
                break;
            }
            observer.pageStarted(progressLine(page));
            // A page with no renderers is skipped and recorded, and is not counted as an error.
            const std::vector<SheetRenderer> *sheets = registry.find(page);
            if (!sheets || sheets->empty()) {
                observer.pageSkipped(progressLine(page));
                outcome.skipped.push_back(page);
                continue;
            }
            // Orientation is set for each page and set back to portrait afterwards on both
            // targets, so the next page starts in portrait unless it asks otherwise.
            target.setOrientation(pageOrientation(page));
            if (copyTarget)
                copyTarget->setOrientation(pageOrientation(page));
            for (const SheetRenderer &sheet : *sheets) {
                if (!drawSheet(sheet, page, target, doc, observer))
                    ++outcome.errors;
                // The sheet is ejected even when drawing failed, so a failed sheet still counts
                // toward the job's sheets.
                target.ejectSheet();
                if (copyTarget) {
                    // The archive copy failing must not stop the job itself.
                    try {
                        drawSheet(sheet, page, *copyTarget, doc, silent);
                        copyTarget->ejectSheet();
                    } catch (const PrinterUnavailable &) {
                        // Only this local pointer is cleared: the rest of the job prints without
                        // the copy, and PrintPages later reports it as lost.
                        copyTarget = nullptr;
                        outcome.archiveLost = true;
                    }
                }
            }
            target.setOrientation(QPageLayout::Portrait);
            if (copyTarget)
                copyTarget->setOrientation(QPageLayout::Portrait);
            // Recorded once per copy, so two copies list each page twice.
            outcome.printed.push_back(page);
        }
    }
}

} // namespace

PrintOutcome PrintPages(const PrintSelection &selection, const ReturnDocument &doc, QPrinter &printer,
    PrintObserver &observer, const RendererRegistry &registry)
{
    PrintOutcome outcome;
    PrintTarget target(printer);
    PrintArchiver *archiver = installedPrintArchiver();
    // The archive is begun with the same page list that printCopies computes.
    std::unique_ptr<PrintArchiveCopy> archive
        = archiver ? archiver->begin(doc, pageSequence(selection, doc), printer) : nullptr;
    std::optional<PrintTarget> copyTarget;
    if (archive)
        copyTarget.emplace(archive->printer());
    const int copies = copiesFromText(selection.copiesText);
    try {
        printCopies(selection, doc, copies, target, copyTarget ? &*copyTarget : nullptr, observer, registry, outcome);
    } catch (const PrinterUnavailable &failure) {
        outcome.failed = true;
        observer.printError(PrintErrorTitle,
            printErrorText(
                failure.number, QString::fromStdString(failure.what()), QStringLiteral("Nothing was printed.")));
    }
    target.endJob();
    outcome.sheets = target.sheetsStarted();
    // A job the printer never took leaves no archive copy behind.
    if (archive && !outcome.failed) {
        QString error;
        if (outcome.archiveLost) {
            error = archive->notWrittenError();
        } else {
            copyTarget->endJob();
            outcome.archivedTo = archive->finish(copyTarget->sheetsStarted(), error);
        }
        // archiveLost ends up true exactly when an error was set, which also covers a finish that
        // failed.
        outcome.archiveLost = !error.isEmpty();
        outcome.archiveError = error;
        archiver->archived(outcome.archivedTo, error);
    }
    observer.finished();
    return outcome;
}

} // namespace karno
