#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <stdexcept>

class QPrinter;

namespace karno
{

// US Letter, in millimetres.
constexpr double SheetShortSideMm = 215.9;
constexpr double SheetLongSideMm = 279.4;

// Distance of the printable area's top-left corner from the sheet's
// top-left corner, in millimetres.
struct PageOrigin {
    double offX = 0;
    double offY = 0;
};

enum class LineStyle { Solid, Dash, Dot, DashDotDot };

// A drawing step that failed; a renderer's error trap reports it.
class PrintFailure : public std::runtime_error
{
public:
    PrintFailure(int errorNumber, const QString &description)
        : std::runtime_error(description.toStdString())
        , number(errorNumber)
    {
    }
    int number;
};

// The printer or the PDF file cannot take the job at all: the job stops.
class PrinterUnavailable : public PrintFailure
{
public:
    using PrintFailure::PrintFailure;
};

// Error numbers of our own drawing steps.
constexpr int PrinterErrorNumber = 482; // the printer refused a page or the painter
constexpr int BarcodeErrorNumber = 30000; // plus libzint's error code

// The drawing surface of one print job: a QPainter on a QPrinter (a real
// printer or a PDF file). Its device origin is the printable area's corner,
// as on a printer's device context; renderers place things in sheet
// millimetres and subtract `PageOrigin` themselves through moveTo() and the
// other sheet-coordinate calls. The text cursor is in millimetres from the
// device origin.
//
// Text is drawn in device pixels with metrics made for the printer: a font
// scaled to millimetre units would be rounded by Qt and come out off size.
//
// Fonts, line width, line style and fill persist from one sheet to the next.
// ejectSheet() only marks the sheet finished: the next sheet starts when
// something is drawn, so the job never ends with a blank sheet.
class PrintTarget
{
public:
    explicit PrintTarget(QPrinter &printer);
    ~PrintTarget();
    PrintTarget(const PrintTarget &) = delete;
    PrintTarget &operator=(const PrintTarget &) = delete;

    QPrinter &printer() { return m_printer; }
    // The painter positioned on the current sheet (begun or advanced as needed).
    QPainter &painter();

    // Sheets of the job.
    void setOrientation(QPageLayout::Orientation orientation); // for the next sheet
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void ejectSheet();
    void endJob();
    int sheetsStarted() const { return m_sheetsStarted; }

    // Page set-up of a renderer: reads PageOrigin and dpi, line width 1
    // device pixel, line style solid.
    void pageSetUp();
    // Only PageOrigin and dpi, leaving line width and style as they are.
    void readPageOrigin();
    PageOrigin origin() const { return m_origin; }
    // For pages laid out in the printable area itself (the schedules, the
    // notes): sheet coordinates become printable-area coordinates.
    void usePrintableAreaOrigin() { m_origin = {}; }
    double dpi() const;
    double sheetWidthMm() const;
    double sheetHeightMm() const;
    double printableWidthMm() const;
    double printableHeightMm() const;

    // Text cursor (device millimetres) and sheet-coordinate placement.
    double currentX = 0;
    double currentY = 0;
    void setCursor(double x, double y);
    void moveTo(double sheetX, double sheetY);
    void moveToX(double sheetX); // same line, another column

    // Font state.
    void setFontName(const QString &face);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setFont(const QString &face, double points, bool bold = false);
    const QFont &font() const { return m_font; }
    double textWidth(const QString &text) const;
    double textHeight(const QString &text = QStringLiteral("M")) const;

    // Text at the cursor. print() ends the line (cursor to the printable
    // area's left edge, one text height lower); printContinue() leaves the
    // cursor just right of the text.
    void print(const QString &text);
    void printContinue(const QString &text);
    // Convenience in sheet coordinates.
    void printAt(double sheetX, double sheetY, const QString &text);
    void printRightAligned(double sheetRight, double sheetY, const QString &text);

    // Lines and fills.
    void setLineWidth(int devicePixels);
    void setRuleWeight(int weight); // in 1/600 inch
    int lineWidth() const { return m_lineWidth; }
    void setLineStyle(LineStyle style);
    LineStyle lineStyle() const { return m_lineStyle; }
    void setFillSolid(bool solid) { m_fillSolid = solid; }

    void line(double x1, double y1, double x2, double y2); // sheet coordinates
    void box(double x1, double y1, double x2, double y2);
    void filledBox(double x1, double y1, double x2, double y2);
    void circle(double centreX, double centreY, double radius); // filled when fill is solid
    // Bullet dot of radius 0.45 mm at sheet x, half an "M" below the cursor.
    void bulletDot(double sheetX);

    // Code 39 symbol of `value` in the rectangle (sheet coordinates, the
    // size in whole millimetres), its value centred under it in the current font.
    void barcode(double sheetLeft, double sheetTop, double width, double height, const QString &value);

private:
    QPointF toDevice(double x, double y) const; // device mm to pixels
    double pixelsPerMm() const;
    QPen pen() const;
    void ensureActive();
    void applyOrigin();

    QPrinter &m_printer;
    QPainter m_painter;
    bool m_begun = false;
    bool m_sheetPending = false;
    bool m_ended = false;
    int m_sheetsStarted = 0;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;

    PageOrigin m_origin;
    QFont m_font;
    int m_lineWidth = 1;
    LineStyle m_lineStyle = LineStyle::Solid;
    bool m_fillSolid = false;
};

} // namespace karno
