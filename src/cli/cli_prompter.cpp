/*
 * Prompter for a run without windows: questions get their default answer, choosers return an empty
 * path, and messages are counted and flattened to one line. report either holds lines in heldLines
 * or writes them to standard error, led by the current file.
 */
#include "cli_prompter.h"

#include <QRegularExpression>
#include <QTextStream>

namespace karno::cli
{

QString oneLine(const QString &text)
{
    // Runs of CR and LF collapse to one blank, so "a\r\n\nb" becomes "a b".
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    return text.trimmed().replace(lineBreaks, QStringLiteral(" "));
}

Answer CliPrompter::ask(const Question &question)
{
    report(oneLine(question.text));
    return question.defaultAnswer;
}

void CliPrompter::inform(const QString &title, const QString &text, MessageIcon)
{
    ++messagesShown;
    report(oneLine(title.trimmed() + QStringLiteral(": ") + text));
}

QString CliPrompter::chooseOpenFile(const QString &, const QString &, const QString &)
{
    return {};
}

QString CliPrompter::chooseSaveFile(const QString &, const QString &, const QString &)
{
    return {};
}

QString CliPrompter::chooseFolder(const QString &, const QString &)
{
    return {};
}

void CliPrompter::setBusy(bool)
{
}

void CliPrompter::report(const QString &text)
{
    if (heldLines)
        heldLines->append(text);
    else
        reportAbout(currentFile, text);
}

void CliPrompter::reportAbout(const QString &file, const QString &text)
{
    QTextStream err(stderr);
    err << "karno-cli: ";
    if (!file.isEmpty())
        err << file << ": ";
    err << text << "\n";
}

} // namespace karno::cli
