/*
 * Plays back scripted answers from the front of each list and records what the code under test
 * showed.
 */
#include "scripted_prompter.h"

namespace karno::test
{

Answer ScriptedPrompter::ask(const Question &question)
{
    messages.append({ QStringLiteral("ask"), question.title, question.text, question.buttons, question.defaultAnswer,
        question.yesCaption, question.noCaption });
    // Once the script is used up, the question's own default answer is returned.
    return answers.isEmpty() ? question.defaultAnswer : answers.takeFirst();
}

void ScriptedPrompter::inform(const QString &title, const QString &text, MessageIcon)
{
    // The captions stay empty and the icon is not recorded.
    messages.append({ QStringLiteral("inform"), title, text, ButtonSet::Ok, Answer::Ok });
}

QString ScriptedPrompter::chooseOpenFile(const QString &, const QString &, const QString &)
{
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
}

QString ScriptedPrompter::chooseSaveFile(const QString &, const QString &proposedPath, const QString &)
{
    // The path is recorded before the script is checked, so even a cancelled dialog leaves its
    // proposal.
    proposedSavePaths.append(proposedPath);
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

QString ScriptedPrompter::chooseFolder(const QString &, const QString &)
{
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

void ScriptedPrompter::setBusy(bool busy)
{
    // Balanced setBusy(true) and setBusy(false) calls bring the depth back to zero.
    busyDepth += busy ? 1 : -1;
}

} // namespace karno::test
