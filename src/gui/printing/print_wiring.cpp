/*
 * Connects the print command and batch printing to the print dialog. openPrintDialog builds every
 * dialog opened here the same way: the shared session printer, one choice memory kept for the run,
 * the built-in renderers for the session's preparer, and a scrolling box for a batch's summary.
 * connectPrinting makes the Print command offer the check first and open the dialog only when that
 * returns true. A batch run opens each file through openForBatchPrint, which puts the previous
 * file name back when nothing new was read. ShowBatchPrintDialog wraps the batch's printing
 * callback so that the File > Print action is disabled while the batch prints.
 */
#include "gui/printing/print_wiring.h"

#include "core/commands/open_return_file.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "gui/check/check_wiring.h"
#include "gui/pages/page_window.h"
#include "gui/printing/batch_summary_dialog.h"
#include "gui/printing/print_dialog.h"
#include "gui/printing/session_printer.h"
#include "gui/shell/main_window.h"

#include <QAction>
#include <QPrinter>

namespace karno::gui
{

namespace
{

PrintDialog *openPrintDialog(MainWindow &window, BatchPrintSource batch)
{
    // One printer for the session: what "Setup..." chooses stays for the next
    // job; the last page selection and PDF folder stay too.
    QPrinter &printer = sessionPrinter();
    // A function-local static made on the first call, so the plain print dialog and the batch
    // dialog are both given the same memory for the rest of the run.
    static PrintChoiceMemory memory;
    Session &session = window.session();
    // The lambda keeps `window` by reference and asks for the current page each time it runs. It
    // gives the page window's tag, or an empty string when no page window is active.
    PrintDialog *dialog = ShowPrintDialog(
        session, printer,
        [&window]() {
            const PageWindow *page = window.currentPage();
            return page ? page->tag() : QString();
        },
        &window, std::move(batch));
    // A session with no settings gets a default-constructed PreparerInfo instead.
    dialog->setRenderers(builtInRenderers(session.settings ? session.settings->preparer : PreparerInfo {}));
    dialog->setChoiceMemory(memory);
    // A batch's summary lists every client: a scrolling box, not a message.
    dialog->showBatchSummary = [dialog](const QString &title, const QString &summary) {
        BatchSummaryDialog(title, summary, dialog->parentWidget()).exec();
    };
    return dialog;
}

} // namespace

void connectPrinting(MainWindow &window)
{
    window.commands().print = [&window]() {
        // When offerCheckBeforePrinting returns false, no dialog is opened. The returned dialog
        // pointer is not kept here.
        if (offerCheckBeforePrinting(window))
            openPrintDialog(window, {});
    };
}

QString openForBatchPrint(Session &session, const QString &path)
{
    // The new path is set before the reader runs, and the old name is kept so that it can be put
    // back when no new return was loaded.
    const QString previous = session.state.CurrentFileName;
    session.state.CurrentFileName = path;
    switch (OpenReturnFile(session, path).outcome) {
    case OpenOutcome::Loaded:
        return {};
    case OpenOutcome::Corrupted:
        // The reader left a new, empty return: it has no file.
        session.state.CurrentFileName.clear();
        session.setCaption(newReturnCaption());
        return QStringLiteral("incorrect or corrupted file");
    case OpenOutcome::NotOpened:
        session.state.CurrentFileName = previous;
        return QStringLiteral("the file could not be opened");
    case OpenOutcome::Unrecognized:
        session.state.CurrentFileName = previous;
        return QStringLiteral("not a data file of this program");
    case OpenOutcome::Cancelled:
        // Cancelled leaves the switch and shares the restore-and-return below. So does any outcome
        // value that is not listed.
        break;
    }
    session.state.CurrentFileName = previous;
    return QStringLiteral("opening was cancelled");
}

PrintDialog *ShowBatchPrintDialog(MainWindow &window, BatchPrintSource batch)
{
    QAction *print = window.findChild<QAction *>(QStringLiteral("mnuPrint"));
    // The lambda captures the action and the batch's original callback by value. When no QAction
    // named "mnuPrint" exists, only the original callback runs, and an empty callback is skipped.
    batch.printing = [print, finderPrinting = batch.printing](bool printing) {
        if (print)
            print->setEnabled(!printing);
        if (finderPrinting)
            finderPrinting(printing);
    };
    return openPrintDialog(window, std::move(batch));
}

} // namespace karno::gui
