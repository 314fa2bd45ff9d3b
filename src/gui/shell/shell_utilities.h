#pragma once

#include <QString>

class QWidget;

namespace karno
{
class Prompter;
}

namespace karno::gui
{

class Launcher;

// The program's folder. The read-only data shipped with it is found by
// karno::programDataFolder().
QString programFolder();

// The help file's name and the search for it: the help folder of the
// program's data first, then every folder of `pathVariable` in order.
// Empty when it is nowhere.
QString helpFileName();
QString findHelpFile(const QString &helpFolder, const QString &pathVariable);

// Opens the help at a topic in the desktop's browser; says so when the help
// file is missing or no browser can show it.
void ShowHelpTopic(int topic, Launcher &launcher, Prompter &prompter);
// The guide opened at a chapter (an anchor of the guide), with the same
// messages when it or a browser to show it is missing.
void ShowHelpChapter(const QString &chapter, Launcher &launcher, Prompter &prompter);
// The guide's chapter about the page of tab `tab` (0 to 6).
QString helpChapterOfTab(int tab);

// The maker's home page in the desktop's browser; the main window is minimised.
QString homePageAddress();
void showHomePage(Launcher &launcher, QWidget *mainWindow);

// The program's updater, looked for in the program's folder.
QString updaterName();

// Starts the updater from the program's folder, else says where it was
// looked for.
void checkForUpdates(Launcher &launcher, Prompter &prompter, QWidget *mainWindow);

// Starts the platform's system information tool, else says it is unavailable.
void showSystemInformation(Launcher &launcher, Prompter &prompter);

} // namespace karno::gui
