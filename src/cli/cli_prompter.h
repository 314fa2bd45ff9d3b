#pragma once

#include "core/session/prompter.h"

#include <QString>
#include <QStringList>

namespace karno::cli
{

// Answers without a window: every question takes its default answer, file
// choosers are cancelled, and each message becomes one line on standard
// error, led by the file being worked on.
class CliPrompter : public Prompter
{
public:
    QString currentFile;
    int messagesShown = 0;
    // While set, lines are kept here instead of written, for the caller to
    // lead them with the right file once it knows which step spoke.
    QStringList *heldLines = nullptr;

    Answer ask(const Question &question) override;
    void inform(const QString &title, const QString &text, MessageIcon icon) override;
    QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &proposedPath, const QString &filter) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    void setBusy(bool busy) override;

    // One line on standard error about the current file.
    void report(const QString &text);
    // One line on standard error about `file`.
    static void reportAbout(const QString &file, const QString &text);
};

// A message box's text as one line: its line breaks become single blanks.
QString oneLine(const QString &text);

} // namespace karno::cli
