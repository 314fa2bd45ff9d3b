#pragma once

namespace karno
{
class Settings;
}

namespace karno::gui
{

class ClientListWindow;
class MainWindow;

// The preparer's office in the desktop program: the File menu's "Client
// List ..." (after Close) and "Restore Previous Version..." (after Save As),
// the lock of the open return, and the archive of printed jobs. Everything
// lives as long as the main window.
void installOffice(MainWindow &window, Settings &settings);

// The client list window, once it was opened.
ClientListWindow *clientListWindow(MainWindow &window);

} // namespace karno::gui
