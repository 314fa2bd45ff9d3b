/*
 * Hands out one high-resolution printer, made on the first call and kept for the rest of the run.
 */
#include "gui/printing/session_printer.h"

#include <QPrinter>

namespace karno
{

QPrinter &sessionPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace karno
