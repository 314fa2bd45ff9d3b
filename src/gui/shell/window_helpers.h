#pragma once

class QWidget;

namespace karno::gui
{

// Sizes a top-level window to `width` by `height` pixels and centres it on
// its screen. A maximised window is left alone; a minimised one is only
// restored.
void SizeAndCenterForm(QWidget *window, int width, int height);

// Waits while the windows go on handling their events.
void PauseSeconds(double seconds);

} // namespace karno::gui
