/*
 * A plain-text letter box whose cut, copy, paste and undo shortcuts become signals instead of
 * being handled by QTextEdit, so the window's own commands run them; typed and dropped double
 * quotes become apostrophes.
 */
#include "letter_text_edit.h"

#include <QKeyEvent>
#include <QMimeData>

namespace karno::gui
{

LetterTextEdit::LetterTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("RichTextBox1"));
    setAcceptRichText(false);
    setViewportMargins(4, 4, 4, 4);
}

void LetterTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut)) {
        emit cutRequested();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        emit undoRequested();
        return;
    }
    // The quote key is swapped for a made-up apostrophe press with the same modifiers, so
    // QTextEdit's normal insertion and undo record an apostrophe.
    if (event->text() == QLatin1String("\"")) {
        QKeyEvent apostrophe(event->type(), Qt::Key_Apostrophe, event->modifiers(), QStringLiteral("'"));
        QTextEdit::keyPressEvent(&apostrophe);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void LetterTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Emitted after the base class has moved the cursor, so listeners see the new position.
    emit clicked();
}

bool LetterTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

// Dropped text arrives as plain text too, with its quotes made apostrophes.
void LetterTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        textCursor().insertText(source->text().replace(QLatin1Char('"'), QLatin1Char('\'')));
}

} // namespace karno::gui
