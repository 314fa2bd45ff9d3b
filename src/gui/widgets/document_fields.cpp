/*
 * Builds the Qt controls for the fields of one group of the document and binds each one to its
 * value. Each factory looks up the field's entry for the group and name, creates and places the
 * control, applies its field rules through attachField, and then hands the control and a reference
 * into the session's document to the shared FieldBinder. The binder carries values both ways, and
 * showReturn refills every bound control from the document.
 */
#include "gui/widgets/document_fields.h"

#include "core/document/field_list.h"
#include "core/session/session.h"
#include "gui/widgets/limited_text_edit.h"
#include "gui/widgets/masked_field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

namespace karno::gui
{

namespace
{

// An unknown group and name pair throws std::logic_error with "group.name" in the message, so the
// control is never built.
const FieldInfo &fieldInfo(const char *group, const char *name)
{
    const FieldInfo *info = findField(group, name);
    if (!info)
        throw std::logic_error(std::string("no field ") + group + "." + name);
    return *info;
}

} // namespace

DocumentFields::DocumentFields(Session &session, const char *group, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_group(group)
    , m_binder(session, Marking::OnChange)
{
}

// Returns a reference into the session's document itself, not a copy. std::get<T *> picks the
// pointer of type T from the field's ref, so T must match the field's stored type.
template <typename T> T &DocumentFields::value(const char *name) const
{
    return *std::get<T *>(fieldInfo(m_group, name).ref(m_session.doc));
}

QLineEdit *DocumentFields::text(const char *name, QWidget *parent, const QRect &geometry, Marking marking)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    // The field list's width becomes the line edit's maximum length.
    field->setMaxLength(fieldInfo(m_group, name).width);
    attachField(field, Rules::Text);
    m_binder.text(field, value<QString>(name), marking);
    return field;
}

QLineEdit *DocumentFields::masked(
    const char *name, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    // The mask comes from the field list and is dereferenced, so a masked field needs a mask
    // there.
    QLineEdit *field = maskedLineEdit(name, *fieldInfo(m_group, name).mask, parent);
    field->setGeometry(geometry);
    attachField(field, rules);
    m_binder.text(field, value<QString>(name), marking);
    return field;
}

LimitedTextEdit *DocumentFields::multiLine(
    const char *name, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    auto *field = new LimitedTextEdit(name, fieldInfo(m_group, name).width, parent);
    field->setGeometry(geometry);
    attachField(field, rules);
    m_binder.multiLine(field, value<QString>(name), marking);
    return field;
}

QCheckBox *DocumentFields::check(
    const char *name, const QString &caption, QWidget *parent, const QRect &geometry, FieldRules rules, Marking marking)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    attachField(box, rules);
    m_binder.check(box, value<int>(name), marking);
    return box;
}

std::pair<QRadioButton *, QRadioButton *> DocumentFields::choicePair(const char *first, const QString &firstCaption,
    const QRect &firstGeometry, const char *second, const QString &secondCaption, const QRect &secondGeometry,
    QWidget *parent, Marking marking)
{
    // Both buttons get the Check rules and the same parent. The binder then links the two of them
    // to their two flags.
    auto make = [parent](const char *name, const QString &caption, const QRect &geometry) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        attachField(button, Rules::Check);
        return button;
    };
    QRadioButton *one = make(first, firstCaption, firstGeometry);
    QRadioButton *other = make(second, secondCaption, secondGeometry);
    m_binder.optionPair(one, value<bool>(first), other, value<bool>(second), marking);
    return { one, other };
}

void DocumentFields::showReturn()
{
    // Forwards to the binder, whose showing() is what filling() reports.
    m_binder.showAll();
}

} // namespace karno::gui
