/*
 * Creates widgets for named fields of one group of the session's document and binds each of them
 * both ways. A change signal writes the widget's value into the document field that findField and
 * ref locate, and an entry pushed onto m_shows copies the document value back into the widget.
 * showReturn runs every entry with m_filling set, so filling the widgets neither writes back nor
 * marks the return changed. Only Marking::OnChange marks the return changed on a user edit. An
 * unknown name throws std::logic_error when it is looked up.
 */
#include "document_fields.h"

#include "core/document/field_list.h"
#include "core/session/session.h"
#include "limited_text_edit.h"
#include "masked_field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

namespace karno::gui
{

namespace
{

const FieldInfo &fieldInfo(const char *group, const char *name)
{
    const FieldInfo *info = findField(group, name);
    // The message names the field as group.name, for example "no field Main.Name".
    if (!info)
        throw std::logic_error(std::string("no field ") + group + "." + name);
    return *info;
}

} // namespace

DocumentFields::DocumentFields(Session &session, const char *group, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_group(group)
{
}

template <typename T> T &DocumentFields::value(const char *name) const
{
    // The field is looked up again on every call, so the reference always points into the current
    // session document rather than one cached at creation.
    return *std::get<T *>(fieldInfo(m_group, name).ref(m_session.doc));
}

void DocumentFields::edited(Marking marking)
{
    if (marking == Marking::OnChange)
        m_session.MarkReturnChanged();
}

QLineEdit *DocumentFields::text(const char *name, QWidget *parent, const QRect &geometry, Marking marking)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    // The field's width from the field list caps the number of characters typed.
    field->setMaxLength(fieldInfo(m_group, name).width);
    attachField(field, Rules::Text);
    connect(field, &QLineEdit::textChanged, this, [this, name, marking](const QString &text) {
        if (m_filling)
            return;
        // Typed text passes through FilterQuotes before it is stored; the widget itself keeps what
        // was typed.
        value<QString>(name) = FilterQuotes(text);
        edited(marking);
    });
    // name is kept as a raw pointer, so it must outlive the widget; string literals do.
    m_shows.push_back([this, field, name] { field->setText(value<QString>(name)); });
    return field;
}

QLineEdit *DocumentFields::masked(
    const char *name, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    // The field must have a mask in the field list, because the mask is dereferenced without a
    // check.
    QLineEdit *field = maskedLineEdit(name, *fieldInfo(m_group, name).mask, parent);
    field->setGeometry(geometry);
    attachField(field, rules);
    connect(field, &QLineEdit::textChanged, this, [this, field, name, marking] {
        if (m_filling)
            return;
        // The stored value is the text as displayed, including the mask's literal characters.
        value<QString>(name) = field->displayText();
        edited(marking);
    });
    m_shows.push_back([this, field, name] { showMaskedValue(field, value<QString>(name)); });
    return field;
}

LimitedTextEdit *DocumentFields::multiLine(
    const char *name, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    // The field's width is handed to the editor as its limit.
    auto *field = new LimitedTextEdit(name, fieldInfo(m_group, name).width, parent);
    field->setGeometry(geometry);
    attachField(field, rules);
    connect(field, &QPlainTextEdit::textChanged, this, [this, field, name, marking] {
        if (m_filling)
            return;
        value<QString>(name) = field->storedText();
        edited(marking);
    });
    m_shows.push_back([this, field, name] { field->showStoredText(value<QString>(name)); });
    return field;
}

QCheckBox *DocumentFields::check(
    const char *name, const QString &caption, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    attachField(box, rules);
    connect(box, &QCheckBox::toggled, this, [this, name, marking](bool checked) {
        if (m_filling)
            return;
        // Check boxes store 1 or 0 in an int field. When shown, any nonzero value counts as
        // checked.
        value<int>(name) = checked ? 1 : 0;
        edited(marking);
    });
    m_shows.push_back([this, box, name] { box->setChecked(value<int>(name) != 0); });
    return box;
}

std::pair<QRadioButton *, QRadioButton *> DocumentFields::choicePair(const char *first, const QString &firstCaption,
    const QRect &firstGeometry, const char *second, const QString &secondCaption, const QRect &secondGeometry,
    QWidget *parent, Marking marking)
{
    auto make = [this, parent](const char *name, const QString &caption, const QRect &geometry) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        // Exclusion is ours: a return may hold neither choice.
        button->setAutoExclusive(false);
        attachField(button, Rules::Check);
        m_shows.push_back([this, button, name] { button->setChecked(value<bool>(name)); });
        return button;
    };
    QRadioButton *one = make(first, firstCaption, firstGeometry);
    QRadioButton *other = make(second, secondCaption, secondGeometry);
    auto follow
        = [this, marking](QRadioButton *button, const char *name, QRadioButton *partner, const char *partnerName) {
              // A click on an unselected button arrives as toggled(true): its field is set, the
              // partner's field is cleared, and the partner is unchecked under m_filling so that
              // the partner's own handler does nothing. A click on the selected button arrives as
              // toggled(false) while its field is still true, and is answered by checking it
              // again.
              connect(button, &QRadioButton::toggled, this, [=, this](bool checked) {
                  if (m_filling)
                      return;
                  // An uncheck of a button whose field is already false needs no action.
                  if (!checked && !value<bool>(name))
                      return;
                  if (!checked) {
                      // A selected choice button stays selected when clicked again.
                      m_filling = true;
                      button->setChecked(true);
                      m_filling = false;
                      return;
                  }
                  // Both fields are written, so the document never holds both choices as true.
                  value<bool>(name) = true;
                  value<bool>(partnerName) = false;
                  m_filling = true;
                  partner->setChecked(false);
                  m_filling = false;
                  edited(marking);
              });
          };
    follow(one, first, other, second);
    follow(other, second, one, first);
    return { one, other };
}

void DocumentFields::showReturn()
{
    // m_filling stays set through every show function, so the widgets' change signals return
    // early.
    m_filling = true;
    for (const auto &show : m_shows)
        show();
    m_filling = false;
}

} // namespace karno::gui
