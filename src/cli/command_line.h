#pragma once

#include <QCommandLineParser>
#include <QStringList>

namespace karno::cli
{

// The arguments of one karno-cli command, read by the same parser for every
// command. A usage error is told as "karno-cli NAME: why" followed by the
// command's usage line.
class CommandLine
{
public:
    // `usage` is the command's usage line, "karno-cli NAME ...".
    explicit CommandLine(const char *usage);

    // An option without a value; `names` such as {"o", "output"}.
    void addFlag(const QStringList &names);
    // An option with a value; `defaultValue` is what value() gives when the
    // option is not on the command line.
    void addValue(const QStringList &names, const QString &valueName, const QString &defaultValue = QString());

    // Reads the arguments after the command name. On a usage error (an
    // unknown option, an option without its value) prints it and returns
    // false.
    bool parse(const QStringList &args);

    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

    // Prints the usage error and returns the usage exit status.
    int usageError(const QString &why) const;

private:
    QCommandLineParser m_parser;
    QString m_usage;
    QString m_name; // "karno-cli NAME"
};

// True when the arguments after a command's name hold "--help" or "-h"
// (before a "--" that ends the options).
bool asksForHelp(const QStringList &args);

// "usage: " and the command's usage line on standard output; the exit status.
int printCommandHelp(const char *usage);

} // namespace karno::cli
