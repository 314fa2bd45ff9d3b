#pragma once

#include <QPointer>
#include <QWidget>

namespace karno::gui
{

// A window that knows where the keyboard belongs when the control that had
// it is gone or hidden (the page it was on is no longer shown).
class FocusHome
{
public:
    virtual ~FocusHome() = default;
    virtual QWidget *homeField() const = 0;
};

// Where the keyboard was before a message box or dialog took it, and the way
// back there once it closes. A grid's cell editor may be gone by then (its
// commit raised the box); the grid itself then takes the keys, on the cell it
// was on.
//
// The window manager may reactivate another window a moment after the box
// closes, or a window may pass its focus to the next control when the cell
// editor it held is destroyed. For a short while after the restore, focus
// that leaves the place that way is brought back, and keys typed elsewhere
// are handed to it, until the preparer clicks somewhere.
class FocusReturn
{
public:
    // Records the focus as it is now.
    FocusReturn();

    // The window the focus was in: the parent for the box, so that closing
    // the box activates that window again.
    QWidget *window() const { return m_window; }

    // Brings the focus back now and guards it for a short while.
    void restore() const;

    // The control that takes the keys back: the one that had the focus, or
    // the grid holding it, or the window's home field, or the window.
    QWidget *target() const;
    // The region the keys belong to: the grid while there is one, else the
    // target.
    QWidget *area() const;

    // Hides a box that has closed and deletes it once the guard is over: keys
    // the platform had already sent to the box still reach the guard, which
    // hands them to the place, instead of being lost with the box's window.
    static void retire(QWidget *box);

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_view;
};

// Whether a key reaches `receiver` on its first delivery rather than passed
// on from a child. A window that is no longer, or not yet, active still gets
// the keys the platform had already sent it, at its focus widget.
bool isFirstKeyDelivery(const QWidget *receiver);

} // namespace karno::gui
