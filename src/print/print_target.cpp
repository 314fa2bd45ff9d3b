#include "print_target.h"

#include "barcode39.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

namespace karno
{

namespace
{

constexpr double MmPerInch = 25.4;
constexpr double BulletRadiusMm = 0.45;

Qt::PenStyle qtPenStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case LineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// Why a job could not begin, naming the file or the printer.
QString unavailableReason(const QPrinter &printer)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return QStringLiteral("The printer \"%1\" cannot be opened.").arg(printer.printerName());
    QFile probe(file);
    const bool existed = probe.exists();
    QString reason = QStringLiteral("the file cannot be created");
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        reason = probe.errorString();
    else if (!existed)
        probe.remove();
    return QStringLiteral("The file %1 cannot be written: %2.").arg(QDir::toNativeSeparators(file), reason);
}

} // namespace

PrintTarget::PrintTarget(QPrinter &printer)
    : printer_(printer)
    , font_(QStringLiteral("Arial"), 10)
{
    printer_.setFullPage(true);
    // The forms are drawn for US Letter, whatever paper the printer defaults to.
    if (!printer_.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)))
        printer_.setPageSize(QPageSize(QPageSize::Letter));
    orientation_ = printer_.pageLayout().orientation();
}

PrintTarget::~PrintTarget()
{
    endJob();
}

void PrintTarget::endJob()
{
    if (ended_)
        return;
    ended_ = true;
    if (begun_ && painter_.isActive())
        painter_.end();
}

void PrintTarget::setOrientation(QPageLayout::Orientation orientation)
{
    orientation_ = orientation;
}

void PrintTarget::ejectSheet()
{
    if (begun_)
        sheetPending_ = true;
}

void PrintTarget::ensureActive()
{
    if (ended_)
        throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the print job has ended"));
    if (!begun_) {
        printer_.setPageOrientation(orientation_);
        if (!painter_.begin(&printer_))
            throw PrinterUnavailable(PrinterErrorNumber, unavailableReason(printer_));
        begun_ = true;
        ++sheetsStarted_;
        applyOrigin();
        return;
    }
    if (sheetPending_) {
        sheetPending_ = false;
        if (printer_.pageLayout().orientation() != orientation_) {
            QPageLayout layout = printer_.pageLayout();
            layout.setOrientation(orientation_);
            printer_.setPageLayout(layout);
        }
        if (!printer_.newPage())
            throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the printer refused a new page"));
        ++sheetsStarted_;
        applyOrigin(); // newPage() resets the painter's transform
    }
    if (!painter_.isActive())
        throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the printer is not ready"));
}

QPainter &PrintTarget::painter()
{
    ensureActive();
    return painter_;
}

void PrintTarget::applyOrigin()
{
    // The device origin of a printer is its printable area's corner.
    QPageLayout layout = printer_.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    painter_.resetTransform();
    painter_.translate(minimum.left() * pixelsPerMm(), minimum.top() * pixelsPerMm());
}

double PrintTarget::dpi() const
{
    return printer_.resolution();
}

double PrintTarget::pixelsPerMm() const
{
    return dpi() / MmPerInch;
}

double PrintTarget::sheetWidthMm() const
{
    return orientation_ == QPageLayout::Landscape ? SheetLongSideMm : SheetShortSideMm;
}

double PrintTarget::sheetHeightMm() const
{
    return orientation_ == QPageLayout::Landscape ? SheetShortSideMm : SheetLongSideMm;
}

void PrintTarget::readPageOrigin()
{
    // The printer reports its unprintable strip as the page layout's minimum
    // margins. In device pixels, as a printer's capabilities give them:
    // offX = physical x offset / (physical width / sheet width in mm).
    QPageLayout layout = printer_.pageLayout();
    layout.setOrientation(orientation_);
    const QRect physical = layout.fullRectPixels(int(dpi()));
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    const double physicalOffsetX = minimum.left() * pixelsPerMm();
    const double physicalOffsetY = minimum.top() * pixelsPerMm();
    origin_.offX = physical.width() > 0 ? physicalOffsetX / (physical.width() / sheetWidthMm()) : 0;
    origin_.offY = physical.height() > 0 ? physicalOffsetY / (physical.height() / sheetHeightMm()) : 0;
}

void PrintTarget::pageSetUp()
{
    readPageOrigin();
    setLineWidth(1);
    setLineStyle(LineStyle::Dot);
    setLineStyle(LineStyle::Solid);
}

double PrintTarget::printableWidthMm() const
{
    QPageLayout layout = printer_.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    return sheetWidthMm() - m.left() - m.right();
}

double PrintTarget::printableHeightMm() const
{
    QPageLayout layout = printer_.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    return sheetHeightMm() - m.top() - m.bottom();
}

void PrintTarget::setCursor(double x, double y)
{
    currentX = x;
    currentY = y;
}

void PrintTarget::moveTo(double sheetX, double sheetY)
{
    setCursor(sheetX - origin_.offX, sheetY - origin_.offY);
}

void PrintTarget::moveToX(double sheetX)
{
    currentX = sheetX - origin_.offX;
}

void PrintTarget::setFontName(const QString &face)
{
    font_.setFamily(face);
}

void PrintTarget::setFontSize(double points)
{
    font_.setPointSizeF(points);
}

void PrintTarget::setBold(bool on)
{
    font_.setBold(on);
}

void PrintTarget::setItalic(bool on)
{
    font_.setItalic(on);
}

void PrintTarget::setUnderline(bool on)
{
    font_.setUnderline(on);
}

void PrintTarget::setFont(const QString &face, double points, bool bold)
{
    setFontName(face);
    setFontSize(points);
    setBold(bold);
}

double PrintTarget::textWidth(const QString &text) const
{
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text) / pixelsPerMm();
}

double PrintTarget::textHeight(const QString &text) const
{
    Q_UNUSED(text); // one line of the font, whatever the characters
    return QFontMetricsF(font_, &printer_).height() / pixelsPerMm();
}

QPointF PrintTarget::toDevice(double x, double y) const
{
    return { x * pixelsPerMm(), y * pixelsPerMm() };
}

void PrintTarget::printContinue(const QString &text)
{
    QPainter &p = painter();
    const QFontMetricsF metrics(font_, &printer_);
    p.setFont(font_);
    p.setPen(Qt::black);
    const QPointF topLeft = toDevice(currentX, currentY);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    currentX += metrics.horizontalAdvance(text) / pixelsPerMm();
}

void PrintTarget::print(const QString &text)
{
    printContinue(text);
    currentX = 0;
    currentY += textHeight();
}

void PrintTarget::printAt(double sheetX, double sheetY, const QString &text)
{
    moveTo(sheetX, sheetY);
    print(text);
}

void PrintTarget::printRightAligned(double sheetRight, double sheetY, const QString &text)
{
    setCursor(sheetRight - origin_.offX - textWidth(text), sheetY - origin_.offY);
    print(text);
}

void PrintTarget::setLineWidth(int devicePixels)
{
    lineWidth_ = std::max(1, devicePixels);
}

void PrintTarget::setRuleWeight(int weight)
{
    setLineWidth(int(std::lround(weight * dpi() / 600.0)));
}

void PrintTarget::setLineStyle(LineStyle style)
{
    lineStyle_ = style;
}

QPen PrintTarget::pen() const
{
    QPen pen(Qt::black, lineWidth_, qtPenStyle(lineStyle_), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void PrintTarget::line(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.drawLine(toDevice(x1 - origin_.offX, y1 - origin_.offY), toDevice(x2 - origin_.offX, y2 - origin_.offY));
}

void PrintTarget::box(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(toDevice(x1 - origin_.offX, y1 - origin_.offY), toDevice(x2 - origin_.offX, y2 - origin_.offY))
                   .normalized());
}

void PrintTarget::filledBox(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    p.fillRect(QRectF(toDevice(x1 - origin_.offX, y1 - origin_.offY), toDevice(x2 - origin_.offX, y2 - origin_.offY))
                   .normalized(),
        Qt::black);
}

void PrintTarget::circle(double centreX, double centreY, double radius)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.setBrush(fillSolid_ ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    const double r = radius * pixelsPerMm();
    p.drawEllipse(toDevice(centreX - origin_.offX, centreY - origin_.offY), r, r);
    p.setBrush(Qt::NoBrush);
}

void PrintTarget::bulletDot(double sheetX)
{
    circle(sheetX, currentY + origin_.offY + textHeight() / 2, BulletRadiusMm);
}

void PrintTarget::barcode(double sheetLeft, double sheetTop, double width, double height, const QString &value)
{
    const double left = std::round(sheetLeft - origin_.offX);
    const double top = std::round(sheetTop - origin_.offY);
    width = std::round(width);
    height = std::round(height);

    const Barcode39 symbol = Barcode39::encode(value);
    QPainter &p = painter();
    const QPointF corner = toDevice(left, top);
    const double scaleX = width * pixelsPerMm() / symbol.width;
    const double scaleY = height * pixelsPerMm() / symbol.height;
    for (const QRectF &bar : symbol.bars)
        p.fillRect(QRectF(corner.x() + bar.x() * scaleX, corner.y() + bar.y() * scaleY, bar.width() * scaleX,
                       bar.height() * scaleY),
            Qt::black);

    setCursor(left + width / 2 - textWidth(value) / 2, top + height);
    print(value);
}

} // namespace karno
