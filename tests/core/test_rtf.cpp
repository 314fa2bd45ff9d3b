/*
 * Checks the RTF reader and writer used for letters. describe flattens a QTextDocument into one
 * line per paragraph, giving alignment, bullet state and indents, and one line per run, giving
 * font, size, styles and colour, so a whole document compares as a single string. Rich-edit
 * samples are read directly and again after a write and a second read. Further cases build a
 * document by cursor and require a stable round trip, check the writer's exact header and its
 * escaping, and feed malformed, random and very large sources, comparing plain text where
 * formatting is beside the point.
 */
#include "core/letters/rtf_reader.h"
#include "core/letters/rtf_writer.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QtTest>

using namespace karno;

namespace
{

// Everything the letters keep of a document, one line per paragraph and run.
QString describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        // Only the horizontal bits matter; vertical alignment is masked off.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested first, and both AlignRight and AlignTrailing report as right; every
        // other value, AlignLeft included, reports as left.
        const char *align = (a & Qt::AlignHCenter)       ? "center"
            : (a & (Qt::AlignRight | Qt::AlignTrailing)) ? "right"
            : (a & Qt::AlignJustify)                     ? "justify"
                                                         : "left";
        QString line = QStringLiteral("P %1%2").arg(QLatin1String(align), block.textList() ? " bullet" : "");
        // Indents are listed only for paragraphs outside a list. The factor 15 turns the stored
        // margin back into the RTF's twips: reading \li720 must store 48 for the line to show
        // li720.
        if (!block.textList() && (bf.leftMargin() != 0 || bf.textIndent() != 0))
            line += QStringLiteral(" li%1 fi%2").arg(bf.leftMargin() * 15).arg(bf.textIndent() * 15);
        if (bf.rightMargin() != 0)
            line += QStringLiteral(" ri%1").arg(bf.rightMargin() * 15);
        lines << line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            // The first font family and the point size; a run with no family and no size shows as
            // "[ 0]", as the plain-text case expects.
            QString run = QStringLiteral("  [%1 %2").arg(families.value(0), QString::number(f.fontPointSize()));
            // Any weight above Medium counts as bold.
            if (f.fontWeight() > QFont::Medium)
                run += " b";
            if (f.fontItalic())
                run += " i";
            if (f.fontUnderline())
                run += " u";
            if (f.fontStrikeOut())
                run += " s";
            // A colour is listed only when the run sets one, so a \cf0 run shows none.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                run += " " + f.foreground().color().name();
            QString text = it.fragment().text();
            // Line breaks within a paragraph are marked so that \line can't be confused with a new
            // paragraph.
            text.replace(QChar::LineSeparator, QStringLiteral("<LS>"));
            lines << run + "] " + text;
        }
    }
    return lines.join('\n');
}

// Reads the source, writes it, reads that output and describes only the second document, so the
// result holds just what survived the writer.
QString roundTrip(const QString &rtf)
{
    QTextDocument first;
    readRtf(rtf, first);
    QTextDocument second;
    readRtf(writeRtf(first), second);
    return describe(second);
}

// Describes the document exactly as the reader built it.
QString read(const QString &rtf)
{
    QTextDocument document;
    readRtf(rtf, document);
    return describe(document);
}

} // namespace

class RtfTest : public QObject
{
    Q_OBJECT

private slots:
    void readsRichEditOutput_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");

        // \fs counts half-points, so \fs20 is a 10-point run.
        QTest::newRow("plain paragraph")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
               "\\viewkind4\\uc1\\pard\\f0\\fs20 Dear <Business Name>,\\par\r\n}\r\n"
            << "P left\n  [Arial 10] Dear <Business Name>,";
        // Each style switch starts a new run. The first space after a control word only ends the
        // word, so "\b0  " leaves one space of text.
        QTest::newRow("styles toggled within a paragraph")
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\r\n"
               "\\viewkind4\\uc1\\pard\\f0\\fs24 a \\b bold\\b0  \\i it\\i0  \\ul under\\ulnone  "
               "\\strike gone\\strike0\\par\r\n}"
            << "P left\n  [Times New Roman 12] a \n  [Times New Roman 12 b] bold\n  [Times New Roman 12]  \n"
               "  [Times New Roman 12 i] it\n  [Times New Roman 12]  \n  [Times New Roman 12 u] under\n"
               "  [Times New Roman 12]  \n  [Times New Roman 12 s] gone";
        // Colour table entry 0 is empty, so \cf1 is the first listed colour and \cf0 leaves the
        // run without one; \fs28 is 14 points.
        QTest::newRow("fonts, sizes and colours")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
               "{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
               "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
               "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs28 red\\cf2\\f1\\fs16  navy\\cf0\\f0\\fs20  auto\\par\r\n}"
            << "P left\n  [Arial 14 #ff0000] red\n  [Courier New 8 #000080]  navy\n  [Arial 10]  auto";
        // \pard resets alignment and indents, which is why the last paragraph is plain left again.
        QTest::newRow("alignment and indents")
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\viewkind4\\uc1"
               "\\pard\\qc\\f0\\fs20 Centered\\par\\pard\\qr Right\\par\\pard\\qj Just\\par"
               "\\pard\\fi-360\\li720\\ri360 Indented\\par\\pard Left\\par}"
            << "P center\n  [Arial 10] Centered\nP right\n  [Arial 10] Right\nP justify\n  [Arial 10] Just\n"
               "P left li720 fi-360 ri360\n  [Arial 10] Indented\nP left\n  [Arial 10] Left";
        // The \pntext group holds the bullet's own glyph and tab and gives no text; \pnlvlblt
        // marks a bulleted paragraph, and the second item, with no \pard before it, stays in the
        // list.
        QTest::newRow("bullets as a rich-edit control writes them")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
               "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Items:\\par\r\n"
               "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
               "one\\par\r\n"
               "{\\pntext\\f1\\'B7\\tab}two\\par\r\n\\pard after\\par\r\n}"
            << "P left\n  [Arial 10] Items:\nP left bullet\n  [Arial 10] one\nP left bullet\n  [Arial 10] two\n"
               "P left\n  [Arial 10] after";
        // \line becomes a line separator and \tab a tab inside the paragraph; two \par in a row
        // give an empty paragraph with no runs.
        QTest::newRow("line breaks, tabs and empty paragraphs")
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 a\\line b\\tab c\\par\\par d\\par}"
            << "P left\n  [Arial 10] a<LS>b\tc\nP left\nP left\n  [Arial 10] d";
        QTest::newRow("Windows-1252 escapes and unicode")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\uc1\\pard\\f0\\fs20 "
               "caf\\'e9 \\'80 \\'93q\\'94 \\u8212?\\uc2\\u20013\\'3f\\'3f!\\uc0\\u937 x\\par}"
            << QString::fromUtf8("P left\n  [Arial 10] caf\u00E9 \u20AC \u201Cq\u201D \u2014\u4E2D!\u03A9x");
        // \~ is read as a non-breaking space.
        QTest::newRow("escaped braces and backslash, special symbols")
            << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\{x\\}\\\\ \\emdash\\endash\\lquote\\rquote\\~\\par}"
            << QString::fromUtf8("P left\n  [Arial 10] {x}\\ \u2014\u2013\u2018\u2019\u00A0");
        // Groups starred with \* and the info, stylesheet and picture groups give no text, unknown
        // words such as \zzzz123 are dropped with their delimiting space, and only the result part
        // of the field is kept, so the words join as "Hilinkthere". The font name ends before its
        // nested groups.
        QTest::newRow("unknown words and ignorable destinations skipped")
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2 Arial{\\*\\panose 020b0604020202020204}"
               "{\\*\\falt Helvetica};}}{\\*\\generator Riched20 10.0.19041}{\\info{\\author X}}"
               "{\\stylesheet{\\s0 Normal;}}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang9\\f0\\fs22 "
               "Hi{\\*\\bkmkstart a}{\\*\\unknownthing junk}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}"
               "\\zzzz123 there{\\pict\\wmetafile8 0a0b0c}\\par}"
            << "P left\n  [Arial 11] Hilinkthere";
        // Formatting set inside a group ends with it, so c returns to Arial 10.
        QTest::newRow("group scoped formats restored")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a{\\b\\fs40 b}c\\par}"
            << "P left\n  [Arial 10] a\n  [Arial 20 b] b\n  [Arial 10] c";
        // Input that doesn't start as RTF is taken as plain text with no font.
        QTest::newRow("not rtf is plain text") << "Dear client,\r\n"
                                               << "P left\n  [ 0] Dear client,";
    }

    void readsRichEditOutput()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        QCOMPARE(read(rtf), expected);
    }

    // Reuses the reading samples, expecting the same description after a round trip.
    void roundTripsFormattedSamples_data() { readsRichEditOutput_data(); }

    void roundTripsFormattedSamples()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        // Only plain-text samples are skipped, since they carry no font to write back.
        if (!rtf.startsWith("{\\rtf"))
            QSKIP("plain text has no fonts to keep");
        QCOMPARE(roundTrip(rtf), expected);
    }

    // Builds a document with a cursor, mixing styles, a colour, accented, currency, CJK and
    // RTF-special characters, a centred paragraph, a two-item list and an empty paragraph. The
    // writer's output must read back to the same description and text and must write again to the
    // same RTF.
    void roundTripsAnEditedDocument()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat base;
        base.setFontFamilies({ "Liberation Serif" });
        base.setFontPointSize(11);
        cursor.insertText("Plain ", base);
        QTextCharFormat fancy = base;
        fancy.setFontWeight(QFont::Bold);
        fancy.setFontItalic(true);
        fancy.setForeground(QColor(10, 20, 30));
        cursor.insertText(QString::fromUtf8("\u00E9\u20AC\u4E2D{}\\\"'"), fancy);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(centered);
        cursor.insertText("centre", base);
        cursor.insertBlock(QTextBlockFormat());
        // createList turns the plain block just inserted into a disc list.
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText("first", base);
        // Without a format argument the new block keeps the current format, so "second" joins the
        // list.
        cursor.insertBlock();
        cursor.insertText("second", base);
        // A fresh block format starts a block outside the list; the next one is left empty.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("end\tx"), base);

        const QString rtf = writeRtf(document);
        // Every character the writer emits must be 7-bit.
        for (const QChar c : rtf)
            QVERIFY2(c.unicode() < 128, "the writer writes 7-bit text only");
        QVERIFY2(!rtf.contains('"'), "letters sit in quoted items of the return's file");
        QTextDocument back;
        readRtf(rtf, back);
        QCOMPARE(describe(back), describe(document));
        QCOMPARE(back.toPlainText(), document.toPlainText());
        // Writing the read-back document must give the same RTF character for character.
        QCOMPARE(writeRtf(back), rtf);
    }

    void writesRichEditShape()
    {
        QTextDocument document;
        readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello\\par}", document);
        // The expected header names code page 1252 and the default font and language; the body
        // starts with \pard, the font and \fs20 for 10 points, and ends with \par, CRLF and the
        // closing brace.
        QCOMPARE(writeRtf(document),
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                           "\r\n\\viewkind4\\uc1\\pard \\f0\\fs20 Hello\\par\r\n}"));
    }

    // A written empty document reads back as one empty paragraph; an empty source leaves the
    // document empty.
    void emptyDocumentStaysEmpty()
    {
        QTextDocument document;
        QTextDocument back;
        readRtf(writeRtf(document), back);
        QCOMPARE(back.blockCount(), 1);
        QVERIFY(back.toPlainText().isEmpty());
        readRtf(QString(), back);
        QVERIFY(back.isEmpty());
    }

    void escapesMergeValues()
    {
        QCOMPARE(escapeRtfText(QString::fromUtf8("A{b}\\c\u00E9\u4E2D\n")),
            QStringLiteral("A\\{b\\}\\\\c\\'e9\\u20013?\\line "));
    }

    // Malformed sources, each with the plain text the reader must still produce.
    void hostileSourcesReadSafely_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("plainText");

        QTest::newRow("unbalanced open") << "{\\rtf1 abc{\\b def"
                                         << "abcdef";
        // Text after the outer group has closed is ignored, so nothing follows abc.
        QTest::newRow("unbalanced close") << "{\\rtf1 abc}}}} def"
                                          << "abc";
        // The first brace closes the outer group, so nothing at all is read.
        QTest::newRow("closes before opening") << "{\\rtf1 }}}{{{ x"
                                               << "";
        // Text nested very deep is dropped while the text around it is kept; with the nesting
        // never closed only the a before it remains.
        QTest::newRow("endless nesting") << "{\\rtf1 a" + QString(200000, '{') + "deep" + QString(200000, '}') + "b}"
                                         << "ab";
        QTest::newRow("nesting without end") << "{\\rtf1 a" + QString(300000, '{') + "x"
                                             << "a";
        QTest::newRow("huge parameters")
            << "{\\rtf1 \\fs99999999999999999999\\f-99999999999\\cf88888888{\\uc999999999\\u99999999999 }"
               "x\\li-9999999999 y\\bin999999999999 zz}"
            << "xy";
        // A lone \' at the end gives nothing, a single hex digit is kept as text, and non-hex
        // letters after \' stay as plain text.
        QTest::newRow("truncated escapes") << "{\\rtf1 a\\'"
                                           << "a";
        QTest::newRow("truncated hex") << "{\\rtf1 a\\'4"
                                       << "a4";
        QTest::newRow("bad hex") << "{\\rtf1 a\\'zz b}"
                                 << "azz b";
        // A backslash at the end, or a control word of 100,000 letters, adds nothing.
        QTest::newRow("trailing backslash") << "{\\rtf1 a\\"
                                            << "a";
        QTest::newRow("control word without end") << "{\\rtf1 a\\" + QString(100000, 'x') << "a";
        QTest::newRow("font table never closed") << "{\\rtf1{\\fonttbl{\\f0 Arial"
                                                 << "";
        // Out-of-range and empty colour entries, and \cf indexes outside the table, still leave
        // the text.
        QTest::newRow("colour table junk") << "{\\rtf1{\\colortbl;\\red300\\green-4;;;}\\cf2 x\\cf-1 y}"
                                           << "xy";
        QTest::newRow("unicode skip swallows group end") << "{\\rtf1\\uc5\\u65 {b}c}"
                                                         << "Abc";
        // A negative \bin count skips nothing.
        QTest::newRow("negative bin") << "{\\rtf1 a\\bin-5 b}"
                                      << "ab";
    }

    void hostileSourcesReadSafely()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, plainText);
        QTextDocument document;
        readRtf(rtf, document);
        QCOMPARE(document.toPlainText(), plainText);
        // Whatever was read can be written and read again.
        QTextDocument back;
        readRtf(writeRtf(document), back);
        QCOMPARE(back.toPlainText(), plainText);
    }

    // A fixed seed makes the 200 sources the same on every run. About one character in four is a
    // random UTF-16 unit, surrogate halves included, and the rest come from a pool of RTF-like
    // characters; only the plain text of a write and re-read is compared.
    void binaryJunkReadsWithoutFailing()
    {
        QRandomGenerator random(1234);
        for (int round = 0; round < 200; ++round) {
            QString junk = QStringLiteral("{\\rtf1 ");
            const int length = random.bounded(4000);
            for (int i = 0; i < length; ++i) {
                static const char pool[] = "{}\\'*0123456789abcdefuparbinfslcqr -;\r\n";
                junk.append(random.bounded(4) == 0 ? QChar(char16_t(random.bounded(0x10000)))
                                                   : QChar::fromLatin1(pool[random.bounded(int(sizeof pool - 1))]));
            }
            QTextDocument document;
            readRtf(junk, document);
            QTextDocument back;
            readRtf(writeRtf(document), back);
            QCOMPARE(back.toPlainText(), document.toPlainText());
        }
    }

    // Each of 20,000 lines ends with \par, and the count of 20,000 blocks shows that the closing
    // \par opens no extra empty paragraph; the CRLF between lines adds no text.
    void largeSourceReadsWhole()
    {
        QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
        for (int i = 0; i < 20000; ++i)
            rtf += QStringLiteral("Line %1 \\b bold\\b0  text\\par\r\n").arg(i);
        rtf += '}';
        QTextDocument document;
        readRtf(rtf, document);
        QCOMPARE(document.blockCount(), 20000);
        QCOMPARE(document.lastBlock().text(), QStringLiteral("Line 19999 bold text"));
    }
};

// Uses a full application object rather than the GUI-less one of the other tests.
QTEST_MAIN(RtfTest)
#include "test_rtf.moc"
