#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <initializer_list>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace karno
{
class Prompter;
}

namespace karno::gui
{

class PageWindow;

// The keyboard and screen rules every entry field follows. A page names its
// fields with the rules they take; the rules do the rest.
enum class FieldRule {
    Highlight = 0x01, // cyan while focused, white once left
    EnterMovesOn = 0x02, // Enter moves to the next field and is not typed
    QuoteFilter = 0x04, // a double quote becomes an apostrophe, typed or pasted
    XChecks = 0x08, // "x" or "X" checks a check box (never unchecks)
    DateCheck = 0x10, // an invalid date is reported and emptied on leaving
    NoScroll = 0x20, // the page does not scroll to the field when it gains the focus
};
Q_DECLARE_FLAGS(FieldRules, FieldRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(FieldRules)

namespace Rules
{
inline constexpr FieldRules Text = FieldRules(FieldRule::Highlight) | FieldRule::EnterMovesOn | FieldRule::QuoteFilter;
inline constexpr FieldRules Masked = FieldRules(FieldRule::Highlight) | FieldRule::EnterMovesOn;
inline constexpr FieldRules Date = Masked | FieldRule::DateCheck;
inline constexpr FieldRules Check = Masked;
inline constexpr FieldRules XCheck = Check | FieldRule::XChecks;
} // namespace Rules

// The background rule: with `on` the field turns cyan; otherwise the field
// highlighted last turns white. Either way `field` becomes the field
// highlighted last.
void HighlightField(QWidget *field, bool on);
QWidget *lastHighlightedField();

// Sends `strokes` Tab key strokes to `field`; they arrive once the current
// event has been handled.
void EnterToTab(QWidget *field, int strokes = 1);

// Enter of the main keyboard or of the keypad.
bool isEnterKey(const QKeyEvent *event);

// The character a typed key puts into a free-text field.
QChar FilterQuote(QChar typed);
QString FilterQuotes(const QString &text);

// The message of an invalid date.
QString invalidDateMessage(const QString &fieldText);

// On leaving a date field (mask "##/##/####"): an invalid date is reported,
// the field emptied and given the focus back. Answers whether the text was
// accepted.
bool CheckDateField(QLineEdit *field, Prompter &prompter);

// The new value of a page's vertical bar when a field at `top` (within the
// page's panel) with `height` gains the focus; `clientHeight` is the height
// of the main window's client area and `tabStripHeight` that of the tabs.
int ScrollFieldIntoView(int top, int height, int value, int maximum, int clientHeight, int tabStripHeight);

// Where the rules get what they need from the program.
struct ConventionsContext {
    Prompter *prompter = nullptr;
    int tabStripHeight = 0;
};
ConventionsContext &conventionsContext();

// Attaches `rules` to one field. Enter on the field sends `enterStrokes` Tabs.
void attachField(QWidget *field, FieldRules rules, int enterStrokes = 1);

// Attaches `rules` to the named fields of `page` (found by object name).
// Answers the number of names not found.
int attachFields(QWidget *page, std::initializer_list<const char *> names, FieldRules rules);

} // namespace karno::gui
