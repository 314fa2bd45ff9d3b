#pragma once

#include <QPixmap>
#include <QSize>

namespace karno::gui
{

// The splash window's picture, drawn by the program itself: a domed civic
// building behind a tax form with its figures and the year's stamp.
QPixmap drawSplashPicture(QSize size, int year);

} // namespace karno::gui
