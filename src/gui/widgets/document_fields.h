#pragma once

#include "gui/widgets/field_binder.h"
#include "gui/widgets/field_conventions.h"

#include <QObject>
#include <QRect>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace karno
{
class Session;
}

namespace karno::gui
{

class LimitedTextEdit;

// The controls of one field group of the return on a page. Each control is
// made from the field list (kind, width, mask), named as its field, shows
// the document's value and writes every change into the document at once,
// recording an edit on every change unless the field says Never.
class DocumentFields : public QObject
{
public:
    DocumentFields(Session &session, const char *group, QObject *parent);

    QLineEdit *text(const char *name, QWidget *parent, const QRect &geometry, Marking marking = Marking::OnChange);
    QLineEdit *masked(const char *name, QWidget *parent, const QRect &geometry, FieldRules rules = Rules::Masked,
        Marking marking = Marking::OnChange);
    // Enter starts a new line unless `rules` make it move on.
    LimitedTextEdit *multiLine(const char *name, QWidget *parent, const QRect &geometry,
        FieldRules rules = FieldRules(FieldRule::Highlight) | FieldRule::QuoteFilter,
        Marking marking = Marking::OnChange);
    QCheckBox *check(const char *name, const QString &caption, QWidget *parent, const QRect &geometry,
        FieldRules rules = Rules::Check, Marking marking = Marking::OnChange);
    // Two choice buttons that exclude each other; both may be unselected.
    std::pair<QRadioButton *, QRadioButton *> choicePair(const char *first, const QString &firstCaption,
        const QRect &firstGeometry, const char *second, const QString &secondCaption, const QRect &secondGeometry,
        QWidget *parent, Marking marking = Marking::OnChange);

    // Shows the document's values in every control without recording an edit.
    void showReturn();
    // True while the controls are being filled from the document.
    bool filling() const { return m_binder.showing(); }

private:
    template <typename T> T &value(const char *name) const;

    Session &m_session;
    const char *m_group;
    FieldBinder m_binder;
};

} // namespace karno::gui
