#include "cli_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

namespace karno::cli {

std::vector<Command> &commands()
{
    static std::vector<Command> registered;
    return registered;
}

} // namespace karno::cli

namespace {

void printUsage(QTextStream &out)
{
    out << "usage: karno-cli COMMAND ...\n\ncommands:\n";
    auto sorted = karno::cli::commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return qstrcmp(a.name, b.name) < 0; });
    for (const auto &command : sorted)
        out << "  " << command.usage << "\n";
    out << "  karno-cli --help | --version\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // The renderers need a GUI application for fonts; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("karno-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARNO_VERSION));

    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        printUsage(err);
        return karno::cli::ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        printUsage(out);
        return karno::cli::ExitOk;
    }
    if (name == QLatin1String("--version")) {
        out << "karno-cli " << KARNO_VERSION << "\n";
        return karno::cli::ExitOk;
    }
    for (const auto &command : karno::cli::commands())
        if (name == QLatin1String(command.name))
            return command.run(args);
    err << "karno-cli: unknown command \"" << name << "\"\n";
    printUsage(err);
    return karno::cli::ExitUsage;
}
