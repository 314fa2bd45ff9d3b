#pragma once

#include <QPointer>
#include <QWidget>

namespace karno::gui
{

// Type-ahead across a message box. A fast typist knows the message that a
// key will raise and answers it before it is seen. From the moment the box
// is raised until the caller has put the focus back, keys are held and then
// handed on in the order typed: to the box once it is up (also the keys that
// reached the window behind it while the box was opening), and, when the box
// has closed, to the control the focus went back to. Each held key goes in a
// turn of the event loop of its own, so that a key sees what the one before
// it did; a key that raises another box waits for that box.
class TypeAhead
{
public:
    // Starts holding keys for `box`, about to be shown.
    explicit TypeAhead(QWidget *box);
    // The box has closed and the focus is back: the keys still held go on to
    // the control with the focus once the caller's work is done.
    ~TypeAhead();

    TypeAhead(const TypeAhead &) = delete;
    TypeAhead &operator=(const TypeAhead &) = delete;

private:
    QPointer<QWidget> m_box;
};

} // namespace karno::gui
