#pragma once

namespace karno
{
class Settings;
}

namespace karno::gui
{

class MainWindow;

// "Import Assets..." on the Schedules page: refused while the return has
// unsaved edits (the import cannot be undone), otherwise the import dialog;
// after an import every page shows the return anew.
void connectImportAssets(MainWindow &window, Settings *settings);

// What the button runs; true when rows were imported.
bool runImportAssets(MainWindow &window, Settings *settings);

} // namespace karno::gui
