/*
 * Measures and wraps the notes text the way the on-screen notes box does. A replaceable source
 * supplies the box's font and width, and a fixed default box is used when no source is set. The
 * wrapper splits the text into the same lines the box shows.
 */
#include "notes_box.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

namespace karno
{

namespace
{

constexpr int MaxLineLength = 256;
constexpr double DefaultBoxWidthPixels = 640;
constexpr double DefaultFontPoints = 8.25;
constexpr double FallbackPixelsPerInch = 96;

} // namespace

NotesBox defaultNotesBox()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(DefaultFontPoints);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : FallbackPixelsPerInch;
    // A screen that reports zero or negative dpi also gets 96, so widthInches never divides by
    // zero.
    return { font, DefaultBoxWidthPixels, dpi > 0 ? dpi : FallbackPixelsPerInch };
}

namespace
{
NotesBoxSource &notesBoxSource()
{
    // A function-local static, so a single source is shared by every caller and is created on
    // first use.
    static NotesBoxSource source;
    return source;
}
} // namespace

void setNotesBoxSource(NotesBoxSource source)
{
    notesBoxSource() = std::move(source);
}

NotesBox currentNotesBox()
{
    // An empty source and a source returning nullopt both fall back to the default box.
    if (const NotesBoxSource &source = notesBoxSource()) {
        if (std::optional<NotesBox> box = source())
            return *box;
    }
    return defaultNotesBox();
}

QStringList notesBoxLines(const QString &text, const NotesBox &box)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each kind of line break ends a paragraph, with CRLF tried first so it counts once. Each
    // paragraph is wrapped on its own.
    for (const QString &paragraph : text.split(lineBreak)) {
        QTextLayout layout(paragraph, box.font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(box.textWidthPixels);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines << paragraph.mid(line.textStart(), line.textLength()).left(MaxLineLength);
        }
    }
    return lines;
}

} // namespace karno
