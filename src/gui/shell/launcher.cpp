#include "gui/shell/launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace karno::gui
{

bool Launcher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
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
