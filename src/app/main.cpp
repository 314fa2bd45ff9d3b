/*
 * Starts the desktop program: it reads the command line, lets the start go ahead only when the
 * single-instance check allows it, then builds the session, settings, launcher and shell and runs
 * the start-up steps before the event loop. The prompter exists before the shell but gets the main
 * window as its parent only once the shell has made it. The program quits on the main window's
 * exitConfirmed signal, not when the last window closes.
 */
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "core/settings/settings_location.h"
#include "gui/shell/desktop_shell.h"
#include "gui/shell/launcher.h"
#include "gui/shell/qt_prompter.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

using namespace karno;

namespace
{

// Status for a command line that cannot be used: a parse error or more than one FILE.
constexpr int ExitUsage = 2;

// `karno [FILE]`: the return to open at start-up, made absolute so that the
// caption and the recent files name it in full. Help, version and usage
// errors end the program before any window shows.
bool readCommandLine(const QStringList &arguments, QString &returnFile, int &exitStatus)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prepares and prints the DC personal property tax return FP-31."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("A return (.D19) to open, or last year's (.D18) to import."), QStringLiteral("[FILE]"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // More than one FILE parses without error, so errorText is empty then and the fixed reason
    // stands in.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString reason
            = parser.errorText().isEmpty() ? QStringLiteral("only one FILE may be named") : parser.errorText();
        err << "karno: " << reason << "\n" << parser.helpText();
        exitStatus = ExitUsage;
        return false;
    }
    // --help-all is its own option beside the one addHelpOption returns, so it is looked up by
    // name; both print the same help here.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        exitStatus = 0;
        return false;
    }
    if (parser.isSet(version)) {
        out << "karno " << KARNO_VERSION << "\n";
        exitStatus = 0;
        return false;
    }
    // A relative name is resolved against the current directory.
    if (!parser.positionalArguments().isEmpty())
        returnFile = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KARNO"));
    QApplication::setApplicationVersion(QStringLiteral(KARNO_VERSION));
    // Closing windows alone never ends the program; only exitConfirmed, connected below, calls
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);

    QString returnFile;
    int exitStatus = 0;
    // False for help, version and usage errors, with exitStatus already set; no window exists yet.
    if (!readCommandLine(QApplication::arguments(), returnFile, exitStatus))
        return exitStatus;

    gui::QtPrompter prompter;
    gui::SingleInstance instance;
    // A refused start ends with status 0, not as an error.
    if (!instance.allowStart(prompter))
        return 0;

    Session session(prompter);
    Settings settings(Settings::runFilePath(), userDataFolder(), userDocumentsFolder());
    gui::Launcher launcher;
    gui::DesktopShell shell(session, settings, launcher);
    // Set only now because the window belongs to the shell built on the line before.
    prompter.setParentWindow(&shell.window());
    // Queued, so quit runs once control is back in the event loop rather than inside the signal's
    // emitter.
    QObject::connect(&shell.window(), &gui::MainWindow::exitConfirmed, &app, &QApplication::quit, Qt::QueuedConnection);

    // The shell's own steps, with the file from the command line added, run before exec starts the
    // loop.
    gui::StartupSteps steps = shell.startupSteps();
    steps.returnFile = returnFile;
    gui::runStartup(shell.window(), steps);
    return app.exec();
}
