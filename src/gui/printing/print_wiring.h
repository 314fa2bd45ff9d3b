#pragma once

#include "gui/printing/print_dialog.h"

namespace karno
{
class Session;
}

namespace karno::gui
{

class MainWindow;

// File > Print and the toolbar's Print button open the print dialog for the
// open return and the active page.
void connectPrinting(MainWindow &window);

// Opens one file of a batch print as the open return. Empty when it was
// read; else why it is skipped. The caption names what is really open.
QString openForBatchPrint(Session &session, const QString &path);

// The print dialog of a batch run, printing the files `batch` names. File >
// Print is disabled while the batch prints.
PrintDialog *ShowBatchPrintDialog(MainWindow &window, BatchPrintSource batch);

} // namespace karno::gui
