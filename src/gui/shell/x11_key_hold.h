#pragma once

#include <QElapsedTimer>

class QWindow;

namespace karno::gui
{

// Under X11 the server sends each key to the window that has the input focus
// when the key is typed. Keys typed while a message box is being raised
// therefore go to the window behind it, which the box blocks, and the
// platform layer drops them before they become events; keys typed into a box
// just before it closes reach the program after its window is gone, and are
// dropped too. While a hold is on, and for a moment after it ends, such keys
// are taken back from the event stream and sent again, in the order typed,
// once the window that has the focus can take them (the box has the server's
// focus, or has closed). On other platforms these do nothing.
void beginX11KeyHold();
void endX11KeyHold();

// Whether the server sends the keys typed now to `window`. Elsewhere, and
// for a window not yet created, always true.
bool x11HasFocus(const QWindow *window);

// Whether keys held for `window` may go to it now: once the server gives it
// the focus, or once `waiting` (started on the first call that finds no
// focus) has run a second without it, for a window manager that never does.
bool x11FocusReachedOrGaveUp(const QWindow *window, QElapsedTimer &waiting);

// A window that closes while it has the X input focus leaves the focus to the
// server (the window under the pointer, often the desktop) until the window
// manager gives it to another one: keys typed in that gap are lost. When
// `closing` has the focus, it goes to `next` first, in the same stream of
// requests as the close. On other platforms this does nothing.
void passX11Focus(const QWindow *closing, const QWindow *next);

} // namespace karno::gui
