#pragma once

class QPrinter;

namespace karno
{

// The printer of the run: what the print dialog's "Setup..." chooses is used
// by every later job, the letter editor's included.
QPrinter &sessionPrinter();

} // namespace karno
