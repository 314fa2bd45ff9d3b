#pragma once

#include "check_finding.h"
#include "core/document/return_document.h"

namespace karno::check
{

// The findings of one check, gathered in order.
class Findings
{
public:
    void error(const QString &text, FindingTarget target) { add(FindingSeverity::Error, text, std::move(target)); }
    void warning(const QString &text, FindingTarget target) { add(FindingSeverity::Warning, text, std::move(target)); }
    QList<CheckFinding> list;

private:
    void add(FindingSeverity severity, const QString &text, FindingTarget target)
    {
        list << CheckFinding { severity, text, std::move(target) };
    }
};

inline FindingTarget field(const char *name)
{
    return { QLatin1String(name), 0, 0, 0 };
}

inline FindingTarget cell(const char *grid, int location, int row, int column)
{
    return { QLatin1String(grid), location, row, column };
}

// The groups of checks, in the order the pages come.
void checkPage1(const ReturnDocument &doc, Findings &findings);
void checkScheduleA(const ReturnDocument &doc, Findings &findings);
void checkOtherSchedules(const ReturnDocument &doc, Findings &findings);
void checkPage2(const ReturnDocument &doc, Findings &findings);
void checkExtension(const ReturnDocument &doc, Findings &findings);

// Whether a location holds any row in Schedules A to D-2.
bool locationHoldsRows(const Schedules &schedules, int location);

} // namespace karno::check
