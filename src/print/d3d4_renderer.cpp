#include "d3d4_renderer.h"

#include "barcode_values.h"
#include "core/document/return_document.h"
#include "form_drawing.h"
#include "form_values.h"

#include <utility>

namespace karno
{

namespace
{

// Where one grid row prints: the row's y and the y of the money columns and
// of the two lines of the lessor's name and address.
struct RowPlace {
    int row;
    double y;
    double originalCostY;
    double remainingCostY;
    double lessorY1;
    double lessorY2;
};

constexpr RowPlace D3Rows[] = {
    { 2, 84, 83, 84, 82, 85 },
    { 3, 92, 91, 91, 90, 93 },
    { 4, 100, 101, 101, 98, 101 },
    { 5, 110, 109, 109, 108, 111 },
};
constexpr double D3TotalsY = 120;

constexpr RowPlace D4Rows[] = {
    { 2, 157, 156, 157, 155, 158 },
    { 3, 165, 167, 167, 163, 166 },
    // The lessor's lines sit a millimetre lower than the form's 171 / 174,
    // which put the first above the row's top rule at 171.5.
    { 4, 173, 174, 174, 172, 175 },
    { 5, 183, 182.5, 182.5, 181, 184 },
};
constexpr double D4TotalsY = 194;

// The columns printed as typed: grid column, x and size.
struct TypedColumn {
    int column;
    double x;
    double size;
};

constexpr TypedColumn TypedColumns[] = {
    { 1, 15, 5 },
    { 2, 30, 7.5 },
    { 3, 47, 7.5 },
    { 7, 234, 8 },
    { 8, 249, 7.5 },
};

constexpr double OriginalCostX = 92;
constexpr double RemainingCostX = 155;
constexpr double LessorX = 190;
constexpr int LessorLineLength = 20;

constexpr FormText HeaderTexts[] = {
    { 12, 13.5, 11, false, "Taxpayer name:" },
    { 12, 18.5, 11, false, "TIN:" },
    { 111, 29.5, 10.5, true, "Form FP-31 Personal Property" },
    { 118, 34, 10.5, true, "Schedules D-3 and D-4" },
    { 52, 39, 11, false, "Tax Return Year Beginning" },
    { 115, 39, 11, false, "," },
    { 138, 39, 11, false, "20" },
    { 153, 39, 11, false, "and ending" },
    { 192, 39, 11, false, "," },
    { 210, 39, 11, false, ", 20" },
    { 52, 44.5, 11, false, "TIN:" },
};

constexpr FormText D3Titles[] = {
    { 16.5, 53.5, 10.5, true,
        "SCHEDULE D-3 QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A CERTIFIED QHTC AND USED OR HELD FOR USE" },
    { 16.5, 58.5, 10.5, true, "BY THE QHTC(OR LEASED UNDER A CAPITAL LEASE) TO A CERTIFIED QHTC." },
};

constexpr FormText D4Titles[] = {
    { 16.5, 126, 10.5, true,
        "SCHEDULE D-4 QUALIFYING TANGIBLE PERSONAL PROPERTY PURCHASED BY A NON QHTC AND LEASED TO A CERTIFIED QHTC" },
    { 16.5, 130.5, 10.5, true, "UNDER A CAPITAL LEASE." },
};

// The y values of one schedule's frame: its column headings' five lines, the
// "$" line, the totals line, and the grid's lines.
struct ScheduleFrame {
    double headingY; // 70 in D-3
    double dateY; // 68.5
    double secondY; // 73.5
    double leaseY; // 72
    double beganY; // 75.5
    double dollarY;
    double totalY;
    double gridTop;
    double gridBottom;
    double totalsBottom;
    double costDividerBottom;
    double rowLines[4];
};

constexpr ScheduleFrame D3Frame { 70, 68.5, 73.5, 72, 75.5, 80, 116, 68, 116, 124, 123.5, { 79.5, 88.5, 97.5, 105 } };
constexpr ScheduleFrame D4Frame { 143, 141.5, 146.5, 145, 148.5, 154, 189, 141, 188.5, 199, 199,
    { 152.5, 162.5, 171.5, 180 } };

void printCornerMarks(PrintTarget &t)
{
    t.filledBox(260.5, 11.5, 267, 13);
    t.filledBox(266, 11.5, 267.5, 18.5);
    t.filledBox(12, 205, 18.5, 206.5);
    t.filledBox(12, 200, 13.5, 206.5);
    t.filledBox(260.5, 205, 267, 206.5);
    t.filledBox(266, 200, 267.5, 206.5);
}

void printHeaderData(PrintTarget &t, const D3D4 &d)
{
    t.setFont(DataFace, 12);
    t.setItalic(false);
    t.setUnderline(false);
    printDataAt(t, 43, 14.5, d.txtD3D4TaxPayerName);
    printDataAt(t, 43, 19.5, d.mskD3D4Tin);
    printDataAt(t, 102, 39.5, d.mskTaxYearBeginning.mid(0, 5));
    printDataAt(t, 145, 39.5, d.mskTaxYearBeginning.mid(8, 2));
    printDataAt(t, 178, 39.5, d.mskTaxYearEnding.mid(0, 5));
    printDataAt(t, 63, 44.5, d.mskD3D4Tin2);
    printDataAt(t, 217.5, 39.5, d.mskTaxYearEnding.mid(8, 2));
}

// A money cell: nothing when empty, else "$" and the amount, with thousands
// separators like the rents beside it, ending in position 13.
void printMoney(PrintTarget &t, double x, double y, const QString &cellText)
{
    const QString amount = groupedMoneyPattern(cellText);
    if (amount.isEmpty())
        return;
    t.setFont(DataFace, 12);
    const QString field = amount.size() < MoneyFieldWidth
        ? QLatin1Char('$') + QString(MoneyFieldWidth - 1 - amount.size(), QLatin1Char(' ')) + amount
        : QLatin1Char('$') + amount;
    printFieldGrowingLeft(t, x, y, field, MoneyFieldWidth);
}

// A lessor's name and address on two lines of 20 characters: the first line
// ends at the last blank that keeps a word whole, when there is one.
std::pair<QString, QString> lessorLines(const QString &lessor)
{
    const QString text = lessor.simplified();
    if (text.size() <= LessorLineLength)
        return { text, {} };
    qsizetype cut = LessorLineLength;
    if (text.at(LessorLineLength) != QLatin1Char(' ')) {
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), LessorLineLength - 1);
        if (blank > 0)
            cut = blank;
    }
    return { text.left(cut), text.mid(cut).trimmed().left(LessorLineLength) };
}

template <std::size_t N> void printRows(PrintTarget &t, const D3D4Grid &grid, const RowPlace (&rows)[N], double totalsY)
{
    t.setFontName(DataFace);
    t.setBold(false);
    for (const RowPlace &place : rows) {
        for (const TypedColumn &column : TypedColumns) {
            t.setFontSize(column.size);
            printDataAt(t, column.x, place.y, grid.at(place.row, column.column));
        }
        printMoney(t, OriginalCostX, place.originalCostY, grid.at(place.row, 4));
        printMoney(t, RemainingCostX, place.remainingCostY, grid.at(place.row, 5));
        const auto [line1, line2] = lessorLines(grid.at(place.row, 6));
        t.setFontSize(8);
        printDataAt(t, LessorX, place.lessorY1, line1);
        printDataAt(t, LessorX, place.lessorY2, line2);
    }
    printMoney(t, OriginalCostX, totalsY, grid.at(6, 4));
    printMoney(t, RemainingCostX, totalsY, grid.at(6, 5));
}

// The frame of one schedule. The form's "$" of a cost column stands on the
// first row's line; when that row prints its own amount with its "$", the
// form's is left out, so the row shows one.
void printScheduleFrame(PrintTarget &t, const ScheduleFrame &f, const D3D4Grid &grid)
{
    const FormText headings[] = {
        { 14.5, f.headingY, 7.2, false, "PROPERTY" },
        { 30, f.headingY, 7.5, false, "PURCHASE" },
        { 51, f.headingY, 7.5, false, "QHTC" },
        { 88, f.headingY, 7.5, false, "ORIGINAL" },
        { 151, f.headingY, 7.5, false, "REMAINING" },
        { 200, f.headingY, 7.5, false, "LESSOR'S NAME" },
        { 233, f.headingY, 7.5, false, "MONTHLY" },
        { 253, f.dateY, 7.5, false, "DATE" },
        { 18, f.secondY, 7.5, false, "TYPE" },
        { 34.5, f.secondY, 7.5, false, "DATE" },
        { 48, f.secondY, 7.5, false, "CERT DATE" },
        { 91.5, f.secondY, 7.5, false, "COST" },
        { 155, f.secondY, 7.5, false, "COST" },
        { 200, f.secondY, 7.5, false, "AND ADDRESS" },
        { 236.5, f.secondY, 7.5, false, "RENT" },
        { 253, f.leaseY, 7.5, false, "LEASE" },
        { 252.5, f.beganY, 7.5, false, "BEGAN" },
        { 232, f.dollarY, 11, false, "$" },
        { 67, f.totalY, 7.2, false, "TOTAL:" },
        { 127.5, f.totalY, 7.2, false, "TOTAL:" },
    };
    printFormTexts(t, FormFace, headings);
    const int firstRow = 2;
    for (const auto &[column, x] : { std::pair { 4, 68.0 }, std::pair { 5, 127.5 } }) {
        const FormText dollar[] = { { x, f.dollarY, 11, false, "$" } };
        if (moneyPattern(grid.at(firstRow, column)).isEmpty())
            printFormTexts(t, FormFace, dollar);
    }

    t.box(14, f.gridTop, 265, f.gridBottom);
    t.box(65.5, f.gridBottom, 189.5, f.totalsBottom);
    for (double x : { 29.5, 46.0, 65.5, 189.5, 231.0, 248.0 })
        t.line(x, f.gridTop, x, f.gridBottom);
    t.line(126, f.gridTop, 126, f.costDividerBottom);
    for (double y : f.rowLines)
        t.line(14, y, 265, y);
}

void printFormWording(PrintTarget &t, const ReturnDocument &doc)
{
    printFormTexts(t, FormFace, HeaderTexts);
    t.setLineStyle(LineStyle::Solid);
    t.setRuleWeight(10);
    t.line(43, 18.5, 107, 18.5);
    t.line(43, 23.5, 107, 23.5);
    t.line(99, 43.5, 135, 43.5);
    t.line(143, 43.5, 151, 43.5);
    t.line(174, 43.5, 210, 43.5);
    t.line(217, 43.5, 226, 43.5);
    t.line(60, 48, 102, 48);

    printFormTexts(t, FormFace, D3Titles);
    printScheduleFrame(t, D3Frame, doc.d3d4.grdScheduleD3);
    printFormTexts(t, FormFace, D4Titles);
    printScheduleFrame(t, D4Frame, doc.d3d4.grdScheduleD4);

    t.setFont(FormFace, 5);
    t.printAt(28, 209.5, QStringLiteral("Rev. 04/18"));
}

} // namespace

void PrintD3D4(PrintTarget &t, const ReturnDocument &doc)
{
    t.pageSetUp();
    t.setFillSolid(false);
    printCornerMarks(t);

    t.setFontSize(7);
    t.setBold(false);
    t.barcode(180, 12, 75, 12, barcodeValue(D3D4FormCode));

    printHeaderData(t, doc.d3d4);
    printRows(t, doc.d3d4.grdScheduleD3, D3Rows, D3TotalsY);
    printRows(t, doc.d3d4.grdScheduleD4, D4Rows, D4TotalsY);
    printFormWording(t, doc);
}

} // namespace karno
