/*
 * Hooks the main window's Print command to the print dialog, first offering a check of the return;
 * batch printing opens the same dialog with a batch source.
 */
#include "print_wiring.h"

#include "check/check_wiring.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "main_window.h"
#include "page_window.h"
#include "print_dialog.h"

#include <QPrinter>

namespace karno::gui
{

namespace
{

PrintDialog *openPrintDialog(MainWindow &window, BatchPrintSource batch)
{
    // One printer for the session: what "Setup..." chooses stays for the next job.
    static QPrinter printer(QPrinter::HighResolution);
    Session &session = window.session();
    PrintDialog *dialog = ShowPrintDialog(
        session, printer,
        [&window]() {
            const PageWindow *page = window.currentPage();
            return page ? page->tag() : QString();
        },
        &window, std::move(batch));
    // Without settings, the renderers get a default PreparerInfo.
    dialog->setRenderers(builtInRenderers(session.settings ? session.settings->preparer : PreparerInfo {}));
    return dialog;
}

} // namespace

void connectPrinting(MainWindow &window)
{
    window.commands().print = [&window]() {
        // The dialog opens only when offerCheckBeforePrinting returns true.
        if (offerCheckBeforePrinting(window))
            openPrintDialog(window, {});
    };
}

PrintDialog *ShowBatchPrintDialog(MainWindow &window, BatchPrintSource batch)
{
    return openPrintDialog(window, std::move(batch));
}

} // namespace karno::gui
