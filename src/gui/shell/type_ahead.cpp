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

    QList<QPointer<QWidget>> m_boxes;
    QList<HeldKey> m_keys;
    const QEvent *m_delivering = nullptr;
    QElapsedTimer m_awaitingBox;
    bool m_deliveryDue = false;
};

} // namespace

TypeAhead::TypeAhead(QWidget *box)
    : m_box(box)
{
    KeyQueue::instance().hold(box);
    beginX11KeyHold();
}

TypeAhead::~TypeAhead()
{
    endX11KeyHold();
    KeyQueue::instance().release(m_box);
}

} // namespace karno::gui
