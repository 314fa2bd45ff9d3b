#include "command_line.h"

#include "cli_command.h"
#include "standard_output.h"

#include <QTextStream>

namespace karno::cli
{

CommandLine::CommandLine(const char *usage)
    : m_usage(QString::fromUtf8(usage))
{
    m_name = m_usage.section(QLatin1Char(' '), 0, 1);
    // "-o" takes its value from the next argument, and a word such as
    // "-fast" is one unknown option rather than four letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

void CommandLine::addFlag(const QStringList &names)
{
    m_parser.addOption(QCommandLineOption(names));
}

void CommandLine::addValue(const QStringList &names, const QString &valueName, const QString &defaultValue)
{
    m_parser.addOption(QCommandLineOption(names, QString(), valueName, defaultValue));
}

bool CommandLine::parse(const QStringList &args)
{
    // The parser takes the program's name first.
    if (m_parser.parse(QStringList { m_name } + args))
        return true;
    usageError(m_parser.errorText());
    return false;
}

int CommandLine::usageError(const QString &why) const
{
    QTextStream(stderr) << m_name << ": " << why << "\nusage: " << m_usage << "\n";
    return ExitUsage;
}

bool asksForHelp(const QStringList &args)
{
    for (const QString &arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return true;
    }
    return false;
}

int printCommandHelp(const char *usage)
{
    const QByteArray text = QByteArrayLiteral("usage: ") + usage + '\n';
    return writeStandardOutput(text) ? ExitOk : ExitFileError;
}

} // namespace karno::cli
