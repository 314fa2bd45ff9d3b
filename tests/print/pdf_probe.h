#pragma once

// Reads printed PDFs back for the print tests: the words of each page with
// their boxes in millimetres (poppler-qt6 when linked, else pdftotext -bbox),
// and pictures of pages made by pdftoppm.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

#ifdef KARNO_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace karno::test
{

constexpr double MmPerPoint = 25.4 / 72.0;

struct PdfWord {
    QString text;
    QRectF box; // millimetres from the page's top-left corner
};

struct PdfPage {
    QSizeF size; // millimetres
    std::vector<PdfWord> words;

    // The first word of `text` whose top-left corner lies within `tolerance`
    // of (x, y), followed on its line by the rest of the text; null if none.
    const PdfWord *find(const QString &text, double x, double y, double tolerance = 0.1) const
    {
        const QStringList wanted = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const PdfWord &word = words[i];
            if (word.text != wanted.first() || std::abs(word.box.left() - x) > tolerance
                || std::abs(word.box.top() - y) > tolerance)
                continue;
            QStringList line;
            for (std::size_t j = i; j < words.size() && line.size() < wanted.size(); ++j)
                if (std::abs(words[j].box.top() - word.box.top()) < 0.3 && words[j].box.left() >= word.box.left())
                    line << words[j].text;
            if (line == wanted)
                return &word;
        }
        return nullptr;
    }

    // Any word whose top-left corner lies within `tolerance` of (x, y).
    const PdfWord *wordAt(double x, double y, double tolerance = 0.1) const
    {
        for (const PdfWord &word : words)
            if (std::abs(word.box.left() - x) <= tolerance && std::abs(word.box.top() - y) <= tolerance)
                return &word;
        return nullptr;
    }

    // Every word equal to `text`.
    std::vector<PdfWord> all(const QString &text) const
    {
        std::vector<PdfWord> found;
        for (const PdfWord &word : words)
            if (word.text == text)
                found.push_back(word);
        return found;
    }

    QString describeNear(double x, double y) const
    {
        QStringList near;
        for (const PdfWord &word : words)
            if (std::abs(word.box.top() - y) < 3 && std::abs(word.box.left() - x) < 40)
                near << QStringLiteral("'%1'@(%2,%3)")
                            .arg(word.text)
                            .arg(word.box.left(), 0, 'f', 2)
                            .arg(word.box.top(), 0, 'f', 2);
        return near.join(QLatin1Char(' '));
    }
};

inline std::vector<PdfPage> readPdfWithPdftotext(const QString &path)
{
    std::vector<PdfPage> pages;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000))
        return pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attr = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.emplace_back();
            pages.back().size = QSizeF(attr("width") * MmPerPoint, attr("height") * MmPerPoint);
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            const QRectF box(
                QPointF(attr("xMin"), attr("yMin")) * MmPerPoint, QPointF(attr("xMax"), attr("yMax")) * MmPerPoint);
            pages.back().words.push_back({ xml.readElementText(), box });
        }
    }
    return pages;
}

inline std::vector<PdfPage> readPdf(const QString &path)
{
#ifdef KARNO_HAVE_POPPLER
    std::vector<PdfPage> pages;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return pages;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        PdfPage read;
        read.size = page->pageSizeF() * MmPerPoint;
        for (const auto &box : page->textList()) {
            const QRectF r = box->boundingBox();
            read.words.push_back({ box->text(), QRectF(r.topLeft() * MmPerPoint, r.size() * MmPerPoint) });
        }
        pages.push_back(std::move(read));
    }
    return pages;
#else
    return readPdfWithPdftotext(path);
#endif
}

// Page `page` (from 1) of the PDF as a grey PNG at `dpi`, written to `png`;
// `crop` (millimetres, optional) limits it to part of the page.
inline bool renderPdfPageToPng(const QString &pdf, int page, int dpi, const QString &png, QRectF crop = {})
{
    QString prefix = png;
    prefix.chop(4); // ".png"
    QStringList args { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
        QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
        QString::number(page) };
    if (!crop.isEmpty()) {
        const auto px = [dpi](double mm) { return QString::number(int(std::lround(mm / 25.4 * dpi))); };
        args << QStringLiteral("-x") << px(crop.left()) << QStringLiteral("-y") << px(crop.top())
             << QStringLiteral("-W") << px(crop.width()) << QStringLiteral("-H") << px(crop.height());
    }
    args << pdf << prefix;
    return QProcess::execute(QStringLiteral("pdftoppm"), args) == 0;
}

inline QImage renderPdfPage(const QString &pdf, int page, int dpi, QRectF crop = {})
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    if (!renderPdfPageToPng(pdf, page, dpi, png, crop))
        return {};
    return QImage(png);
}

// The height a word's box has in the PDF for a face and size: the face's
// ascent plus descent, which is also the height of one printed line.
inline double wordBoxHeight(const char *face, double points, bool bold = false)
{
    QFont font(QString::fromLatin1(face));
    font.setBold(bold);
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    return (metrics.ascent() + metrics.descent()) / 1000.0 * points * MmPerPoint;
}

// Whether `page` has `text` at (x, y) in `face` at `points`: empty when it
// has, else what is wrong, told of `where` ("page 1").
inline QString checkTextAt(
    const PdfPage &page, const QString &where, const QString &text, double x, double y, const char *face, double points)
{
    const PdfWord *word = page.find(text, x, y);
    if (!word)
        return QStringLiteral("%1: \"%2\" not at (%3, %4); near: %5")
            .arg(where, text)
            .arg(x)
            .arg(y)
            .arg(page.describeNear(x, y));
    const double expected = wordBoxHeight(face, points);
    if (std::abs(word->box.height() - expected) > 0.015 * expected)
        return QStringLiteral("%1: \"%2\" is %3 mm high, %4 point %5 is %6 mm")
            .arg(where, text)
            .arg(word->box.height())
            .arg(points)
            .arg(QString::fromLatin1(face))
            .arg(expected);
    return QString();
}

inline QString zbarDecode(const QString &png)
{
    QProcess process;
    process.start(QStringLiteral("zbarimg"), { QStringLiteral("--quiet"), QStringLiteral("--raw"), png });
    process.waitForFinished(60000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

} // namespace karno::test
