/*
 * Lays out the Schedules page from top to bottom on its scrolling panel. There is a header, then
 * for each of Schedules A to D-2 a title, a heading grid and an entry grid, plus a totals grid for
 * A and B. Positions are in sheet units, and each step returns the next free top, so the running y
 * decides every placement and finally the panel size. Entry grids go into m_grids and share one
 * KeyDownPositions, while heading and totals grids go into m_headingGrids. showReturn refreshes
 * every grid's model, and showCurrentLocation also returns the entry grids to their first cell.
 */
#include "schedules_page.h"

#include "core/session/session.h"
#include "core/table/schedule_headings.h"
#include "core/table/schedule_tables.h"
#include "gui/table/table_model.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace karno::gui
{

namespace
{

// Left edge and panel width in sheet units. Gap, tripled, separates one schedule from the next.
constexpr double Left = 4.5;
constexpr double PanelWidth = 207.5;
constexpr double Gap = 1.5;

// Used in Schedule B's description.
const QString PriorYear = QString::number(TaxYear - 1);

QLabel *addLabel(QWidget *panel, const char *name, const QString &text, const QRectF &mm, qreal points, bool bold,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setGeometry(sheetRect(mm.x(), mm.y(), mm.width(), mm.height()));
    return label;
}

// Places a heading grid at `top` and answers the top of what follows it.
double placeBelow(QWidget *widget, double top)
{
    // The widget keeps its own size; only its top-left corner is set.
    widget->move(sheetPoint(Left, top));
    return sheetBottom(widget);
}

// A schedule's title in large bold type with its description beside it.
double addScheduleTitle(
    QWidget *panel, const char *name, const QString &title, const QString &description, double top, int noteLines = 2)
{
    addLabel(panel, name, title, QRectF(Left, top, 35, 6), 13, true)->setWordWrap(false);
    // Each note line gets 3.5 units of height.
    const double noteHeight = 3.5 * noteLines;
    addLabel(panel, (QByteArray(name) + "Note").constData(), description,
        QRectF(Left + 36.25, top + 0.5, 160, noteHeight), 8, false);
    // The next top leaves at least 7.5 units for the title. Example: two note lines give 7 + 2 =
    // 9, three give 12.5, and one gives 5.5, which is raised to 7.5.
    return top + std::max(7.5, noteHeight + 2);
}

} // namespace

SchedulesPage::SchedulesPage(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmSchedules"), QStringLiteral("schedules"), Scrolling::Both, parent)
    , m_session(session)
{
    QWidget *p = panel();
    addLabel(p, "lblStraightLine", QStringLiteral("Use only the straight-line depreciation method"),
        QRectF(Left, 2.5, 125, 5.5), 11, true);
    addLabel(p, "lblPageYear", QString::number(TaxYear) + QStringLiteral(" - PAGE 2"),
        QRectF(PanelWidth - 54.5, 2.5, 50, 5.5), 11, true, Qt::AlignRight | Qt::AlignTop);

    double y = addScheduleTitle(p, "lblScheduleA", QStringLiteral("Schedule A"),
        QStringLiteral("Books, DVDs and other reference material, furniture, fixtures, machinery and equipment, "
                       "unregistered motor vehicles, unregistered trailers and other tangible personal property.  "
                       "(If the total cost is over $225,000, attach a copy of your latest balance sheet.)"),
        9.5, 3);

    auto *special = new QPushButton(QStringLiteral("Click Here for Special Instructions"), p);
    special->setObjectName(QStringLiteral("cmdSpecialInstructions"));
    special->setGeometry(sheetRect(Left, y + 1, 75, 6.5));
    auto *location = new QPushButton(QStringLiteral("Click Here for Multiple Location Return."), p);
    location->setObjectName(QStringLiteral("cmdLocation"));
    location->setGeometry(sheetRect(Left + 80, y + 1, 75, 6.5));
    // Both buttons open windows handed over later by setCompanionWindows, so the lambdas read the
    // members only when clicked.
    connect(special, &QPushButton::clicked, this, [this]() { bringToFront(m_specialInstructions); });
    connect(location, &QPushButton::clicked, this, [this]() { bringToFront(m_locationForm); });
    auto *importAssets = new QPushButton(QStringLiteral("Import Assets\u2026"), p);
    importAssets->setObjectName(QStringLiteral("cmdImportAssets"));
    importAssets->setGeometry(sheetRect(Left + 160, y + 1, 40, 6.5));
    // Moves y past the row of buttons, which are 6.5 units high and placed 1 unit below the old y.
    y += 9.5;

    // Schedule A
    y = placeBelow(addHeadingGrid(scheduleAHeadingTable()), y);
    // Schedule A shows 16 rows; the grid's bottom is read back to place its totals below it.
    TableView *a = addGrid(scheduleATable(), y, 16);
    y = sheetBottom(a);
    // The totals grid is tied to grid a, so edits in Schedule A refresh it.
    y = placeBelow(addTotalsGrid(scheduleATotalsTable(), a), y) + 3 * Gap;

    // Schedule B
    y = addScheduleTitle(p, "lblScheduleB", QStringLiteral("Schedule B "),
        QStringLiteral("Cost of office and other supplies on hand as of July 1, ") + PriorYear + QStringLiteral("."),
        y);
    y = placeBelow(addHeadingGrid(scheduleBHeadingTable()), y);
    TableView *b = addGrid(scheduleBTable(), y, 5);
    y = sheetBottom(b);
    y = placeBelow(addTotalsGrid(scheduleBTotalsTable(), b), y) + 3 * Gap;

    // Schedule C
    y = addScheduleTitle(p, "lblScheduleC", QStringLiteral("Schedule C "),
        QStringLiteral("Tangible personal property reported on last year's return, and disposed of subsequently."), y);
    y = placeBelow(addHeadingGrid(scheduleCHeadingTable()), y);
    y = sheetBottom(addGrid(scheduleCTable(), y, 5)) + 3 * Gap;

    // Schedules D-1 and D-2
    const struct {
        const char *label;
        const char *title;
        const char *text;
        const TableDescription &headings;
        const TableDescription &table;
    } leases[] = {
        { "lblScheduleD1", "Schedule D-1",
            "Leased tangible personal property in your possession. To be completed by lessee (other than a QHTC) "
            "only. (See the specific instructions for Schedule D-1.)",
            scheduleD1HeadingTable(), scheduleD1Table() },
        { "lblScheduleD2", "Schedule D-2",
            "Leased tangible property in DC (other than leased to a QHTC)  To be completed by lessor only (see "
            "specific instructions for Schedule D-2.)",
            scheduleD2HeadingTable(), scheduleD2Table() },
    };
    for (const auto &lease : leases) {
        y = addScheduleTitle(p, lease.label, QLatin1String(lease.title), QLatin1String(lease.text), y);
        y = placeBelow(addHeadingGrid(lease.headings), y);
        y = sheetBottom(addGrid(lease.table, y, 5)) + 3 * Gap;
    }

    // The panel ends 5 units below the last grid; its size sets how far the page can scroll.
    setPanelSize(QSize(sheetPixels(PanelWidth), sheetPixels(y + 5)));
    // Fills every grid from the return as soon as the page is built.
    showReturn();
}

TableView *SchedulesPage::addGrid(const TableDescription &table, double top, int visibleRows)
{
    // Each entry grid gets a new model on the same session. They all share m_keyDowns, so the
    // previous key-down position can come from another grid.
    auto *grid = new TableView(new TableModel(m_session, table), panel());
    grid->shareKeyDownPositions(&m_keyDowns);
    grid->fitToRows(visibleRows);
    grid->move(sheetPoint(Left, top));
    // Focus entering a grid scrolls it into view, and each move of its active cell keeps that cell
    // visible.
    connect(grid, &TableView::focusGained, this, [this, grid] { scrollToGrid(grid); });
    connect(grid, &TableView::activeCellMoved, this, [this, grid] { scrollToActiveCell(grid); });
    m_grids.append(grid);
    return grid;
}

TableView *SchedulesPage::addHeadingGrid(const TableDescription &table)
{
    auto *grid = new TableView(new TableModel(m_session, table), panel());
    // Heading and totals grids show all their rows, take no shared key positions and are kept out
    // of m_grids.
    grid->fitToRows(table.rows);
    m_headingGrids.append(grid);
    return grid;
}

// The totals are shown anew whenever a cell of their schedule is changed.
TableView *SchedulesPage::addTotalsGrid(const TableDescription &table, TableView *schedule)
{
    TableView *totals = addHeadingGrid(table);
    // cellEdited reaches the totals model's refresh directly, without passing through the page.
    connect(schedule->tableModel(), &TableModel::cellEdited, totals->tableModel(), &TableModel::refresh);
    return totals;
}

// Schedule A takes the page back to its top; the others are scrolled into view.
void SchedulesPage::scrollToGrid(TableView *grid)
{
    QScrollBar *bar = verticalBar();
    if (!bar)
        return;
    // The first entry grid added is Schedule A's, so it is the one that scrolls the page to the
    // top.
    if (grid == m_grids.first()) {
        bar->setValue(0);
        return;
    }
    const int top = grid->mapTo(panel(), QPoint(0, 0)).y();
    // The new bar value is worked out from the grid's top on the panel, its height, the current
    // value and maximum, the page height and the tab strip height.
    bar->setValue(ScrollFieldIntoView(
        top, grid->height(), bar->value(), bar->maximum(), height(), conventionsContext().tabStripHeight));
}

// The page follows the keyboard: the active cell is never left out of sight.
void SchedulesPage::scrollToActiveCell(TableView *grid)
{
    // visualRect is in viewport coordinates, so it is mapped onto the panel before scrolling. With
    // no current cell the rectangle is invalid and nothing scrolls.
    const QRect cell = grid->visualRect(grid->currentIndex());
    if (cell.isValid())
        scrollIntoView(QRect(grid->viewport()->mapTo(panel(), cell.topLeft()), cell.size()));
}

TableView *SchedulesPage::grid(const char *name) const
{
    // Searches only the entry grids, by object name, and returns nullptr when none matches.
    for (TableView *g : m_grids)
        if (g->objectName() == QLatin1String(name))
            return g;
    return nullptr;
}

void SchedulesPage::setCompanionWindows(QWidget *locationForm, QWidget *specialInstructions)
{
    m_locationForm = locationForm;
    m_specialInstructions = specialInstructions;
}

void SchedulesPage::showReturn()
{
    // Entry grids and heading grids alike are refreshed, which covers the totals.
    for (const QList<TableView *> *grids : { &m_grids, &m_headingGrids })
        for (TableView *g : *grids)
            g->tableModel()->refresh();
}

void SchedulesPage::showCurrentLocation()
{
    showReturn();
    // After a location switch, each entry grid starts at its first cell and its top row.
    for (TableView *g : m_grids) {
        g->setActiveCell(1, 1);
        g->scrollToTop();
    }
}

void SchedulesPage::bringToFront(QWidget *window)
{
    // Does nothing when no window has been given.
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace karno::gui
