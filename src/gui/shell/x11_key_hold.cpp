#include "gui/shell/x11_key_hold.h"

namespace karno::gui
{

namespace
{

// How long held keys wait for a window of the program to take the focus.
constexpr int GiveUpMilliseconds = 1000;

} // namespace

bool x11FocusReachedOrGaveUp(const QWindow *window, QElapsedTimer &waiting)
{
    if (!x11HasFocus(window)) {
        if (!waiting.isValid())
            waiting.start();
        if (waiting.elapsed() < GiveUpMilliseconds)
            return false;
    }
    waiting.invalidate();
    return true;
}

} // namespace karno::gui

#ifdef KARNO_HAVE_XCB

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace karno::gui
{

namespace
{

// How often held keys are offered again, and how long a key sent again may
// take to come back before the keys after it no longer wait for it.
constexpr int RetryMilliseconds = 5;
constexpr int ReturnMilliseconds = 200;
// How long the hold stays on after a box has closed.
constexpr int LingerMilliseconds = 1000;

constexpr uint8_t SentEventFlag = 0x80;

QWindow *windowWithId(xcb_window_t id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows)
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

// Whether a key for `source` would reach a window that a modal window blocks:
// the platform layer hands keys to the window that has the focus, else to the
// window they were sent to.
bool reachesBlockedWindow(xcb_window_t source)
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    QWindow *target = QGuiApplication::focusWindow();
    if (!target)
        target = windowWithId(source);
    return target && target != modal && !modal->isAncestorOf(target, QWindow::IncludeTransients);
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window that has the X input focus now, asked of the server.
xcb_window_t inputFocus(xcb_connection_t *connection)
{
    xcb_get_input_focus_reply_t *reply
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    free(reply);
    return focus;
}

// Qt counts a modal box as active as soon as it has asked for the focus, while
// the server still sends the keys to the window behind it until the window
// manager gives the box the focus. A box answered in that gap closes without
// having had the focus, so it cannot hand the focus on as it closes, and the
// window manager's late focus change races with the close. A key sent to a
// window behind the box therefore waits until the box has the focus.
bool modalAwaitsFocus(xcb_window_t source)
{
    QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || !modal->handle())
        return false;
    QWindow *from = windowWithId(source);
    return from && from != modal && !modal->isAncestorOf(from, QWindow::IncludeTransients);
}

// The program's own message box, while one is up and modal.
const QWindow *messageBoxWindow()
{
    const QWidget *modal = QApplication::activeModalWidget();
    return qobject_cast<const QMessageBox *>(modal) ? modal->windowHandle() : nullptr;
}

// A modal window that is no message box of the program (a file or print
// dialog): keys typed for it are its own, never held.
bool otherModalUp()
{
    const QWindow *modal = QGuiApplication::modalWindow();
    return modal && modal != messageBoxWindow();
}

class KeyHold : public QAbstractNativeEventFilter
{
public:
    static KeyHold *instance()
    {
        static KeyHold *hold = nullptr;
        if (!hold) {
            xcb_connection_t *connection = x11Connection();
            if (!connection)
                return nullptr;
            hold = new KeyHold(connection);
        }
        return hold;
    }

    void begin()
    {
        if (m_holds == 0 && m_held.isEmpty() && m_heldAgain.isEmpty() && m_inFlight == 0)
            m_behind = QGuiApplication::focusWindow();
        if (m_holds++ == 0 && !m_installed) {
            qApp->installNativeEventFilter(this);
            m_installed = true;
        }
    }

    void end()
    {
        if (m_holds > 0)
            --m_holds;
        // Keys the server sent to the box before it closed are still on
        // their way: the hold stays on a little to catch them.
        if (m_holds == 0) {
            m_ended.start();
            QTimer::singleShot(LingerMilliseconds, qApp, []() {
                if (KeyHold *hold = instance())
                    hold->stopIfIdle();
            });
        }
        stopIfIdle();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        // Releases are left alone: nothing in the program acts on them.
        if ((event->response_type & ~SentEventFlag) != XCB_KEY_PRESS)
            return false;
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        const bool comesBack = (event->response_type & SentEventFlag) && m_inFlight > 0;
        if (comesBack) {
            --m_inFlight;
            // Still blocked, or its window closed meanwhile: it waits again,
            // ahead of the keys typed since.
            if (reachesBlockedWindow(key->event) || !windowWithId(key->event)) {
                m_heldAgain.append(*key);
                retryLater();
                return true;
            }
            return false;
        }
        if (!reachesBlockedWindow(key->event) && !modalAwaitsFocus(key->event) && windowWithId(key->event)
            && m_inFlight == 0 && m_heldAgain.isEmpty() && m_held.isEmpty())
            return false;
        // The hold is for the program's message boxes: the keys of a file
        // or print dialog, or typed once the box is gone, go their own way.
        if (otherModalUp())
            return false;
        if (m_holds == 0 && windowWithId(key->event) && m_held.isEmpty() && m_heldAgain.isEmpty())
            return false;
        m_held.append(*key);
        retryLater();
        return true;
    }

private:
    explicit KeyHold(xcb_connection_t *connection)
        : m_connection(connection)
    {
        m_retry.setInterval(RetryMilliseconds);
        QObject::connect(&m_retry, &QTimer::timeout, [this]() { sendAgain(); });
    }

    void retryLater()
    {
        if (!m_retry.isActive())
            m_retry.start();
    }

    // Sends the held keys back through the server, where they queue up behind
    // nothing the preparer typed earlier, once the focus can take them.
    void sendAgain()
    {
        if (m_inFlight > 0 && m_sent.elapsed() < ReturnMilliseconds)
            return;
        m_inFlight = 0;
        QList<xcb_key_press_event_t> keys = m_heldAgain + m_held;
        if (keys.isEmpty()) {
            m_retry.stop();
            stopIfIdle();
            return;
        }
        if (reachesBlockedWindow(keys.constFirst().event))
            return;
        if (!x11FocusReachedOrGaveUp(QGuiApplication::modalWindow(), m_awaitingModal))
            return;
        // To the window with the focus now: the box a key was typed into may
        // have closed since, and the server drops what is sent to a window
        // that is gone. Between a box closing and the platform reporting the
        // next window, there may be no window to take them: they wait for
        // one, but not for ever.
        const QWindow *target = keyTarget(keys.constFirst().event);
        // Held keys go to the box or to the window behind it, never into
        // another window that opened meanwhile.
        if (target && target != m_behind && target != messageBoxWindow()) {
            m_heldAgain.clear();
            m_held.clear();
            m_retry.stop();
            stopIfIdle();
            return;
        }
        if (!target) {
            if (!m_waiting.isValid())
                m_waiting.start();
            if (m_waiting.elapsed() < GiveUpMilliseconds)
                return;
            // No window of the program took the focus: there is no place for them.
            m_waiting.invalidate();
            m_heldAgain.clear();
            m_held.clear();
            return;
        }
        m_waiting.invalidate();
        m_heldAgain.clear();
        m_held.clear();
        for (xcb_key_press_event_t key : keys) {
            key.event = static_cast<xcb_window_t>(target->winId());
            xcb_send_event(
                m_connection, false, key.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&key));
        }
        xcb_flush(m_connection);
        m_inFlight = static_cast<int>(keys.size());
        m_sent.start();
    }

    // The window held keys go to: the one with the focus, else the one the
    // first key was typed into, while it is on the screen.
    static const QWindow *keyTarget(xcb_window_t typedInto)
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        if (!focus)
            focus = windowWithId(typedInto);
        return focus && focus->handle() && focus->isVisible() ? focus : nullptr;
    }

    void stopIfIdle()
    {
        const bool lingering = m_ended.isValid() && m_ended.elapsed() < LingerMilliseconds;
        if (m_holds == 0 && !lingering && m_inFlight == 0 && m_held.isEmpty() && m_heldAgain.isEmpty() && m_installed) {
            qApp->removeNativeEventFilter(this);
            m_installed = false;
            m_retry.stop();
        }
    }

    xcb_connection_t *m_connection;
    QTimer m_retry;
    QElapsedTimer m_sent;
    QElapsedTimer m_waiting; // since the focus was left on a box that has closed
    QElapsedTimer m_ended; // since the last hold ended
    QElapsedTimer m_awaitingModal; // since keys began to wait for a box to get the focus
    QList<xcb_key_press_event_t> m_held; // typed keys, in order
    QList<xcb_key_press_event_t> m_heldAgain; // sent again, blocked once more: older than m_held
    QPointer<QWindow> m_behind; // the window the first box of a hold was raised over
    int m_inFlight = 0;
    int m_holds = 0;
    bool m_installed = false;
};

} // namespace

void beginX11KeyHold()
{
    if (KeyHold *hold = KeyHold::instance())
        hold->begin();
}

void endX11KeyHold()
{
    if (KeyHold *hold = KeyHold::instance())
        hold->end();
}

bool x11HasFocus(const QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window || !window->handle())
        return true;
    return inputFocus(connection) == static_cast<xcb_window_t>(window->winId());
}

void passX11Focus(const QWindow *closing, const QWindow *next)
{
    if (!closing || !next || !closing->handle() || !next->handle() || !next->isVisible())
        return;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    if (inputFocus(connection) != static_cast<xcb_window_t>(closing->winId()))
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(next->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace karno::gui

#else

namespace karno::gui
{

void beginX11KeyHold()
{
}
void endX11KeyHold()
{
}
bool x11HasFocus(const QWindow *)
{
    return true;
}
void passX11Focus(const QWindow *, const QWindow *)
{
}

} // namespace karno::gui

#endif
