#pragma once

#include <QString>

namespace karno
{

class PrintTarget;

// Text routines shared by the page renderers. They set the cursor in device
// millimetres (the caller has already taken PageOrigin into account) and
// draw in the target's current font; sx, sy and s are the scale factors of
// the schedules (1 elsewhere).

// Centred between x1 and x2, its top at y.
void PrintCentered(PrintTarget &target, double x1, double x2, double y, double sx, double sy, const QString &text);
// Centred between x1 and x2, standing on the line y.
void PrintCenteredAbove(PrintTarget &target, double x1, double x2, double y, double sx, double sy, const QString &text);
// A bold 7.5 × s label one digit right of x and one digit height above y.
void PrintCellLabel(PrintTarget &target, double x, double y, double sx, double s, const QString &text);
// The same label ending one digit width left of x.
void PrintCellLabelRight(PrintTarget &target, double x, double y, double sx, double s, const QString &text);
// One line from the cursor, its blanks widened so that it ends exactly at
// `right` (device millimetres).
void PrintJustified(PrintTarget &target, double right, const QString &text);
// Centred across the printable width, on the cursor's line.
void PrintCenteredOnPage(PrintTarget &target, const QString &text);
// A line width of n device pixels on the target's printer.
int DeviceLineWidth(const PrintTarget &target, int devicePixels);

} // namespace karno
