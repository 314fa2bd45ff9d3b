#include "check_return.h"

#include "check_rules.h"

namespace karno
{

QList<CheckFinding> CheckReturn(const ReturnDocument &doc)
{
    check::Findings findings;
    check::checkPage1(doc, findings);
    check::checkPage2(doc, findings);
    check::checkScheduleA(doc, findings);
    check::checkOtherSchedules(doc, findings);
    check::checkExtension(doc, findings);
    return findings.list;
}

} // namespace karno
