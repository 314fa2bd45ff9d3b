#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace karno::gui
{

// How the program reaches outside itself: the desktop's viewer for a file or
// a web address, and other programs. Tests put a recording one in its place.
class Launcher
{
public:
    virtual ~Launcher() = default;
    virtual bool openUrl(const QUrl &url);
    // Starts `program` (a full path) without waiting; false when it could not start.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {});
    // The full path of an executable `name` in `folders`, or empty.
    virtual QString findProgram(const QString &name, const QStringList &folders = {});
};

} // namespace karno::gui
