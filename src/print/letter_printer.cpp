#include "letter_printer.h"

#include "core/document/return_document.h"
#include "core/letters/letter_editor_model.h"
#include "core/letters/merge_fields.h"
#include "core/letters/rtf_reader.h"
#include "core/settings/preparer_info.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace karno
{

namespace
{

constexpr double TwipsPerInch = 1440.0;
// Margins that leave less than this for the text still print something.
constexpr int MinimumTextTwips = 360;

struct LineSpan {
    QTextBlock block;
    int line = 0;
    double top = 0;
    double bottom = 0;
};

QSizeF sheetSizeTwips(const QPrinter &printer)
{
    const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Inch);
    return { sheet.width() * TwipsPerInch, sheet.height() * TwipsPerInch };
}

// Every line of the laid out document, top to bottom, in its pixels.
QList<LineSpan> linesOf(const QTextDocument &document)
{
    QList<LineSpan> lines;
    document.documentLayout()->documentSize(); // lays the whole document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *textLayout = block.layout();
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            const double top = textLayout->position().y() + line.y();
            lines.append({ block, i, top, top + line.height() });
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LineSpan &a, const LineSpan &b) { return a.top < b.top; });
    return lines;
}

// A list paragraph's bullet, left of its first line, as the editor shows it.
void drawBullet(QPainter &painter, const QPaintDevice &device, const LineSpan &span)
{
    const QFontMetricsF metrics(span.block.charFormat().font(), const_cast<QPaintDevice *>(&device));
    const QTextLine line = span.block.layout()->lineAt(0);
    const QPointF origin = span.block.layout()->position();
    const double size = metrics.ascent() / 3;
    const QRectF disc(origin.x() + line.x() - metrics.horizontalAdvance(QLatin1Char(' ')) - size,
        origin.y() + line.y() + (metrics.ascent() - size) / 2, size, size);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(disc);
    painter.restore();
}

// One line of the laid out document; only the lines of the sheet are drawn,
// so nothing of the lines before or after it reaches the page.
void drawLine(QPainter &painter, const QPaintDevice &device, const LineSpan &span)
{
    const QTextLayout *layout = span.block.layout();
    painter.setPen(Qt::black);
    layout->lineAt(span.line).draw(&painter, layout->position());
    if (span.line == 0 && span.block.textList())
        drawBullet(painter, device, span);
}

} // namespace

LetterMarginsTwips toTwips(const LetterMargins &inches)
{
    return { inchesToTwips(inches.left), inchesToTwips(inches.right), inchesToTwips(inches.top),
        inchesToTwips(inches.bottom) };
}

int letterLineWidthTwips(const QPrinter &printer, int leftTwips, int rightTwips)
{
    return static_cast<int>(std::lround(sheetSizeTwips(printer).width())) - rightTwips - leftTwips;
}

void ApplyLetterLayout(LetterEditorModel &model, const QPrinter &printer)
{
    model.pageWidthTwips = static_cast<int>(std::lround(sheetSizeTwips(printer).width()));
    model.ApplyLetterLayout();
}

int PrintLetterText(QPainter &painter, QPrinter &printer, const QTextDocument &text, const LetterMarginsTwips &margins,
    const NewPageFunction &newPage)
{
    const double dpi = printer.resolution();
    const double pixelsPerTwip = dpi / TwipsPerInch;
    const QSizeF sheet = sheetSizeTwips(printer);
    const double widthTwips = std::max<double>(MinimumTextTwips, sheet.width() - margins.left - margins.right);
    const double heightTwips = std::max<double>(MinimumTextTwips, sheet.height() - margins.top - margins.bottom);
    const double pageHeight = heightTwips * pixelsPerTwip;

    // Laid out with the printer's own font metrics, at its resolution.
    std::unique_ptr<QTextDocument> document(text.clone());
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    document->setTextWidth(widthTwips * pixelsPerTwip);
    const QList<LineSpan> lines = linesOf(*document);

    // Where the sheet's corner is in device pixels: the device origin is the
    // printable area's corner unless the printer paints the full sheet.
    QPointF sheetCorner;
    if (!printer.fullPage())
        sheetCorner = -QPointF(printer.pageLayout().paintRectPixels(static_cast<int>(dpi)).topLeft());
    const QPointF textCorner = sheetCorner + QPointF(margins.left * pixelsPerTwip, margins.top * pixelsPerTwip);

    int pages = 0;
    qsizetype next = 0;
    do {
        if (pages > 0) {
            const bool started = newPage ? newPage() : printer.newPage();
            if (!started)
                break;
        }
        ++pages;
        const double pageTop = next < lines.size() ? lines.at(next).top : 0;
        qsizetype end = next;
        while (end < lines.size() && (end == next || lines.at(end).bottom <= pageTop + pageHeight))
            ++end;

        painter.save();
        painter.resetTransform();
        painter.translate(textCorner.x(), textCorner.y() - pageTop);
        for (qsizetype i = next; i < end; ++i)
            drawLine(painter, printer, lines.at(i));
        painter.restore();
        next = end;
    } while (next < lines.size());
    return pages;
}

int printClientLetter(QPainter &painter, QPrinter &printer, const ReturnDocument &doc, const PreparerInfo &preparer,
    LetterKind kind, const NewPageFunction &newPage)
{
    QTextDocument text;
    readRtf(ResolveTemplateFields(letterOf(doc.letters, kind), mergeFieldValues(doc, preparer)), text);
    return PrintLetterText(painter, printer, text, toTwips(marginsOf(doc.letters, kind)), newPage);
}

} // namespace karno
