// karno-cli runs where no desktop session is: without XDG_RUNTIME_DIR, Qt's
// offscreen platform warns that it falls back to a folder of its own. The
// warning is harmless and would mix with the program's own messages on
// standard error, so that one line is dropped; every other message passes.

#include <QString>
#include <QtGlobal>

namespace
{

QtMessageHandler previousHandler = nullptr;

void dropRuntimeDirWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    previousHandler(type, context, message);
}

const bool installed = [] {
    previousHandler = qInstallMessageHandler(dropRuntimeDirWarning);
    return true;
}();

} // namespace
