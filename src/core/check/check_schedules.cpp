/*
 * Checks the per-location schedules: each Schedule A row in use, duplicate rows within a location,
 * the required columns of Schedules B, D-1 and D-2, location addresses, and whether page 1's
 * questions D, E and F and the QHTC box agree with the schedules and forms they refer to. Rows are
 * addressed in two ways: by location and row counted from 1 within it, as findings name them, and
 * by the row of the table shared by all locations, from scheduleATableRow or
 * otherScheduleTableRow. rowHoldsText and rowsHoldText decide whether a row counts as entered;
 * locationHoldsRows, built on them, also serves checkPage1's location count.
 */
#include "check_rules.h"
#include "core/document/amounts.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedule_a_values.h"

#include <algorithm>
#include <vector>

namespace karno::check
{

namespace
{

// The rates the rate column takes, in percent (two integer digits and two
// decimals). Above 50 % a rate is unusual enough to be looked at; 33.33 %
// (three-year property) and anything below is ordinary.
constexpr double LowestScheduleARate = 0.00;
// The rate text is read by amountValue and compared with these bounds; 0 and 99.99 are both
// inside.
constexpr double HighestScheduleARate = 99.99;
constexpr double UnusualScheduleARate = 50.00;

// The first month after the tax year's start (July of the year before).
constexpr int TaxYearStartMonth = 12 * (TaxYear - 1) + 7;

template <int Rows, int Columns>
bool rowHoldsText(const CellTable<Rows, Columns> &table, int row, int skippedColumn = 0)
{
    // A row the table rules out counts as empty without reading its cells; skippedColumn lets a
    // caller ask whether anything other than that column is entered.
    if (!table.rowMayHoldText(row))
        return false;
    for (int column = 1; column <= Columns; ++column)
        if (column != skippedColumn && !table.at(row, column).trimmed().isEmpty())
            return true;
    return false;
}

// Looks at rowCount consecutive table rows starting at firstRow.
template <int Rows, int Columns> bool rowsHoldText(const CellTable<Rows, Columns> &table, int firstRow, int rowCount)
{
    for (int row = firstRow; row < firstRow + rowCount; ++row)
        if (rowHoldsText(table, row))
            return true;
    return false;
}

bool leaseRowsAnywhere(const Schedules &s)
{
    // D-1 and D-2 are scanned for every location in one pass, from table row 1 through
    // LocationCount × OtherScheduleRowsPerLocation rows.
    const int rows = LocationCount * OtherScheduleRowsPerLocation;
    return rowsHoldText(s.ScheduleD1Rows, 1, rows) || rowsHoldText(s.ScheduleD2Rows, 1, rows);
}

// Rows 2 to 5 of a D-3 or D-4 grid hold the property; row 6 the totals.
bool d3d4Figures(const D3D4Grid &grid)
{
    return rowsHoldText(grid, 2, 4);
}

bool qhtcCertificationFilled(const Qhtc &q)
{
    // A single non-blank text field or a single marked question makes the form count as filled.
    for (const QString *text : { &q.txtDHTCFirstYearCertified, &q.txtDHTCTaxableYearEnding, &q.txtQHTC_TIN,
             &q.txtQHTCBusinessName, &q.txtQHTCCertYear, &q.txtQHTCCompanyAddress, &q.txtQHTCCompanyName })
        if (!text->trimmed().isEmpty())
            return true;
    for (int question : { q.chkQHTCQuestion1, q.chkQHTCQuestion2, q.chkQHTCQuestion3, q.chkQHTCQuestion4,
             q.chkQHTCQuestion5, q.chkQHTCQuestion6, q.chkQHTCQuestion7, q.chkQHTCQuestion8 })
        if (question)
            return true;
    return false;
}

QString rowPlace(const char *schedule, int location, int row)
{
    // e.g. "Schedule A, location 2, row 3: ".
    return QStringLiteral("%1, location %2, row %3: ").arg(QLatin1String(schedule)).arg(location).arg(row);
}

template <typename Place>
void checkScheduleADate(const QString &date, const Place &place, FindingTarget target, Findings &findings)
{
    const int month = scheduleADateMonth(date);
    const int year = scheduleADateYear(date);
    // A year below 1000, such as a two-digit year, is a form error. Dates are compared as 12 ×
    // year + month, so July of the year before TaxYear equals TaxYearStartMonth and passes, while
    // August of that year exceeds it.
    if (month < 1 || month > 12 || year < 1000)
        findings.error("SA-DATE-FORM",
            place() + QStringLiteral("the date acquired ") + date + QStringLiteral(" is not a month and year."),
            target);
    else if (12 * year + month > TaxYearStartMonth)
        findings.error("SA-DATE-LATE",
            place() + QStringLiteral("the date acquired ") + date + QStringLiteral(" is after July 1, ")
                + QString::number(TaxYear - 1) + QStringLiteral("."),
            target);
}

template <typename Place>
void checkScheduleARate(const QString &rate, const Place &place, FindingTarget target, Findings &findings)
{
    // A blank rate is only a warning; a rate that is typed is judged below.
    if (rate.trimmed().isEmpty()) {
        findings.warning("SA-RATE-MISSING", place() + QStringLiteral("no depreciation rate."), target);
        return;
    }
    const std::optional<double> percent = amountValue(rate);
    // Text that amountValue cannot read is reported like an out-of-range rate.
    if (!percent || *percent < LowestScheduleARate || *percent > HighestScheduleARate)
        findings.error("SA-RATE-RANGE",
            place() + QStringLiteral("the rate ") + rate.trimmed()
                + QStringLiteral(" is not a rate from 0 to 99.99 percent, so the row is not depreciated as typed."),
            target);
    else if (*percent > UnusualScheduleARate)
        findings.warning("SA-RATE-HIGH",
            place() + QStringLiteral("the rate ") + rate.trimmed()
                + QStringLiteral(" % depreciates the asset in less than two years; is it the rate meant?"),
            target);
}

bool isCategory(const QString &text)
{
    // True only when cellValue reads exactly 1, 2 or 3.
    const double category = cellValue(text);
    return category == 1 || category == 2 || category == 3;
}

void checkScheduleARow(const Schedules &s, int location, int row, Findings &findings)
{
    const int tableRow = scheduleATableRow(location, row);
    const QString &date = s.ScheduleARows.at(tableRow, 3);
    const QString &cost = s.ScheduleARows.at(tableRow, 5);
    const bool hasDate = !date.trimmed().isEmpty();
    const long long costCents = cellCents(cost);
    // A cost counts only when it is nonzero in cents, so "0.00" is no cost, while a negative cost
    // counts as one.
    const bool hasCost = costCents != 0;
    // Built only for a row that has a finding: most rows have none.
    const auto place = [location, row] { return rowPlace("Schedule A", location, row); };
    const auto at = [location, row](int column) { return cell("grdScheduleA", location, row, column); };
    // A cost without a date and a date without a cost are each a separate error.
    if (hasCost && !hasDate)
        findings.error("SA-DATE-MISSING", place() + QStringLiteral("a cost and no date acquired."), at(3));
    if (hasDate && !hasCost)
        findings.error("SA-COST-MISSING", place() + QStringLiteral("a date acquired and no cost."), at(5));
    if (costCents < 0)
        findings.error("SA-COST-NEGATIVE",
            place() + QStringLiteral("the cost ") + cost.trimmed()
                + QStringLiteral(" is negative; an asset disposed of belongs in Schedule C."),
            at(5));
    // The category is judged only for a row with a cost.
    if (hasCost && !isCategory(s.ScheduleARows.at(tableRow, 1))) {
        const QString category = s.ScheduleARows.at(tableRow, 1).trimmed();
        findings.error("SA-CATEGORY",
            place()
                + (category.isEmpty() ? QStringLiteral("no category")
                                      : QStringLiteral("the category \"") + category + QStringLiteral("\""))
                + QStringLiteral(" where 1, 2 or 3 belongs, so its remaining cost is left out of the tax."),
            at(1));
    }
    // The date form is judged only when a date is typed; the rate is judged when either a date or
    // a cost is present.
    if (hasDate)
        checkScheduleADate(date, place, at(3), findings);
    if (hasCost || hasDate)
        checkScheduleARate(s.ScheduleARows.at(tableRow, 4), place, at(4), findings);
}

bool sameEntries(const Schedules &s, int tableRow, int otherRow)
{
    // Columns 1 to 5 are compared after trimming; the computed columns 6 and 7 are not compared.
    for (int column = 1; column <= 5; ++column)
        if (s.ScheduleARows.at(tableRow, column).trimmed() != s.ScheduleARows.at(otherRow, column).trimmed())
            return false;
    return true;
}

// Two rows of a location alike in every entered column: the same asset
// entered twice counts its cost twice. Rows are compared only with the rows
// of the same cost.
void checkDuplicateRows(const Schedules &s, int location, std::span<const short> rows, Findings &findings)
{
    // Only rows with a nonzero cost take part, sorted by cents and then by table row.
    std::vector<std::pair<long long, int>> byCost;
    byCost.reserve(rows.size());
    for (const short tableRow : rows)
        if (const long long cents = cellCents(s.ScheduleARows.at(tableRow, 5)); cents != 0)
            byCost.emplace_back(cents, tableRow);
    std::sort(byCost.begin(), byCost.end());
    const int first = scheduleATableRow(location, 1);
    // Each row looks back only over earlier rows of the same cost and warns at its first match;
    // three identical rows a, b, c give two warnings, b against a and c against b.
    for (std::size_t i = 1; i < byCost.size(); ++i) {
        const int tableRow = byCost[i].second;
        // j starts at i and is tested before it is decremented, so it runs from i − 1 down to 0
        // and stops at the first different cost, which sorting keeps contiguous.
        for (std::size_t j = i; j-- > 0 && byCost[j].first == byCost[i].first;)
            if (sameEntries(s, tableRow, byCost[j].second)) {
                // Table rows are turned back into rows within the location by subtracting the
                // location's first table row and adding 1.
                findings.warning("SA-DUPLICATE",
                    rowPlace("Schedule A", location, tableRow - first + 1)
                        + QStringLiteral("the same category, type, date, rate and cost as row %1; an asset entered "
                                         "twice is taxed twice.")
                              .arg(byCost[j].second - first + 1),
                    cell("grdScheduleA", location, tableRow - first + 1, 2));
                break;
            }
    }
}

// A row of a per-location schedule with entries but with `column` empty.
template <int Rows, int Columns>
void checkColumnFilled(const CellTable<Rows, Columns> &table, int column, const char *schedule, const char *grid,
    const char *code, const QString &what, Findings &findings)
{
    for (int location = 1; location <= LocationCount; ++location)
        for (int row = 1; row <= OtherScheduleRowsPerLocation; ++row) {
            const int tableRow = otherScheduleTableRow(location, row);
            // The row must hold text outside `column` while `column` itself is blank; e.g. a
            // Schedule B row with a description but nothing in column 3.
            if (rowHoldsText(table, tableRow, column) && table.at(tableRow, column).trimmed().isEmpty())
                findings.error(code, rowPlace(schedule, location, row) + what, cell(grid, location, row, column));
        }
}

bool locationHasAddress(const Locations &locations, int location)
{
    // Either of the two address columns being non-blank counts as an address.
    return !locations.LocationAddresses.at(location, 1).trimmed().isEmpty()
        || !locations.LocationAddresses.at(location, 2).trimmed().isEmpty();
}

} // namespace

bool locationHoldsRows(const Schedules &s, int location)
{
    const int other = otherScheduleTableRow(location, 1);
    return rowsHoldText(s.ScheduleARows, scheduleATableRow(location, 1), ScheduleARowsPerLocation)
        || rowsHoldText(s.ScheduleBRows, other, OtherScheduleRowsPerLocation)
        || rowsHoldText(s.ScheduleCRows, other, OtherScheduleRowsPerLocation)
        || rowsHoldText(s.ScheduleD1Rows, other, OtherScheduleRowsPerLocation)
        || rowsHoldText(s.ScheduleD2Rows, other, OtherScheduleRowsPerLocation);
}

void checkScheduleA(const ReturnDocument &doc, Findings &findings)
{
    // Only the table rows that ScheduleARowsInUse lists for a location are checked.
    const ScheduleARowsInUse rows(doc.schedules);
    for (int location = 1; location <= LocationCount; ++location) {
        const int first = scheduleATableRow(location, 1);
        for (const short tableRow : rows.ofLocation(location))
            checkScheduleARow(doc.schedules, location, tableRow - first + 1, findings);
        checkDuplicateRows(doc.schedules, location, rows.ofLocation(location), findings);
    }
}

void checkScheduleRows(const ReturnDocument &doc, Findings &findings)
{
    const Schedules &s = doc.schedules;
    checkColumnFilled(s.ScheduleBRows, 3, "Schedule B", "grdScheduleB", "SB-AMOUNT-MISSING",
        QStringLiteral("supplies without a remaining cost, so they are left out of line 4."), findings);
    checkColumnFilled(s.ScheduleD1Rows, 2, "Schedule D-1", "grdScheduleD1", "D1-LESSOR-MISSING",
        QStringLiteral("leased property without the owner's name and address."), findings);
    checkColumnFilled(s.ScheduleD2Rows, 2, "Schedule D-2", "grdScheduleD2", "D2-LESSEE-MISSING",
        QStringLiteral("leased property without the lessee's name and address."), findings);
    // Locations from 2 on are judged; location 1 is not checked for an address here.
    for (int location = 2; location <= LocationCount; ++location)
        if (!locationHasAddress(doc.locations, location) && locationHoldsRows(s, location))
            findings.error("LOC-ADDRESS-MISSING",
                QStringLiteral("Location %1 holds schedule rows but has no address.").arg(location),
                { QStringLiteral("cmdLocation"), location, 0, 0 });
}

void checkOtherSchedules(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    const bool leaseRows = leaseRowsAnywhere(doc.schedules);
    // Yes without rows and No with rows are each errors; neither answered is left to checkPage1.
    if (p.chkBoxDYes && !leaseRows)
        findings.error("Q-D-NO-ROWS",
            QStringLiteral("Question D is answered Yes, but Schedules D-1 and D-2 hold no rows."), field("chkBoxDYes"));
    if (p.chkBoxDNo && leaseRows)
        findings.error("Q-D-ROWS", QStringLiteral("Question D is answered No, but Schedule D-1 or D-2 holds rows."),
            field("chkBoxDNo"));
    // For E and F only a Yes answer is judged; each finding points at row 2, column 1, the first
    // property row of the grid.
    if (p.chkBoxEYes && !d3d4Figures(doc.d3d4.grdScheduleD3))
        findings.error("Q-E-NO-D3", QStringLiteral("Question E is answered Yes, but Schedule D-3 holds no property."),
            cell("grdScheduleD3", 0, 2, 1));
    if (p.chkBoxFYes && !d3d4Figures(doc.d3d4.grdScheduleD4))
        findings.error("Q-F-NO-D4", QStringLiteral("Question F is answered Yes, but Schedule D-4 holds no property."),
            cell("grdScheduleD4", 0, 2, 1));
    // Any single filled entry of the QHTC-CERT form satisfies the marked box.
    if (p.chkQHTC && !qhtcCertificationFilled(doc.qhtc))
        findings.error("QHTC-CERT-MISSING",
            QStringLiteral("\"Certified QHTC\" is marked on page 1, but the QHTC-CERT form is not filled in."),
            field("txtQHTCBusinessName"));
}

} // namespace karno::check
