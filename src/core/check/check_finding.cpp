/*
 * Small helpers over findings: the word for a severity, whether a finding marks a stale figure,
 * and a count of errors and warnings.
 */
#include "check_finding.h"

namespace karno
{

QString severityWord(FindingSeverity severity)
{
    // Any severity other than Error reads as "warning".
    return severity == FindingSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

bool isStaleFigure(const CheckFinding &finding)
{
    return finding.code.endsWith(QLatin1String("-STALE"));
}

FindingCounts countFindings(const QList<CheckFinding> &findings)
{
    FindingCounts counts;
    for (const CheckFinding &finding : findings)
        ++(finding.severity == FindingSeverity::Error ? counts.errors : counts.warnings);
    return counts;
}

} // namespace karno
