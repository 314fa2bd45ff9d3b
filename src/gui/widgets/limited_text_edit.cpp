/*
 * Keeps a plain-text box within m_maxLength characters as stored, where each line break is CR LF
 * and so costs two. storedText and showStoredText convert between the widget's LF lines and that
 * form, and storedLength measures text the same way. room() gives what is left once the selection
 * is replaced, and keystrokes and pastes are checked against it before the base class inserts
 * anything.
 */
#include "gui/widgets/limited_text_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace karno::gui
{

namespace
{

const QString StoredLineBreak = QStringLiteral("\r\n");

QString typedText(const QKeyEvent *event)
{
    // The key text of Return is a non-printing CR, so Return and Enter are mapped to a line break,
    // which is then measured at two stored characters.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return QString();
    return text;
}

} // namespace

LimitedTextEdit::LimitedTextEdit(const char *name, int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_maxLength(maxLength)
{
    setObjectName(QLatin1String(name));
    setTabChangesFocus(true);
}

QString LimitedTextEdit::storedText() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), StoredLineBreak);
    return text;
}

void LimitedTextEdit::showStoredText(const QString &text)
{
    QString shown = text;
    shown.replace(StoredLineBreak, QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(shown);
}

int LimitedTextEdit::storedLength(const QString &text)
{
    // Each CR LF pair already present subtracts one, so it is not counted three times: "a\nb"
    // gives 3+1-0=4, and "a\r\nb" gives 4+1-1=4.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')) - text.count(StoredLineBreak));
}

int LimitedTextEdit::room() const
{
    const QString selected = textCursor().selection().toPlainText();
    // The selection is added back because new text replaces it: with a limit of 10, a stored
    // length of 8 and 3 characters selected, room is 5.
    return m_maxLength - storedLength(toPlainText()) + storedLength(selected);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = typedText(event);
    if (!typed.isEmpty() && storedLength(typed) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    QString text = source->text();
    text.replace(StoredLineBreak, QStringLiteral("\n"));
    const int available = room();
    // Cut from the end until the rest fits; a line break counts twice.
    while (!text.isEmpty() && storedLength(text) > available)
        text.chop(1);
    if (!text.isEmpty())
        insertPlainText(text);
}

} // namespace karno::gui
