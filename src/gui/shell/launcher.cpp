#include "gui/shell/launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace karno::gui
{

namespace
{

// On a Unix desktop the address goes through xdg-open, which is started
// whether or not anything can show a web page; without one, nothing opens
// and nothing says why. Whether a browser is there is asked first.
bool browserAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    for (const char *browser :
        { "x-www-browser", "firefox", "firefox-esr", "chromium", "google-chrome", "epiphany", "konqueror", "falkon" })
        if (!QStandardPaths::findExecutable(QLatin1String(browser)).isEmpty())
            return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html") });
    if (!query.waitForFinished(2000))
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

} // namespace

bool Launcher::openUrl(const QUrl &url)
{
    return browserAvailable() && QDesktopServices::openUrl(url);
}

bool Launcher::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString Launcher::findProgram(const QString &name, const QStringList &folders)
{
    return QStandardPaths::findExecutable(name, folders);
}

} // namespace karno::gui
