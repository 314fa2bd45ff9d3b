/*
 * Forwards the file commands' requests for the recent files list and the dialog folders to the
 * session's settings. When the session has none, nothing is recorded and every folder comes back
 * empty.
 */
#include "file_settings.h"

#include "core/session/session.h"
#include "core/settings/settings.h"

namespace karno
{

// Without settings (karno-cli, some tests) nothing is remembered.

void recordRecentFile(Session &session, const QString &path)
{
    if (session.settings)
        session.settings->UpdateRecentFiles(path);
}

QString dialogDirectory(Session &session, const QString &action, const QString &kind, const QString &path)
{
    return session.settings ? session.settings->DialogDirectory(action, kind, path) : QString();
}

QString thisYearFolder(Session &session)
{
    return session.settings ? session.settings->directories.txtThisYear : QString();
}

} // namespace karno
