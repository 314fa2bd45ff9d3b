#include "core/session/session.h"
#include "gui/launcher.h"
#include "gui/main_window.h"
#include "gui/qt_prompter.h"
#include "gui/shell_wiring.h"
#include "gui/single_instance.h"
#include "gui/startup.h"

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
    gui::Launcher launcher;
    gui::MainWindow window(session, launcher);
    prompter.setParentWindow(&window);
    QObject::connect(&window, &gui::MainWindow::exitConfirmed, &app, &QApplication::quit, Qt::QueuedConnection);

    gui::connectCommands(window);
    gui::runStartup(window, {});
    return app.exec();
}
