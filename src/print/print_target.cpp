/*
 * Draws one print job on a QPrinter through a single QPainter, converting millimetres to device
 * pixels at the printer's resolution. The painter is begun by the first drawing call, and
 * ejectSheet() only sets a flag that the next drawing call turns into newPage(), so every drawing
 * method goes through painter() and ensureActive(). Renderers give sheet millimetres; placement
 * and shape methods subtract the page origin to get millimetres from the printable corner, which
 * applyOrigin() makes the painter's origin. Font, pen and fill settings live in members and are
 * applied to the painter on each call.
 */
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
    // With no output file the job went to a printer, and only its name can be given.
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return QStringLiteral("The printer \"%1\" cannot be opened.").arg(printer.printerName());
    // Opening for append tests whether the file can be written without truncating an existing one;
    // a file the probe itself created is removed again, so a failed job leaves none behind.
    QFile probe(file);
    const bool existed = probe.exists();
    // Kept when the file does open, meaning the painter failed for another reason.
    QString reason = QStringLiteral("the file cannot be created");
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        reason = probe.errorString();
    else if (!existed)
        probe.remove();
    return QStringLiteral("The file %1 cannot be written: %2.").arg(QDir::toNativeSeparators(file), reason);
}

} // namespace

PrintTarget::PrintTarget(QPrinter &printer)
    : m_printer(printer)
    , m_font(QStringLiteral("Arial"), 10)
{
    // Full page puts Qt's coordinate origin at the paper's corner; applyOrigin() then shifts it to
    // the printable corner.
    m_printer.setFullPage(true);
    // The forms are drawn for US Letter, whatever paper the printer defaults to.
    if (!m_printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)))
        m_printer.setPageSize(QPageSize(QPageSize::Letter));
    // Read after the page size is set, so the first sheet keeps the printer's orientation unless
    // setOrientation() changes it.
    m_orientation = m_printer.pageLayout().orientation();
}

PrintTarget::~PrintTarget()
{
    endJob();
}

void PrintTarget::endJob()
{
    // Repeated calls, including the destructor's, do nothing after the first; a painter that was
    // never begun is not ended.
    if (m_ended)
        return;
    m_ended = true;
    if (m_begun && m_painter.isActive())
        m_painter.end();
}

void PrintTarget::setOrientation(QPageLayout::Orientation orientation)
{
    m_orientation = orientation;
}

void PrintTarget::ejectSheet()
{
    if (m_begun)
        m_sheetPending = true;
}

void PrintTarget::ensureActive()
{
    // Drawing after endJob() throws rather than beginning the painter again.
    if (m_ended)
        throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the print job has ended"));
    if (!m_begun) {
        // The orientation must be set before begin(), which fixes the first sheet.
        m_printer.setPageOrientation(m_orientation);
        // A failed begin() means the printer or file cannot take the job, so it is thrown as
        // PrinterUnavailable rather than a plain PrintFailure.
        if (!m_painter.begin(&m_printer))
            throw PrinterUnavailable(PrinterErrorNumber, unavailableReason(m_printer));
        m_begun = true;
        ++m_sheetsStarted;
        applyOrigin();
        return;
    }
    if (m_sheetPending) {
        m_sheetPending = false;
        // The layout changes before newPage(), so the new sheet gets any orientation chosen since
        // the last one.
        if (m_printer.pageLayout().orientation() != m_orientation) {
            QPageLayout layout = m_printer.pageLayout();
            layout.setOrientation(m_orientation);
            m_printer.setPageLayout(layout);
        }
        if (!m_printer.newPage())
            throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the printer refused a new page"));
        ++m_sheetsStarted;
        applyOrigin(); // newPage() resets the painter's transform
    }
    if (!m_painter.isActive())
        throw PrintFailure(PrinterErrorNumber, QStringLiteral("Printer error: the printer is not ready"));
}

QPainter &PrintTarget::painter()
{
    ensureActive();
    return m_painter;
}

void PrintTarget::applyOrigin()
{
    // The device origin of a printer is its printable area's corner.
    QPageLayout layout = m_printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    m_painter.resetTransform();
    // E.g. a 6.35 mm left margin at 600 dpi shifts the origin by about 150 pixels (6.35 × 23.62).
    m_painter.translate(minimum.left() * pixelsPerMm(), minimum.top() * pixelsPerMm());
}

double PrintTarget::dpi() const
{
    return m_printer.resolution();
}

double PrintTarget::pixelsPerMm() const
{
    // E.g. 600 dpi gives 600 / 25.4 ≈ 23.62 pixels per millimetre.
    return dpi() / MmPerInch;
}

double PrintTarget::sheetWidthMm() const
{
    return m_orientation == QPageLayout::Landscape ? SheetLongSideMm : SheetShortSideMm;
}

double PrintTarget::sheetHeightMm() const
{
    return m_orientation == QPageLayout::Landscape ? SheetShortSideMm : SheetLongSideMm;
}

void PrintTarget::readPageOrigin()
{
    // The printer reports its unprintable strip as the page layout's minimum
    // margins. In device pixels, as a printer's capabilities give them:
    // offX = physical x offset / (physical width / sheet width in mm).
    QPageLayout layout = m_printer.pageLayout();
    layout.setOrientation(m_orientation);
    // The layout takes the target's orientation, so the physical rectangle and the sheet width are
    // measured the same way round.
    const QRect physical = layout.fullRectPixels(int(dpi()));
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimum = layout.minimumMargins();
    const double physicalOffsetX = minimum.left() * pixelsPerMm();
    const double physicalOffsetY = minimum.top() * pixelsPerMm();
    // Pixels divided by pixels per sheet millimetre give millimetres: at 600 dpi portrait, a width
    // of about 5100 pixels is about 23.62 per mm, so a 150-pixel offset gives 6.35 mm. An empty
    // rectangle gives 0.
    m_origin.offX = physical.width() > 0 ? physicalOffsetX / (physical.width() / sheetWidthMm()) : 0;
    m_origin.offY = physical.height() > 0 ? physicalOffsetY / (physical.height() / sheetHeightMm()) : 0;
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
    QPageLayout layout = m_printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    // E.g. 215.9 mm portrait, less two 6.35 mm margins, leaves 203.2 mm.
    return sheetWidthMm() - m.left() - m.right();
}

double PrintTarget::printableHeightMm() const
{
    QPageLayout layout = m_printer.pageLayout();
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
    // Sheet millimetres become cursor millimetres from the printable corner by subtracting the
    // origin.
    setCursor(sheetX - m_origin.offX, sheetY - m_origin.offY);
}

void PrintTarget::moveToX(double sheetX)
{
    currentX = sheetX - m_origin.offX;
}

void PrintTarget::setFontName(const QString &face)
{
    m_font.setFamily(face);
}

void PrintTarget::setFontSize(double points)
{
    m_font.setPointSizeF(points);
}

void PrintTarget::setBold(bool on)
{
    m_font.setBold(on);
}

void PrintTarget::setItalic(bool on)
{
    m_font.setItalic(on);
}

void PrintTarget::setUnderline(bool on)
{
    m_font.setUnderline(on);
}

void PrintTarget::setFont(const QString &face, double points, bool bold)
{
    setFontName(face);
    setFontSize(points);
    setBold(bold);
}

double PrintTarget::textWidth(const QString &text) const
{
    // Metrics are made for the printer so widths match what is drawn; the pixel advance is
    // converted back to millimetres.
    return QFontMetricsF(m_font, &m_printer).horizontalAdvance(text) / pixelsPerMm();
}

double PrintTarget::textHeight(const QString &text) const
{
    Q_UNUSED(text); // one line of the font, whatever the characters
    // The font's full line height, so every line of print() advances by the same step.
    return QFontMetricsF(m_font, &m_printer).height() / pixelsPerMm();
}

QPointF PrintTarget::toDevice(double x, double y) const
{
    return { x * pixelsPerMm(), y * pixelsPerMm() };
}

void PrintTarget::printContinue(const QString &text)
{
    QPainter &p = painter();
    const QFontMetricsF metrics(m_font, &m_printer);
    p.setFont(m_font);
    p.setPen(Qt::black);
    const QPointF topLeft = toDevice(currentX, currentY);
    // drawText() takes the baseline, so the ascent is added to put the top of the text at the
    // cursor.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    currentX += metrics.horizontalAdvance(text) / pixelsPerMm();
}

void PrintTarget::print(const QString &text)
{
    printContinue(text);
    // Zero is the printable area's left edge, the painter's origin.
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
    // The left edge is chosen so the text ends at sheetRight: with sheetRight 200, offX 6 and a 20
    // mm width, the cursor starts at 174.
    setCursor(sheetRight - m_origin.offX - textWidth(text), sheetY - m_origin.offY);
    print(text);
}

void PrintTarget::setLineWidth(int devicePixels)
{
    // Widths below one pixel, zero or negative included, become 1.
    m_lineWidth = std::max(1, devicePixels);
}

void PrintTarget::setRuleWeight(int weight)
{
    // A weight in 1/600 inch becomes pixels: weight 3 at 300 dpi is lround(1.5) = 2 pixels, and at
    // 600 dpi it is 3.
    setLineWidth(int(std::lround(weight * dpi() / 600.0)));
}

void PrintTarget::setLineStyle(LineStyle style)
{
    m_lineStyle = style;
}

QPen PrintTarget::pen() const
{
    // Flat caps and mitred joins keep lines from reaching past their end points.
    QPen pen(Qt::black, m_lineWidth, qtPenStyle(m_lineStyle), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void PrintTarget::line(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.drawLine(toDevice(x1 - m_origin.offX, y1 - m_origin.offY), toDevice(x2 - m_origin.offX, y2 - m_origin.offY));
}

void PrintTarget::box(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(toDevice(x1 - m_origin.offX, y1 - m_origin.offY), toDevice(x2 - m_origin.offX, y2 - m_origin.offY))
                   .normalized());
}

void PrintTarget::filledBox(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    // fillRect draws no outline, so the current pen width does not enlarge the box.
    p.fillRect(QRectF(toDevice(x1 - m_origin.offX, y1 - m_origin.offY), toDevice(x2 - m_origin.offX, y2 - m_origin.offY))
                   .normalized(),
        Qt::black);
}

void PrintTarget::circle(double centreX, double centreY, double radius)
{
    QPainter &p = painter();
    p.setPen(pen());
    p.setBrush(m_fillSolid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    const double r = radius * pixelsPerMm();
    p.drawEllipse(toDevice(centreX - m_origin.offX, centreY - m_origin.offY), r, r);
    // Clearing the brush keeps the fill to this circle alone.
    p.setBrush(Qt::NoBrush);
}

void PrintTarget::bulletDot(double sheetX)
{
    // currentY is measured from the printable corner; adding offY back gives the sheet coordinate
    // that circle() subtracts again, which centres the dot half a line below the cursor.
    circle(sheetX, currentY + m_origin.offY + textHeight() / 2, BulletRadiusMm);
}

void PrintTarget::barcode(double sheetLeft, double sheetTop, double width, double height, const QString &value)
{
    // Position and size are rounded to whole millimetres before the bars are scaled.
    const double left = std::round(sheetLeft - m_origin.offX);
    const double top = std::round(sheetTop - m_origin.offY);
    width = std::round(width);
    height = std::round(height);

    const Barcode39 symbol = Barcode39::encode(value);
    QPainter &p = painter();
    const QPointF corner = toDevice(left, top);
    // The symbol's own units are stretched separately in each direction to fill the rectangle.
    const double scaleX = width * pixelsPerMm() / symbol.width;
    const double scaleY = height * pixelsPerMm() / symbol.height;
    for (const QRectF &bar : symbol.bars)
        p.fillRect(QRectF(corner.x() + bar.x() * scaleX, corner.y() + bar.y() * scaleY, bar.width() * scaleX,
                       bar.height() * scaleY),
            Qt::black);

    // The value is centred under the bars, and print() then moves the cursor to the next line.
    setCursor(left + width / 2 - textWidth(value) / 2, top + height);
    print(value);
}

} // namespace karno
