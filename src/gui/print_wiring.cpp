#include "print_wiring.h"

#include "core/session/session.h"
#include "core/settings/settings.h"
#include "main_window.h"
#include "page_window.h"
#include "print_dialog.h"

#include <QPrinter>

namespace karno::gui
{

void connectPrinting(MainWindow &window)
{
    window.commands().print = [&window]() {
        // One printer for the session: what "Setup..." chooses stays for the next job.
        static QPrinter printer(QPrinter::HighResolution);
        Session &session = window.session();
        PrintDialog *dialog = ShowPrintDialog(
            session, printer,
            [&window]() {
                const PageWindow *page = window.currentPage();
                return page ? page->tag() : QString();
            },
            &window);
        dialog->setRenderers(builtInRenderers(session.settings ? session.settings->preparer : PreparerInfo {}));
    };
}

} // namespace karno::gui
