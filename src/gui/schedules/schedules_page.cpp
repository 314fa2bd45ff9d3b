#include "schedules_page.h"

#include "core/session/session.h"
#include "core/table/schedule_tables.h"
#include "gui/table/table_model.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "heading_grid.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace karno::gui
{

namespace
{

constexpr double Left = 4.5;
constexpr double PanelWidth = 207.5;
constexpr double Gap = 1.5;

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

int columnPixels(const TableDescription &table, int column)
{
    return sheetPixels(table.columns.at(column - 1).widthMm);
}

QList<int> widthsOf(const TableDescription &table)
{
    QList<int> widths;
    for (int column = 1; column <= table.columnCount(); ++column)
        widths.append(columnPixels(table, column));
    return widths;
}

// Places a heading grid at `top` and answers the top of what follows it.
double placeBelow(QWidget *widget, double top)
{
    widget->move(sheetPoint(Left, top));
    return sheetBottom(widget);
}

// A schedule's title in large bold type with its description beside it.
double addScheduleTitle(
    QWidget *panel, const char *name, const QString &title, const QString &description, double top, int noteLines = 2)
{
    addLabel(panel, name, title, QRectF(Left, top, 35, 6), 13, true)->setWordWrap(false);
    const double noteHeight = 3.5 * noteLines;
    addLabel(panel, (QByteArray(name) + "Note").constData(), description,
        QRectF(Left + 36.25, top + 0.5, 160, noteHeight), 8, false);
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
    connect(special, &QPushButton::clicked, this, [this]() { bringToFront(m_specialInstructions); });
    connect(location, &QPushButton::clicked, this, [this]() { bringToFront(m_locationForm); });
    auto *importAssets = new QPushButton(QStringLiteral("Import Assets\u2026"), p);
    importAssets->setObjectName(QStringLiteral("cmdImportAssets"));
    importAssets->setGeometry(sheetRect(Left + 160, y + 1, 40, 6.5));
    y += 9.5;

    // Schedule A
    const TableDescription &a = scheduleATable();
    QTableWidget *aHeader = headingGrid("grdScheduleAHeader", widthsOf(a),
        { { "Cat.", "(1)", "(2)", "(3)", "(4)", "(5)", "(6)" },
            { "1,2", "Type of", "Date", "Depreciation", "Original", "Accumulated", "Remaining Cost" },
            { "or", "Property", "Aquired", "Rate Used", "Cost", "Depreciation", "July 1, " + PriorYear },
            { "3", "", "Month-Year", "", "", "as of 6/30/" + PriorYear.right(2), "" } },
        p);
    y = placeBelow(aHeader, y);
    y = sheetBottom(addGrid(a, y, 16));
    const int aFirstColumns = columnPixels(a, 1) + columnPixels(a, 2) + columnPixels(a, 3) + columnPixels(a, 4);
    m_scheduleAFooter = headingGrid("grdScheduleAFooter",
        { aFirstColumns, columnPixels(a, 5), columnPixels(a, 6), columnPixels(a, 7) },
        { { "", "", "Total Remaining Cost", "" }, { "", "", "(Current Value) Also enter", "" },
            { "Total Original Cost (Also enter on Line(s) 1,2, and/", "", "on appropriate line(s) 1,2,", "" },
            { "or 3 of Col. A, Page 2 of FP-31", "", "3 of Col. B, pg 2 of FP-31", "" } },
        p);
    y = placeBelow(m_scheduleAFooter, y) + 3 * Gap;

    // Schedule B
    y = addScheduleTitle(p, "lblScheduleB", QStringLiteral("Schedule B "),
        QStringLiteral("Cost of office and other supplies on hand as of July 1, ") + PriorYear + QStringLiteral("."),
        y);
    const TableDescription &b = scheduleBTable();
    QTableWidget *bHeader = headingGrid("grdScheduleBHeader", widthsOf(b),
        { { "Type of Supplies", "Basis of Valuation if other", "Remaining Cost" },
            { "", "Than Physical Inventory", "(Current Value)" } },
        p);
    y = placeBelow(bHeader, y);
    y = sheetBottom(addGrid(b, y, 5));
    m_scheduleBFooter
        = headingGrid("grdScheduleBFooter", { columnPixels(b, 1) + columnPixels(b, 2), columnPixels(b, 3) },
            { { "", "" },
                { "Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. B, page 2 of "
                  "FP-31.)",
                    "" } },
            p);
    y = placeBelow(m_scheduleBFooter, y) + 3 * Gap;

    // Schedule C
    y = addScheduleTitle(p, "lblScheduleC", QStringLiteral("Schedule C "),
        QStringLiteral("Tangible personal property reported on last year's return, and disposed of subsequently."), y);
    const TableDescription &c = scheduleCTable();
    QTableWidget *cPrefix = headingGrid("grdScheduleCPrefix", widthsOf(c),
        { { "(1)", "(2)", "(3)", "(4)", "(5)", "If Sold                (6)", "(7)" },
            { "Type of", "Date", "Original", "Date of", "Method of", "Name and Address of", "Sales" },
            { "Property", "Aquired", "Cost", "Disposition", "Disposition", "Purchaser", "Price" } },
        p);
    y = placeBelow(cPrefix, y);
    y = sheetBottom(addGrid(c, y, 5)) + 3 * Gap;

    // Schedules D-1 and D-2
    const struct {
        const char *label;
        const char *title;
        const char *prefix;
        const char *text;
        const TableDescription &table;
    } leases[] = {
        { "lblScheduleD1", "Schedule D-1", "grdScheduleD1Prefix",
            "Leased tangible personal property in your possession. To be completed by lessee (other than a QHTC) "
            "only. (See the specific instructions for Schedule D-1.)",
            scheduleD1Table() },
        { "lblScheduleD2", "Schedule D-2", "grdScheduleD2Prefix",
            "Leased tangible property in DC (other than leased to a QHTC)  To be completed by lessor only (see "
            "specific instructions for Schedule D-2.)",
            scheduleD2Table() },
    };
    for (const auto &lease : leases) {
        y = addScheduleTitle(p, lease.label, QLatin1String(lease.title), QLatin1String(lease.text), y);
        QTableWidget *prefix = headingGrid(lease.prefix, widthsOf(lease.table),
            { { "(1)", "(2)", "(3)", "(4)", "(5)" },
                { "Type of", "Owner's Name and Complete Address", "Original", "Date Lease", "Annual Rent" },
                { "Property", "", "Cost", "Started", "" } },
            p);
        y = placeBelow(prefix, y);
        y = sheetBottom(addGrid(lease.table, y, 5)) + 3 * Gap;
    }

    for (int row = 3; row <= 4; ++row)
        m_scheduleAFooter->item(row - 1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scheduleBFooter->item(1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setPanelSize(QSize(sheetPixels(PanelWidth), sheetPixels(y + 5)));
    showReturn();
}

TableView *SchedulesPage::addGrid(const TableDescription &table, double top, int visibleRows)
{
    auto *model = new TableModel(m_session, table);
    auto *grid = new TableView(model, panel());
    grid->shareKeyDownPositions(&m_keyDowns);
    grid->fitToRows(visibleRows);
    grid->move(sheetPoint(Left, top));
    connect(grid, &TableView::focusGained, this, [this, grid] { scrollToGrid(grid); });
    if (&table == &scheduleATable() || &table == &scheduleBTable())
        connect(model, &TableModel::cellEdited, this, &SchedulesPage::showTotals);
    m_grids.append(grid);
    return grid;
}

// Schedule A takes the page back to its top; the others are scrolled into view.
void SchedulesPage::scrollToGrid(TableView *grid)
{
    QScrollBar *bar = verticalBar();
    if (!bar)
        return;
    if (grid == m_grids.first()) {
        bar->setValue(0);
        return;
    }
    const int top = grid->mapTo(panel(), QPoint(0, 0)).y();
    bar->setValue(ScrollFieldIntoView(
        top, grid->height(), bar->value(), bar->maximum(), height(), conventionsContext().tabStripHeight));
}

TableView *SchedulesPage::grid(const char *name) const
{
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
    for (TableView *g : m_grids)
        g->tableModel()->refresh();
    showTotals();
}

void SchedulesPage::showCurrentLocation()
{
    showReturn();
    for (TableView *g : m_grids) {
        g->setActiveCell(1, 1);
        g->scrollToTop();
    }
}

void SchedulesPage::showTotals()
{
    const int location = effectiveLocation(m_session.state);
    const Schedules &schedules = m_session.doc.schedules;
    setHeadingText(m_scheduleAFooter, 4, 2, schedules.ScheduleATotals.at(location, 1));
    setHeadingText(m_scheduleAFooter, 4, 4, schedules.ScheduleATotals.at(location, 2));
    setHeadingText(m_scheduleBFooter, 1, 2, schedules.ScheduleBTotals.at(location, 1));
    for (auto [row, column] : { std::pair { 4, 2 }, { 4, 4 } })
        m_scheduleAFooter->item(row - 1, column - 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_scheduleBFooter->item(0, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SchedulesPage::bringToFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace karno::gui
