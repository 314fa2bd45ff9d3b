#include "gui/shell/dialog_focus.h"

#include "gui/shell/x11_key_hold.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace karno::gui
{

namespace
{

// How long after showing a dialog the window manager may still be handing the
// keyboard to another window.
constexpr int SettleMilliseconds = 150;

void takeKeyboard(QDialog *dialog)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || (modal && modal != dialog))
        return;
    if (!dialog->isActiveWindow() || !x11HasFocus(dialog->windowHandle())) {
        dialog->raise();
        dialog->activateWindow();
        takeX11Focus(dialog->windowHandle());
    }
}

} // namespace

DialogFocus::DialogFocus(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogFocus::~DialogFocus()
{
    qApp->removeEventFilter(this);
}

bool DialogFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    // Message boxes have their own keyboard rules (the type-ahead).
    if (!dialog || !dialog->isWindow() || qobject_cast<QMessageBox *>(dialog))
        return false;
    const QPointer<QDialog> shown(dialog);
    QTimer::singleShot(0, dialog, [shown] { takeKeyboard(shown); });
    QTimer::singleShot(SettleMilliseconds, dialog, [shown] { takeKeyboard(shown); });
    return false;
}

} // namespace karno::gui
