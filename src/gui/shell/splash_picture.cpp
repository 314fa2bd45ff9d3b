/*
 * Paints the splash picture in code: a sky gradient in a rounded frame, a domed building on the
 * left, and a form with a tilted year stamp on the right. Each helper gets a rectangle given in
 * fractions of the picture and sizes every shape from it, so the drawing scales with the requested
 * size.
 */
#include "gui/shell/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace karno::gui
{

namespace
{

const QColor Sky(0xdc, 0xe8, 0xf5);
const QColor Stone(0xf4, 0xf1, 0xea);
const QColor Outline(0x3b, 0x4a, 0x63);
const QColor Ink(0x1f, 0x3a, 0x6b);
const QColor Stamp(0xb0, 0x2a, 0x2a);

// A domed building with a colonnade, standing on the lower edge of `area`.
void drawBuilding(QPainter &painter, const QRectF &area)
{
    painter.setPen(QPen(Outline, 2));
    painter.setBrush(Stone);
    const qreal w = area.width();
    const qreal h = area.height();
    const qreal base = area.bottom();

    // The steps take the bottom 8% of the area's height, and the hall stands on them, reaching up
    // to 45% above the bottom edge.
    const QRectF steps(area.left(), base - h * 0.08, w, h * 0.08);
    const QRectF hall(area.left() + w * 0.06, base - h * 0.45, w * 0.88, h * 0.37);
    painter.drawRect(steps);
    painter.drawRect(hall);

    // Columns across the front of the hall.
    const int columns = 8;
    // The hall's width is cut into 17 equal slots and the columns fill the odd ones, so columns
    // and gaps are equally wide: a hall 170 wide gives columns 10 wide at offsets 10, 30 and so on
    // up to 150.
    const qreal columnWidth = hall.width() / (columns * 2 + 1);
    for (int i = 0; i < columns; ++i) {
        const qreal left = hall.left() + columnWidth * (2 * i + 1);
        painter.drawRect(QRectF(left, hall.top() + h * 0.05, columnWidth, hall.height() - h * 0.05));
    }

    // Pediment, drum and dome.
    QPolygonF pediment;
    pediment << QPointF(hall.left() - w * 0.02, hall.top()) << QPointF(hall.center().x(), hall.top() - h * 0.13)
             << QPointF(hall.right() + w * 0.02, hall.top());
    painter.drawPolygon(pediment);
    const QRectF drum(hall.center().x() - w * 0.16, hall.top() - h * 0.27, w * 0.32, h * 0.14);
    painter.drawRect(drum);
    QPainterPath dome;
    dome.moveTo(drum.left(), drum.top());
    // The arc's square sits half the drum's width above the drum, and the sweep from 180 to 0
    // degrees passes over the top. The result is a half circle as wide as the drum, resting on it.
    dome.arcTo(QRectF(drum.left(), drum.top() - drum.width() * 0.5, drum.width(), drum.width()), 180, -180);
    dome.closeSubpath();
    painter.drawPath(dome);
    const qreal top = drum.top() - drum.width() * 0.5;
    painter.drawRect(QRectF(drum.center().x() - w * 0.012, top - h * 0.07, w * 0.024, h * 0.07));
}

// A tax form: heading bar, lines of entries, a column of figures and the
// year's stamp.
void drawForm(QPainter &painter, const QRectF &sheet, int year)
{
    painter.setPen(QPen(Outline, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet.translated(5, 5).adjusted(0, 0, 0, 0));
    painter.setBrush(QColor(0xb8, 0xc2, 0xd0));
    painter.drawRect(sheet.translated(5, 5));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);

    const qreal margin = sheet.width() * 0.08;
    const QRectF heading(sheet.left() + margin, sheet.top() + margin, sheet.width() - 2 * margin, sheet.height() * 0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    painter.drawRect(heading);

    painter.setPen(QPen(QColor(0x8a, 0x96, 0xa8), 1));
    // Each of the 9 ruled lines breaks at `figures`, 28% of the width in from the right margin,
    // into an entry part and a figure part.
    const qreal figures = sheet.right() - margin - sheet.width() * 0.28;
    for (int line = 0; line < 9; ++line) {
        const qreal y = heading.bottom() + sheet.height() * (0.08 + 0.075 * line);
        painter.drawLine(QPointF(heading.left(), y), QPointF(figures - margin * 0.5, y));
        painter.drawLine(QPointF(figures, y), QPointF(heading.right(), y));
    }
    painter.drawLine(QPointF(figures - margin * 0.25, heading.bottom() + sheet.height() * 0.03),
        QPointF(figures - margin * 0.25, heading.bottom() + sheet.height() * 0.68));

    QFont font = painter.font();
    font.setBold(true);
    // The text is 7% of the sheet's height but at least 10 pixels: a sheet 100 high gets 10, not
    // 7.
    font.setPixelSize(qMax(10, int(sheet.height() * 0.07)));
    painter.setFont(font);
    painter.setPen(Stamp);
    const QRectF stamp(
        sheet.left() + margin, sheet.bottom() - sheet.height() * 0.24, sheet.width() * 0.42, sheet.height() * 0.16);
    // save and restore keep the tilt about the stamp's centre, and the stamp's pen and brush, from
    // reaching later drawing.
    painter.save();
    painter.translate(stamp.center());
    painter.rotate(-8);
    painter.translate(-stamp.center());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Stamp, 2.5));
    painter.drawRoundedRect(stamp, 6, 6);
    painter.drawText(stamp, Qt::AlignCenter, QString::number(year));
    painter.restore();
}

} // namespace

QPixmap drawSplashPicture(QSize size, int year)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, Sky);
    sky.setColorAt(1, Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(all.adjusted(1, 1, -1, -1), 10, 10);

    drawBuilding(painter,
        QRectF(
            all.left() + all.width() * 0.04, all.top() + all.height() * 0.1, all.width() * 0.6, all.height() * 0.82));
    // The form's area starts at 60% of the width, inside the building's area, which runs to 64%.
    // Because the form is drawn second, it overlaps the building.
    drawForm(painter,
        QRectF(
            all.left() + all.width() * 0.6, all.top() + all.height() * 0.12, all.width() * 0.34, all.height() * 0.78),
        year);
    return picture;
}

} // namespace karno::gui
