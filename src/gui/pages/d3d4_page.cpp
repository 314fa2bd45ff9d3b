#include "gui/pages/d3d4_page.h"

#include "core/session/session.h"
#include "gui/entry_grid.h"
#include "gui/widgets/document_fields.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "print/barcode_values.h"

#include <QLineEdit>
#include <QPushButton>

namespace karno::gui
{

namespace
{

constexpr int HeadingRow = 1;
constexpr int TotalRow = 6;
constexpr int Columns = 8;
constexpr double SheetWidth = 270;
constexpr double SheetHeight = 200;
constexpr double GridLeft = 14;
constexpr double FieldHeight = 5.5;
// Column widths in millimetres, as the printed schedule draws them.
constexpr double ColumnWidths[Columns] = { 15.5, 16.5, 19.5, 60.5, 63.5, 41.5, 17, 17 };
constexpr double HeadingRowHeight = 11;
constexpr double RowHeight = 7.5;

GridCellKind d3d4CellKind(int row, int column)
{
    using Type = GridCellKind::Type;
    if (row == HeadingRow || row == TotalRow)
        return {};
    switch (column) {
    case 1:
        return { Type::Text, 13, 0, 0, false };
    case 6:
        return { Type::Text, 40, 0, 0, false };
    case 2:
    case 3:
    case 8:
        return { Type::Date, 0, 0, 0, true };
    case 4:
    case 5:
        return { Type::Amount, 0, 9, 2, true };
    case 7:
        return { Type::Amount, 0, 5, 2, true };
    default:
        return {};
    }
}

QStringList headings(D3D4Schedule schedule)
{
    return { QStringLiteral("Property Type"), QStringLiteral("Purchase Date"),
        schedule == D3D4Schedule::D3 ? QStringLiteral("QHTC CERT Date") : QStringLiteral("Lessee's CERT Date"),
        QStringLiteral("Original Cost"), QStringLiteral("Remaining Cost"), QStringLiteral("Lessor's Name and Address"),
        QStringLiteral("Monthly Rent"), QStringLiteral("Date Lease Began") };
}

bool isAmountColumn(int column)
{
    return column == 4 || column == 5 || column == 7;
}

} // namespace

D3D4Page::D3D4Page(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmD3D4"), QStringLiteral("D3D4"), Scrolling::Vertical, parent)
    , m_session(session)
    , m_fields(new DocumentFields(session, "d3d4", this))
{
    setPanelSize(QSize(sheetPixels(SheetWidth), sheetPixels(SheetHeight)));
    buildHeader();
    sheetTextBlock(panel(),
        QStringLiteral("SCHEDULE D-3 - QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A CERTIFIED QHTC AND USED "
                       "OR HELD FOR USE BY THE QHTC (OR LEASED UNDER A CAPITAL LEASE) TO A CERTIFIED QHTC."),
        16.5, 52, 245, 10, true);
    m_d3 = buildGrid("grdScheduleD3", D3D4Schedule::D3, 63);
    sheetTextBlock(panel(),
        QStringLiteral("SCHEDULE D-4 - QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A NON QHTC AND LEASED TO A "
                       "CERTIFIED QHTC UNDER A CAPITAL LEASE."),
        16.5, 122, 245, 10, true);
    m_d4 = buildGrid("grdScheduleD4", D3D4Schedule::D4, 133);
    sheetLabel(panel(), QStringLiteral("Rev. 04/18"), 28, 192, 5);
    showReturn();
}

void D3D4Page::showReturn()
{
    m_fields->showReturn();
    showGrid(m_d3, D3D4Schedule::D3);
    showGrid(m_d4, D3D4Schedule::D4);
}

void D3D4Page::buildHeader()
{
    QWidget *sheet = panel();
    sheetLabel(sheet, QStringLiteral("Taxpayer Name:"), 12, 13.5, 11);
    m_fields->text("txtD3D4TaxPayerName", sheet, sheetRect(43, 12.5, 64, FieldHeight));
    sheetLabel(sheet, QStringLiteral("TIN:"), 12, 19.5, 11);
    m_fields->masked("mskD3D4Tin", sheet, sheetRect(43, 19, 30, FieldHeight));

    auto *page1 = new QPushButton(QStringLiteral("Get Page 1 Information"), sheet);
    page1->setObjectName(QStringLiteral("cmdGetTINfromPage1"));
    page1->setGeometry(sheetRect(120, 13, 40, 7));
    connect(page1, &QPushButton::clicked, this, [this] {
        GetPage1InformationD3D4(m_session);
        m_fields->showReturn();
    });
    auto *barcode = new FormBarcode(barcodeValue(D3D4FormCode), FormBarcode::ReadableLine::Below, sheet);
    barcode->setGeometry(sheetRect(180, 11, 75, 16));

    sheetLabel(sheet, QStringLiteral("Form FP-31 Personal Property Schedules D-3 and D-4"), 95, 29, 10.5, true);
    sheetLabel(sheet, QStringLiteral("Tax Return Year Beginning"), 52, 39, 11);
    m_fields->masked("mskTaxYearBeginning", sheet, sheetRect(102, 38.3, 30, FieldHeight), Rules::Date);
    sheetLabel(sheet, QStringLiteral("and ending"), 153, 39, 11);
    m_fields->masked("mskTaxYearEnding", sheet, sheetRect(176, 38.3, 30, FieldHeight), Rules::Date);
    sheetLabel(sheet, QStringLiteral("TIN:"), 52, 45, 11);
    m_fields->masked("mskD3D4Tin2", sheet, sheetRect(62, 44.5, 30, FieldHeight));
}

EntryGrid *D3D4Page::buildGrid(const char *name, D3D4Schedule schedule, double top)
{
    auto *grid = new EntryGrid(name, TotalRow, Columns, panel());
    grid->cellKind = d3d4CellKind;
    grid->highlightable = [](int row, int) { return row != HeadingRow && row != TotalRow; };
    grid->applyLocks();
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
    double width = 0;
    for (int column = 1; column <= Columns; ++column) {
        grid->setColumnWidth(column - 1, sheetPixels(ColumnWidths[column - 1]));
        width += ColumnWidths[column - 1];
    }
    grid->setRowHeight(0, sheetPixels(HeadingRowHeight));
    for (int row = 2; row <= TotalRow; ++row)
        grid->setRowHeight(row - 1, sheetPixels(RowHeight));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setGeometry(sheetPixels(GridLeft), sheetPixels(top), sheetPixels(width) + 2,
        sheetPixels(HeadingRowHeight) + 5 * sheetPixels(RowHeight) + 2);

    const QStringList texts = headings(schedule);
    for (int column = 1; column <= Columns; ++column) {
        grid->showCellText(HeadingRow, column, texts.at(column - 1));
        QTableWidgetItem *heading = grid->item(HeadingRow - 1, column - 1);
        heading->setTextAlignment(Qt::AlignCenter);
        QFont small = heading->font();
        small.setPixelSize(11);
        heading->setFont(small);
        for (int row = 2; row <= TotalRow; ++row)
            if (isAmountColumn(column))
                grid->item(row - 1, column - 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->setActiveCell(2, 1);
    connect(grid, &EntryGrid::cellEdited, this,
        [this, grid, schedule](int row, int column) { cellEdited(grid, schedule, row, column); });
    grid->enterPressed = [this, grid](int row, int column) { moveOnEnter(grid, row, column); };
    return grid;
}

void D3D4Page::showGrid(EntryGrid *grid, D3D4Schedule schedule)
{
    const D3D4Grid &cells = d3d4Grid(m_session.doc, schedule);
    for (int row = 2; row <= TotalRow; ++row)
        for (int column = 1; column <= Columns; ++column)
            grid->showCellText(row, column, cells.at(row, column));
}

void D3D4Page::cellEdited(EntryGrid *grid, D3D4Schedule schedule, int row, int column)
{
    d3d4Grid(m_session.doc, schedule).at(row, column) = grid->cellText(row, column);
    D3D4CellChanged(m_session, schedule, column, row);
    const D3D4Grid &cells = d3d4Grid(m_session.doc, schedule);
    grid->showCellText(TotalRow, 4, cells.at(TotalRow, 4));
    grid->showCellText(TotalRow, 5, cells.at(TotalRow, 5));
}

void D3D4Page::moveOnEnter(EntryGrid *grid, int row, int column)
{
    if (column < Columns) {
        grid->setActiveCell(row, column + 1);
    } else if (row < TotalRow) {
        grid->setActiveCell(row + 1, 1);
    } else {
        EnterToTab(grid);
    }
}

} // namespace karno::gui
