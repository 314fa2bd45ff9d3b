#include "gui/widgets/first_key_rule.h"

#include "core/session/session.h"
#include "gui/pages/page_window.h"

#include <QKeyEvent>
#include <QWidget>

namespace karno::gui
{

namespace
{

// Keys that do not count as typing: Enter and the arrows, and Tab, which
// moves between fields without reaching the page.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

PageWindow *pageOf(QObject *object)
{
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
    if (event->type() != QEvent::KeyPress || m_armed.isEmpty())
        return false;
    if (isNavigationKey(static_cast<QKeyEvent *>(event)->key()))
        return false;
    PageWindow *page = pageOf(watched);
    if (page && m_armed.remove(page->objectName()))
        m_session.MarkReturnChanged();
    return false;
}

} // namespace karno::gui
