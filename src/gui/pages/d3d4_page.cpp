/*
 * Builds the on-screen Schedules D-3 and D-4 page: a header of taxpayer fields, a button and a
 * barcode, then two property grids, each under its caption. Header fields are created through a
 * DocumentFields labelled "d3d4". Each grid is a TableView over a TableModel built from
 * d3d4Table(). showReturn() refreshes the header fields and both grid models. The constructor
 * calls it last, once every widget exists, so the page opens showing the current return.
 */
#include "gui/pages/d3d4_page.h"

#include "core/session/session.h"
#include "core/table/form_tables.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "gui/widgets/document_fields.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "print/barcode_values.h"

#include <QLineEdit>
#include <QPushButton>

namespace karno::gui
{

namespace
{

// Coordinates in this file are sheet units, which sheetPixels, sheetRect and sheetPoint convert to
// pixels.
constexpr double SheetWidth = 276; // room for the grids' full-width date columns
constexpr double SheetHeight = 200;
constexpr double GridLeft = 14;
// The shared height of every single-line header field.
constexpr double FieldHeight = 5.5;

} // namespace

D3D4Page::D3D4Page(Session &session, QWidget *parent)
    : PageWindow(QStringLiteral("frmD3D4"), QStringLiteral("D3D4"), Scrolling::Both, parent)
    , m_session(session)
    , m_fields(new DocumentFields(session, "d3d4", this))
{
    // The scrollable panel is given the whole sheet's size before anything is placed on it.
    setPanelSize(QSize(sheetPixels(SheetWidth), sheetPixels(SheetHeight)));
    buildHeader();
    sheetTextBlock(panel(),
        QStringLiteral("SCHEDULE D-3 - QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A CERTIFIED QHTC AND USED "
                       "OR HELD FOR USE BY THE QHTC (OR LEASED UNDER A CAPITAL LEASE) TO A CERTIFIED QHTC."),
        16.5, 52, 245, 10, true);
    // The caption block starts at 52 and is 10 high, so it ends at 62 and the D-3 grid starts just
    // below it at 63.
    m_d3 = buildGrid(D3D4Schedule::D3, 63);
    sheetTextBlock(panel(),
        QStringLiteral("SCHEDULE D-4 - QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A NON QHTC AND LEASED TO A "
                       "CERTIFIED QHTC UNDER A CAPITAL LEASE."),
        16.5, 122, 245, 10, true);
    // Likewise 122 + 10 = 132, so the D-4 grid starts at 133.
    m_d4 = buildGrid(D3D4Schedule::D4, 133);
    sheetLabel(panel(), QStringLiteral("Rev. 04/18"), 28, 192, 5);
    showReturn();
}

void D3D4Page::showReturn()
{
    m_fields->showReturn();
    // The grids are refreshed separately because m_fields holds only the header fields.
    m_d3->tableModel()->refresh();
    m_d4->tableModel()->refresh();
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
    // Copies page 1 details into the return, then re-shows only the header fields; the grids are
    // left as they are.
    connect(page1, &QPushButton::clicked, this, [this] {
        GetPage1InformationD3D4(m_session);
        m_fields->showReturn();
    });
    // The barcode comes from the fixed form code and does not change with the return.
    auto *barcode = new FormBarcode(barcodeValue(D3D4FormCode), FormBarcode::ReadableLine::Below, sheet);
    barcode->setGeometry(sheetRect(180, 11, 75, 16));

    sheetLabel(sheet, QStringLiteral("Form FP-31 Personal Property Schedules D-3 and D-4"), 95, 29, 10.5, true);
    sheetLabel(sheet, QStringLiteral("Tax Return Year Beginning"), 52, 39, 11);
    // The two tax-year boxes get Rules::Date; the TIN boxes are given no rule argument.
    m_fields->masked("mskTaxYearBeginning", sheet, sheetRect(102, 38.3, 30, FieldHeight), Rules::Date);
    sheetLabel(sheet, QStringLiteral("and ending"), 153, 39, 11);
    m_fields->masked("mskTaxYearEnding", sheet, sheetRect(176, 38.3, 30, FieldHeight), Rules::Date);
    sheetLabel(sheet, QStringLiteral("TIN:"), 52, 45, 11);
    m_fields->masked("mskD3D4Tin2", sheet, sheetRect(62, 44.5, 30, FieldHeight));
}

TableView *D3D4Page::buildGrid(D3D4Schedule schedule, double top)
{
    const TableDescription &table = d3d4Table(schedule);
    auto *grid = new TableView(new TableModel(m_session, table), panel());
    // The grid is sized to show exactly the table's declared row count.
    grid->fitToRows(table.rows);
    grid->move(sheetPoint(GridLeft, top));
    // The page scrolls the grid into view like any field.
    attachField(grid, FieldRules());
    // The page keeps the returned view so showReturn() can refresh its model.
    return grid;
}

} // namespace karno::gui
