/*
 * Checks the Windows-1252 conversion both ways: every byte value survives a decode and re-encode,
 * bytes in the high range decode to characters outside Latin-1, and a character with no byte
 * encodes as '?'.
 */
#include "core/document/windows1252.h"

#include <QtTest>

using namespace karno;

class Windows1252Test : public QObject
{
    Q_OBJECT

private slots:
    void everyByteReadsBackAsItself()
    {
        QByteArray all;
        // All 256 byte values in order, so any byte the decoder cannot reproduce breaks the round
        // trip.
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(toWindows1252(fromWindows1252(all)), all);
    }

    void highRangeIsNotLatin1()
    {
        QCOMPARE(fromWindows1252(QByteArray("\x80\x93\x94\xE9", 4)), QString::fromUtf8("\u20AC\u201C\u201D\u00E9"));
        // The em dash has a byte of its own above 0x7F, the u-umlaut keeps its Latin-1 byte, and
        // the CJK character has no byte, so it is written as '?'.
        QCOMPARE(toWindows1252(QString::fromUtf8("\u2014 \u00FC \u4E2D")), QByteArray("\x97 \xFC ?"));
    }
};

QTEST_GUILESS_MAIN(Windows1252Test)
#include "test_windows1252.moc"
