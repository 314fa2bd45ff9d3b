#include "gui/printing/print_wiring.h"

#include "core/session/session.h"
#include "core/settings/settings.h"
#include "gui/pages/page_window.h"
#include "gui/printing/print_dialog.h"
#include "gui/shell/main_window.h"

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
    dialog->setRenderers(builtInRenderers(session.settings ? session.settings->preparer : PreparerInfo {}));
    return dialog;
}

} // namespace

void connectPrinting(MainWindow &window)
{
    window.commands().print = [&window]() { openPrintDialog(window, {}); };
}

PrintDialog *ShowBatchPrintDialog(MainWindow &window, BatchPrintSource batch)
{
    return openPrintDialog(window, std::move(batch));
}

} // namespace karno::gui
