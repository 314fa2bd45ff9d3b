/*
 * Builds the two fixed help texts of the Schedules page: the instructions for returns with several
 * locations, and the numbered special notes on Schedules A and B. Each text is a list of lines
 * joined with CRLF, and each note starts with a heading from noteHeading followed by a blank line.
 * Nothing is stored between calls: each call builds a new string.
 */
#include "instruction_texts.h"

#include <QStringList>

namespace karno::gui
{

namespace
{

// CRLF goes between lines, with none after the last. The empty QString() entries in the lists
// become blank lines.
const QString LineBreak = QStringLiteral("\r\n");

// A note's heading followed by a rule of hyphens on the same line.
QString noteHeading(int number)
{
    // The heading and the rule share one line. For example, "Note 3:" plus 104 hyphens is 111
    // characters, and a two-digit number makes it 112.
    return QStringLiteral("Note %1:").arg(number) + QString(104, QLatin1Char('-'));
}

} // namespace

// The figures in this text (10 locations, 200 and 30 rows) are written into the strings and not
// read from the row constants, so changing those constants leaves this text unchanged.
QString locationInstructionText()
{
    // The leading spaces of the first line centre the title by hand in a fixed-width view.
    const QStringList lines = {
        QStringLiteral("         *** Instructions for Multiple Location Return  ***"),
        QString(),
        QStringLiteral("To change to a different location, click the spin button up or"),
        QStringLiteral("down.  You have up to 10 locations to use."),
        QString(),
        QStringLiteral("For each location, enter a location address.  This address will"),
        QStringLiteral("be printed on top of each Schedule page."),
        QString(),
        QStringLiteral("The summations shown on page 2 are for the given location."),
        QStringLiteral("The summations that are transferred to page 1 are for all"),
        QStringLiteral("locations combined."),
        QString(),
        QStringLiteral("Schedule A is 200 rows long and all other schedules are 30"),
        QStringLiteral("rows long.  If you need more than 200/30 rows for a location,"),
        QStringLiteral("you will need to break down that location into 2 or more"),
        QStringLiteral("locations."),
        QString(),
        QStringLiteral("When on page 2, look at the tab to determine the location number."),
    };
    // 18 lines are joined by 17 line breaks.
    return lines.join(LineBreak);
}

// The F5 toggle and the percent rate described here match Schedule A's layout: rate() accepts two
// integer digits and two decimals, so 12.67 fits and 0.1267 does not.
QString specialInstructionsText()
{
    // The notes run from 1 to 8, each starting with noteHeading(n).
    const QStringList lines = {
        QStringLiteral("The following are important special notes for Schedule A and Schedule B."),
        QString(),
        noteHeading(1),
        QString(),
        QStringLiteral("Schedule A has an additional column labeled Cat. 1, 2 or 3.  These categories are:"),
        QString(),
        QStringLiteral("  1.  Books, cassettes and other reference materials."),
        QString(),
        QStringLiteral("  2.  Furniture, fixtures, machinery and equipment."),
        QString(),
        QStringLiteral("  3.  Unregistered equipment and other tangible property."),
        QString(),
        QStringLiteral("These categories are used to automatically fill in the appropriate columns on the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax found on page 1."),
        QString(),
        noteHeading(2),
        QString(),
        QStringLiteral("The best way to move between Schedules is to press the {Tab} key.  You may"),
        QStringLiteral("also use {Shift}-{Tab} keys to move back a Schedule.  Finally, you can use the "),
        QStringLiteral("outer scroll bar to get to the other Schedules."),
        QString(),
        noteHeading(3),
        QString(),
        QStringLiteral("The computations for the Accumulated Depreciation and Remaining Cost are"),
        QStringLiteral("automatic.  However, these calculations are not made until all the preceding cells"),
        QStringLiteral("within a row are completed with the exception of Type of Property."),
        QString(),
        QStringLiteral("Warning!  You can type over the automatic calculations on lines 1-4 in the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax grid on"),
        QStringLiteral("page 1.  However, if you modify, delete or add a line on Schedule A or"),
        QStringLiteral("Schedule B then the automatic calculations will overwrite your"),
        QStringLiteral("modifications on lines 1-4 on page 1."),
        QString(),
        noteHeading(4),
        QString(),
        QStringLiteral("To change locations simply click on the button marked 'Click Here to Change"),
        QStringLiteral("Locations'.  Click on the up/down arrows to change location.  You can have up"),
        QStringLiteral("to 10 different locations.  Further information on changing locations will be on"),
        QStringLiteral("the Changing Locations Form that will pop-up when you click the button."),
        QString(),
        noteHeading(5),
        QString(),
        QStringLiteral("Any modifications in the Remaining Cost column of Schedule B will cause an"),
        QStringLiteral("automatic calculation of the total.  This total will be carried forward to page 1 and"),
        QStringLiteral("into the correct columns within the Statement of Property and Computation of"),
        QStringLiteral("Personal Property Tax grid.  Again, if you modify the value for Schedule B within"),
        QStringLiteral("the grid on Page 1, any changes to Schedule B Remaining Cost column will"),
        QStringLiteral("overwrite your changes.  Should you decide to overwrite the automatic"),
        QStringLiteral("calculations on page 1, do so only after you are completely finished"),
        QStringLiteral("with Schedule A and Schedule B."),
        QString(),
        noteHeading(6),
        QString(),
        QStringLiteral("All totals calculated for Schedule A or Schedule B shown on page 2 are for the"),
        QStringLiteral("selected location.  The totals carried forward to page 1 for the Statement of"),
        QStringLiteral("Computation of Personal Property Tax are for all locations combined.  The total"),
        QStringLiteral("calculations are repeated for each row added.  If you see a delay in moving from"),
        QStringLiteral("row to row, it is because these summation calculations are being performed."),
        QString(),
        noteHeading(7),
        QString(),
        QStringLiteral("You may modify the Accumulated Depreciation Column (5) by pressing the F5 key."),
        QStringLiteral("Pressing the F5 key will toggle column 5 off and on for modification.  As usual, be"),
        QStringLiteral("careful modifying the Accumulated Depreciation Column (5) because any changes"),
        QStringLiteral("in the preceding columns will kick off a recalculation of column 5 and thereby"),
        QStringLiteral("overwrite your modifications."),
        noteHeading(8),
        QString(),
        QStringLiteral("For Column 3, express the depreciation rate as a percent.  For instance, 12%"),
        QStringLiteral("depreciation would be entered as 12.00 not 0.12.  As another example, 12.67%"),
        QStringLiteral("would be entered as 12.67 and not 0.1267."),
    };
    // These lines are joined in the same way as the location text, with CRLF between lines and
    // none after the last.
    return lines.join(LineBreak);
}

} // namespace karno::gui
