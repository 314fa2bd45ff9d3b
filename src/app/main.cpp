#include "core/session/session.h"
#include "core/settings/settings.h"
#include "core/settings/settings_location.h"
#include "gui/shell/desktop_shell.h"
#include "gui/shell/launcher.h"
#include "gui/shell/qt_prompter.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/startup.h"

#include <QApplication>

using namespace karno;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KARNO"));
    QApplication::setQuitOnLastWindowClosed(false);

    gui::QtPrompter prompter;
    gui::SingleInstance instance;
    if (!instance.allowStart(prompter))
        return 0;

    Session session(prompter);
    Settings settings(Settings::runFilePath(), userDataFolder());
    gui::Launcher launcher;
    gui::DesktopShell shell(session, settings, launcher);
    prompter.setParentWindow(&shell.window());
    QObject::connect(&shell.window(), &gui::MainWindow::exitConfirmed, &app, &QApplication::quit, Qt::QueuedConnection);

    gui::runStartup(shell.window(), shell.startupSteps());
    return app.exec();
}
