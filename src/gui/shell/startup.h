#pragma once

#include <QString>
#include <functional>

namespace karno::gui
{

class MainWindow;

// The steps of start-up that belong to the settings: the yearly migration,
// the settings read into the forms, and the recent files of the File menu.
struct StartupSteps {
    std::function<void()> firstRunMigration;
    std::function<void()> readSettingsIntoForms;
    std::function<void()> loadRecentFiles;
    double pauseSeconds = 1.0;
    // The return named on the command line: opened through File > Open's
    // path once the main window shows. Empty for none.
    QString returnFile;
};

// Runs start-up from the splash to the main window showing page 1. The
// second-copy question comes before, in main().
void runStartup(MainWindow &window, const StartupSteps &steps);

} // namespace karno::gui
