#include "check_rules.h"
#include "core/document/amounts.h"
#include "recalculated_figures.h"

namespace karno::check
{

namespace
{

// Appended to every stale-figure sentence; its final period is what the column-6 case chops off.
const char *const Recalculate = "; recalculate the return.";

// Text equality comes first; otherwise the figures are compared in cents, so two spellings that
// cellCents reads alike count as the same figure.
bool sameFigure(const QString &held, const QString &computed)
{
    return held == computed || cellCents(held) == cellCents(computed);
}

// A blank or whitespace-only figure is named "nothing" in the sentence instead of being left
// empty.
QString shown(const QString &figure)
{
    const QString text = figure.trimmed();
    return text.isEmpty() ? QStringLiteral("nothing") : text;
}

// The result begins with a space so it can follow the caller's text directly; e.g. held "100",
// computed "90", source "the location's rows" gives " holds 100, but the location's rows give 90;
// recalculate the return."
QString holdsButShould(const QString &held, const QString &computed, const QString &source)
{
    return QStringLiteral(" holds ") + shown(held) + QStringLiteral(", but ") + source + QStringLiteral(" give ")
        + shown(computed) + QLatin1String(Recalculate);
}

// Locations and rows count from 1; scheduleATableRow maps them to the row of the table shared by
// all locations, and rows that rowMayHoldText rules out are skipped.
void compareScheduleARows(const ReturnDocument &doc, const ReturnDocument &figures, Findings &findings)
{
    const auto &held = doc.schedules.ScheduleARows;
    const auto &computed = figures.schedules.ScheduleARows;
    for (int location = 1; location <= LocationCount; ++location)
        for (int row = 1; row <= ScheduleARowsPerLocation; ++row) {
            const int tableRow = scheduleATableRow(location, row);
            if (!held.rowMayHoldText(tableRow))
                continue;
            const QString place = QStringLiteral("Schedule A, location %1, row %2: ").arg(location).arg(row);
            // Column 6 may have been typed over on purpose: then column 7
            // still follows from it.
            const bool followsTypedDepreciation
                = cellCents(held.at(tableRow, 7)) == cellCents(held.at(tableRow, 5)) - cellCents(held.at(tableRow, 6));
            // Columns 6 and 7 are judged separately, so one row can yield two SA-STALE findings.
            for (const auto &[column, what] :
                { std::pair { 6, "the accumulated depreciation" }, std::pair { 7, "the remaining cost" } }) {
                if (sameFigure(held.at(tableRow, column), computed.at(tableRow, column)))
                    continue;
                QString text = place + QLatin1String(what)
                    + holdsButShould(held.at(tableRow, column), computed.at(tableRow, column),
                        QStringLiteral("the row's category, date, rate and cost"));
                // The hedge is added only to column 6, only when it is not blank, and only when
                // column 7 equals cost minus the held column 6; e.g. cost 1000.00, held
                // depreciation 300.00, remaining 700.00: 70000 = 100000 − 30000 cents, so the held
                // figure may be a deliberate override.
                if (column == 6 && followsTypedDepreciation && !held.at(tableRow, 6).trimmed().isEmpty()) {
                    // Drops the final "." of Recalculate so the hedge continues the same sentence:
                    // "...; recalculate the return, unless the figure was typed over on purpose."
                    text.chop(1);
                    text += QStringLiteral(", unless the figure was typed over on purpose.");
                }
                // The target uses the location and the row within it, not the shared table row.
                findings.error("SA-STALE", text, cell("grdScheduleA", location, row, column));
            }
        }
}

// Totals are compared per location and point at the footer grid's cells, not at the totals table's
// own columns.
void compareTotals(const ReturnDocument &doc, const ReturnDocument &figures, Findings &findings)
{
    const Schedules &held = doc.schedules;
    const Schedules &computed = figures.schedules;
    for (int location = 1; location <= LocationCount; ++location) {
        // The totals grid below Schedule A: row 4, cost in column 2 and remaining cost in column 4.
        for (const auto &[column, footerColumn, what] :
            { std::tuple { 1, 2, "total original cost" }, std::tuple { 2, 4, "total remaining cost" } })
            if (!sameFigure(held.ScheduleATotals.at(location, column), computed.ScheduleATotals.at(location, column)))
                findings.error("SA-TOTAL-STALE",
                    QStringLiteral("Schedule A, location %1: the %2").arg(location).arg(QLatin1String(what))
                        + holdsButShould(held.ScheduleATotals.at(location, column),
                            computed.ScheduleATotals.at(location, column), QStringLiteral("the location's rows")),
                    cell("grdScheduleAFooter", location, 4, footerColumn));
        // Schedule B has a single total per location, kept in column 1 and shown in footer row 1,
        // column 2.
        if (!sameFigure(held.ScheduleBTotals.at(location, 1), computed.ScheduleBTotals.at(location, 1)))
            findings.error("SB-TOTAL-STALE",
                QStringLiteral("Schedule B, location %1: the total").arg(location)
                    + holdsButShould(held.ScheduleBTotals.at(location, 1), computed.ScheduleBTotals.at(location, 1),
                        QStringLiteral("the location's rows")),
                cell("grdScheduleBFooter", location, 1, 2));
    }
}

// What each line of page 2 is, by the grid's row.
QString page2Line(int row, int column)
{
    static const char *const names[] = { "", "", "line 1 (books and reference material)",
        "line 2 (furniture, fixtures, machinery and equipment)", "line 3 (vehicles, trailers and other property)",
        "line 4 (supplies)", "line 5 (total original cost)", "line 6 (total remaining cost)", "line 7 (exclusion)",
        "line 8 (taxable remaining cost)", "the tax rate", "line 9 (tax)", "line 10 (tax paid with the extension)",
        "line 11 (payments with the original return)", "line 12 (refunds asked with the original return)",
        "line 13 (payments less refunds)", "line 14 (balance due)", "line 15 (overpayment)" };
    QString line = QLatin1String(names[row]);
    if (row <= 5)
        line += column == 2 ? QStringLiteral(", column A") : QStringLiteral(", column B");
    return line;
}

void comparePage2(const ReturnDocument &doc, const ReturnDocument &figures, Findings &findings)
{
    const ComputationGrid &held = doc.page2.grdComputationOfPPT;
    const ComputationGrid &computed = figures.page2.grdComputationOfPPT;
    // Both columns of every line from 2 to 17 are compared, so one line can yield two findings;
    // location 0 because this grid is not per location.
    for (int row = 2; row <= 17; ++row)
        for (int column = 2; column <= 3; ++column)
            if (!sameFigure(held.at(row, column), computed.at(row, column)))
                findings.error("P2-STALE",
                    QStringLiteral("Page 2, ") + page2Line(row, column)
                        + holdsButShould(held.at(row, column), computed.at(row, column),
                            QStringLiteral("the schedules and the lines above")),
                    cell("grdComputationOfPPT", 0, row, column));
}

void compareExtension(const ReturnDocument &doc, const ReturnDocument &figures, Findings &findings)
{
    const QString &held = doc.extension.grdEstimatedCost.at(3, 3);
    const QString &computed = figures.extension.grdEstimatedCost.at(3, 3);
    if (!sameFigure(held, computed))
        findings.error("EXT-STALE",
            QStringLiteral("Extension: line 3, the balance due,")
                + holdsButShould(held, computed, QStringLiteral("line 1 and the rate")),
            cell("grdEstimatedCost", 0, 3, 3));
}

} // namespace

void checkFigures(const ReturnDocument &doc, Findings &findings)
{
    // Only the recalculated copy is consulted here; doc itself is read through a const reference.
    // The order of the four calls below fixes the order of the findings.
    const ReturnDocument &figures = recalculatedFigures(doc);
    compareScheduleARows(doc, figures, findings);
    compareTotals(doc, figures, findings);
    comparePage2(doc, figures, findings);
    compareExtension(doc, figures, findings);
}

} // namespace karno::check
