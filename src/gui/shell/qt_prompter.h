#pragma once

#include "core/session/prompter.h"

#include <QPointer>
#include <QWidget>

namespace karno::gui
{

class FocusReturn;

// Asks the program's questions with message boxes and the file dialogs. Each
// box belongs to the window that had the focus, and the focus goes back to
// the control that had it once the box is answered.
class QtPrompter : public Prompter
{
public:
    void setParentWindow(QWidget *parent) { m_parent = parent; }

    Answer ask(const Question &question) override;
    void inform(const QString &title, const QString &text, MessageIcon icon) override;
    QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    QString chooseSaveFile(const QString &title, const QString &proposedPath, const QString &filter) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    void setBusy(bool busy) override;

    // A filter written "Description|*.ext" (bars between pairs) in the form
    // the file dialogs take: "Description (*.ext)", one per line.
    static QString dialogFilter(const QString &filter);

private:
    QWidget *parentFor(const FocusReturn &place) const;

    QPointer<QWidget> m_parent;
};

} // namespace karno::gui
