#pragma once

#include <QString>
#include <QStringList>

namespace karno
{

// The questions and messages of the file commands, asked of whoever drives the
// program: message boxes in the desktop program, flags and standard error in
// karno-cli, a script in the tests.
enum class Answer { Ok, Yes, No, Cancel };

enum class ButtonSet { Ok, YesNo, YesNoCancel, OkCancel };

enum class MessageIcon { None, Information, Question, Warning, Critical };

struct Question {
    QString title;
    QString text;
    ButtonSet buttons = ButtonSet::Ok;
    Answer defaultAnswer = Answer::Ok;
    MessageIcon icon = MessageIcon::None;
    // Captions for the Yes and No buttons when the answers need saying
    // ("Open Read-Only"); empty keeps "Yes" and "No".
    QString yesCaption;
    QString noCaption;
};

class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual Answer ask(const Question &question) = 0;
    virtual void inform(const QString &title, const QString &text, MessageIcon icon = MessageIcon::None) = 0;

    // File and folder choosers; an empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString chooseSaveFile(const QString &title, const QString &proposedPath, const QString &filter) = 0;
    virtual QString chooseFolder(const QString &title, const QString &folder) = 0;

    // The hourglass pointer while a long step runs.
    virtual void setBusy(bool busy) = 0;
};

} // namespace karno
