/*
 * Implements the field rules: attachField installs a FieldConventionFilter on a field and, for the
 * quote rule, also a handler for pasted quotes. The filter highlights and scrolls on focus-in, and
 * unhighlights and checks dates on focus-out. On key presses it turns Enter into queued Tabs, a
 * typed double quote into an apostrophe, and x into a check. One static pointer records the field
 * highlighted last. The static ConventionsContext supplies the prompter and the tab strip height,
 * so a date is only checked once a prompter is set.
 */
#include "gui/widgets/field_conventions.h"

#include "core/document/date_text.h"
#include "core/document/masks.h"
#include "core/session/prompter.h"
#include "core/table/cell_entry.h"
#include "gui/pages/page_window.h"
#include "gui/widgets/form_colours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace karno::gui
{

namespace
{

// A QPointer, so a destroyed field reads as null and is not repainted.
QPointer<QWidget> &lastHighlighted()
{
    static QPointer<QWidget> field;
    return field;
}

// A button has no editing area, so its Window colour is set too and auto-fill turned on for the
// colour to show.
void setBackground(QWidget *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    if (qobject_cast<QAbstractButton *>(field)) {
        palette.setColor(QPalette::Window, color);
        field->setAutoFillBackground(true);
    }
    field->setPalette(palette);
}

// Replaces double quotes in a free-text field after a paste or any other
// edit that did not come through a key press, keeping the caret in place.
void filterPastedQuotes(QLineEdit *field)
{
    // textEdited is not raised by setText, so the replacement below does not come back here.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &text) {
        if (!text.contains(QLatin1Char('"')))
            return;
        const int caret = field->cursorPosition();
        field->setText(FilterQuotes(text));
        field->setCursorPosition(caret);
    });
}

template <typename TextEdit> void filterPastedQuotes(TextEdit *field)
{
    QObject::connect(field, &TextEdit::textChanged, field, [field]() {
        QTextDocument *document = field->document();
        QTextCursor found = document->find(QStringLiteral("\""));
        while (!found.isNull()) {
            found.insertText(QStringLiteral("'"));
            // Searching on from the found cursor, past the inserted apostrophe, replaces each
            // quote once.
            found = document->find(QStringLiteral("\""), found);
        }
    });
}

// The rules of one field, as an event filter on it.
class FieldConventionFilter : public QObject
{
public:
    FieldConventionFilter(QWidget *field, FieldRules rules, int enterStrokes)
        : QObject(field)
        , m_rules(rules)
        , m_enterStrokes(enterStrokes)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            focusGained(field);
            break;
        case QEvent::FocusOut:
            focusLost(field);
            break;
        case QEvent::KeyPress:
            return keyPressed(field, static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    void focusGained(QWidget *field)
    {
        if (m_rules & FieldRule::Highlight)
            HighlightField(field, true);
        if (!(m_rules & FieldRule::NoScroll))
            scrollIntoView(field);
    }

    void focusLost(QWidget *field)
    {
        if (m_rules & FieldRule::Highlight)
            HighlightField(field, false);
        if (m_rules & FieldRule::DateCheck) {
            auto *edit = qobject_cast<QLineEdit *>(field);
            Prompter *prompter = conventionsContext().prompter;
            if (edit && prompter)
                CheckDateField(edit, *prompter);
        }
    }

    bool keyPressed(QWidget *field, QKeyEvent *event)
    {
        // Consumed, so neither the field nor its parents see the Enter.
        if ((m_rules & FieldRule::EnterMovesOn) && isEnterKey(event)) {
            EnterToTab(field, m_enterStrokes);
            return true;
        }
        if ((m_rules & FieldRule::QuoteFilter) && event->text() == QStringLiteral("\"")) {
            // The apostrophe goes to the field without Shift and passes this filter, since its
            // text is not a double quote.
            QKeyEvent apostrophe(QEvent::KeyPress, Qt::Key_Apostrophe, event->modifiers() & ~Qt::ShiftModifier,
                QString(FilterQuote(QLatin1Char('"'))));
            QCoreApplication::sendEvent(field, &apostrophe);
            return true;
        }
        // Consumed even on a checked box or a non-button, so x is never typed. click(), unlike
        // setChecked, raises clicked, which FieldBinder uses to mark OnUserEdit fields.
        if ((m_rules & FieldRule::XChecks) && event->text().compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0) {
            auto *box = qobject_cast<QAbstractButton *>(field);
            if (box && !box->isChecked())
                box->click();
            return true;
        }
        return false;
    }

    // A field of a scrolling page is brought into view when it gains the focus.
    void scrollIntoView(QWidget *field)
    {
        PageWindow *page = nullptr;
        for (QWidget *w = field->parentWidget(); w && !page; w = w->parentWidget())
            page = qobject_cast<PageWindow *>(w);
        // With no vertical bar, or with a field outside the page's panel, nothing scrolls.
        if (!page || !page->verticalBar() || !page->panel()->isAncestorOf(field))
            return;
        QScrollBar *bar = page->verticalBar();
        const int top = field->mapTo(page->panel(), QPoint(0, 0)).y();
        bar->setValue(ScrollFieldIntoView(
            top, field->height(), bar->value(), bar->maximum(), page->height(), conventionsContext().tabStripHeight));
    }

    FieldRules m_rules;
    int m_enterStrokes;
};

} // namespace

void HighlightField(QWidget *field, bool on)
{
    // Turning off repaints the field highlighted last, not `field`; turning on with a null field
    // only clears that record.
    if (on) {
        if (field)
            setBackground(field, FormColours::focused());
    } else if (QWidget *last = lastHighlighted()) {
        setBackground(last, FormColours::field());
    }
    lastHighlighted() = field;
}

QWidget *lastHighlightedField()
{
    return lastHighlighted();
}

void EnterToTab(QWidget *field, int strokes)
{
    // Queued on the application, each Tab is sent after the current event returns and after the
    // Tab before it has moved the focus.
    for (int i = 0; i < strokes; ++i) {
        // Each stroke goes to whichever field has the focus when it arrives.
        QMetaObject::invokeMethod(
            qApp,
            [fallback = QPointer<QWidget>(field)]() {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback.data();
                if (!target)
                    return;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &tab);
            },
            Qt::QueuedConnection);
    }
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QChar FilterQuote(QChar typed)
{
    return typed == QLatin1Char('"') ? QLatin1Char('\'') : typed;
}

QString FilterQuotes(const QString &text)
{
    return withoutDoubleQuotes(text);
}

QString invalidDateMessage(const QString &fieldText)
{
    return QStringLiteral("The Date ") + fieldText
        + QStringLiteral(" is invalid. \r\n\r\nPlease enter a valid date.\n");
}

bool CheckDateField(QLineEdit *field, Prompter &prompter)
{
    const QString text = field->displayText();
    // Accepted without a prompt: no text, text equal to EmptyValue::Date, or a valid date.
    if (text.isEmpty() || text == EmptyValue::Date || isValidDateText(text))
        return true;
    prompter.inform(QString(), invalidDateMessage(text), MessageIcon::None);
    field->setFocus();
    const QString mask = field->inputMask();
    field->setInputMask(QString());
    field->clear();
    field->setInputMask(mask);
    return false;
}

int ScrollFieldIntoView(int top, int height, int value, int maximum, int clientHeight, int tabStripHeight)
{
    // The tab strip covers part of the client area, so it is left out of the visible height.
    const double visibleHeight = clientHeight - tabStripHeight;
    int result = value;
    // A field reaching below the view is centred. With client 600, tabs 40, height 20 and value 0,
    // the limit is 560, so top 700 gives round(700 - 280) = 420.
    if (top > clientHeight - tabStripHeight / 2.0 - height + value)
        result = static_cast<int>(std::lround(top - visibleHeight / 2));
    // A field above the view goes a tenth of the visible height below its top. Top 100, value 300
    // and visible 560 give round(100 - 56) = 44. This test wins if both hold.
    if (top < value)
        result = static_cast<int>(std::lround(top - visibleHeight / 10));
    return std::clamp(result, 0, std::max(0, maximum));
}

ConventionsContext &conventionsContext()
{
    // One context for the program; the rules read it at each event, so later settings apply.
    static ConventionsContext context;
    return context;
}

void attachField(QWidget *field, FieldRules rules, int enterStrokes)
{
    // The filter is a child of the field and dies with it; attaching again installs another
    // filter.
    field->installEventFilter(new FieldConventionFilter(field, rules, enterStrokes));
    if (!(rules & FieldRule::QuoteFilter))
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        filterPastedQuotes(edit);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        filterPastedQuotes(plain);
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        filterPastedQuotes(rich);
}

int attachFields(QWidget *page, std::initializer_list<const char *> names, FieldRules rules)
{
    int missing = 0;
    for (const char *name : names) {
        auto *field = page->findChild<QWidget *>(QLatin1String(name));
        if (field)
            attachField(field, rules);
        else
            ++missing;
    }
    return missing;
}

} // namespace karno::gui
