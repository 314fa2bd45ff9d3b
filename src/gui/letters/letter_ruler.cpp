/*
 * Draws a strip of ruler marks that starts at the text's left edge; setTextLeft moves that
 * starting point and repaints.
 */
#include "letter_ruler.h"

#include <QPainter>

namespace karno::gui
{

LetterRuler::LetterRuler(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicRuler"));
    setFixedHeight(18);
}

void LetterRuler::setTextLeft(int pixels)
{
    textLeft_ = pixels;
    update();
}

void LetterRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    const double perEighth = logicalDpiX() / 8.0;
    for (int eighth = 0; textLeft_ + eighth * perEighth < width(); ++eighth) {
        const int x = textLeft_ + static_cast<int>(eighth * perEighth);
        // At 96 logical DPI an eighth is 12 pixels, so eighth 8 (x = textLeft_ + 96) gets an
        // 8-pixel tick and the label 1, eighth 4 gets a 5-pixel tick and the rest get 3.
        const int length = eighth % 8 == 0 ? 8 : (eighth % 4 == 0 ? 5 : 3);
        painter.drawLine(x, height() - 1, x, height() - 1 - length);
        if (eighth % 8 == 0 && eighth > 0)
            painter.drawText(x + 2, height() - 6, QString::number(eighth / 8));
    }
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace karno::gui
