/*
 * Binds page controls to values of the return held by reference. Each binding connects the
 * control's change signals, with m_connections as receiver, to lambdas that store the new value
 * and mark the return as the resolved Marking says. It also appends a lambda to m_shows that puts
 * the value back into the control. showAll runs those lambdas under m_showing, which every change
 * handler checks first, and the referenced values must outlive the binder.
 */
#include "gui/widgets/field_binder.h"

#include "core/session/session.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/limited_text_edit.h"
#include "gui/widgets/masked_field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <stdexcept>

namespace karno::gui
{

FieldBinder::FieldBinder(Session &session, Marking marking, MaskedCursor maskedCursor)
    : m_session(session)
    , m_marking(marking)
    , m_maskedCursor(maskedCursor)
{
}

// Only OnChange marks here; OnUserEdit is marked by the textEdited or clicked handlers, and Never
// not at all.
void FieldBinder::changed(Marking marking)
{
    if (marking == Marking::OnChange)
        m_session.MarkReturnChanged();
}

// clicked is raised by user clicks and not by setChecked, so programmatic toggles do not mark
// under OnUserEdit.
void FieldBinder::markOnUserClick(QAbstractButton *button, Marking marking)
{
    if (marking == Marking::OnUserEdit)
        QObject::connect(button, &QAbstractButton::clicked, &m_connections, [this] { m_session.MarkReturnChanged(); });
}

void FieldBinder::showSilently(const std::function<void()> &show)
{
    m_showing = true;
    show();
    m_showing = false;
}

// A masked field stores displayText, which keeps the mask's place holders, with no quote
// filtering; an unmasked one stores its text with quotes filtered.
void FieldBinder::text(QLineEdit *field, QString &value, std::optional<Marking> fieldMarking)
{
    const Marking marking = fieldMarking.value_or(m_marking);
    const bool masked = !field->inputMask().isEmpty();
    const auto store = [field, &value, masked] { value = masked ? field->displayText() : FilterQuotes(field->text()); };
    // Every change is stored, a field emptied by the date check included.
    QObject::connect(field, &QLineEdit::textChanged, &m_connections, [this, store, marking] {
        if (m_showing)
            return;
        store();
        changed(marking);
    });
    // The line edit tells of the user's edit before it tells of the change:
    // the text is stored first, so that the edit is recorded with it.
    if (marking == Marking::OnUserEdit)
        QObject::connect(field, &QLineEdit::textEdited, &m_connections, [this, store] {
            store();
            m_session.MarkReturnChanged();
        });
    const bool cursorToStart = m_maskedCursor == MaskedCursor::AtStart;
    m_shows.push_back([field, &value, masked, cursorToStart] {
        if (!masked) {
            field->setText(value);
            return;
        }
        showMaskedValue(field, value);
        if (cursorToStart)
            field->setCursorPosition(0);
    });
}

void FieldBinder::multiLine(LimitedTextEdit *field, QString &value, std::optional<Marking> fieldMarking)
{
    const Marking marking = fieldMarking.value_or(m_marking);
    // The check applies to the resolved marking, so a page whose policy is OnUserEdit must pass a
    // marking for each multi-line field.
    if (marking == Marking::OnUserEdit)
        throw std::logic_error("a multi-line field cannot mark on user edits only");
    QObject::connect(field, &QPlainTextEdit::textChanged, &m_connections, [this, field, &value, marking] {
        if (m_showing)
            return;
        value = field->storedText();
        changed(marking);
    });
    m_shows.push_back([field, &value] { field->showStoredText(value); });
}

void FieldBinder::check(QCheckBox *box, int &value, std::optional<Marking> marking)
{
    // A lone box has no partner, so checking it clears nothing else.
    checkBox(box, value, nullptr, nullptr, marking.value_or(m_marking));
}

void FieldBinder::yesNoPair(
    QCheckBox *yes, int &yesValue, QCheckBox *no, int &noValue, std::optional<Marking> fieldMarking)
{
    const Marking marking = fieldMarking.value_or(m_marking);
    // Each box is bound with the other as its partner.
    checkBox(yes, yesValue, no, &noValue, marking);
    checkBox(no, noValue, yes, &yesValue, marking);
}

void FieldBinder::checkBox(QCheckBox *box, int &value, QCheckBox *partner, int *partnerValue, Marking marking)
{
    QObject::connect(
        box, &QCheckBox::toggled, &m_connections, [this, &value, partner, partnerValue, marking](bool checked) {
            if (m_showing)
                return;
            value = checked ? 1 : 0;
            // The partner's setChecked(false) is not silent: its own handler stores 0 again and
            // calls changed, so one check may mark twice under OnChange.
            if (checked && partner) {
                *partnerValue = 0;
                partner->setChecked(false);
            }
            changed(marking);
        });
    markOnUserClick(box, marking);
    m_shows.push_back([box, &value] { box->setChecked(value != 0); });
}

void FieldBinder::optionPair(QAbstractButton *first, bool &firstValue, QAbstractButton *second, bool &secondValue,
    std::optional<Marking> fieldMarking)
{
    const Marking marking = fieldMarking.value_or(m_marking);
    // The pair excludes itself here rather than through the toolkit, so that
    // a new return can show neither button chosen.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    optionButton(first, firstValue, second, secondValue, marking);
    optionButton(second, secondValue, first, firstValue, marking);
}

void FieldBinder::optionButton(
    QAbstractButton *button, bool &value, QAbstractButton *partner, bool &partnerValue, Marking marking)
{
    QObject::connect(button, &QAbstractButton::toggled, &m_connections,
        [this, button, &value, partner, &partnerValue, marking](bool checked) {
            // Ignored: any toggle while showing, and an uncheck of a button that is not the stored
            // choice.
            if (m_showing || (!checked && !value))
                return;
            // Chosen now, or unchecked by a click while chosen: either way the
            // button is the pair's choice.
            const bool alreadyChosen = value && !partnerValue;
            value = true;
            partnerValue = false;
            // Silent, so the toggled signals of these setChecked calls do not reenter the
            // handlers.
            showSilently([button, partner] {
                button->setChecked(true);
                partner->setChecked(false);
            });
            if (!alreadyChosen)
                changed(marking);
        });
    markOnUserClick(button, marking);
    // A new return with both values false shows neither button.
    m_shows.push_back([button, &value] { button->setChecked(value); });
}

void FieldBinder::showAll()
{
    showSilently([this] {
        for (const auto &show : m_shows)
            show();
    });
}

} // namespace karno::gui
