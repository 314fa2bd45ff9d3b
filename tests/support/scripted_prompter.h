#pragma once

#include "core/session/prompter.h"

#include <QList>
#include <QString>

namespace karno::test
{

// Answers questions from a script and records every message, so that a test
// can check the exact title and text of each box.
class ScriptedPrompter : public Prompter
{
public:
    struct Message {
        QString kind; // "ask" or "inform"
        QString title;
        QString text;
        ButtonSet buttons = ButtonSet::Ok;
        Answer defaultAnswer = Answer::Ok;
        QString yesCaption;
        QString noCaption;
    };

    QList<Answer> answers; // taken in order; the default answer once empty
    QList<QString> openFiles; // answers of chooseOpenFile ("" cancels)
    QList<QString> saveFiles; // answers of chooseSaveFile
    QList<QString> folders; // answers of chooseFolder
    QList<Message> messages;
    QList<QString> proposedSavePaths;
    int busyDepth = 0;

    Answer ask(const Question &question) override;
    void inform(const QString &title, const QString &text, MessageIcon icon) override;
    QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &proposedPath, const QString &filter) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    void setBusy(bool busy) override;

    const Message &last() const { return messages.constLast(); }
};

} // namespace karno::test
