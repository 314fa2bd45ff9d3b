#pragma once

#include <QString>

namespace karno
{

class Session;

// The open dialog's filter for last year's files:
// "Company Files (D18)|*.D18|All Files (*.*)|*.*".
QString priorYearFileFilter();

// "Import Prior Year" / "Single Client": a new return, then last year's file
// the preparer picks is imported and rolled forward; the result is marked
// changed. Cancelling the dialog leaves the new, empty return.
void ImportPriorYear(Session &session);

// The same import of the named file, without the open dialog (a client of
// last year rolled forward from the client list).
void ImportPriorYearFile(Session &session, const QString &path);

} // namespace karno
