#include "rtf_reader.h"

#include "core/document/windows1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace karno
{

namespace
{

// Bounds on what a source may declare, so that no value can exhaust memory.
constexpr int MaxTableEntries = 512;
constexpr int MaxFontNameLength = 256;
constexpr int MaxControlWordLength = 32;
constexpr int MaxUnicodeSkip = 16;
constexpr int MaxIndentTwips = 31680; // 22 inches
// Measured in half-points, as \fs gives them; formatOf halves the value, so 24 becomes 12 pt.
constexpr int DefaultHalfPoints = 24;
// The largest number of items a bullet list gets before the next bullet paragraph starts a new
// list.
constexpr int MaxListLength = 64;

// Document indents are in 96-dpi pixels, 15 twips each.
constexpr double TwipsPerPixel = 15.0;

// Decides where characters go. Text goes into the document, FontTable into font names, ColorTable
// into color entries, and Skip drops them.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Equality decides when a run must be flushed: text with a different state starts a new run.
struct CharState {
    int font = -1; // -1: the default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0; // 0: automatic

    bool operator==(const CharState &) const = default;
};

// Indents stay in twips here and are turned into pixels only when a paragraph ends.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;
    bool bullet = false;
};

struct Group {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct ControlWord {
    QString word;
    bool hasParameter = false;
    int parameter = 0;
};

// Holds a reference to the source and is meant to be used once, through read().
class RtfReader
{
public:
    RtfReader(const QString &source, QTextDocument &document)
        : source_(source)
        , document_(document)
        , cursor_(&document)
    {
    }

    void read();

private:
    const QString &source_;
    QTextDocument &document_;
    QTextCursor cursor_;
    qsizetype m_pos = 0;

    // The first entry lies outside every brace and is never removed. groups_.size() == 2 means the
    // reader is inside the document's own group.
    QList<Group> groups_;
    int overflowDepth_ = 0; // groups opened beyond the depth cap
    // Set by the first '{'. Because of it, a '}' before any '{' does not end reading.
    bool started_ = false;
    // Set by "\*" and cleared by the next control word or '}'. It makes an unknown destination
    // skip its whole group.
    bool nextIsIgnorable_ = false;
    int skipCount_ = 0; // fallback characters still to skip after "\uN"

    QHash<int, QString> m_fonts;
    int defaultFont_ = 0;
    // The number from the last \f inside the font table, which the next name is stored under.
    int fontTableEntry_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Tells an entry that set no color from one that did. The former becomes an invalid QColor,
    // which formatOf treats as automatic.
    bool colorSet_ = false;

    QString run_;
    CharState runState_;
    bool lastWasParagraphEnd_ = false;
    // Kept when the document's group closes, so finish() can format the last paragraph after its
    // group is gone.
    ParagraphState documentParagraph_; // as the document's group ended

    Group &top() { return groups_.last(); }
    bool skipping() const { return overflowDepth_ > 0 || groups_.last().destination == Destination::Skip; }

    void openGroup();
    void closeGroup();
    void readControl();
    ControlWord readControlWord();
    void applyControlWord(const ControlWord &control);
    bool applyDestination(const QString &word);
    bool applyCharacterFormat(const ControlWord &control);
    bool applyParagraphFormat(const ControlWord &control);
    void characterFromSource(QChar c);
    void appendText(QStringView text);
    void flushRun();
    void endParagraph();
    void applyParagraphFormat(const ParagraphState &paragraph);
    void finish();
    QTextCharFormat formatOf(const CharState &state) const;
};

int clampInt(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

// Returns -1 for anything that is not a hex digit. The \' handler uses this to reject a short or
// broken escape.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reading stops at the '}' that closes the document's group, so anything after it is ignored. Raw
// CR and LF are never text in RTF and are dropped.
void RtfReader::read()
{
    groups_.append(Group {});
    const qsizetype size = source_.size();
    while (m_pos < size) {
        const QChar c = source_.at(m_pos);
        if (c == QLatin1Char('{')) {
            ++m_pos;
            openGroup();
        } else if (c == QLatin1Char('}')) {
            ++m_pos;
            closeGroup();
            // Only the outermost entry is left, and no capped groups are still open, so the group
            // that just closed was the document's own.
            if (started_ && groups_.size() == 1 && overflowDepth_ == 0)
                break; // the end of the document's own group
        } else if (c == QLatin1Char('\\')) {
            ++m_pos;
            readControl();
        } else {
            ++m_pos;
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                characterFromSource(c);
        }
    }
    finish();
}

// Past RtfMaxGroupDepth, groups are only counted. Their content is ignored until as many '}' have
// been read.
void RtfReader::openGroup()
{
    skipCount_ = 0;
    started_ = true;
    if (overflowDepth_ > 0 || groups_.size() > RtfMaxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    Group inner = top();
    groups_.append(inner);
}

// Every '}' ends any pending Unicode fallback skip and any "\*".
void RtfReader::closeGroup()
{
    skipCount_ = 0;
    nextIsIgnorable_ = false;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (groups_.size() <= 1)
        return; // an unbalanced brace
    // The group closing is the document's own. Its paragraph state is saved for finish().
    if (groups_.size() == 2)
        documentParagraph_ = groups_.last().paragraph;
    const Group closed = groups_.takeLast();
    // A font table's last entry may end at the '}' rather than at a ';', so the collected name is
    // stored here.
    if (closed.destination == Destination::FontTable && !fontName_.trimmed().isEmpty()) {
        // An entry without its closing semicolon.
        if (m_fonts.size() < MaxTableEntries)
            m_fonts.insert(fontTableEntry_, fontName_.trimmed());
        fontName_.clear();
    }
}

void RtfReader::readControl()
{
    const qsizetype size = source_.size();
    if (m_pos >= size)
        return;
    const QChar c = source_.at(m_pos);
    // Only an ASCII letter starts a control word. Anything else is a one-character control symbol.
    if (c.isLetter() && c.unicode() < 128) {
        applyControlWord(readControlWord());
        return;
    }
    ++m_pos;
    switch (c.unicode()) {
    case '\'': {
        const int high = m_pos < size ? hexValue(source_.at(m_pos)) : -1;
        const int low = m_pos + 1 < size ? hexValue(source_.at(m_pos + 1)) : -1;
        if (high >= 0 && low >= 0) {
            const int value = high * 16 + low;
            m_pos += 2;
            if (skipCount_ > 0) {
                --skipCount_;
                return;
            }
            characterFromSource(fromWindows1252(QByteArray(1, static_cast<char>(value))).at(0));
        }
        return;
    }
    case '\\':
    case '{':
    case '}':
        characterFromSource(c);
        return;
    case '~':
        characterFromSource(QChar(0x00A0));
        return;
    case '_':
        characterFromSource(QChar(0x2011));
        return;
    case '*':
        nextIsIgnorable_ = true;
        return;
    // A backslash followed by a line break is read as "\par".
    case '\r':
    case '\n':
        applyControlWord({ QStringLiteral("par") });
        return;
    default:
        return; // "\-", "\|", "\:" and anything unknown
    }
}

// Every letter is consumed, but only the first 32 are kept. For example, "\fs-20 " gives the word
// "fs" with parameter -20, and its trailing space is consumed as the delimiter.
ControlWord RtfReader::readControlWord()
{
    const qsizetype size = source_.size();
    ControlWord control;
    while (m_pos < size && source_.at(m_pos).unicode() < 128 && source_.at(m_pos).isLetter()) {
        if (control.word.size() < MaxControlWordLength)
            control.word.append(source_.at(m_pos));
        ++m_pos;
    }
    bool negative = false;
    if (m_pos < size && source_.at(m_pos) == QLatin1Char('-')) {
        negative = true;
        ++m_pos;
    }
    long long value = 0;
    while (m_pos < size && source_.at(m_pos).isDigit() && source_.at(m_pos).unicode() < 128) {
        control.hasParameter = true;
        // Capping at 2^40 keeps a long digit string from overflowing. The value is then clamped to
        // the int range.
        value = std::min<long long>(value * 10 + source_.at(m_pos).digitValue(), 1LL << 40);
        ++m_pos;
    }
    if (control.hasParameter)
        control.parameter = clampInt(negative ? -value : value, -2147483647, 2147483647);
    if (m_pos < size && source_.at(m_pos) == QLatin1Char(' '))
        ++m_pos;
    return control;
}

void RtfReader::applyControlWord(const ControlWord &control)
{
    const QString &word = control.word;
    const bool ignorable = nextIsIgnorable_;
    nextIsIgnorable_ = false;

    // \bin is handled before the depth check, so its bytes are skipped even in capped groups and
    // are never read as braces or control words.
    if (word == QLatin1String("bin")) {
        // Binary data: skip it whole, whatever it holds.
        if (control.parameter > 0)
            m_pos = std::min<qsizetype>(source_.size(), m_pos + control.parameter);
        return;
    }
    if (overflowDepth_ > 0)
        return;

    // Known destinations take effect even after "\*". Only unknown ones are skipped because of it.
    if (applyDestination(word))
        return;
    // An unknown destination marked "\*" drops its whole group, together with the text inside it.
    if (ignorable) {
        top().destination = Destination::Skip;
        return;
    }
    if (skipping())
        return;

    const Destination destination = top().destination;
    // Inside the font table only \f matters. It starts the next entry.
    if (destination == Destination::FontTable) {
        if (word == QLatin1String("f")) {
            fontTableEntry_ = control.parameter;
            fontName_.clear();
        }
        return;
    }
    if (destination == Destination::ColorTable) {
        // A component outside 0 to 255 is clamped, so "\red300" gives 255.
        const int value = clampInt(control.parameter, 0, 255);
        if (word == QLatin1String("red"))
            red_ = value, colorSet_ = true;
        else if (word == QLatin1String("green"))
            green_ = value, colorSet_ = true;
        else if (word == QLatin1String("blue"))
            blue_ = value, colorSet_ = true;
        return;
    }

    if (word == QLatin1String("u")) {
        int code = control.parameter;
        if (code < 0)
            code += 65536;
        if (code > 0 && code <= 0xFFFF)
            characterFromSource(QChar(static_cast<char16_t>(code)));
        skipCount_ = top().unicodeSkip;
        return;
    }
    // Any other control word ends a pending fallback skip.
    skipCount_ = 0;
    if (word == QLatin1String("uc")) {
        top().unicodeSkip = clampInt(control.parameter, 0, MaxUnicodeSkip);
    } else if (word == QLatin1String("deff")) {
        defaultFont_ = control.parameter;
    } else if (word == QLatin1String("par") || word == QLatin1String("page") || word == QLatin1String("sect")
        || word == QLatin1String("row")) {
        endParagraph();
    } else if (word == QLatin1String("line")) {
        appendText(QString(QChar::LineSeparator));
    } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
        appendText(QStringLiteral("\t"));
    } else if (word == QLatin1String("emdash")) {
        appendText(QString(QChar(0x2014)));
    } else if (word == QLatin1String("endash")) {
        appendText(QString(QChar(0x2013)));
    } else if (word == QLatin1String("bullet")) {
        appendText(QString(QChar(0x2022)));
    } else if (word == QLatin1String("lquote")) {
        appendText(QString(QChar(0x2018)));
    } else if (word == QLatin1String("rquote")) {
        appendText(QString(QChar(0x2019)));
    } else if (word == QLatin1String("ldblquote")) {
        appendText(QString(QChar(0x201C)));
    } else if (word == QLatin1String("rdblquote")) {
        appendText(QString(QChar(0x201D)));
    } else if (word == QLatin1String("emspace") || word == QLatin1String("enspace")
        || word == QLatin1String("qmspace")) {
        appendText(QStringLiteral(" "));
    } else if (!applyCharacterFormat(control)) {
        applyParagraphFormat(control);
    }
}

// Destinations this reader knows by name; true when the word was one.
bool RtfReader::applyDestination(const QString &word)
{
    static const QStringList skipped = {
        QStringLiteral("info"),
        QStringLiteral("stylesheet"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("pntext"),
        QStringLiteral("listtext"),
        QStringLiteral("fldinst"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
        QStringLiteral("author"),
        QStringLiteral("operator"),
        QStringLiteral("title"),
        QStringLiteral("subject"),
        QStringLiteral("keywords"),
        QStringLiteral("comment"),
        QStringLiteral("doccomm"),
        QStringLiteral("nonshppict"),
        QStringLiteral("shp"),
        QStringLiteral("listtable"),
        QStringLiteral("revtbl"),
        QStringLiteral("filetbl"),
    };
    if (word == QLatin1String("fonttbl")) {
        top().destination = Destination::FontTable;
        fontName_.clear();
        return true;
    }
    if (word == QLatin1String("colortbl")) {
        top().destination = Destination::ColorTable;
        return true;
    }
    // Marks the enclosing group's paragraph, because the "\pn" group itself is dropped at its '}'.
    if (word == QLatin1String("pn")) {
        // A paragraph numbering definition: the paragraph that holds it has a
        // bullet. Its own content (the bullet's text and font) is not text.
        if (groups_.size() >= 2 && !skipping())
            groups_[groups_.size() - 2].paragraph.bullet = true;
        top().destination = Destination::Skip;
        return true;
    }
    if (skipped.contains(word)) {
        top().destination = Destination::Skip;
        return true;
    }
    return false;
}

bool RtfReader::applyCharacterFormat(const ControlWord &control)
{
    const QString &word = control.word;
    CharState &chars = top().chars;
    // "\b" and "\b1" turn bold on and "\b0" turns it off. The same holds for the other toggles.
    const bool on = !control.hasParameter || control.parameter != 0;
    if (word == QLatin1String("plain")) {
        chars = CharState {};
    } else if (word == QLatin1String("f")) {
        chars.font = control.parameter;
    } else if (word == QLatin1String("fs")) {
        // Zero or a negative size gives 12 pt. Other sizes are clamped to 1 to 1638 pt.
        chars.halfPoints = control.parameter <= 0 ? DefaultHalfPoints : clampInt(control.parameter, 2, 3276);
    } else if (word == QLatin1String("b")) {
        chars.bold = on;
    } else if (word == QLatin1String("i")) {
        chars.italic = on;
    } else if (word == QLatin1String("strike")) {
        chars.strike = on;
    } else if (word == QLatin1String("ulnone")) {
        chars.underline = false;
    } else if (word == QLatin1String("ul")) {
        chars.underline = on;
    } else if (word.startsWith(QLatin1String("ul")) && word != QLatin1String("ulc")) {
        chars.underline = true; // dotted, double, word and the other underline kinds
    } else if (word == QLatin1String("cf")) {
        // \cf is an index into the color table. A negative index becomes 0, which means automatic.
        chars.color = std::max(0, control.parameter);
    } else {
        return false;
    }
    return true;
}

bool RtfReader::applyParagraphFormat(const ControlWord &control)
{
    const QString &word = control.word;
    ParagraphState &paragraph = top().paragraph;
    const int twips = clampInt(control.parameter, -MaxIndentTwips, MaxIndentTwips);
    // Resets everything to the defaults, including the bullet.
    if (word == QLatin1String("pard"))
        paragraph = ParagraphState {};
    else if (word == QLatin1String("ql"))
        paragraph.alignment = Qt::AlignLeft;
    else if (word == QLatin1String("qc"))
        paragraph.alignment = Qt::AlignHCenter;
    else if (word == QLatin1String("qr"))
        paragraph.alignment = Qt::AlignRight;
    else if (word == QLatin1String("qj"))
        paragraph.alignment = Qt::AlignJustify;
    else if (word == QLatin1String("li"))
        paragraph.leftTwips = twips;
    else if (word == QLatin1String("ri"))
        paragraph.rightTwips = twips;
    else if (word == QLatin1String("fi"))
        paragraph.firstLineTwips = twips;
    else if (word == QLatin1String("ls"))
        paragraph.bullet = true; // a list paragraph of a newer writer
    else
        return false;
    return true;
}

void RtfReader::characterFromSource(QChar c)
{
    if (overflowDepth_ > 0)
        return;
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    switch (top().destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        // A ';' ends a font entry. Names are trimmed, and a blank name is not stored.
        if (c == QLatin1Char(';')) {
            if (m_fonts.size() < MaxTableEntries && !fontName_.trimmed().isEmpty())
                m_fonts.insert(fontTableEntry_, fontName_.trimmed());
            fontName_.clear();
        } else if (fontName_.size() < MaxFontNameLength) {
            fontName_.append(c);
        }
        return;
    case Destination::ColorTable:
        // A ';' closes a color entry, whether or not a color was set, so indices stay aligned with
        // the source's entries.
        if (c == QLatin1Char(';')) {
            if (colors_.size() < MaxTableEntries)
                colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        return;
    case Destination::Text:
        break;
    }
    // Control characters other than tab are dropped from the text.
    if (c == QLatin1Char('\t') || c.unicode() >= 0x20)
        appendText(QStringView(&c, 1));
}

void RtfReader::appendText(QStringView text)
{
    if (skipping() || top().destination != Destination::Text)
        return;
    // Text with a different character state closes the pending run first, so each inserted run has
    // one format.
    if (!run_.isEmpty() && !(runState_ == top().chars))
        flushRun();
    runState_ = top().chars;
    run_.append(text);
    lastWasParagraphEnd_ = false;
}

QTextCharFormat RtfReader::formatOf(const CharState &state) const
{
    QTextCharFormat format;
    // An unknown font number falls back to the default font's family. If neither is in the table,
    // no family is set.
    const int font = state.font < 0 ? defaultFont_ : state.font;
    const QString family = m_fonts.value(font, m_fonts.value(defaultFont_));
    if (!family.isEmpty())
        format.setFontFamilies(QStringList { family });
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    format.setFontStrikeOut(state.strike);
    // Index 0, an index past the table and an entry with no color all leave the foreground unset.
    if (state.color > 0 && state.color < colors_.size() && colors_.at(state.color).isValid())
        format.setForeground(colors_.at(state.color));
    return format;
}

void RtfReader::flushRun()
{
    if (run_.isEmpty())
        return;
    cursor_.insertText(run_, formatOf(runState_));
    run_.clear();
}

// The paragraph being closed gets its format before the new block is opened, so the format belongs
// to the text that was just read.
void RtfReader::endParagraph()
{
    if (top().destination != Destination::Text || skipping())
        return;
    flushRun();
    applyParagraphFormat(top().paragraph);
    // The new paragraph starts with the current character format, so that an
    // empty paragraph keeps the size of the text around it.
    cursor_.insertBlock(QTextBlockFormat(), formatOf(top().chars));
    lastWasParagraphEnd_ = true;
}

void RtfReader::applyParagraphFormat(const ParagraphState &paragraph)
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    // Bullet paragraphs take their indent from the list, so their left and first-line indents are
    // not applied. \li720 on a plain paragraph gives 720 / 15 = 48 pixels.
    if (!paragraph.bullet) {
        format.setLeftMargin(paragraph.leftTwips / TwipsPerPixel);
        format.setTextIndent(paragraph.firstLineTwips / TwipsPerPixel);
    }
    format.setRightMargin(paragraph.rightTwips / TwipsPerPixel);
    cursor_.setBlockFormat(format);

    QTextBlock block = cursor_.block();
    // The block may already belong to a list. It is taken out first, so a plain paragraph ends up
    // in none, and a bullet paragraph is placed again below.
    if (QTextList *list = block.textList())
        list->remove(block);
    if (!paragraph.bullet)
        return;
    const QTextBlock previous = block.previous();
    QTextList *previousList = previous.isValid() ? previous.textList() : nullptr;
    // Bullets carry no numbers, so a long run of them may be cut into several
    // lists: adding to a list touches all of its items.
    if (previousList && previousList->format().style() == QTextListFormat::ListDisc
        && previousList->count() < MaxListLength)
        previousList->add(block);
    else
        cursor_.createList(QTextListFormat::ListDisc);
}

void RtfReader::finish()
{
    flushRun();
    // If the text ends in "\par", the empty block that the last \par opened is removed. In any
    // other case the last paragraph still needs its format.
    if (lastWasParagraphEnd_ && cursor_.block().length() <= 1 && cursor_.block().previous().isValid()) {
        // The last "\par" closes the last paragraph; it opens no new one.
        cursor_.deletePreviousChar();
    } else {
        // When groups are still open at the end of the source, the innermost group's paragraph
        // applies. Otherwise the one saved as the document's group closed applies.
        applyParagraphFormat(groups_.size() > 1 ? groups_.last().paragraph : documentParagraph_);
    }
}

} // namespace

void readRtf(const QString &source, QTextDocument &document)
{
    document.clear();
    // Plain text loses its trailing line breaks only, so "Dear\r\n" becomes "Dear".
    if (!source.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        QString text = source;
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        document.setPlainText(text);
        return;
    }
    // One edit block for the whole source: the document is laid out once,
    // not after every run, and no undo steps are recorded for the reading.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor block(&document);
    block.beginEditBlock();
    RtfReader reader(source, document);
    reader.read();
    block.endEditBlock();
    // The caller's undo setting is restored. The reading itself left no undo steps.
    document.setUndoRedoEnabled(undo);
}

} // namespace karno
