#pragma once

namespace karno::gui
{

class MainWindow;

// File > Print and the toolbar's Print button open the print dialog for the
// open return and the active page.
void connectPrinting(MainWindow &window);

} // namespace karno::gui
