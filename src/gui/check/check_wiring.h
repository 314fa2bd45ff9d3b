#pragma once

#include <functional>

namespace karno::gui
{

class MainWindow;
class CheckReturnWindow;

// Check Return behind its menu entry and toolbar key, and the offer to look
// at the findings before a return that has some is printed.
void connectCheckReturn(MainWindow &window);

// Shows the Check Return window (one for the main window), checked anew.
CheckReturnWindow &showCheckReturn(MainWindow &window);

// Before printing: when the return has findings, asks whether to look at
// them first. True when printing is to go on.
bool offerCheckBeforePrinting(MainWindow &window);

} // namespace karno::gui
