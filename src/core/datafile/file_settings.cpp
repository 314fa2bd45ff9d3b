#include "file_settings.h"

#include "core/session/session.h"

namespace karno
{

// SETTINGS CALL POINT: the settings file (recent files and remembered
// folders) is not part of the session yet; these three calls go to it once
// it is.

void recordRecentFile(Session &session, const QString &path)
{
    Q_UNUSED(session);
    Q_UNUSED(path);
}

QString dialogDirectory(Session &session, const QString &action, const QString &kind, const QString &path)
{
    Q_UNUSED(session);
    Q_UNUSED(action);
    Q_UNUSED(kind);
    Q_UNUSED(path);
    return QString();
}

QString thisYearFolder(Session &session)
{
    Q_UNUSED(session);
    return QString();
}

} // namespace karno
