#pragma once

#include <QList>

class QWidget;

namespace karno
{
class Session;
}

namespace karno::gui
{

class PageWindow;

// The page windows of the main window's client area: the seven tab pages in
// tab order, then the location page, which has no tab.
struct EntryPages {
    QList<PageWindow *> tabPages; // frmPage1 ... frmQHTC, by tab index
    PageWindow *location = nullptr;

    PageWindow *byName(const QString &formName) const;
};

// Creates every page window hidden in `clientArea`. Each entry page replaces
// its plain window here with its own class once it exists.
EntryPages createEntryPages(Session &session, QWidget *clientArea);

// The tab captions, by tab index.
const QStringList &tabCaptions();

} // namespace karno::gui
