/*
 * Entry points of the return check. CheckReturn runs every group of checks on a single Findings
 * list in page order and returns the list, so findings come out in that order. HasStaleFigures
 * runs only the figure comparison. RecalculateStaleFigures copies the recalculated grids over the
 * document's own.
 */
#include "check_return.h"

#include "check_rules.h"
#include "recalculated_figures.h"

namespace karno
{

QList<CheckFinding> CheckReturn(const ReturnDocument &doc, const QDate &today)
{
    check::Findings findings;
    check::checkPage1(doc, findings);
    check::checkIdentity(doc, findings);
    check::checkBusinessAddress(doc, findings);
    check::checkPage2(doc, findings);
    check::checkSignatures(doc, today, findings);
    check::checkScheduleA(doc, findings);
    check::checkOtherSchedules(doc, findings);
    check::checkScheduleRows(doc, findings);
    check::checkExtension(doc, findings);
    check::checkAcrossForms(doc, findings);
    check::checkFigures(doc, findings);
    return findings.list;
}

QList<CheckFinding> CheckReturn(const ReturnDocument &doc)
{
    // The date the signature checks measure against is the current date.
    return CheckReturn(doc, QDate::currentDate());
}

bool HasStaleFigures(const ReturnDocument &doc)
{
    check::Findings findings;
    check::checkFigures(doc, findings);
    // Stops at the first stale finding.
    for (const CheckFinding &finding : findings.list)
        if (isStaleFigure(finding))
            return true;
    return false;
}

void RecalculateStaleFigures(ReturnDocument &doc)
{
    // Copied cell by cell rather than moved: the cells keep their places, which
    // the entry pages may be pointing at.
    const ReturnDocument &figures = check::recalculatedFigures(doc);
    // Whole grids are assigned, so figures that were already right are rewritten too, and a
    // Schedule A column 6 typed over by hand is replaced by the computed value.
    doc.schedules.ScheduleARows = figures.schedules.ScheduleARows;
    doc.schedules.ScheduleATotals = figures.schedules.ScheduleATotals;
    doc.schedules.ScheduleBTotals = figures.schedules.ScheduleBTotals;
    doc.page2.grdComputationOfPPT = figures.page2.grdComputationOfPPT;
    doc.extension.grdEstimatedCost = figures.extension.grdEstimatedCost;
}

} // namespace karno
