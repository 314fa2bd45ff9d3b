/*
 * Carries out the shell's help, home page, update and system information actions. Each one starts
 * programs or opens links through Launcher and reports any failure through Prompter as a message
 * under the program's title, so callers get no error back.
 */
#include "gui/shell/shell_utilities.h"

#include "core/letters/letter_paths.h"
#include "core/session/caption.h"
#include "core/session/prompter.h"
#include "gui/shell/launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <iterator>

namespace karno::gui
{

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString helpFileName()
{
    return QStringLiteral("karno_help.html");
}

QString findHelpFile(const QString &helpFolder, const QString &pathVariable)
{
    QStringList folders = { helpFolder };
    // QDir::listSeparator is ';' on Windows and ':' elsewhere, and empty entries are skipped: a
    // PATH of "/usr/bin::/bin" adds /usr/bin and then /bin after the help folder.
    folders += pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        // The first folder that holds a regular file of that name wins.
        const QFileInfo candidate(QDir(folder), helpFileName());
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

void ShowHelpTopic(int topic, Launcher &launcher, Prompter &prompter)
{
    // Topic 4 opens the chapter anchored "topic4".
    ShowHelpChapter(QStringLiteral("topic") + QString::number(topic), launcher, prompter);
}

QString helpChapterOfTab(int tab)
{
    static const char *const chapters[]
        = { "page1", "page2", "schedules", "supplements", "extension", "supplements", "supplements" };
    // Tabs 3, 5 and 6 share the supplements chapter. A tab outside 0 to 6, such as -1 or 7, gets
    // "topic1".
    return tab >= 0 && tab < int(std::size(chapters)) ? QLatin1String(chapters[tab]) : QStringLiteral("topic1");
}

void ShowHelpChapter(const QString &chapter, Launcher &launcher, Prompter &prompter)
{
    const QString file = findHelpFile(programDataFolder() + QStringLiteral("/help"), qEnvironmentVariable("PATH"));
    QUrl url = QUrl::fromLocalFile(file);
    // The chapter becomes the URL's fragment, so the browser opens the local file at that anchor.
    url.setFragment(chapter);
    // The help opens in the desktop's browser.
    if (file.isEmpty())
        prompter.inform(
            applicationTitle(), QStringLiteral("Help file %1 not found!").arg(helpFileName()), MessageIcon::None);
    else if (!launcher.openUrl(url))
        prompter.inform(
            applicationTitle(), QStringLiteral("No web browser found to show the help!"), MessageIcon::None);
}

QString homePageAddress()
{
    return QStringLiteral("https://www.orlinde.example/");
}

void showHomePage(Launcher &launcher, QWidget *mainWindow)
{
    // Errors of the browser start are ignored.
    launcher.openUrl(QUrl(homePageAddress()));
    if (mainWindow)
        mainWindow->showMinimized();
}

QString updaterName()
{
    return QStringLiteral("karno-update");
}

void checkForUpdates(Launcher &launcher, Prompter &prompter, QWidget *mainWindow)
{
    const QString folder = programFolder();
    const QString program = launcher.findProgram(updaterName(), { folder });
    // A missing updater and one that fails to start give the same message, which names the folder
    // in the platform's separators. The window is minimised only on success.
    if (program.isEmpty() || !launcher.startProgram(program)) {
        prompter.inform(applicationTitle(),
            updaterName() + QStringLiteral(" not found at ") + QDir::toNativeSeparators(folder), MessageIcon::None);
        return;
    }
    if (mainWindow)
        mainWindow->showMinimized();
}

void showSystemInformation(Launcher &launcher, Prompter &prompter)
{
    // The platform's own tool, whichever of them is installed.
    static const QStringList tools = { QStringLiteral("msinfo32"), QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"), QStringLiteral("gnome-system-monitor") };
    // The first tool that is both found and started ends the search. A tool that is found but
    // fails to start lets the next one be tried.
    for (const QString &tool : tools) {
        const QString program = launcher.findProgram(tool);
        if (!program.isEmpty() && launcher.startProgram(program))
            return;
    }
    prompter.inform(
        applicationTitle(), QStringLiteral("System Information Is Unavailable At This Time"), MessageIcon::None);
}

} // namespace karno::gui
