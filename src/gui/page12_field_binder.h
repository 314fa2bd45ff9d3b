#pragma once

#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

namespace karno
{
class Session;
}

namespace karno::gui
{

// Ties the fields of a page to the return: what the user types or clicks is
// written into the document at once and records an edit; showAll() shows
// the document again without recording anything.
class FieldBinder
{
public:
    explicit FieldBinder(Session &session);

    // A text or masked field (a masked field stores its text with "_" place
    // holders).
    void text(QLineEdit *field, QString &value);

    // A check box (0 or 1). With a partner, checking one box clears the
    // other; clearing a box leaves its partner as it is.
    void check(QCheckBox *box, int &value);
    void yesNoPair(QCheckBox *yes, int &yesValue, QCheckBox *no, int &noValue);

    // Two option buttons of which at most one is chosen; clicking a chosen
    // button keeps it chosen.
    void optionPair(QAbstractButton *first, bool &firstValue, QAbstractButton *second, bool &secondValue);

    void showAll();

private:
    void checkBox(QCheckBox *box, int &value, QCheckBox *partner, int *partnerValue);
    void edited();

    Session &m_session;
    bool m_showing = false;
    std::vector<std::function<void()>> m_shows;
};

} // namespace karno::gui
