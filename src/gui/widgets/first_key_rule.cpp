/*
 * Marks the return changed on the first editing key typed in each armed page. arm adds form names
 * to m_armed. For a key press that canEdit accepts, eventFilter finds the enclosing PageWindow; if
 * its object name is armed, it removes the name and calls MarkReturnChanged. Each arming therefore
 * marks a page at most once, and the filter never consumes a key.
 */
#include "gui/widgets/first_key_rule.h"

#include "core/session/session.h"
#include "gui/pages/page_window.h"

#include <QKeyEvent>
#include <QWidget>

namespace karno::gui
{

namespace
{

// Keys that can change a field: printable characters, Space, Backspace and
// Delete, and the editing shortcuts (paste, cut, undo). Modifiers alone,
// navigation, function keys, copy and select-all change nothing.
bool canEdit(const QKeyEvent *event)
{
    const int key = event->key();
    // Keypad and group-switch modifiers are ignored, so keypad digits and layout-switched letters
    // count.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (mods & Qt::ControlModifier)
        return key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Z;
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Space:
        return true;
    case Qt::Key_Insert:
        // Shift+Insert pastes; Insert otherwise does not count.
        return mods == Qt::ShiftModifier;
    default:
        break;
    }
    const QString text = event->text();
    // Otherwise only a printable first character counts, which leaves out Tab, Enter and Escape.
    return !text.isEmpty() && text.at(0).isPrint();
}

PageWindow *pageOf(QObject *object)
{
    // Starts at the object itself, which may be the page; a non-widget has no page.
    for (auto *widget = qobject_cast<QWidget *>(object); widget; widget = widget->parentWidget()) {
        if (auto *page = qobject_cast<PageWindow *>(widget))
            return page;
    }
    return nullptr;
}

} // namespace

FirstKeyRule::FirstKeyRule(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
}

void FirstKeyRule::arm(const QStringList &formNames)
{
    for (const QString &name : formNames)
        m_armed.insert(name);
}

const QStringList &FirstKeyRule::allPages()
{
    static const QStringList pages = { QStringLiteral("frmPage1"), QStringLiteral("frmPage2"),
        QStringLiteral("frmSchedules"), QStringLiteral("frmLocation"), QStringLiteral("frmExtension"),
        QStringLiteral("frmNoteGeneral"), QStringLiteral("frmQHTC"), QStringLiteral("frmD3D4") };
    return pages;
}

const QStringList &FirstKeyRule::pagesAfterNew()
{
    static const QStringList pages
        = { QStringLiteral("frmPage1"), QStringLiteral("frmPage2"), QStringLiteral("frmSchedules"),
              QStringLiteral("frmLocation"), QStringLiteral("frmExtension"), QStringLiteral("frmNoteGeneral") };
    return pages;
}

const QStringList &FirstKeyRule::pagesAfterSave()
{
    static const QStringList pages = { QStringLiteral("frmPage1"), QStringLiteral("frmSchedules"),
        QStringLiteral("frmLocation"), QStringLiteral("frmExtension"), QStringLiteral("frmNoteGeneral") };
    return pages;
}

bool FirstKeyRule::eventFilter(QObject *watched, QEvent *event)
{
    // With nothing armed, every event is let through at once.
    if (event->type() != QEvent::KeyPress || m_armed.isEmpty())
        return false;
    if (!canEdit(static_cast<QKeyEvent *>(event)))
        return false;
    PageWindow *page = pageOf(watched);
    // remove answers whether the name was there, so only the first editing key marks.
    if (page && m_armed.remove(page->objectName()))
        m_session.MarkReturnChanged();
    return false;
}

} // namespace karno::gui
