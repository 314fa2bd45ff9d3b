#pragma once

#include <QHash>
#include <QString>

namespace karno
{

// Application-wide state that goes with the open return.
struct AppState {
    bool FormsChanged = false;
    bool ChangeTrackingOn = true;
    QString CurrentFileName;
    QString ReturnStatus = QStringLiteral("Scratch");
    bool ImportedPriorYear = false;
    int CurrentLocation = 0; // 0 counts as location 1
    bool StartupFlag = false;
    bool ExitRequested = false;
    int ExitAnswer = 0;

    // Batch runs (import and printing).
    bool BatchActive = false;
    bool BatchImportMode = false;
    bool BatchRun = false;
    bool PrintCancelled = false;

    // What the shell shows for the return: the caption, the tab captions and
    // the location page's number box. Kept here so that no window owns them.
    QString Caption;
    QString Page2TabCaption = QStringLiteral("Page 2");
    QString SchedulesTabCaption = QStringLiteral("Schedules");
    QString TxtLocationNo = QStringLiteral(" 1");
    // Page 2's label of the taxpayer's number, copied from page 1.
    QString lblFEIN_SSN;
    // The two address lines the location page shows for the chosen number.
    QString txtLocationAddress1;
    QString txtLocationAddress2;
    // The Schedule A rows (table row) whose negative depreciation was last
    // warned of, with the date, rate and cost it was warned for: the warning
    // comes once per row and values, not on every edit of the row.
    QHash<int, QString> negativeDepreciationWarned;
};

// The location whose rows the schedule grids show (1 to 10).
inline int effectiveLocation(const AppState &state)
{
    return state.CurrentLocation == 0 ? 1 : state.CurrentLocation;
}

} // namespace karno
