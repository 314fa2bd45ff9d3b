/*
 * Builds the entry-page windows inside a client area and finds them again by form name.
 * createEntryPages makes the two dedicated page classes and five generic PageWindow forms as the
 * tab pages, seven in all and in the same order as the seven tabCaptions entries, plus a location
 * page kept apart from the tabs. Every window starts hidden. byName looks through the tab pages
 * first and then the location page.
 */
#include "entry_pages.h"

#include "page1_page.h"
#include "page2_page.h"
#include "page_window.h"

#include <QStringList>

namespace karno::gui
{

using Scrolling = PageWindow::Scrolling;

// Answers null when no page carries that object name; if a tab page and the location page share a
// name, the tab page wins.
PageWindow *EntryPages::byName(const QString &formName) const
{
    for (PageWindow *page : tabPages)
        if (page->objectName() == formName)
            return page;
    // The location page is tested for null before its name is read.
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
    // Hides a window built elsewhere and hands it back, so the construction can sit inside the
    // initializer list.
    auto hidden = [](PageWindow *window) {
        window->hide();
        return window;
    };
    // Builds a generic PageWindow from its form name, tag and scrolling mode, already hidden.
    auto page = [clientArea](const char *form, const char *tag, Scrolling scrolling) {
        auto *window = new PageWindow(QLatin1String(form), QLatin1String(tag), scrolling, clientArea);
        window->hide();
        return window;
    };

    // Connection point of the entry pages: each is created here.
    EntryPages pages;
    pages.tabPages = {
        hidden(new Page1Page(session, clientArea)),
        hidden(new Page2Page(session, clientArea)),
        page("frmSchedules", "schedules", Scrolling::Both),
        page("frmNoteGeneral", "general notes", Scrolling::None),
        page("frmExtension", "extension", Scrolling::BothHorizontalOnRelease),
        page("frmD3D4", "D3D4", Scrolling::Vertical),
        page("frmQHTC", "QHTC", Scrolling::Vertical),
    };
    // The location page has an empty tag and is not one of the tab pages, so byName reaches it
    // only after every tab page.
    pages.location = page("frmLocation", "", Scrolling::None);
    return pages;
}

} // namespace karno::gui
