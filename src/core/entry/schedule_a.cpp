/*
 * Recomputes Schedule A rows. A row's category, date, rate and cost are read through the cached
 * readers of schedule_a_values. Straight-line depreciation through June of the year before the tax
 * year goes into column 6, cost less that depreciation goes into column 7, and the location's
 * ScheduleATotals follow. RecalcScheduleARowCells does the row itself,
 * RecalcScheduleARowWithoutCarry adds the location totals, and RecalcScheduleARow also carries
 * every location to page 2.
 */
#include "schedule_a.h"

#include "core/document/amounts.h"
#include "core/session/session.h"
#include "entry_messages.h"
#include "page2_computation.h"
#include "schedule_a_values.h"

namespace karno
{

namespace
{

// The month after the last month depreciated: July of the year before the tax year.
constexpr int MonthsToJulyOfPriorYear = 12 * (TaxYear - 1) + 7;

struct ScheduleARow {
    int month = 0;
    int year = 0;
    double rate = 0; // a fraction: 12.00 in the cell is 0.12
    double cost = 0;
    double category = 0;
};

QString &cell(Session &session, int tableRow, int column)
{
    return session.doc.schedules.ScheduleARows.at(tableRow, column);
}

const QString &cell(const Session &session, int tableRow, int column)
{
    return session.doc.schedules.ScheduleARows.at(tableRow, column);
}

ScheduleARow readRow(const Session &session, int tableRow)
{
    const Schedules &schedules = session.doc.schedules;
    ScheduleARow values;
    const MonthAndYear date = scheduleADate(schedules, tableRow);
    values.month = date.month;
    values.year = date.year;
    values.rate = scheduleACellValue(schedules, tableRow, 4) / 100.0;
    values.cost = scheduleACellValue(schedules, tableRow, 5);
    values.category = scheduleACellValue(schedules, tableRow, 1);
    return values;
}

// Months from the month acquired through June of the prior year, the month
// acquired counting in full.
int monthsDepreciated(const ScheduleARow &row)
{
    // An item acquired in March of the year before the tax year gets 7 - 3 = 4 months; one from
    // July of that year gets 0, and later dates give a negative count.
    return MonthsToJulyOfPriorYear - (12 * row.year + row.month);
}

// Straight-line depreciation, limited to 90 % of cost at a 30 % rate and to
// 75 % at any other rate.
double straightLineDepreciation(const ScheduleARow &row)
{
    // A rate of 0.12 on a cost of 1000 over 24 months gives 0.01 × 24 × 1000 = 240; over 100
    // months the 1000 is capped at 750. A negative month count gives negative depreciation, which
    // no cap touches.
    double depreciation = row.rate / 12 * monthsDepreciated(row) * row.cost;
    if (row.rate == 0.30 && depreciation > 0.9 * row.cost)
        depreciation = 0.9 * row.cost;
    if (row.rate != 0.30 && depreciation > 0.75 * row.cost)
        depreciation = 0.75 * row.cost;
    return depreciation;
}

bool rowCanBeDepreciated(const ScheduleARow &row, double accumulated, double remaining)
{
    // A row with a positive old result in column 6 or 7 passes even when its inputs are gone, so
    // those cells can be cleared below.
    return (row.month > 0 && row.category > 0 && row.year > 1000 && row.rate >= 0 && row.cost > 0) || accumulated > 0
        || remaining > 0;
}

// KeyFieldBlank for a row already read into `values`.
bool keyFieldBlank(const Session &session, const ScheduleARow &values, int tableRow)
{
    // The cell texts are checked too: an empty rate cell counts as blank, although
    // rowCanBeDepreciated accepts its reading of 0.
    if (ScheduleADateInvalid(values.month, values.year))
        return true;
    if (values.category != 1 && values.category != 2 && values.category != 3)
        return true;
    return cell(session, tableRow, 3).isEmpty() || cell(session, tableRow, 4).isEmpty()
        || cell(session, tableRow, 5).isEmpty();
}

// The cost and remaining cost of a location's rows.
ScheduleARowValues sumOfLocation(const Schedules &schedules, int location)
{
    ScheduleARowValues sum;
    for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
        const ScheduleARowValues values = scheduleARowValues(schedules, scheduleATableRow(location, row));
        sum.costCents += values.costCents;
        sum.remainingCents += values.remainingCents;
    }
    return sum;
}

} // namespace

bool ScheduleADateInvalid(int month, int year)
{
    // Month 0 with year 0 is the empty date; otherwise a month outside 1 to 12, or a year after
    // TaxYear - 1, makes the date invalid.
    return (month < 1 || month > 12 || year > TaxYear - 1) && !(month == 0 && year == 0);
}

namespace
{

// The whole-number value of `count` characters from `from`: read directly
// when they are all digits (most dates), else as their leading value.
int dateField(const QString &dateText, qsizetype from, qsizetype count)
{
    const QStringView field = QStringView(dateText).mid(from, count);
    int value = 0;
    for (const QChar c : field) {
        // One non-digit, such as a blank in a short year, hands the whole field to leadingValue.
        if (c < u'0' || c > u'9')
            return static_cast<int>(leadingValue(field));
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

int scheduleADateMonth(const QString &dateText)
{
    return dateField(dateText, 0, 2);
}

int scheduleADateYear(const QString &dateText)
{
    return dateField(dateText, 3, 4);
}

void WarnShortYear(Session &session, const QString &lastTwoYearCharacters, const RowSubject &subject)
{
    // The caller passes the last two year places of the date text; one or two blanks warn, and an
    // empty string does not.
    if (lastTwoYearCharacters == QLatin1String(" ") || lastTwoYearCharacters == QLatin1String("  "))
        showRowMessage(session, subject, EntryMessage::shortYear());
}

bool KeyFieldBlank(const Session &session, int location, int column, int row)
{
    Q_UNUSED(column);
    const int tableRow = scheduleATableRow(location, row);
    return keyFieldBlank(session, readRow(session, tableRow), tableRow);
}

void SumScheduleATotalCost(ReturnDocument &doc, int location)
{
    doc.schedules.ScheduleATotals.at(location, 1) = formatCents(sumOfLocation(doc.schedules, location).costCents);
}

void SumScheduleATotalRemaining(ReturnDocument &doc, int location)
{
    doc.schedules.ScheduleATotals.at(location, 2) = formatCents(sumOfLocation(doc.schedules, location).remainingCents);
}

void SumScheduleATotalCost(ReturnDocument &doc, int location, const ScheduleASums &sums)
{
    // These forms only format totals that sumScheduleARows already made, so the sums must be taken
    // after the rows were last recomputed.
    doc.schedules.ScheduleATotals.at(location, 1) = formatCents(sums.locationCostCents[std::size_t(location)]);
}

void SumScheduleATotalRemaining(ReturnDocument &doc, int location, const ScheduleASums &sums)
{
    doc.schedules.ScheduleATotals.at(location, 2) = formatCents(sums.locationRemainingCents[std::size_t(location)]);
}

bool RecalcScheduleARowCells(Session &session, int location, int column, int row, RowMessages messages)
{
    const int tableRow = scheduleATableRow(location, row);
    const ScheduleARow values = readRow(session, tableRow);
    const RowSubject subject { QStringLiteral("Schedule A"), location, row };
    const bool shown = messages == RowMessages::Shown;

    // Date messages come only for column 3 with messages shown, and before the check below, so
    // they appear even for a row with nothing to depreciate.
    if (column == 3 && shown) {
        if (ScheduleADateInvalid(values.month, values.year))
            showRowMessage(session, subject, EntryMessage::scheduleADateInvalid(values.month, values.year));
        WarnShortYear(session, cell(session, tableRow, 3).mid(5, 2), subject);
    }

    const Schedules &schedules = session.doc.schedules;
    const double accumulated = scheduleACellValue(schedules, tableRow, 6);
    const double remaining = scheduleACellValue(schedules, tableRow, 7);
    // Returning false leaves columns 6 and 7 as they are and tells callers that the remaining
    // total need not be summed.
    if (!rowCanBeDepreciated(values, accumulated, remaining))
        return false;

    double depreciation = straightLineDepreciation(values);
    if (depreciation < 0 && shown) {
        const QString warnedFor = cell(session, tableRow, 3) + QLatin1Char('|') + cell(session, tableRow, 4)
            + QLatin1Char('|') + cell(session, tableRow, 5);
        // The texts the warning was shown for are kept per table row, so recomputing with the same
        // date, rate and cost stays silent; changing any one of them warns again.
        QString &warned = session.state.negativeDepreciationWarned[tableRow];
        if (warned != warnedFor) {
            warned = warnedFor;
            showRowMessage(session, subject, EntryMessage::negativeDepreciation());
        }
    }
    // A value typed into the unlocked column replaces the computed one.
    if (column == 6)
        depreciation = accumulated;

    // The key fields are not among the cells written here.
    if (keyFieldBlank(session, values, tableRow)) {
        cell(session, tableRow, 6).clear();
        cell(session, tableRow, 7).clear();
    } else {
        setScheduleATwoDecimals(session.doc.schedules, tableRow, 6, depreciation);
        // Remaining cost is cost less depreciation: 1000 - 240 gives 760, and the same holds when
        // column 6 was typed.
        setScheduleATwoDecimals(session.doc.schedules, tableRow, 7, values.cost - depreciation);
    }
    return true;
}

void RecalcScheduleARowWithoutCarry(Session &session, int location, int column, int row, RowMessages messages)
{
    if (RecalcScheduleARowCells(session, location, column, row, messages))
        SumScheduleATotalRemaining(session.doc, location);
    // The total cost is kept current even when the row has no depreciation.
    SumScheduleATotalCost(session.doc, location);
}

void RecalcScheduleARow(Session &session, int location, int column, int row)
{
    RecalcScheduleARowWithoutCarry(session, location, column, row);
    // CarryScheduleTotals rebuilds the rows in use and all the sums, a pass over every location
    // for each row.
    CarryScheduleTotals(session.doc);
}

} // namespace karno
