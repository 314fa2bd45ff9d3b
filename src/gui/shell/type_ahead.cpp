#include "gui/shell/type_ahead.h"

#include "gui/shell/focus_return.h"
#include "gui/shell/x11_key_hold.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QTimer>

namespace karno::gui
{

namespace
{

// How often held keys look again whether a box has the keyboard.
constexpr int FocusPollMilliseconds = 5;

struct HeldKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 virtualKey;
    quint32 nativeModifiers;
    QString text;
    bool autoRepeat;
    int count;
};

HeldKey held(const QKeyEvent &event)
{
    return { event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
        event.nativeModifiers(), event.text(), event.isAutoRepeat(), event.count() };
}

// The keys of the boxes open now, one queue for all: a box raised by a held
// key takes the keys after it.
class KeyQueue : public QObject
{
public:
    static KeyQueue &instance()
    {
        static KeyQueue *queue = new KeyQueue(qApp);
        return *queue;
    }

    void hold(QWidget *box)
    {
        // First in line, before the filters that act on keys.
        qApp->installEventFilter(this);
        if (m_boxes.isEmpty() && m_keys.isEmpty()) {
            QWidget *parent = box->parentWidget();
            m_behind = parent ? parent->window() : QApplication::activeWindow();
        }
        m_boxes.append(box);
    }

    void release(QWidget *box)
    {
        m_boxes.removeOne(box);
        // Boxes deleted meanwhile hold nothing.
        m_boxes.removeAll(nullptr);
        deliverLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        if (event == m_delivering)
            return false;
        auto *receiver = qobject_cast<QWidget *>(watched);
        if (!receiver || !isFirstKeyDelivery(receiver))
            return false;
        // Only the keys of the boxes and of the window behind them are held:
        // a file dialog, a completer's list or a menu takes its own.
        if (!belongsToHold(receiver))
            return false;
        QWidget *box = openBox();
        // A box that is up and has the keys takes them as they come.
        if (box && m_keys.isEmpty() && receiver->window() == box->window())
            return false;
        m_keys.append(held(*static_cast<QKeyEvent *>(event)));
        event->accept();
        deliverLater();
        return true;
    }

private:
    explicit KeyQueue(QObject *parent)
        : QObject(parent)
    {
    }

    // The innermost box while it is on the screen.
    QWidget *openBox() const
    {
        QWidget *box = m_boxes.isEmpty() ? nullptr : m_boxes.constLast().data();
        return box && box->isVisible() ? box : nullptr;
    }

    void deliverLater()
    {
        if (m_deliveryDue)
            return;
        m_deliveryDue = true;
        QTimer::singleShot(0, this, [this]() {
            m_deliveryDue = false;
            deliverNext();
        });
    }

    void deliverNext()
    {
        if (m_keys.isEmpty()) {
            stopIfIdle();
            return;
        }
        QWidget *target = nullptr;
        if (!m_boxes.isEmpty()) {
            QWidget *box = openBox();
            // A box that has closed: its caller has not yet put the focus back.
            if (!box)
                return;
            if (!x11FocusReachedOrGaveUp(box->windowHandle(), m_awaitingBox)) {
                QTimer::singleShot(FocusPollMilliseconds, this, [this]() { deliverLater(); });
                return;
            }
            target = box->focusWidget() ? box->focusWidget() : box;
        } else {
            target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            // Keys held for the window behind a box never go into another
            // window opened meanwhile (a dialog, a menu), nor past one.
            if (target && !mayTakeHeldKeys(target))
                target = nullptr;
        }
        if (!target) {
            // Nothing of the program has the keyboard: there is no place for them.
            m_keys.clear();
            stopIfIdle();
            return;
        }
        const HeldKey key = m_keys.takeFirst();
        QKeyEvent event(key.type, key.key, key.modifiers, key.scanCode, key.virtualKey, key.nativeModifiers, key.text,
            key.autoRepeat, static_cast<quint16>(key.count));
        const QEvent *outer = m_delivering;
        m_delivering = &event;
        QCoreApplication::sendEvent(target, &event);
        m_delivering = outer;
        deliverLater();
    }

    void stopIfIdle()
    {
        if (m_boxes.isEmpty() && m_keys.isEmpty())
            qApp->removeEventFilter(this);
    }

    bool isBoxWindow(const QWidget *window) const
    {
        for (const QPointer<QWidget> &box : m_boxes)
            if (box && box->window() == window)
                return true;
        return false;
    }

    bool belongsToHold(const QWidget *receiver) const
    {
        if (QApplication::activePopupWidget())
            return false;
        const QWidget *window = receiver->window();
        return window == m_behind || isBoxWindow(window);
    }

    bool mayTakeHeldKeys(const QWidget *target) const
    {
        if (QApplication::activePopupWidget() || target->window() != m_behind)
            return false;
        const QWidget *modal = QApplication::activeModalWidget();
        return !modal || modal == m_behind;
    }

    QList<QPointer<QWidget>> m_boxes;
    QPointer<QWidget> m_behind;
    QList<HeldKey> m_keys;
    const QEvent *m_delivering = nullptr;
    QElapsedTimer m_awaitingBox;
    bool m_deliveryDue = false;
};

} // namespace

// KARNO_KEY_HOLD=off lets keys typed ahead go where the platform sends
// them: a way to see what the hold is for, and a way out should a desktop
// deliver keys in a way the hold does not expect.
static bool keyHoldSwitchedOff()
{
    static const bool off = qEnvironmentVariable("KARNO_KEY_HOLD") == QLatin1String("off");
    return off;
}

TypeAhead::TypeAhead(QWidget *box)
    : m_box(box)
{
    if (keyHoldSwitchedOff())
        return;
    KeyQueue::instance().hold(box);
    beginX11KeyHold();
}

TypeAhead::~TypeAhead()
{
    if (keyHoldSwitchedOff())
        return;
    endX11KeyHold();
    KeyQueue::instance().release(m_box);
}

} // namespace karno::gui
