/*
 * Turns a QTextDocument into RTF text in two passes. collectTables first walks every block and
 * fragment to fill the font and colour tables, deduplicated by family name and RGB value.
 * writeBlock then writes each paragraph's format and text into body_, writing only the character
 * properties that differ from m_current, which carries over from one paragraph to the next. write
 * builds the header and tables only after the body, so any table entry added while writing the
 * body still appears. appendEscaped is shared by body text, font names and escapeRtfText, so text
 * characters outside printable ASCII become escapes or are dropped there.
 */
#include "rtf_writer.h"

#include "core/document/windows1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <cmath>

namespace karno
{

namespace
{

// 1440 twips per inch over 96 pixels per inch gives 15, so a left margin of 24 px becomes \li360.
constexpr double TwipsPerPixel = 15.0; // document indents are 96-dpi pixels
// Hanging indent of a bulleted paragraph: the bullet sits at the margin and the text, after a tab,
// 360 twips (a quarter inch) in.
constexpr int BulletIndentTwips = 360;
const QString BulletFontName = QStringLiteral("Symbol");

// Character properties of one run as RTF values. Because font and halfPoints start at -1, which no
// real run has, the first run written always emits \f and \fs.
struct RunFormat {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
};

// Uses the first family the format names, or the document's default family when it names none or
// an empty one.
QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

// Font size in half points, taken from the run's size, else the document default, else 12 pt. For
// example, 10.3 pt gives lround(20.6) = 21, and the result is never below 2.
int halfPointsOf(const QTextCharFormat &format, const QTextDocument &document)
{
    double points = format.fontPointSize();
    if (points <= 0)
        points = document.defaultFont().pointSizeF();
    if (points <= 0)
        points = 12;
    return std::max(2, static_cast<int>(std::lround(points * 2)));
}

// Returns an invalid colour when the run sets no foreground or sets a brush with no style.
// colorIndex maps that to entry 0, the automatic colour.
QColor colorOf(const QTextCharFormat &format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return {};
    const QBrush brush = format.foreground();
    if (brush.style() == Qt::NoBrush)
        return {};
    return brush.color();
}

bool isBold(const QTextCharFormat &format)
{
    // Anything heavier than Medium counts as bold, so DemiBold and up are bold and Medium or
    // lighter are not.
    return format.fontWeight() > QFont::Medium;
}

// One character of body text.
void appendEscaped(QString &out, QChar c)
{
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
        out.append(QLatin1Char('\\'));
        out.append(c);
    } else if (u == '"') {
        // Letters are kept in quoted items of the return's file: never a bare quote.
        out.append(QLatin1String("\\'22"));
    } else if (u == '\t') {
        out.append(QLatin1String("\\tab "));
    } else if (c == QChar::LineSeparator) {
        out.append(QLatin1String("\\line "));
    } else if (u >= 0x20 && u < 0x7F) {
        out.append(c);
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator) {
        // Control characters and embedded objects have no text to keep.
    } else {
        // Printable ASCII was already written as is. Every other character goes through
        // Windows-1252 and is kept as a \'hh escape only if decoding the byte gives back the same
        // character; for example, é becomes \'e9.
        const QByteArray byte = toWindows1252(QString(c));
        if (fromWindows1252(byte) == QString(c)) {
            out.append(QStringLiteral("\\'%1").arg(static_cast<unsigned char>(byte.at(0)), 2, 16, QLatin1Char('0')));
        } else {
            const int code = u > 0x7FFF ? static_cast<int>(u) - 65536 : static_cast<int>(u);
            out.append(QStringLiteral("\\u%1?").arg(code));
        }
    }
}

class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument &document)
        : document_(document)
    {
    }

    QString write();

private:
    const QTextDocument &document_;
    // Table order: position i is written as \fi, so the first family met is \f0, the default named
    // by \deff0.
    QStringList m_fonts;
    QHash<QString, int> fontIndexes_;
    QList<QColor> colors_; // index 0 is the automatic colour
    // Keyed by QRgb, so two colours that differ only in alpha share one entry.
    QHash<QRgb, int> colorIndexes_;
    // Index of the bullet font in m_fonts, or -1 when no paragraph is in a list.
    int bulletFont_ = -1;
    QString body_;
    // The character format the output has in force. It persists across paragraphs because \pard
    // resets only paragraph properties.
    RunFormat m_current;

    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    void collectTables();
    void writeBlock(const QTextBlock &block);
    void writeParagraphFormat(const QTextBlock &block);
    void writeRunFormat(const RunFormat &run);
    RunFormat runFormatOf(const QTextCharFormat &format);
};

// Names are matched exactly, case included. A new name is appended and gets the next index.
int RtfWriter::fontIndex(const QString &family)
{
    const auto found = fontIndexes_.constFind(family);
    if (found != fontIndexes_.constEnd())
        return *found;
    m_fonts.append(family);
    const int index = static_cast<int>(m_fonts.size() - 1);
    fontIndexes_.insert(family, index);
    return index;
}

int RtfWriter::colorIndex(const QColor &color)
{
    // An invalid colour maps to the automatic entry 0 and is never stored.
    if (!color.isValid())
        return 0;
    const QColor rgb = color.toRgb();
    const auto found = colorIndexes_.constFind(rgb.rgb());
    if (found != colorIndexes_.constEnd())
        return *found;
    colors_.append(rgb);
    const int index = static_cast<int>(colors_.size() - 1);
    colorIndexes_.insert(rgb.rgb(), index);
    return index;
}

void RtfWriter::collectTables()
{
    // Entry 0 is reserved before any lookup, so real colours start at index 1.
    colors_.append(QColor());
    bool anyBullet = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        anyBullet = anyBullet || block.textList() != nullptr;
        // An empty block holds only its separator (length 1) and no fragments. writeBlock writes
        // it with the block's char format, so that font must be in the table too.
        if (block.length() <= 1)
            fontIndex(familyOf(block.charFormat(), document_));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            fontIndex(familyOf(format, document_));
            colorIndex(colorOf(format));
        }
    }
    // Keeps \deff0 pointing at a real entry even when no block added a font.
    if (m_fonts.isEmpty())
        fontIndex(familyOf(QTextCharFormat(), document_));
    // Added after the text fonts; a document whose text already uses a font of this name shares
    // that entry.
    if (anyBullet)
        bulletFont_ = fontIndex(BulletFontName);
}

RunFormat RtfWriter::runFormatOf(const QTextCharFormat &format)
{
    RunFormat run;
    run.font = fontIndex(familyOf(format, document_));
    run.halfPoints = halfPointsOf(format, document_);
    run.bold = isBold(format);
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    run.strike = format.fontStrikeOut();
    run.color = colorIndex(colorOf(format));
    return run;
}

// Writes only what differs from the format in force, as a rich-edit control does.
void RtfWriter::writeRunFormat(const RunFormat &run)
{
    QString words;
    if (run.font != m_current.font)
        words += QStringLiteral("\\f%1").arg(run.font);
    if (run.halfPoints != m_current.halfPoints)
        words += QStringLiteral("\\fs%1").arg(run.halfPoints);
    if (run.color != m_current.color)
        words += QStringLiteral("\\cf%1").arg(run.color);
    if (run.bold != m_current.bold)
        words += run.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    if (run.italic != m_current.italic)
        words += run.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
    if (run.underline != m_current.underline)
        words += run.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
    if (run.strike != m_current.strike)
        words += run.strike ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
    // Control words need no separator between them since each starts with a backslash; one space
    // ends the last, as in "\f1\fs24\b ".
    if (!words.isEmpty())
        body_ += words + QLatin1Char(' ');
    // Stored even when nothing was written, so the next run is compared against this one.
    m_current = run;
}

void RtfWriter::writeParagraphFormat(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    // \pard resets paragraph properties, so every paragraph writes its indents and alignment in
    // full.
    body_ += QStringLiteral("\\pard");
    if (block.textList()) {
        // The pntext group holds the bullet and tab shown for the paragraph, and the \*\pn group
        // holds the bullet definition. %1 is the bullet font and %2 sets a 360-twip hanging
        // indent. List paragraphs ignore the block's own left and first-line indents.
        body_ += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}"
                                "\\fi-%2\\li%2")
                     .arg(bulletFont_)
                     .arg(BulletIndentTwips);
    } else {
        const int left = static_cast<int>(std::lround(format.leftMargin() * TwipsPerPixel));
        // Rounded from pixels: a textIndent of -12 px gives \fi-180.
        const int first = static_cast<int>(std::lround(format.textIndent() * TwipsPerPixel));
        if (first != 0)
            body_ += QStringLiteral("\\fi%1").arg(first);
        if (left != 0)
            body_ += QStringLiteral("\\li%1").arg(left);
    }
    const int right = static_cast<int>(std::lround(format.rightMargin() * TwipsPerPixel));
    if (right != 0)
        body_ += QStringLiteral("\\ri%1").arg(right);
    // Centre is tested first. Right or trailing give \qr and justify gives \qj, while left or
    // leading write nothing, since left is the default after \pard.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        body_ += QStringLiteral("\\qc");
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        body_ += QStringLiteral("\\qr");
    else if (alignment & Qt::AlignJustify)
        body_ += QStringLiteral("\\qj");
    // The pntext group resets nothing outside it; a space ends the last word.
    body_ += QLatin1Char(' ');
}

void RtfWriter::writeBlock(const QTextBlock &block)
{
    writeParagraphFormat(block);
    bool wroteText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Each fragment's format difference is written before its text, so format changes fall
        // exactly at fragment boundaries.
        writeRunFormat(runFormatOf(fragment.charFormat()));
        const QString text = fragment.text();
        for (const QChar c : text)
            appendEscaped(body_, c);
        wroteText = true;
    }
    // An empty paragraph still sets its block's font and size, so its paragraph mark, and with it
    // the line height, follows that format.
    if (!wroteText)
        writeRunFormat(runFormatOf(block.charFormat()));
    // RTF readers ignore the CRLF; it only breaks the output into lines.
    body_ += QStringLiteral("\\par\r\n");
}

QString RtfWriter::write()
{
    // The tables come first so every font index is known, and the body is written into body_
    // before the header is built.
    collectTables();
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        writeBlock(block);

    // Declares Windows-1252 to match the \'hh escapes, and \f0 as the default font.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        const bool symbol = i == bulletFont_;
        QString name;
        // A ';' ends a font table entry, so it is dropped from names; other characters are escaped
        // as in body text.
        for (const QChar c : m_fonts.at(i))
            if (c != QLatin1Char(';'))
                appendEscaped(name, c);
        // Only the bullet font gets \fcharset2; every other font gets \fcharset0.
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(i).arg(symbol ? 2 : 0).arg(name);
    }
    out += QStringLiteral("}\r\n");
    // Written only when some run uses a real colour. The leading ';' is the empty entry 0, the
    // automatic colour.
    if (colors_.size() > 1) {
        out += QStringLiteral("{\\colortbl ;");
        for (qsizetype i = 1; i < colors_.size(); ++i)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                       .arg(colors_.at(i).red())
                       .arg(colors_.at(i).green())
                       .arg(colors_.at(i).blue());
        out += QStringLiteral("}\r\n");
    }
    out += QStringLiteral("\\viewkind4\\uc1") + body_ + QLatin1Char('}');
    return out;
}

} // namespace

QString writeRtf(const QTextDocument &document)
{
    return RtfWriter(document).write();
}

QString escapeRtfText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A plain newline becomes a line break inside the paragraph, not a new paragraph. Every
        // other character, LineSeparator included, goes through appendEscaped.
        if (c == QLatin1Char('\n'))
            out.append(QLatin1String("\\line "));
        else
            appendEscaped(out, c);
    }
    return out;
}

} // namespace karno
