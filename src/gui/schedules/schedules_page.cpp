#include "schedules_page.h"

#include "core/session/session.h"
#include "heading_grid.h"
#include "schedule_table_model.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace karno::gui
{

namespace
{

constexpr int Left = 18;
constexpr int PanelWidth = 830;
constexpr int Gap = 6;

const QString PriorYear = QString::number(TaxYear - 1);

QLabel *addLabel(QWidget *panel, const char *name, const QString &text, const QRect &geometry, qreal points, bool bold,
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
    label->setGeometry(geometry);
    return label;
}

QList<int> widthsOf(const GridLayout &layout)
{
    QList<int> widths;
    for (const ColumnLayout &column : layout.columns)
        widths.append(column.pixelWidth);
    return widths;
}

// A schedule's title in large bold type with its description beside it.
int addScheduleTitle(
    QWidget *panel, const char *name, const QString &title, const QString &description, int top, int noteLines = 2)
{
    addLabel(panel, name, title, QRect(Left, top, 140, 24), 13, true)->setWordWrap(false);
    const int noteHeight = 14 * noteLines;
    addLabel(panel, (QByteArray(name) + "Note").constData(), description, QRect(Left + 145, top + 2, 640, noteHeight),
        8, false);
    return top + std::max(30, noteHeight + 8);
}

} // namespace

SchedulesPage::SchedulesPage(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmSchedules"), QStringLiteral("schedules"), Scrolling::Both, parent)
    , m_session(session)
{
    QWidget *p = panel();
    addLabel(p, "lblStraightLine", QStringLiteral("Use only the straight-line depreciation method"),
        QRect(Left, 10, 500, 22), 11, true);
    addLabel(p, "lblPageYear", QString::number(TaxYear) + QStringLiteral(" - PAGE 2"),
        QRect(PanelWidth - 218, 10, 200, 22), 11, true, Qt::AlignRight | Qt::AlignTop);

    int y = addScheduleTitle(p, "lblScheduleA", QStringLiteral("Schedule A"),
        QStringLiteral("Books, DVDs and other reference material, furniture, fixtures, machinery and equipment, "
                       "unregistered motor vehicles, unregistered trailers and other tangible personal property.  "
                       "(If the total cost is over $225,000, attach a copy of your latest balance sheet.)"),
        38, 3);

    auto *special = new QPushButton(QStringLiteral("Click Here for Special Instructions"), p);
    special->setObjectName(QStringLiteral("cmdSpecialInstructions"));
    special->setGeometry(Left, y + 4, 300, 26);
    auto *location = new QPushButton(QStringLiteral("Click Here for Multiple Location Return."), p);
    location->setObjectName(QStringLiteral("cmdLocation"));
    location->setGeometry(Left + 320, y + 4, 300, 26);
    connect(special, &QPushButton::clicked, this, [this]() { bringToFront(m_specialInstructions); });
    connect(location, &QPushButton::clicked, this, [this]() { bringToFront(m_locationForm); });
    auto *importAssets = new QPushButton(QStringLiteral("Import Assets\u2026"), p);
    importAssets->setObjectName(QStringLiteral("cmdImportAssets"));
    importAssets->setGeometry(Left + 640, y + 4, 160, 26);
    y += 38;

    // Schedule A
    const GridLayout &a = scheduleALayout();
    QTableWidget *aHeader = headingGrid("grdScheduleAHeader", widthsOf(a),
        { { "Cat.", "(1)", "(2)", "(3)", "(4)", "(5)", "(6)" },
            { "1,2", "Type of", "Date", "Depreciation", "Original", "Accumulated", "Remaining Cost" },
            { "or", "Property", "Aquired", "Rate Used", "Cost", "Depreciation", "July 1, " + PriorYear },
            { "3", "", "Month-Year", "", "", "as of 6/30/" + PriorYear.right(2), "" } },
        p);
    aHeader->move(Left, y);
    y += aHeader->height();
    y += addGrid(a, y)->height();
    const int aFirstColumns
        = a.columns[0].pixelWidth + a.columns[1].pixelWidth + a.columns[2].pixelWidth + a.columns[3].pixelWidth;
    m_scheduleAFooter = headingGrid("grdScheduleAFooter",
        { aFirstColumns, a.columns[4].pixelWidth, a.columns[5].pixelWidth, a.columns[6].pixelWidth },
        { { "", "", "Total Remaining Cost", "" }, { "", "", "(Current Value) Also enter", "" },
            { "Total Original Cost (Also enter on Line(s) 1,2, and/", "", "on appropriate line(s) 1,2,", "" },
            { "or 3 of Col. A, Page 2 of FP-31", "", "3 of Col. B, pg 2 of FP-31", "" } },
        p);
    m_scheduleAFooter->move(Left, y);
    y += m_scheduleAFooter->height() + 3 * Gap;

    // Schedule B
    y = addScheduleTitle(p, "lblScheduleB", QStringLiteral("Schedule B "),
        QStringLiteral("Cost of office and other supplies on hand as of July 1, ") + PriorYear + QStringLiteral("."),
        y);
    const GridLayout &b = scheduleBLayout();
    QTableWidget *bHeader = headingGrid("grdScheduleBHeader", widthsOf(b),
        { { "Type of Supplies", "Basis of Valuation if other", "Remaining Cost" },
            { "", "Than Physical Inventory", "(Current Value)" } },
        p);
    bHeader->move(Left, y);
    y += bHeader->height();
    y += addGrid(b, y)->height();
    m_scheduleBFooter = headingGrid("grdScheduleBFooter",
        { b.columns[0].pixelWidth + b.columns[1].pixelWidth, b.columns[2].pixelWidth },
        { { "", "" },
            { "Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. B, page 2 of "
              "FP-31.)",
                "" } },
        p);
    m_scheduleBFooter->move(Left, y);
    y += m_scheduleBFooter->height() + 3 * Gap;

    // Schedule C
    y = addScheduleTitle(p, "lblScheduleC", QStringLiteral("Schedule C "),
        QStringLiteral("Tangible personal property reported on last year's return, and disposed of subsequently."), y);
    const GridLayout &c = scheduleCLayout();
    QTableWidget *cPrefix = headingGrid("grdScheduleCPrefix", widthsOf(c),
        { { "(1)", "(2)", "(3)", "(4)", "(5)", "If Sold                (6)", "(7)" },
            { "Type of", "Date", "Original", "Date of", "Method of", "Name and Address of", "Sales" },
            { "Property", "Aquired", "Cost", "Disposition", "Disposition", "Purchaser", "Price" } },
        p);
    cPrefix->move(Left, y);
    y += cPrefix->height();
    y += addGrid(c, y)->height() + 3 * Gap;

    // Schedules D-1 and D-2
    const struct {
        const char *title;
        const char *prefix;
        const char *text;
        const GridLayout &layout;
    } leases[] = {
        { "Schedule D-1", "grdScheduleD1Prefix",
            "Leased tangible personal property in your possession. To be completed by lessee (other than a QHTC) "
            "only. (See the specific instructions for Schedule D-1.)",
            scheduleD1Layout() },
        { "Schedule D-2", "grdScheduleD2Prefix",
            "Leased tangible property in DC (other than leased to a QHTC)  To be completed by lessor only (see "
            "specific instructions for Schedule D-2.)",
            scheduleD2Layout() },
    };
    for (const auto &lease : leases) {
        y = addScheduleTitle(p, lease.layout.name == QLatin1String("grdScheduleD1") ? "lblScheduleD1" : "lblScheduleD2",
            QLatin1String(lease.title), QLatin1String(lease.text), y);
        QTableWidget *prefix = headingGrid(lease.prefix, widthsOf(lease.layout),
            { { "(1)", "(2)", "(3)", "(4)", "(5)" },
                { "Type of", "Owner's Name and Complete Address", "Original", "Date Lease", "Annual Rent" },
                { "Property", "", "Cost", "Started", "" } },
            p);
        prefix->move(Left, y);
        y += prefix->height();
        y += addGrid(lease.layout, y)->height() + 3 * Gap;
    }

    for (int row = 3; row <= 4; ++row)
        m_scheduleAFooter->item(row - 1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scheduleBFooter->item(1, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setPanelSize(QSize(PanelWidth, y + 20));
    showReturn();
}

ScheduleGrid *SchedulesPage::addGrid(const GridLayout &layout, int top)
{
    auto *model = new ScheduleTableModel(m_session, layout);
    auto *grid = new ScheduleGrid(model, m_keyDowns, this, panel());
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (const ColumnLayout &column : layout.columns)
        width += column.pixelWidth;
    grid->setGeometry(Left, top, width, grid->heightForRows(layout.visibleRows));
    if (layout.isScheduleA || &layout == &scheduleBLayout())
        connect(model, &ScheduleTableModel::cellEdited, this, &SchedulesPage::showTotals);
    m_grids.append(grid);
    return grid;
}

ScheduleGrid *SchedulesPage::grid(const char *name) const
{
    for (ScheduleGrid *g : m_grids)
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
    for (ScheduleGrid *g : m_grids)
        g->scheduleModel()->reload();
    showTotals();
}

void SchedulesPage::showCurrentLocation()
{
    showReturn();
    for (ScheduleGrid *g : m_grids) {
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
