/*
 * Places widgets on a form sheet by millimetres: each helper converts through sheetPixels at
 * SheetPixelsPerMm and creates a child of the sheet. The child is a plain-text label, a wrapped
 * block or a one-pixel rule. FormBarcode paints its readable line first, then the Code 39 bars of
 * its value, scaled into the rest of the widget above or below that line.
 */
#include "gui/widgets/form_sheet_widgets.h"

#include "print/barcode39.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace karno::gui
{

namespace
{
QFont sheetFont(const QWidget *sheet, double pointSize, bool bold)
{
    QFont font = sheet->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Height of the readable line under or over the symbol.
int readableLineHeight(const QWidget *barcode)
{
    return barcode->fontMetrics().height();
}
} // namespace

int sheetPixels(double mm)
{
    // Rounded to the nearest pixel: 12.3 mm is 49.2, so 49.
    return static_cast<int>(std::lround(mm * SheetPixelsPerMm));
}

QPoint sheetPoint(double leftMm, double topMm)
{
    return { sheetPixels(leftMm), sheetPixels(topMm) };
}

QRect sheetRect(double leftMm, double topMm, double widthMm, double heightMm)
{
    return { sheetPoint(leftMm, topMm), QSize(sheetPixels(widthMm), sheetPixels(heightMm)) };
}

double sheetBottom(const QWidget *widget)
{
    // bottom() is the last row inside, hence the added one: y 40 and height 20 give bottom 59, so
    // 60 / 4 = 15 mm.
    return (widget->geometry().bottom() + 1) / SheetPixelsPerMm;
}

QLabel *sheetLabel(QWidget *sheet, const QString &text, double leftMm, double topMm, double pointSize, bool bold)
{
    auto *label = new QLabel(text, sheet);
    label->setTextFormat(Qt::PlainText);
    label->setFont(sheetFont(sheet, pointSize, bold));
    // Sized to its text before it moves, so its size follows the font.
    label->adjustSize();
    label->move(sheetPoint(leftMm, topMm));
    return label;
}

QLabel *sheetTextBlock(
    QWidget *sheet, const QString &text, double leftMm, double topMm, double widthMm, double pointSize, bool bold)
{
    auto *label = new QLabel(text, sheet);
    label->setTextFormat(Qt::PlainText);
    label->setFont(sheetFont(sheet, pointSize, bold));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int width = sheetPixels(widthMm);
    // heightForWidth gives the height the wrapped text needs at that width.
    label->setGeometry(sheetPixels(leftMm), sheetPixels(topMm), width, label->heightForWidth(width));
    return label;
}

QFrame *sheetRule(QWidget *sheet, double x1Mm, double y1Mm, double x2Mm, double y2Mm)
{
    auto *rule = new QFrame(sheet);
    // Horizontal only when the x span is larger; equal spans make a vertical rule.
    const bool horizontal = std::abs(y2Mm - y1Mm) < std::abs(x2Mm - x1Mm);
    rule->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setLineWidth(1);
    // Ends are sorted, so either direction may be given.
    const QPoint from = sheetPoint(std::min(x1Mm, x2Mm), std::min(y1Mm, y2Mm));
    const QPoint to = sheetPoint(std::max(x1Mm, x2Mm), std::max(y1Mm, y2Mm));
    if (horizontal)
        rule->setGeometry(from.x(), from.y(), to.x() - from.x(), 1);
    else
        rule->setGeometry(from.x(), from.y(), 1, to.y() - from.y());
    return rule;
}

FormBarcode::FormBarcode(const QString &value, ReadableLine line, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_line(line)
{
    setObjectName(QStringLiteral("Barcod1"));
}

QString FormBarcode::readableText() const
{
    return QLatin1Char('*') + m_value + QLatin1Char('*');
}

void FormBarcode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int textHeight = readableLineHeight(this);
    QRect symbolArea = rect();
    QRect textArea = rect();
    // The text band goes at the top with the symbol two pixels below it, or at the bottom with a
    // small gap above it.
    if (m_line == ReadableLine::Above) {
        textArea.setHeight(textHeight);
        symbolArea.setTop(textHeight + 2);
    } else {
        symbolArea.setBottom(height() - textHeight - 3);
        textArea.setTop(height() - textHeight);
    }
    painter.setPen(Qt::black);
    // Drawn first, so it shows even when encoding fails.
    painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter, readableText());

    Barcode39 symbol;
    try {
        symbol = Barcode39::encode(m_value);
    } catch (...) {
        return; // a value Code 39 cannot carry shows its text line alone
    }
    // A symbol with no extent is not drawn, which keeps the scale from dividing by zero.
    if (symbol.width <= 0 || symbol.height <= 0)
        return;
    painter.save();
    painter.translate(symbolArea.topLeft());
    painter.scale(symbolArea.width() / symbol.width, symbolArea.height() / symbol.height);
    for (const QRectF &bar : symbol.bars)
        painter.fillRect(bar, Qt::black);
    painter.restore();
}

} // namespace karno::gui
