/*
 * Prints Schedules A, B, C, D-1 and D-2 for every location that has an address, starting a new
 * sheet group per location. SchedulesPrinter holds the target, the document, scale factors and the
 * current location and page number. printLocation resets the location state and runs the headings
 * and schedules in a fixed order. Every block begins at t.currentY and leaves the cursor at its
 * own bottom. Before drawing, a block calls PrintScheduleAPage, which may close the sheet and open
 * a continuation sheet with its own heading. Positions are written in a 208 by 271 layout and
 * multiplied by sx, sy or s, so a smaller printable area shrinks the drawing but never enlarges
 * it.
 */
#include "schedules_renderer.h"

#include "core/document/return_document.h"
#include "form_drawing.h"
#include "print_target.h"
#include "text_routines.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace karno
{

namespace
{

const QString ThisYear = QString::number(TaxYear);
const QString LastYear = QString::number(TaxYear - 1);

// The layout is drawn for a printable area of 208 by 271 mm and scaled down
// to smaller ones.
constexpr double LayoutWidth = 208;
// For example, a printable area of 200 by 260 mm gives sx ≈ 0.962, sy ≈ 0.959 and s ≈ 0.959.
constexpr double LayoutHeight = 271;
constexpr double TableLeft = 8.5;
constexpr double TableRight = 207.5;
// Unscaled row height; the constructor stores it multiplied by sy in rowHeight.
constexpr double RowHeight = 4.23;
constexpr double PageLabelX = 175;
// Space kept free above the bottom of the printable area by the page check.
constexpr double BottomReserve = 5;

// Line widths in device pixels, converted by DeviceLineWidth in setRule.
constexpr int ThickRule = 10;
constexpr int ThinRule = 6;

// Heights the page check needs before each block.
constexpr double RowNeeds = 6;
// Passed to PrintScheduleAPage before a row, a totals block or a heading, so that the block is
// never split across sheets.
constexpr double ScheduleATotalNeeds = 14;
constexpr double ScheduleBTotalNeeds = 8;
constexpr double ScheduleBCHeadingNeeds = 23;
constexpr double ScheduleDHeadingNeeds = 27;

// Unscaled heights of the two totals blocks, multiplied by sy when drawn.
constexpr double ScheduleATotalHeight = 13;
constexpr double ScheduleBTotalHeight = 6;
// Distance between the two rules that enclose a schedule's title band.
constexpr double HeadingRuleGap = 7;

// How a cell of a row is placed: as a label from x1, centred between x1 and
// x2, or right-aligned at x1.
enum class Place { Label, Centred, Right };

// Maps one table column to a spot in the row. x2 is read only for Place::Centred.
struct CellPrint {
    int column;
    Place place;
    double x1;
    double x2 = 0;
};

// separators are layout x positions of the vertical lines in each row, and cells lists what each
// column prints. printRows adds empty framed rows until minimumRows rows have been drawn.
struct TableLayout {
    std::vector<double> separators;
    std::vector<CellPrint> cells;
    std::vector<int> keyColumns; // a row is printed when one of these holds text
    int minimumRows;
};

// A column heading of Schedules B to D-2: its edges and up to three lines.
struct HeadingColumn {
    // x1 and x2 bound the centring, and lines holds the entries that printColumnHeadings spreads
    // over the offset places.
    double x1;
    double x2;
    std::vector<const char *> lines;
};

// Table columns 2 to 7 feed heading columns (1) to (6). The date is centred, and each amount is
// right-aligned against its column's right edge. A row prints only when its type column (2) has
// text.
const TableLayout ScheduleALayout {
    { 42, 72, 97.5, 131.5, 169.5 },
    { { 2, Place::Label, 9 }, { 3, Place::Centred, 42, 72 }, { 4, Place::Right, 97.5 }, { 5, Place::Right, 131.5 },
        { 6, Place::Right, 169.5 }, { 7, Place::Right, 207.5 } },
    { 2 },
    16,
};

const TableLayout ScheduleBLayout {
    { 104, 178 },
    { { 1, Place::Label, 9 }, { 2, Place::Label, 104 }, { 3, Place::Right, 207.5 } },
    { 1 },
    4,
};

// A row prints when either the property type (1) or the purchaser (6) holds text.
const TableLayout ScheduleCLayout {
    { 35, 50, 72, 91, 114.5, 182 },
    { { 1, Place::Label, 9 }, { 2, Place::Centred, 35, 50 }, { 3, Place::Right, 72 }, { 4, Place::Centred, 72, 91 },
        { 5, Place::Label, 91 }, { 6, Place::Label, 114.5 }, { 7, Place::Right, 207.5 } },
    { 1, 6 },
    3,
};

// A row prints when either the type (1) or the owner (2) holds text.
const TableLayout ScheduleDLayout {
    { 51, 110, 140, 173.5 },
    { { 1, Place::Label, 9 }, { 2, Place::Label, 51 }, { 3, Place::Right, 140 }, { 4, Place::Centred, 140, 173.5 },
        { 5, Place::Right, 207.5 } },
    { 1, 2 },
    4,
};

const std::vector<HeadingColumn> ScheduleBHeadings {
    { 8.5, 104, { "Type of Supplies" } },
    { 104, 178, { "Basis of Valuation if Other", "Than Physical Inventory" } },
    { 178, 207.5, { "Remaining Cost", "(Current Value)" } },
};

const std::vector<HeadingColumn> ScheduleCHeadings {
    { 8.5, 35, { "(1)", "Type of", "Property" } },
    { 35, 49, { "(2)", "Date", "Acquired" } },
    { 49, 72, { "(3)", "Original", "Cost" } },
    { 72, 91, { "(4)", "Date of", "Disposition" } },
    { 91, 114.5, { "(5)", "Method of", "Disposition" } },
    { 114.5, 182, { "(6)", "Name and Address of", "Purchaser" } },
    { 182, 207.5, { "(7)", "Sales", "Price" } },
};

const std::vector<HeadingColumn> ScheduleDHeadings {
    { 8.5, 51, { "(1)", "Type of", "Property" } },
    { 51, 110, { "(2)", "Owner's Name and Complete Address" } },
    { 110, 140, { "(3)", "Original", "Cost" } },
    { 140, 173.5, { "(4)", "Date Lease", "Started" } },
    { 173.5, 207.5, { "(5)", "Annual", "Rent" } },
};

// Heading line offsets below the second heading rule: two lines in B, three
// in C, D-1 and D-2.
const std::vector<double> ScheduleBHeadingLines { 0.1, 3 };
// Values are in layout mm added to y1/sy. printColumnHeadings maps a column's lines onto these
// places.
const std::vector<double> ScheduleCDHeadingLines { 2, 5, 8 };

// Draws every schedule of one location at a time; a single instance is reused for each location.
class SchedulesPrinter
{
public:
    // sx and sy are capped at 1 so the layout is never enlarged. s, the smaller of the two, scales
    // font sizes and the cell baselines.
    SchedulesPrinter(PrintTarget &target, const ReturnDocument &document)
        : t(target)
        , doc(document)
        , printableWidth(target.printableWidthMm())
        , printableHeight(target.printableHeightMm())
        , sx(std::min(1.0, printableWidth / LayoutWidth))
        , sy(std::min(1.0, printableHeight / LayoutHeight))
        , s(std::min(sx, sy))
        , rowHeight(RowHeight * sy)
    {
    }

    void printLocation(int location);

private:
    // The page check: when the block of `needed` mm (and 5 mm to spare) no
    // longer fits, the sheet is closed with its footer and a continuation
    // sheet opened with its heading.
    void PrintScheduleAPage(double needed);

    void printFirstHeading();
    void printScheduleAHeading();
    void printScheduleATotals();
    void printScheduleB();
    void printScheduleC();
    // last selects the closing rule: thick after D-2, the current weight otherwise.
    void printScheduleD(const char *title, const char *description, const CellTable<300, 5> &rows, bool last);

    // The rows of one schedule of this location, at least the layout's minimum.
    template <typename Table> void printRows(const Table &table, int firstRow, int rowCount, const TableLayout &layout);
    // Rule and separators of a row from the current y; returns its bottom.
    double rowFrame(const std::vector<double> &separators);
    // Draws nothing for an empty cell.
    void printCell(const CellPrint &cell, double bottom, const QString &text);
    // The rules, title and description of Schedules B to D-2; returns y1.
    double headingPattern(double needed, const char *title, const QString &description, double descriptionSize);
    void printColumnHeadings(double y1, const std::vector<HeadingColumn> &columns, const std::vector<double> &offsets,
        double size, const std::vector<double> &separators);

    // Only x is scaled here; y must already be in the target's units.
    void rule(double y) { t.line(TableLeft * sx, y, TableRight * sx, y); }
    void separators(const std::vector<double> &xs, double top, double bottom)
    {
        for (double x : xs)
            t.line(x * sx, top, x * sx, bottom);
    }
    void setRule(int pixels) { t.setLineWidth(DeviceLineWidth(t, pixels)); }
    // Reads the address of the location currently being printed, which is set by printLocation.
    const QString &addressLine(int line) const { return doc.locations.LocationAddresses.at(location, line); }

    PrintTarget &t;
    const ReturnDocument &doc;
    const double printableWidth;
    const double printableHeight;
    const double sx;
    const double sy;
    const double s;
    const double rowHeight;
    // Location numbers start at 1, as in PrintSchedules.
    int location = 1;
    // The first sheet of a location is page 1; each continuation sheet increments the counter.
    int pageCounter = 1;
};

void SchedulesPrinter::printLocation(int n)
{
    // Resetting here lets one printer serve every location in turn.
    location = n;
    pageCounter = 1;
    printFirstHeading();
    printScheduleAHeading();
    // ScheduleARowsPerLocation rows, starting at scheduleATableRow(n, 1), belong to this location.
    printRows(doc.schedules.ScheduleARows, scheduleATableRow(n, 1), ScheduleARowsPerLocation, ScheduleALayout);
    printScheduleATotals();
    printScheduleB();
    printScheduleC();
    printScheduleD("Schedule D-1",
        "Leased tangible personal property in your possession.  To be completed by lessee (other than QHTC) only "
        "(see specific instructions for Schedule D-1.)",
        doc.schedules.ScheduleD1Rows, false);
    printScheduleD("Schedule D-2",
        "Leased tangible personal property in DC (other than leased to a QHTC)To be completed by lessor only (see the "
        "specific instructions for Schedule D-2.)",
        doc.schedules.ScheduleD2Rows, true);
}

void SchedulesPrinter::PrintScheduleAPage(double needed)
{
    // For example, with a printable height of 260 mm, currentY at 250 and needed at 6, the sum is
    // 261, which is not below 260, so a new sheet starts.
    if (t.currentY + needed + BottomReserve < printableHeight)
        return;

    // Closes the open table on this sheet before the footer.
    rule(t.currentY);
    t.setFont(FormFace, 7);
    t.setItalic(false);
    t.setUnderline(false);
    t.setCursor(10, t.currentY);
    t.printContinue(QStringLiteral("Rev. 03/14"));
    t.currentX = 86;
    t.print(QStringLiteral(" FP-31 P3"));

    // The counter increments after the eject, so the first continuation sheet is numbered 2.
    t.ejectSheet();
    ++pageCounter;

    t.setFont(FormFace, 7.5 * s, true);
    // Continuation headings start at half the printable width and use unscaled device units.
    const double middle = printableWidth / 2;
    t.setCursor(middle, 0);
    t.print(QStringLiteral("Attachment for Location"));
    t.currentX = middle;
    t.print(addressLine(1));
    t.currentX = middle;
    t.print(addressLine(2));

    t.setFontSize(11.25 * s);
    t.setCursor(8.5, 4 * sy);
    t.printContinue(QStringLiteral("FEIN/SSN "));
    // Underline stays on for the TIN, the depreciation note and the page label, until the end of
    // this method.
    t.setUnderline(true);
    t.print(doc.page1.TaxpayerIDNo);

    t.setCursor(8.5 * sx, 9.5 * sy);
    t.printContinue(QStringLiteral("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED"));
    t.currentX = PageLabelX * sx;
    // Right-aligns text such as "<tax year> - PAGE 3. 2" against the table's right edge.
    PrintJustified(
        t, TableRight * sx, ThisYear + QStringLiteral(" - PAGE 3.") + QLatin1Char(' ') + QString::number(pageCounter));
    t.setUnderline(false);
}

// Heading for a location's first sheet only; it carries the fixed label "PAGE 3.1".
void SchedulesPrinter::printFirstHeading()
{
    t.setFont(FormFace, 7.5 * s, true);
    t.setItalic(false);
    t.setUnderline(false);
    t.setCursor(80, 0);
    t.print(QStringLiteral("Attachment for Location  ") + addressLine(1) + QStringLiteral(",  ") + addressLine(2));

    t.setFont(FormFace, 11.25 * s, false);
    t.setCursor(8.5, 4 * sy);
    t.printContinue(QStringLiteral("Name: "));
    t.setBold(true);
    t.setUnderline(true);
    t.printContinue(doc.page1.txtName);
    t.setUnderline(false);
    t.currentX = 100;
    t.printContinue(QStringLiteral("TIN "));
    t.setUnderline(true);
    t.printContinue(doc.page1.TaxpayerIDNo);
    t.setUnderline(false);
    t.currentX = 190;
    t.print(QLatin1Char(' ') + ThisYear + QLatin1Char(' '));

    t.setCursor(8.5 * sx, 9.5 * sy);
    t.printContinue(QStringLiteral("Use only the straight-line depreciation method"));
    t.currentX = PageLabelX * sx;
    PrintJustified(t, TableRight * sx, ThisYear + QStringLiteral(" - PAGE 3.1"));

    // The thick rule at 13.5 and the thin rule at 23.5 enclose Schedule A's title band. The thin
    // weight is left in effect for the table's rules.
    setRule(ThickRule);
    rule(13.5 * sy);
    setRule(ThinRule);
    rule(23.5 * sy);
}

void SchedulesPrinter::printScheduleAHeading()
{
    t.setFont(FormFace, 14.375 * s, true);
    t.setCursor(8.5 * sx, 17 * sy);
    t.print(QStringLiteral("Schedule A"));
    t.setFont(FormFace, 7 * s, false);
    t.setCursor(48 * sx, 15.5 * sy);
    t.print(QStringLiteral("Books DVDs and other reference material, furniture, fixtures, machinery and equipment, "
                           "unregistered motor vehicles, unregistered"));
    t.setCursor(48 * sx, 19.5 * sy);
    t.print(QStringLiteral("trailers and other tangible personal property. (If total cost is over $225,000, attach a "
                           "copy of your latest balance sheet.)"));

    // Four heading rows of six columns each; empty texts leave that place blank.
    struct Heading {
        double y;
        std::array<QString, 6> texts;
    };
    const Heading headings[] = {
        { 25, { "(1)", "(2)", "(3)", "(4)", "(5)", "(6)" } },
        { 32, { "", "Date", "", "", "Accumulated", "Remaining Cost" } },
        { 35.5, { "Type of", "Acquired", "Depreciation", "Original", "Depreciation", "(Current Value)" } },
        { 39,
            { "Property", "Month/Year", "Rate Used", "Cost", QStringLiteral("as of June 30, ") + LastYear,
                QStringLiteral("July 1, ") + LastYear } },
    };
    // Column k spans edges[k] to edges[k + 1], so seven edges bound six columns.
    constexpr double edges[] = { 8.5, 42, 72, 97.5, 131.5, 169.5, 207.5 };
    t.setFontSize(8.125 * s);
    for (const Heading &heading : headings)
        for (std::size_t column = 0; column < heading.texts.size(); ++column)
            if (!heading.texts[column].isEmpty())
                PrintCentered(t, edges[column], edges[column + 1], heading.y, sx, sy, heading.texts[column]);
    // The column separators run from the bottom of the title band down to wherever the heading
    // text left the cursor, where the first row begins.
    separators(ScheduleALayout.separators, 23.5 * sy, t.currentY);
}

template <typename Table>
void SchedulesPrinter::printRows(const Table &table, int firstRow, int rowCount, const TableLayout &layout)
{
    // Counts only printed rows. For example, three filled rows in Schedule A are followed by 13
    // empty frames; more than 16 filled rows add no padding.
    int printed = 0;
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        // A row counts as filled when at least one of its key columns has text; other columns
        // alone do not make it print.
        const bool filled = std::any_of(layout.keyColumns.begin(), layout.keyColumns.end(),
            [&](int column) { return !table.at(row, column).isEmpty(); });
        if (!filled)
            continue;
        // The check runs before each row, so a row never straddles two sheets.
        PrintScheduleAPage(RowNeeds);
        const double bottom = rowFrame(layout.separators);
        for (const CellPrint &cell : layout.cells)
            printCell(cell, bottom, table.at(row, cell.column));
        // The cell routines may move the cursor, so it is put back at the row's bottom for the
        // next row.
        t.setCursor(0, bottom);
        ++printed;
    }
    for (; printed < layout.minimumRows; ++printed) {
        PrintScheduleAPage(RowNeeds);
        rowFrame(layout.separators);
    }
}

// Draws only the top rule and the uprights. The row's bottom line comes from the next row's top
// rule or from the rule that follows the rows.
double SchedulesPrinter::rowFrame(const std::vector<double> &xs)
{
    const double top = t.currentY;
    const double bottom = top + rowHeight;
    rule(top);
    separators(xs, top, bottom);
    t.setCursor(0, bottom);
    return bottom;
}

// The cell routines scale the y they are given; it is handed over unscaled
// so that the texts stand on the row's bottom line.
void SchedulesPrinter::printCell(const CellPrint &cell, double bottom, const QString &text)
{
    if (text.isEmpty())
        return;
    switch (cell.place) {
    case Place::Label:
        // Label and Right receive the y divided by s, while Centred receives it divided by sy. For
        // example, a bottom of 50 with s at 0.959 is handed over as about 52.14.
        PrintCellLabel(t, cell.x1, bottom / s, sx, s, text);
        break;
    case Place::Right:
        PrintCellLabelRight(t, cell.x1, bottom / s, sx, s, text);
        break;
    case Place::Centred:
        // Bold is turned off again afterwards, but the 7.5·s size stays in effect for later text.
        t.setBold(true);
        t.setFontSize(7.5 * s);
        PrintCenteredAbove(t, cell.x1, cell.x2, bottom / sy, sx, sy, text);
        t.setBold(false);
        break;
    }
}

void SchedulesPrinter::printScheduleATotals()
{
    PrintScheduleAPage(ScheduleATotalNeeds);
    const double top = t.currentY;
    const double bottom = top + ScheduleATotalHeight * sy;
    rule(top);
    separators({ 97.5, 131.5, 169.5 }, top, bottom);

    // Totals stand 1 mm above the block's bottom, in the same unscaled form that printCell uses.
    const double amountsLine = (bottom - 1) / s;
    const QString &totalCost = doc.schedules.ScheduleATotals.at(location, 1);
    const QString &totalRemaining = doc.schedules.ScheduleATotals.at(location, 2);
    if (!totalCost.isEmpty())
        PrintCellLabelRight(t, 131.5, amountsLine, sx, s, totalCost);
    if (!totalRemaining.isEmpty())
        PrintCellLabelRight(t, 207.5, amountsLine, sx, s, totalRemaining);

    t.setFont(FormFace, 8.125 * s, false);
    const double height = t.textHeight();
    // The two-line caption is placed up from the bottom by the text height plus 6 mm.
    t.setCursor(8.5, bottom - height - 6);
    t.print(QStringLiteral("Total Original Cost (Also enter on appropriate Line(s) 1, 2, and/or 3 of"));
    t.currentX = 8.5;
    t.print(QStringLiteral("Col. A, page 2 of FP-31)."));
    // Dollar signs sit just right of the separators at 97.5 and 169.5.
    for (double dollarX : { 99.0, 171.0 }) {
        t.setCursor(dollarX * sx, bottom - height - 1.5);
        t.print(QStringLiteral("$"));
    }

    t.setFontSize(7 * s);
    // Four caption lines, 3 mm apart, are centred in the remaining-cost column from the block's
    // top.
    const char *remainingLines[] = { "Total Remaining Cost (Current", "Value) (Also enter on appropriate",
        "Line(s) 1, 2, and/or 3 of Col. B,", "page 2 of FP-31.)" };
    const double offsets[] = { 0.2, 3.2, 6.2, 9.2 };
    for (int i = 0; i < 4; ++i)
        PrintCentered(t, 131.5, 169.5, top / sy + offsets[i], sx, sy, QString::fromLatin1(remainingLines[i]));

    // A thick rule closes Schedule A, and the thin weight is then restored for Schedule B.
    setRule(ThickRule);
    rule(bottom);
    setRule(ThinRule);
    t.setCursor(0, bottom);
}

double SchedulesPrinter::headingPattern(
    double needed, const char *title, const QString &description, double descriptionSize)
{
    // The first rule uses whatever weight is in effect; the second is always thin.
    PrintScheduleAPage(needed);
    const double y0 = t.currentY;
    rule(y0);
    setRule(ThinRule);
    const double y1 = y0 + HeadingRuleGap * sy;
    rule(y1);

    t.setFont(FormFace, 14.375 * s, true);
    // The title starts one layout mm below the first rule, and the description a further 1.8 mm
    // below that.
    t.setCursor(8.5 * sx, y0 + sy);
    t.printContinue(QString::fromLatin1(title));
    t.setFont(FormFace, descriptionSize * s, false);
    t.setCursor(48 * sx, y0 + sy + 1.8 * sy);
    t.print(description);
    return y1;
}

void SchedulesPrinter::printColumnHeadings(double y1, const std::vector<HeadingColumn> &columns,
    const std::vector<double> &offsets, double size, const std::vector<double> &xs)
{
    t.setFont(FormFace, size * s, false);
    for (const HeadingColumn &column : columns) {
        // Three lines fill the three places; two use the first and the last;
        // one stands in the last.
        const std::size_t count = column.lines.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Three lines fill all three places. With two, the first takes place 0 and the second
            // takes the last place. With one, it stands in the last place. For example, D's "(2)"
            // prints at offset 2 and the owner caption at offset 8; with B's two offsets, a
            // single-line column uses offset 3.
            const std::size_t place = (count == offsets.size()) ? i : (i == 0 && count > 1 ? 0 : offsets.size() - 1);
            PrintCentered(
                t, column.x1, column.x2, y1 / sy + offsets[place], sx, sy, QString::fromLatin1(column.lines[i]));
        }
    }
    // The uprights reach to the bottom of the lowest heading line, where the first row then
    // begins.
    const double bottom = y1 + offsets.back() * sy + t.textHeight();
    separators(xs, y1, bottom);
    t.setCursor(0, bottom);
}

void SchedulesPrinter::printScheduleB()
{
    const double y1 = headingPattern(ScheduleBCHeadingNeeds, "Schedule B",
        QStringLiteral("Cost of office and other supplies on hand as of July 1, ") + LastYear + QLatin1Char('.'),
        8.125);
    printColumnHeadings(y1, ScheduleBHeadings, ScheduleBHeadingLines, 8.125, ScheduleBLayout.separators);
    printRows(
        doc.schedules.ScheduleBRows, otherScheduleTableRow(location, 1), OtherScheduleRowsPerLocation, ScheduleBLayout);

    // The totals block is checked as a unit, so its rule, amount and caption stay on one sheet.
    PrintScheduleAPage(ScheduleBTotalNeeds);
    const double top = t.currentY;
    const double bottom = top + ScheduleBTotalHeight * sy;
    rule(top);
    separators({ 178 }, top, bottom);
    const QString &total = doc.schedules.ScheduleBTotals.at(location, 1);
    if (!total.isEmpty())
        PrintCellLabelRight(t, 207.5, (bottom - 1) / s, sx, s, total);
    t.setFont(FormFace, 8.125 * s, false);
    // The caption and the dollar sign share a baseline 1.5 mm above the text height from the
    // bottom.
    const double textTop = bottom - t.textHeight() - 1.5;
    t.setCursor(8.5 * sx, textTop);
    t.print(QStringLiteral(
        "Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. B, Page 2 of FP-31.)"));
    t.setCursor(179 * sx, textTop);
    t.print(QStringLiteral("$"));
    t.setCursor(0, bottom);
}

void SchedulesPrinter::printScheduleC()
{
    const double y1 = headingPattern(ScheduleBCHeadingNeeds, "Schedule C",
        QStringLiteral("Tangible personal property reported on last year's return and disposed of subsequently."),
        8.125);
    t.setFont(FormFace, 7.5 * s, true);
    t.setUnderline(true);
    // "IF SOLD" prints at y1 inside the span of column (6), ahead of the column headings.
    t.setCursor(116, y1);
    t.print(QStringLiteral("IF SOLD"));
    t.setUnderline(false);
    printColumnHeadings(y1, ScheduleCHeadings, ScheduleCDHeadingLines, 7.5, ScheduleCLayout.separators);
    printRows(
        doc.schedules.ScheduleCRows, otherScheduleTableRow(location, 1), OtherScheduleRowsPerLocation, ScheduleCLayout);
    // Closes the last Schedule C row.
    rule(t.currentY);
}

void SchedulesPrinter::printScheduleD(
    const char *title, const char *description, const CellTable<300, 5> &rows, bool last)
{
    // D-1 and D-2 use a smaller description (6.125) and smaller column headings (6.5) than B and
    // C.
    const double y1 = headingPattern(ScheduleDHeadingNeeds, title, QString::fromLatin1(description), 6.125);
    printColumnHeadings(y1, ScheduleDHeadings, ScheduleCDHeadingLines, 6.5, ScheduleDLayout.separators);
    printRows(rows, otherScheduleTableRow(location, 1), OtherScheduleRowsPerLocation, ScheduleDLayout);
    // Only D-2 closes with a thick rule; the thin weight is restored afterwards for the next
    // location.
    if (!last) {
        rule(t.currentY);
        return;
    }
    setRule(ThickRule);
    rule(t.currentY);
    setRule(ThinRule);
}

} // namespace

void PrintSchedules(PrintTarget &target, const ReturnDocument &doc)
{
    // Coordinates are measured from the printable area, which matches the layout's use of the
    // printable width and height.
    target.usePrintableAreaOrigin();
    SchedulesPrinter printer(target, doc);
    // Locations run from 1 to LocationCount. One whose first address line is empty prints nothing,
    // and an eject precedes every printed location numbered above 1.
    for (int location = 1; location <= LocationCount; ++location) {
        if (doc.locations.LocationAddresses.at(location, 1).isEmpty())
            continue;
        if (location > 1)
            target.ejectSheet();
        printer.printLocation(location);
    }
}

} // namespace karno
