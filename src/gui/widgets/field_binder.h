#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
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

class LimitedTextEdit;

// When a change of a field records an edit of the return.
enum class Marking {
    OnUserEdit, // only what the user types or clicks
    OnChange, // every change not made by showing the return, a copy into the field included
    Never,
};

// Whether a masked field, once shown, puts its cursor back at the start.
enum class MaskedCursor { AsShown, AtStart };

// Ties controls of a page to values of the return: every change of a control
// is written into the document at once and, as its Marking says, records an
// edit; showAll() shows the document again without storing or recording
// anything.
class FieldBinder
{
public:
    // `marking` is the page's policy; a field may name its own.
    FieldBinder(Session &session, Marking marking, MaskedCursor maskedCursor = MaskedCursor::AsShown);

    // A text field, or a masked field (which stores its text with "_" place
    // holders). Double quotes never reach the document.
    void text(QLineEdit *field, QString &value, std::optional<Marking> marking = std::nullopt);
    // A multi-line field has no signal for the user's own edits, so it takes
    // OnChange or Never only.
    void multiLine(LimitedTextEdit *field, QString &value, std::optional<Marking> marking = std::nullopt);

    // A check box (0 or 1).
    void check(QCheckBox *box, int &value, std::optional<Marking> marking = std::nullopt);
    // Two check boxes: checking one clears the other; clearing a box leaves
    // its partner as it is.
    void yesNoPair(
        QCheckBox *yes, int &yesValue, QCheckBox *no, int &noValue, std::optional<Marking> marking = std::nullopt);

    // Two option buttons of which at most one is chosen (a new return may
    // hold neither); clicking a chosen button keeps it chosen.
    void optionPair(QAbstractButton *first, bool &firstValue, QAbstractButton *second, bool &secondValue,
        std::optional<Marking> marking = std::nullopt);

    void showAll();
    // True while the controls are being filled from the document.
    bool showing() const { return m_showing; }

private:
    void checkBox(QCheckBox *box, int &value, QCheckBox *partner, int *partnerValue, Marking marking);
    void optionButton(
        QAbstractButton *button, bool &value, QAbstractButton *partner, bool &partnerValue, Marking marking);
    void markOnUserClick(QAbstractButton *button, Marking marking);
    void changed(Marking marking);
    void showSilently(const std::function<void()> &show);

    Session &m_session;
    Marking m_marking;
    MaskedCursor m_maskedCursor;
    bool m_showing = false;
    // The receiver of every connection, so that none outlives the binder.
    QObject m_connections;
    std::vector<std::function<void()>> m_shows;
};

} // namespace karno::gui
