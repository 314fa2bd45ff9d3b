#include "check_rules.h"
#include "core/document/amounts.h"
#include "core/entry/schedule_a.h"

namespace karno::check
{

namespace
{

// The rates a Schedule A row may use, in percent: the depreciation rule
// knows no rate above 30 % (its own limit for that rate), and a rate of 0
// depreciates nothing.
constexpr double LowestScheduleARate = 0.01;
constexpr double HighestScheduleARate = 30.00;

// The first month after the tax year's start (July of the year before).
constexpr int TaxYearStartMonth = 12 * (TaxYear - 1) + 7;

template <int Rows, int Columns> bool rowsHoldText(const CellTable<Rows, Columns> &table, int firstRow, int rowCount)
{
    for (int row = firstRow; row < firstRow + rowCount; ++row)
        for (int column = 1; column <= Columns; ++column)
            if (!table.at(row, column).trimmed().isEmpty())
                return true;
    return false;
}

bool leaseRowsAnywhere(const Schedules &s)
{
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

QString rowPlace(int location, int row)
{
    return QStringLiteral("Schedule A, location %1, row %2: ").arg(location).arg(row);
}

void checkScheduleARow(const Schedules &s, int location, int row, Findings &findings)
{
    const int tableRow = scheduleATableRow(location, row);
    const QString &date = s.ScheduleARows.at(tableRow, 3);
    const QString &rate = s.ScheduleARows.at(tableRow, 4);
    const bool hasDate = !date.trimmed().isEmpty();
    const bool hasCost = cellCents(s.ScheduleARows.at(tableRow, 5)) != 0;
    const QString place = rowPlace(location, row);
    if (hasCost && !hasDate)
        findings.error(place + QStringLiteral("a cost and no date acquired."), cell("grdScheduleA", location, row, 3));
    if (hasDate && !hasCost)
        findings.error(place + QStringLiteral("a date acquired and no cost."), cell("grdScheduleA", location, row, 5));
    if (hasDate) {
        const int month = scheduleADateMonth(date);
        const int year = scheduleADateYear(date);
        if (month < 1 || month > 12 || year < 1000)
            findings.error(
                place + QStringLiteral("the date acquired ") + date + QStringLiteral(" is not a month and year."),
                cell("grdScheduleA", location, row, 3));
        else if (12 * year + month > TaxYearStartMonth)
            findings.error(place + QStringLiteral("the date acquired ") + date + QStringLiteral(" is after July 1, ")
                    + QString::number(TaxYear - 1) + QStringLiteral("."),
                cell("grdScheduleA", location, row, 3));
    }
    if (hasCost || hasDate) {
        const double percent = cellValue(rate);
        if (rate.trimmed().isEmpty())
            findings.warning(place + QStringLiteral("no depreciation rate."), cell("grdScheduleA", location, row, 4));
        else if (percent < LowestScheduleARate || percent > HighestScheduleARate)
            findings.warning(place + QStringLiteral("the rate ") + rate
                    + QStringLiteral(" is outside the depreciation rates (0.01 to 30.00)."),
                cell("grdScheduleA", location, row, 4));
    }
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
    for (int location = 1; location <= LocationCount; ++location)
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row)
            checkScheduleARow(doc.schedules, location, row, findings);
}

void checkOtherSchedules(const ReturnDocument &doc, Findings &findings)
{
    const Page1 &p = doc.page1;
    const bool leaseRows = leaseRowsAnywhere(doc.schedules);
    if (p.chkBoxDYes && !leaseRows)
        findings.error(
            QStringLiteral("Question D is answered Yes, but Schedules D-1 and D-2 hold no rows."), field("chkBoxDYes"));
    if (p.chkBoxDNo && leaseRows)
        findings.error(
            QStringLiteral("Question D is answered No, but Schedule D-1 or D-2 holds rows."), field("chkBoxDNo"));
    if (p.chkBoxEYes && !d3d4Figures(doc.d3d4.grdScheduleD3))
        findings.error(QStringLiteral("Question E is answered Yes, but Schedule D-3 holds no property."),
            cell("grdScheduleD3", 0, 2, 1));
    if (p.chkBoxFYes && !d3d4Figures(doc.d3d4.grdScheduleD4))
        findings.error(QStringLiteral("Question F is answered Yes, but Schedule D-4 holds no property."),
            cell("grdScheduleD4", 0, 2, 1));
    if (p.chkQHTC && !qhtcCertificationFilled(doc.qhtc))
        findings.error(
            QStringLiteral("\"Certified QHTC\" is marked on page 1, but the QHTC-CERT form is not filled in."),
            field("txtQHTCBusinessName"));
}

} // namespace karno::check
