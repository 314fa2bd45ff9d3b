/*
 * Runs karno-cli: each command file registers a Command in the list that commands() returns, and
 * main picks the one named by the first argument. The application object is made first, as a plain
 * core application, or as a GUI one on the offscreen platform for commands that need fonts. After
 * that, "--help", "--version", a command's own "-h" or "--help", or the command's run function
 * with the remaining arguments decides the exit status. An empty command line or an unknown
 * command prints the usage on standard error and exits with ExitUsage.
 */
#include "cli_command.h"
#include "command_line.h"
#include "standard_output.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace karno::cli
{

// A function-local static is built on first use, so it exists even when it is first called during
// another file's static initialisation.
std::vector<Command> &commands()
{
    static std::vector<Command> registered;
    return registered;
}

} // namespace karno::cli

namespace
{

void printUsage(QTextStream &out)
{
    out << "usage: karno-cli COMMAND ...\n\ncommands:\n";
    // A copy is sorted by name, so the listed order does not depend on the order in which the
    // commands were registered.
    auto sorted = karno::cli::commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return qstrcmp(a.name, b.name) < 0; });
    for (const auto &command : sorted)
        out << "  " << command.usage << "\n";
    out << "  karno-cli --help | --version\n";
}

} // namespace

namespace
{

const karno::cli::Command *commandNamed(const char *name)
{
    for (const auto &command : karno::cli::commands())
        if (qstrcmp(name, command.name) == 0)
            return &command;
    return nullptr;
}

// Only the commands that lay out printed pages start a GUI application.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    // argv[1] is looked at before any Qt application exists; no argument, or a name that is not a
    // command, gets the GUI application.
    const karno::cli::Command *command = argc > 1 ? commandNamed(argv[1]) : nullptr;
    if (command && !command->needsFonts)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The renderers need a GUI application for fonts; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("karno-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARNO_VERSION));

    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        printUsage(err);
        return karno::cli::ExitUsage;
    }
    const QString name = args.takeFirst();
    // Top-level help is built in a string and sent through writeStandardOutput, so a failed write
    // gives ExitFileError.
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        QString usage;
        QTextStream text(&usage);
        printUsage(text);
        text.flush();
        return karno::cli::writeStandardOutput(usage.toUtf8()) ? karno::cli::ExitOk : karno::cli::ExitFileError;
    }
    if (name == QLatin1String("--version")) {
        const QByteArray version = QByteArrayLiteral("karno-cli " KARNO_VERSION "\n");
        return karno::cli::writeStandardOutput(version) ? karno::cli::ExitOk : karno::cli::ExitFileError;
    }
    // asksForHelp looks at the arguments up to a "--", so a "-h" anywhere before it prints the
    // command's usage instead of running the command.
    if (const karno::cli::Command *command = commandNamed(name.toLocal8Bit().constData())) {
        if (karno::cli::asksForHelp(args))
            return karno::cli::printCommandHelp(command->usage);
        return command->run(args);
    }
    err << "karno-cli: unknown command \"" << name << "\"\n";
    printUsage(err);
    return karno::cli::ExitUsage;
}
