#pragma once

#include <QString>
#include <vector>

namespace karno
{

// One return of the client list. The values are the return's fields as they
// are held (and exported), so the list and `karno-cli export` agree.
struct ClientRow {
    QString path;
    QString businessName; // page 1 txtName
    QString taxpayerNumber; // page 1 TaxpayerIDNo
    QString locations; // page 1 txtNoDCLocation
    QString totalOriginalCost; // page 2 line 5, column A
    QString totalRemainingCost; // page 2 line 6, column B
    QString taxDue; // page 2 line 9
    QString balanceDue; // page 2 line 14
    QString extensionRequested; // notes: date of extension request
    QString amendedFinal; // "Amended", "Final", both or empty
    QString fileDate; // notes: date return filed
    QString lastPrinted; // newest copy in the print archive, "yyyy-MM-dd hh:mm"
    QString figures; // "figures stale" when a stored figure is not what the return's rules give
    QString problem; // why the file could not be read; empty when it was
    QString check; // the check's result: "passed", "2 errors, 1 warning"
    // Kept beside the return (see workflow.h), not read from it.
    QString status; // "to roll forward" for last year's return of a client without this year's
    QString preparer;
    QString dueDate;
    QString extensionFiled;
};

// The list's columns, in order: a heading, the row's value, and whether it
// sorts by its value (amounts, counts) rather than as text. One table drives
// the window, the CSV and karno-cli's lines.
struct ClientColumn {
    const char *heading;
    QString ClientRow::*value;
    bool numeric = false;
    // Kept beside the return rather than read from it: not part of what the
    // index keeps of the return.
    bool workflow = false;
};
const std::vector<ClientColumn> &clientColumns();

// Reads one return as File > Open does in batch mode (older layouts are
// imported without a question) and takes the list's values from it. A file
// that cannot be read gives a row with only the path and the problem. Last
// year's return gives its client's name and number only: its figures are not
// this year's.
ClientRow readClientRow(const QString &path);

// Whether the listed file is last year's return, to be rolled forward.
bool isPriorYearFile(const QString &path);

// "passed", "1 error", "2 errors, 1 warning"
QString checkResultText(int errors, int warnings);

} // namespace karno
