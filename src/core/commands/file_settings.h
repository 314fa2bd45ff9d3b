#pragma once

#include <QString>

namespace karno
{

class Session;

// Where the file commands meet the preparer's settings: the recent files
// list and the folders the file dialogs start in.

// Puts `path` at the top of the recent files list.
void recordRecentFile(Session &session, const QString &path);

// The folder a file dialog starts in; `action` "Set" or "Get", `kind`
// "Open", "Save As" or "Import".
QString dialogDirectory(Session &session, const QString &action, const QString &kind, const QString &path);

// The default folder for this year's files ("THISYEAR").
QString thisYearFolder(Session &session);

} // namespace karno
