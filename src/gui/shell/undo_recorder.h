#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace karno
{
class ReturnModel;
}

namespace karno::gui
{

// Decides when a piece of the preparer's work ends, so that the return's
// history records one step for it, and where Undo and Redo go.
//
// A step ends when the work of one event is done (a grid cell stored with
// its computations, a box checked, a paste, an import, a location's OK),
// except in a text field of a page: there the typing is one step, recorded
// when the field is left. While the keyboard is in a cell editor, or in a
// field that was typed into since it was entered, Undo and Redo are the
// editor's own; otherwise they take back or redo the return's last step.
class UndoRecorder : public QObject
{
    Q_OBJECT

public:
    // Undo and Redo keys are taken in the windows of `window` only.
    UndoRecorder(ReturnModel &model, QWidget *window);
    ~UndoRecorder() override;

    void undo();
    void redo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited();
    void focusChanged(QWidget *old, QWidget *now);
    void commitLater();
    // Undo (`back`) or redo, in the editor whose own undo applies, else of the return.
    void step(bool back);
    // The focused text editor whose own undo applies now, or null.
    QWidget *editorWithOwnUndo() const;

    ReturnModel &m_model;
    QPointer<QWidget> m_window;
    // The page field typed into since it was entered.
    QPointer<QWidget> m_typingIn;
    bool m_commitDue = false;
};

} // namespace karno::gui
