#include "gui/shell/focus_return.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace karno::gui
{

namespace
{

// Long enough to cover a late reactivation by the window manager, short
// enough that nothing the preparer does on purpose is undone.
constexpr int GuardMilliseconds = 1000;

QWidget *itemViewAround(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

bool usable(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

bool within(const QWidget *widget, const QWidget *place)
{
    return widget && place && (widget == place || place->isAncestorOf(widget));
}

void focusOn(QWidget *target)
{
    QWidget *window = target->window();
    if (QApplication::activeWindow() != window) {
        window->raise();
        window->activateWindow();
        // The platform reports the activation later; keys typed before then
        // would find no control with the focus, so the window counts as
        // active at once.
        QApplication::setActiveWindow(window);
    }
    target->setFocus(Qt::OtherFocusReason);
}

// Watches the application's events for a short while after a restore.
class FocusGuard : public QObject
{
public:
    explicit FocusGuard(const FocusReturn &place)
        : QObject(qApp)
        , m_place(place)
    {
        if (s_current)
            delete s_current;
        s_current = this;
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~FocusGuard() override
    {
        if (s_current == this)
            s_current = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_clock.elapsed() > GuardMilliseconds) {
            deleteLater();
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            // A dialog opened after the box (Print, Open) is where the
            // preparer works now: the focus is no longer brought back.
            if (opensNewWindow(qobject_cast<QWidget *>(watched)))
                deleteLater();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            // The preparer chose a place.
            deleteLater();
            return false;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
                pullBackLater(qobject_cast<QWidget *>(watched));
            return false;
        case QEvent::KeyPress:
            return handKeyBack(qobject_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool opensNewWindow(const QWidget *shown) const
    {
        if (!shown || !shown->isWindow() || shown == m_place.window())
            return false;
        const Qt::WindowType type = shown->windowType();
        return (type == Qt::Dialog || type == Qt::Window) && !shown->inherits("QMessageBox");
    }

    bool quiet() const { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); }

    void pullBackLater(QWidget *focused)
    {
        if (!focused || quiet())
            return;
        if (!m_place.target() || within(focused, m_place.area()))
            return;
        QTimer::singleShot(0, this, [this]() {
            QWidget *target = m_place.target();
            if (target && !quiet() && !within(QApplication::focusWidget(), m_place.area()))
                focusOn(target);
        });
    }

    // A key that reached another control goes to the place instead. Only the
    // first delivery counts: a key passed on to a parent is left alone.
    bool handKeyBack(QWidget *receiver, QKeyEvent *event)
    {
        if (!receiver || quiet() || !isFirstKeyDelivery(receiver))
            return false;
        QWidget *target = m_place.target();
        if (!target || within(receiver, m_place.area()))
            return false;
        focusOn(target);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
            event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(), event->count());
        QWidget *taker = QApplication::focusWidget();
        QCoreApplication::sendEvent(within(taker, m_place.area()) ? taker : target, &copy);
        return true;
    }

    FocusReturn m_place;
    QElapsedTimer m_clock;
    static inline FocusGuard *s_current = nullptr;
};

} // namespace

bool isFirstKeyDelivery(const QWidget *receiver)
{
    if (receiver == QApplication::focusWidget())
        return true;
    const QWidget *window = receiver->window();
    if (window->isActiveWindow())
        return false;
    const QWidget *focus = window->focusWidget();
    return receiver == (focus ? focus : window);
}

FocusReturn::FocusReturn()
{
    m_window = QApplication::activeWindow();
    m_widget = QApplication::focusWidget();
    if (!m_widget && m_window)
        m_widget = m_window->focusWidget();
    if (m_widget && !m_window)
        m_window = m_widget->window();
    m_view = itemViewAround(m_widget);
}

QWidget *FocusReturn::target() const
{
    if (usable(m_widget))
        return m_widget;
    if (usable(m_view))
        return m_view;
    if (!usable(m_window))
        return nullptr;
    if (const auto *home = dynamic_cast<const FocusHome *>(m_window.data()))
        if (QWidget *field = home->homeField(); usable(field))
            return field;
    return m_window;
}

QWidget *FocusReturn::area() const
{
    return usable(m_view) ? m_view.data() : target();
}

void FocusReturn::retire(QWidget *box)
{
    box->hide();
    QTimer::singleShot(GuardMilliseconds, box, &QObject::deleteLater);
}

void FocusReturn::restore() const
{
    QWidget *place = target();
    if (!place)
        return;
    focusOn(place);
    new FocusGuard(*this);
}

} // namespace karno::gui
