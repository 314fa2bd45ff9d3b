/*
 * Routes Undo and Redo either to the focused text editor's own history or to the return model, and
 * decides when the model records a step. Each model edit either marks the focused page text field
 * as typed into or queues a commit for the next turn of the event loop; leaving the marked field
 * queues that commit instead. An application-wide event filter catches the Undo and Redo keys in
 * the window and sends them through the same step() that undo() and redo() use, so menu and key
 * choose the same target.
 */
#include "gui/shell/undo_recorder.h"

#include "core/session/return_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace karno::gui
{

namespace
{

// True for the three Qt text-editing widget classes; a null widget gives false.
bool isTextEditor(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

// A grid's cell editor lives in the grid's viewport.
bool isCellEditor(const QWidget *widget)
{
    // The walk starts at the parent, so a view itself is never taken for a cell editor; a null
    // widget gives false.
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

// True only when the editor can still be changed and its own history has something to undo; any
// other widget gives false.
bool hasOwnUndo(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->isUndoAvailable() && !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->document()->isUndoAvailable() && !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return rich->document()->isUndoAvailable() && !rich->isReadOnly();
    return false;
}

} // namespace

UndoRecorder::UndoRecorder(ReturnModel &model, QWidget *window)
    : QObject(window)
    , m_model(model)
    , m_window(window)
{
    connect(&model, &ReturnModel::edited, this, &UndoRecorder::edited);
    connect(qApp, &QApplication::focusChanged, this, &UndoRecorder::focusChanged);
    qApp->installEventFilter(this);
}

UndoRecorder::~UndoRecorder()
{
    qApp->removeEventFilter(this);
}

// An edit made while a page text field of this window has the focus only marks that field, and the
// step stays open until the field is left. Any other edit, from a cell editor or another window
// included, is committed after the current event.
void UndoRecorder::edited()
{
    QWidget *focus = QApplication::focusWidget();
    if (isTextEditor(focus) && !isCellEditor(focus) && focus->window() == m_window) {
        m_typingIn = focus;
        return;
    }
    commitLater();
}

// Only leaving the marked field ends its step; focus moves among other widgets change nothing.
void UndoRecorder::focusChanged(QWidget *old, QWidget *)
{
    if (m_typingIn && old == m_typingIn) {
        m_typingIn = nullptr;
        // After the field's own leave rules (a date checked, a field emptied).
        commitLater();
    }
}

// m_commitDue folds all edits of one event into one queued commit: a paste that edits ten cells
// starts one timer. The zero-delay timer fires after the current event and skips the commit if a
// field was marked in between.
void UndoRecorder::commitLater()
{
    if (m_commitDue)
        return;
    m_commitDue = true;
    QTimer::singleShot(0, this, [this] {
        m_commitDue = false;
        if (!m_typingIn)
            m_model.commit();
    });
}

// The editor's own undo applies in a cell editor, in another window, or in the field typed into
// since it was entered; a page field not typed into yet leaves Undo to the return.
QWidget *UndoRecorder::editorWithOwnUndo() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!isTextEditor(focus) || !hasOwnUndo(focus))
        return nullptr;
    if (isCellEditor(focus) || focus->window() != m_window || focus == m_typingIn)
        return focus;
    return nullptr;
}

void UndoRecorder::undo()
{
    step(true);
}

void UndoRecorder::redo()
{
    step(false);
}

void UndoRecorder::step(bool back)
{
    if (QWidget *editor = editorWithOwnUndo()) {
        // Called by name, so it reaches the undo or redo slot of whichever of the three editor
        // classes has the focus.
        QMetaObject::invokeMethod(editor, back ? "undo" : "redo");
        return;
    }
    // Forgets the typed-into field, so the next Undo in it also goes to the return and leaving it
    // queues no commit.
    m_typingIn = nullptr;
    if (back)
        m_model.undo();
    else
        m_model.redo();
}

bool UndoRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only keys for the focused widget of the recorder's window are looked at; after that window
    // is gone, every key passes.
    if (!widget || widget != QApplication::focusWidget() || !m_window || widget->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool undoKey = key->matches(QKeySequence::Undo);
    // Ctrl+Y is taken as Redo too, besides the platform's own Redo sequence.
    const bool redoKey
        = key->matches(QKeySequence::Redo) || (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
    if (!undoKey && !redoKey)
        return false;
    // Keys the editor can answer itself pass on to it untouched.
    if (editorWithOwnUndo())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key comes to this filter as a key press, not to a shortcut.
        event->accept();
        return true;
    }
    step(undoKey);
    return true;
}

} // namespace karno::gui
