/*
 * Helpers for top-level windows: centring a form on its screen, and waiting while events go on
 * being handled.
 */
#include "gui/shell/window_helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace karno::gui
{

void SizeAndCenterForm(QWidget *window, int width, int height)
{
    if (window->isMaximized())
        return;
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    window->resize(width, height);
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // expandedTo keeps the size at least the client size when the frame is not known yet. A 1920
    // by 1080 screen and an 800 by 600 frame give left 560, top 240; a frame larger than the
    // screen is pinned at its corner.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    const int top = std::max(0, area.height() / 2 - frame.height() / 2);
    const int left = std::max(0, area.width() / 2 - frame.width() / 2);
    window->move(area.left() + left, area.top() + top);
}

void PauseSeconds(double seconds)
{
    // Measured by a steady clock, so that midnight or a clock change does not
    // stretch the wait.
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 wait = static_cast<qint64>(seconds * 1000);
    // Each turn blocks at most 50 ms; zero or negative seconds return at once.
    while (elapsed.elapsed() < wait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(std::min<qint64>(50, wait)));
}

} // namespace karno::gui
