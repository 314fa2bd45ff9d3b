/*
 * Creates the page windows of the main window's client area and finds them by form name.
 * createEntryPages builds all seven tab pages hidden, in the order that tabCaptions() lists their
 * captions. It then builds the hidden location page and special-instructions window, which both
 * take the Schedules page, and hands them back to that page as companions.
 */
#include "gui/pages/entry_pages.h"

#include "gui/pages/d3d4_page.h"
#include "gui/pages/extension_page.h"
#include "gui/pages/notes_page.h"
#include "gui/pages/page1_page.h"
#include "gui/pages/page2_page.h"
#include "gui/pages/page_window.h"
#include "gui/pages/qhtc_page.h"
#include "gui/schedules/location_page.h"
#include "gui/schedules/schedules_page.h"

#include <QStringList>

namespace karno::gui
{

PageWindow *EntryPages::byName(const QString &formName) const
{
    // Tab pages are searched first, in tab order; the first matching object name wins.
    for (PageWindow *page : tabPages)
        if (page->objectName() == formName)
            return page;
    // The location page is checked last and may be null; any unmatched name yields nullptr.
    return location && location->objectName() == formName ? location : nullptr;
}

const QStringList &tabCaptions()
{
    static const QStringList captions = { QStringLiteral("Page 1"), QStringLiteral("Page 2"),
        QStringLiteral("Schedules"), QStringLiteral("Preparation Notes"), QStringLiteral("Extensions"),
        QStringLiteral("D3-D4"), QStringLiteral("QHTC") };
    return captions;
}

EntryPages createEntryPages(Session &session, QWidget *clientArea)
{
    // Hides the window and returns it, so creation can stay inline in the list.
    auto hidden = [](PageWindow *window) {
        window->hide();
        return window;
    };

    // Connection point of the entry pages: each is created here.
    EntryPages pages;
    // Created outside the list because the location page and the special-instructions window both
    // need its pointer.
    auto *schedules = new SchedulesPage(session, clientArea);
    schedules->hide();
    pages.tabPages = {
        hidden(new Page1Page(session, clientArea)),
        hidden(new Page2Page(session, clientArea)),
        schedules,
        hidden(new NotesPage(session, clientArea)),
        hidden(new ExtensionPage(session, clientArea)),
        hidden(new D3D4Page(session, clientArea)),
        hidden(new QhtcPage(session, clientArea)),
    };
    pages.location = new LocationPage(session, schedules, clientArea);
    pages.location->hide();
    auto *specialInstructions = new SpecialInstructionsWindow(schedules, clientArea);
    specialInstructions->hide();
    // Called only after both companions exist. EntryPages keeps no pointer to the
    // special-instructions window; only the Schedules page receives it.
    schedules->setCompanionWindows(pages.location, specialInstructions);
    return pages;
}

} // namespace karno::gui
