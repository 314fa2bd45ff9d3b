#include "core/session/caption.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KARNO"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("mdiMain"));
    window.setWindowTitle(karno::startedCaption());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
