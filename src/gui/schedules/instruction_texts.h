#pragma once

#include <QString>

namespace karno::gui
{

// The read-only help of the location form, lines joined by CR LF.
QString locationInstructionText();

// The special instructions for Schedules A and B, lines joined by CR LF.
QString specialInstructionsText();

} // namespace karno::gui
