#include "finding_navigator.h"

#include "core/entry/locations.h"
#include "gui/pages/page_window.h"
#include "gui/schedules/schedules_page.h"
#include "gui/shell/main_window.h"
#include "gui/table/table_view.h"

#include <QScrollArea>

namespace karno::gui
{

namespace
{

// The location page's own steps when its OK switches the location.
void switchLocation(MainWindow &window, int location)
{
    Session &session = window.session();
    if (location < 1 || effectiveLocation(session.state) == location)
        return;
    LocationNumberTyped(session, locationNumberText(location));
    if (!SwitchToShownLocation(session))
        return;
    StoreLocationAddressFields(session);
    window.pages().location->showReturn();
    if (auto *schedules = qobject_cast<SchedulesPage *>(window.pages().byName(QStringLiteral("frmSchedules"))))
        schedules->showCurrentLocation();
    window.refreshTabCaptions();
}

} // namespace

bool goToFinding(MainWindow &window, const FindingTarget &target)
{
    const QList<PageWindow *> &pages = window.pages().tabPages;
    for (int tab = 0; tab < pages.size(); ++tab) {
        if (!target.page.isEmpty() && pages[tab]->objectName() != target.page)
            continue;
        QWidget *widget = pages[tab]->findChild<QWidget *>(target.field);
        if (!widget)
            continue;
        if (target.location > 0)
            switchLocation(window, target.location);
        window.selectTab(tab);
        widget->setFocus(Qt::OtherFocusReason);
        // The cell is made current after the focus came in, not before as
        // TableView::focusCell does: coming in moves the grid off a cell that
        // is not typed into, and a finding may point at a computed line.
        if (auto *grid = qobject_cast<TableView *>(widget); grid && target.isCell()) {
            grid->setActiveCell(target.row, target.column);
            grid->scrollTo(grid->currentIndex());
        }
        // Bring the field into view on the page's scrolled surface.
        if (auto *area = pages[tab]->findChild<QScrollArea *>())
            area->ensureWidgetVisible(widget);
        return true;
    }
    return false;
}

} // namespace karno::gui
