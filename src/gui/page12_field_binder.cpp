/*
 * Binds line edits, check boxes and option buttons to values the caller owns. Each binding method
 * connects the widget's user signals so that a keystroke or click writes straight into the
 * referenced value and reports an edit. It also adds a closure to m_shows that writes the value
 * back into the widget. showAll() runs those closures with m_showing set. Values are captured by
 * reference, so they must stay alive as long as the widgets can emit.
 */
#include "page12_field_binder.h"

#include "core/session/session.h"
#include "masked_field.h"

#include <QCheckBox>
#include <QLineEdit>

namespace karno::gui
{

FieldBinder::FieldBinder(Session &session)
    : m_session(session)
{
}

void FieldBinder::edited()
{
    // Only textEdited and clicked lead here, and setText or setChecked emit neither, so values
    // pushed in by showAll() never mark the return changed.
    m_session.MarkReturnChanged();
}

void FieldBinder::text(QLineEdit *field, QString &value)
{
    // The mask is read once, at binding time, so a mask set on the field later does not switch how
    // it is stored or shown.
    const bool masked = !field->inputMask().isEmpty();
    // Every change is stored, a field emptied by the date check included;
    // only the user's own edits are recorded as edits.
    QObject::connect(field, &QLineEdit::textChanged, field, [this, field, &value, masked]() {
        // displayText() keeps the mask's place holders, while text() would drop them.
        if (!m_showing)
            value = masked ? field->displayText() : field->text();
    });
    QObject::connect(field, &QLineEdit::textEdited, field, [this]() { edited(); });
    // Reads the value through the reference when showAll() runs, so it shows the current document
    // rather than the value at binding time.
    m_shows.push_back([field, &value, masked]() {
        if (masked) {
            showMaskedValue(field, value);
            field->setCursorPosition(0);
        } else {
            field->setText(value);
        }
    });
}

void FieldBinder::check(QCheckBox *box, int &value)
{
    checkBox(box, value, nullptr, nullptr);
}

void FieldBinder::yesNoPair(QCheckBox *yes, int &yesValue, QCheckBox *no, int &noValue)
{
    checkBox(yes, yesValue, no, &noValue);
    checkBox(no, noValue, yes, &yesValue);
}

void FieldBinder::checkBox(QCheckBox *box, int &value, QCheckBox *partner, int *partnerValue)
{
    QObject::connect(box, &QCheckBox::clicked, box, [this, &value, partner, partnerValue](bool checked) {
        value = checked ? 1 : 0;
        // Only checking clears the partner, so by clicking, the pair can reach 0/0 but never 1/1.
        if (checked && partner) {
            *partnerValue = 0;
            // setChecked does not emit clicked, so the partner's handler stays silent and its
            // value is cleared directly above.
            partner->setChecked(false);
        }
        edited();
    });
    // Any non-zero value shows as checked; a stored 2 stays 2 until the user clicks the box.
    m_shows.push_back([box, &value]() { box->setChecked(value != 0); });
}

void FieldBinder::optionPair(QAbstractButton *first, bool &firstValue, QAbstractButton *second, bool &secondValue)
{
    // The pair excludes itself here rather than through the toolkit, so that
    // a new return can show neither button chosen.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    // A click on an already chosen button first unchecks it, because auto-exclusion is off;
    // choose(true) then checks it again.
    auto choose = [this, first, &firstValue, second, &secondValue](bool firstChosen) {
        firstValue = firstChosen;
        secondValue = !firstChosen;
        first->setChecked(firstChosen);
        second->setChecked(!firstChosen);
        edited();
    };
    QObject::connect(first, &QAbstractButton::clicked, first, [choose]() { choose(true); });
    QObject::connect(second, &QAbstractButton::clicked, second, [choose]() { choose(false); });
    m_shows.push_back([first, &firstValue, second, &secondValue]() {
        first->setChecked(firstValue);
        second->setChecked(secondValue);
    });
}

void FieldBinder::showAll()
{
    // Closures run in binding order. While the flag is up, the textChanged handlers ignore the
    // echoes of setText.
    m_showing = true;
    for (const auto &show : m_shows)
        show();
    m_showing = false;
}

} // namespace karno::gui
