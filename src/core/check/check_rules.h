#pragma once

#include "check_finding.h"
#include "core/document/return_document.h"

#include <QDate>

namespace karno::check
{

// The findings of one check, gathered in order.
class Findings
{
public:
    void error(const char *code, const QString &text, FindingTarget target)
    {
        add(FindingSeverity::Error, code, text, std::move(target));
    }
    void warning(const char *code, const QString &text, FindingTarget target)
    {
        add(FindingSeverity::Warning, code, text, std::move(target));
    }
    QList<CheckFinding> list;

private:
    void add(FindingSeverity severity, const char *code, const QString &text, FindingTarget target)
    {
        list << CheckFinding { severity, QLatin1String(code), text, std::move(target) };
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
void checkIdentity(const ReturnDocument &doc, Findings &findings);
void checkBusinessAddress(const ReturnDocument &doc, Findings &findings);
void checkScheduleA(const ReturnDocument &doc, Findings &findings);
void checkOtherSchedules(const ReturnDocument &doc, Findings &findings);
void checkScheduleRows(const ReturnDocument &doc, Findings &findings);
void checkPage2(const ReturnDocument &doc, Findings &findings);
void checkSignatures(const ReturnDocument &doc, const QDate &today, Findings &findings);
void checkExtension(const ReturnDocument &doc, Findings &findings);
void checkAcrossForms(const ReturnDocument &doc, Findings &findings);
void checkFigures(const ReturnDocument &doc, Findings &findings);

// Whether a location holds any row in Schedules A to D-2.
bool locationHoldsRows(const Schedules &schedules, int location);

// Whether an extension is asked for: its name, its number or the date of the
// request is filled in.
bool extensionRequested(const ReturnDocument &doc);

// The characters of a text that count when two names are compared: letters
// and digits, upper case.
QString comparableName(const QString &text);

} // namespace karno::check
