/*
 * Draws the toolbar's icons in code. toolbarIcon paints one transparent 22 by 22 pixmap through
 * drawIcon, which picks a drawing by key name and uses plain shapes in that pixel grid. Shared
 * pieces, such as the sheet with a folded corner, are helpers, and Redo reuses Undo's drawing
 * through a mirrored transform.
 */
#include "gui/shell/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace karno::gui
{

namespace
{

void drawSheet(QPainter &p, const QRectF &r)
{
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    // The top right corner is cut 4 pixels each way to form the folded corner.
    sheet.lineTo(r.right() - 4, r.top());
    sheet.lineTo(r.right(), r.top() + 4);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sheet);
}

void drawIcon(QPainter &p, const QString &key)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    // Keys are matched exactly and case-sensitively. A key that matches none draws nothing, which
    // leaves a fully transparent icon.
    if (key == QLatin1String("New")) {
        drawSheet(p, QRectF(4, 2, 14, 18));
    } else if (key == QLatin1String("Open")) {
        p.setBrush(QColor(230, 190, 80));
        p.drawRect(QRectF(2, 6, 17, 13));
        p.drawRect(QRectF(2, 4, 7, 3));
    } else if (key == QLatin1String("Save")) {
        p.setBrush(QColor(70, 100, 170));
        p.drawRect(QRectF(3, 3, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 10, 6));
        p.drawRect(QRectF(6, 12, 10, 7));
    } else if (key == QLatin1String("Print")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 2, 10, 7));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(2, 9, 18, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 14, 10, 6));
    } else if (key == QLatin1String("Cut")) {
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(7, 3), QPointF(14, 14));
        p.drawLine(QPointF(15, 3), QPointF(8, 14));
        p.drawEllipse(QPointF(6, 17), 3, 3);
        p.drawEllipse(QPointF(16, 17), 3, 3);
    } else if (key == QLatin1String("Copy")) {
        drawSheet(p, QRectF(2, 2, 11, 14));
        drawSheet(p, QRectF(8, 6, 11, 14));
    } else if (key == QLatin1String("Paste")) {
        p.setBrush(QColor(180, 130, 70));
        p.drawRect(QRectF(3, 4, 14, 16));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7, 2, 6, 4));
        drawSheet(p, QRectF(10, 9, 10, 12));
    } else if (key == QLatin1String("Undo")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        // Arc angles are in sixteenths of a degree: the arc starts at the top (90 degrees) and
        // runs 240 degrees clockwise.
        p.drawArc(QRectF(5, 5, 13, 12), 90 * 16, -240 * 16);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(QPolygonF({ QPointF(3, 5), QPointF(10, 2), QPointF(10, 9) }));
    } else if (key == QLatin1String("Redo")) {
        // The undo arrow, mirrored.
        p.translate(22, 0);
        // Translating by 22 and then scaling x by -1 maps x to 22 - x, which mirrors the drawing
        // across the pixmap: the undo arrow's point at (3, 5) lands at (19, 5).
        p.scale(-1, 1);
        drawIcon(p, QStringLiteral("Undo"));
    } else if (key == QLatin1String("Check")) {
        drawSheet(p, QRectF(3, 2, 14, 18));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 120, 0), 2.4));
        p.drawPolyline(QPolygonF({ QPointF(7, 12), QPointF(11, 17), QPointF(20, 5) }));
    } else if (key == QLatin1String("Calculator")) {
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(4, 1, 14, 20));
        p.setBrush(QColor(200, 240, 200));
        p.drawRect(QRectF(6, 3, 10, 4));
        p.setBrush(QColor(90, 90, 90));
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(6 + column * 3.5, 9 + row * 3.8, 2.5, 2.5));
    }
}

} // namespace

QIcon toolbarIcon(const QString &key)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it ends and finishes the painting before the
        // pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawIcon(painter, key);
    }
    return QIcon(pixmap);
}

} // namespace karno::gui
