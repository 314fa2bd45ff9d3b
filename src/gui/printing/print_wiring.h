#pragma once

#include "gui/printing/print_dialog.h"

namespace karno::gui
{

class MainWindow;

// File > Print and the toolbar's Print button open the print dialog for the
// open return and the active page.
void connectPrinting(MainWindow &window);

// The print dialog of a batch run, printing the files `batch` names.
PrintDialog *ShowBatchPrintDialog(MainWindow &window, BatchPrintSource batch);

} // namespace karno::gui
