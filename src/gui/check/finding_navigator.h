#pragma once

#include "core/check/check_finding.h"

namespace karno::gui
{

class MainWindow;

// Takes the preparer to a finding's field or cell: its page is shown (the
// Schedules page switched to the cell's location first) and the field gets
// the focus, a grid its cell; a target that names its page is looked for on
// that page alone. False when no page holds the target.
bool goToFinding(MainWindow &window, const FindingTarget &target);

} // namespace karno::gui
