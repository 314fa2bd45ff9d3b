#pragma once

namespace karno::gui
{

class MainWindow;

// Connects the main window's menus and toolbar to the commands of the rest
// of the program.
void connectCommands(MainWindow &window);

} // namespace karno::gui
