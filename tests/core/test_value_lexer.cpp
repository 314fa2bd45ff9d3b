/*
 * Tests ValueLexer, which reads values one after another from a byte buffer: quoted or bare
 * strings decoded as Windows-1252, numbers, 16-bit integers and #TRUE#/#FALSE# booleans, each
 * ended by a comma, a line end or the end of input. The data-driven oneValue test sends each row's
 * bytes to the reader its kind column names and checks the result against the lexer's error
 * number. The other tests read several values from one lexer to check that the position moves on,
 * that a failure sticks, that targets shared with other strings are left alone, and that size
 * limits hold. Each test builds its own lexer on its own bytes, so no state carries from test to
 * test.
 */
#include "core/datafile/file_errors.h"
#include "core/datafile/value_lexer.h"
#include "core/document/windows1252.h"

#include <QtTest>
#include <bit>

using namespace karno;

class ValueLexerTest : public QObject
{
    Q_OBJECT

private slots:
    // One value of each kind as the file may hold it; an error number of 0
    // means the value reads as `expected`.
    void oneValue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        // The error column holds a FileError value as a plain int, so a single column can carry
        // both 0 for success and any failure code.
        QTest::addColumn<int>("error");

        QTest::newRow("string") << QByteArray("\"ACME Inc.\"\r\n") << "string"
                                << "ACME Inc." << 0;
        QTest::newRow("empty string") << QByteArray("\"\"\r\n") << "string"
                                      << "" << 0;
        QTest::newRow("spaces before a value") << QByteArray("   \"x\"\r\n") << "string"
                                               << "x" << 0;
        QTest::newRow("spaces inside kept") << QByteArray("\"  x \"\r\n") << "string"
                                            << "  x " << 0;
        // Line breaks inside quotes belong to the value, the CR LF before the closing quote
        // included; only the line end after the closing quote ends the value.
        QTest::newRow("over several lines") << QByteArray("\"line 1\r\nline 2\r\n\"\r\n") << "string"
                                            << "line 1\r\nline 2\r\n"
                                            << 0;
        QTest::newRow("comma inside quotes") << QByteArray("\"a, b\"\r\n") << "string"
                                             << "a, b" << 0;
        QTest::newRow("last value without line end") << QByteArray("\"end\"") << "string"
                                                     << "end" << 0;
        // A lone LF ends the value just as CR LF does.
        QTest::newRow("lone LF") << QByteArray("\"x\"\n") << "string"
                                 << "x" << 0;
        // The bytes are decoded as Windows-1252, so 0x80 must come back as the euro sign.
        QTest::newRow("Windows-1252 euro and e acute")
            << QByteArray("\"\x80 caf\xe9\"\r\n") << "string" << QString::fromUtf8("\u20ac caf\u00e9") << 0;
        // Unquoted text is still taken as a string, with its trailing spaces dropped, whereas
        // spaces inside quotes are kept.
        QTest::newRow("bare text as string") << QByteArray("Hello  \r\n") << "string"
                                             << "Hello" << 0;
        // A blank line is an empty value, while an empty buffer fails with InputPastEnd.
        QTest::newRow("blank line is an empty value") << QByteArray("\r\n") << "string"
                                                      << "" << 0;
        QTest::newRow("empty string, spaces, line end") << QByteArray("\"\"  \r\n") << "string"
                                                        << "" << 0;
        // An empty quoted string may be ended by a comma, by the end of input or by a lone CR, as
        // these rows show.
        QTest::newRow("empty string, comma") << QByteArray("\"\",") << "string"
                                             << "" << 0;
        QTest::newRow("empty string at the end") << QByteArray("\"\"") << "string"
                                                 << "" << 0;
        QTest::newRow("empty string, lone CR") << QByteArray("\"\"\r") << "string"
                                               << "" << 0;
        // The expected text holds the Windows-1252 reading of every byte above 0x7E, so decoding
        // 0x93, 0x94 or 0x9F as Latin-1 would fail this row.
        QTest::newRow("plain ASCII then the high range")
            << QByteArray("\"abc \x93q\x94 \x9f\xa0\x7f\"\r\n") << "string"
            << QString::fromUtf8("abc \u201cq\u201d \u0178\u00a0\u007f") << 0;
        // For numbers, expected is turned back into a double and compared fuzzily, so "0.5" only
        // names the value.
        QTest::newRow("number without leading zero") << QByteArray(".5\r\n") << "number"
                                                     << "0.5" << 0;
        QTest::newRow("negative number") << QByteArray("-1\r\n") << "number"
                                         << "-1" << 0;
        QTest::newRow("exponent form") << QByteArray("4.16666666666667E-02\r\n") << "number"
                                       << "0.0416666666666667" << 0;
        QTest::newRow("lower-case exponent") << QByteArray("1.5e3\r\n") << "number"
                                             << "1500" << 0;
        // D is accepted as an exponent marker just like E: 2D+2 is 2 × 10² = 200.
        QTest::newRow("D exponent") << QByteArray("2D+2\r\n") << "number"
                                    << "200" << 0;
        QTest::newRow("check 1") << QByteArray("1\r\n") << "integer"
                                 << "1" << 0;
        QTest::newRow("check -1") << QByteArray("-1\r\n") << "integer"
                                  << "-1" << 0;
        // These are the ends of the signed 16-bit range; one step past either end fails with
        // Overflow instead of wrapping.
        QTest::newRow("16-bit top") << QByteArray("32767\r\n") << "integer"
                                    << "32767" << 0;
        QTest::newRow("16-bit bottom") << QByteArray("-32768\r\n") << "integer"
                                       << "-32768" << 0;
        QTest::newRow("TRUE") << QByteArray("#TRUE#\r\n") << "boolean"
                              << "true" << 0;
        QTest::newRow("FALSE") << QByteArray("#FALSE#\r\n") << "boolean"
                               << "false" << 0;

        QTest::newRow("nothing left") << QByteArray("") << "string"
                                      << "" << FileError::InputPastEnd;
        QTest::newRow("only spaces") << QByteArray("   ") << "string"
                                     << "" << FileError::InputPastEnd;
        // A quote that is never closed runs to the end of input, so the failure is InputPastEnd
        // and not TypeMismatch.
        QTest::newRow("missing closing quote") << QByteArray("\"never ends\r\n") << "string"
                                               << "" << FileError::InputPastEnd;
        // After a closing quote only spaces, a comma or a line end may follow; anything else is
        // TypeMismatch.
        QTest::newRow("text after an empty string") << QByteArray("\"\"x\r\n") << "string"
                                                    << "" << FileError::TypeMismatch;
        QTest::newRow("empty string opening a run to the end") << QByteArray("\"\"\"\r\n") << "string"
                                                               << "" << FileError::TypeMismatch;
        QTest::newRow("text after closing quote") << QByteArray("\"a\"b\r\n") << "string"
                                                  << "" << FileError::TypeMismatch;
        QTest::newRow("binary bytes") << QByteArray("\x01\x02\xff\x00", 4) << "string"
                                      << "" << FileError::TypeMismatch;
        QTest::newRow("16-bit overflow") << QByteArray("32768\r\n") << "integer"
                                         << "" << FileError::Overflow;
        QTest::newRow("16-bit underflow") << QByteArray("-32769\r\n") << "integer"
                                          << "" << FileError::Overflow;
        // An exponent too large for a double fails with Overflow instead of reading as infinity.
        QTest::newRow("huge exponent") << QByteArray("1E999\r\n") << "number"
                                       << "" << FileError::Overflow;
        // The integer reader does not accept a quoted number.
        QTest::newRow("quoted number") << QByteArray("\"1\"\r\n") << "integer"
                                       << "" << FileError::TypeMismatch;
        QTest::newRow("word as number") << QByteArray("abc\r\n") << "number"
                                        << "" << FileError::TypeMismatch;
        QTest::newRow("two points") << QByteArray("1.2.3\r\n") << "number"
                                    << "" << FileError::TypeMismatch;
        // Text such as "inf" that some parsers would take as infinity is refused here.
        QTest::newRow("inf is no number") << QByteArray("inf\r\n") << "number"
                                          << "" << FileError::TypeMismatch;
        // A boolean must be the bare #TRUE# or #FALSE# marker; the same marker inside quotes is a
        // string, not a boolean.
        QTest::newRow("string as boolean") << QByteArray("\"#TRUE#\"\r\n") << "boolean"
                                           << "" << FileError::TypeMismatch;
        QTest::newRow("yes as boolean") << QByteArray("yes\r\n") << "boolean"
                                        << "" << FileError::TypeMismatch;
    }
    // Turns every kind's result into text so that the single expected column can serve all four
    // readers.
    void oneValue()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QFETCH(int, error);

        ValueLexer lexer(bytes);
        bool ok = false;
        QString got;
        if (kind == "string") {
            ok = lexer.readString(got);
        } else if (kind == "number") {
            double number = 0;
            ok = lexer.readNumber(number);
            if (ok)
                QVERIFY2(qFuzzyCompare(number, expected.toDouble()), qPrintable(QString::number(number, 'g', 17)));
            // The number has already been checked with qFuzzyCompare, so got is set to expected
            // and the final comparison adds nothing for numbers.
            got = expected;
        } else if (kind == "integer") {
            int integer = 0;
            ok = lexer.readInteger(integer);
            // got is filled even when the read fails, but it is compared only when ok is true.
            got = QString::number(integer);
        } else {
            bool boolean = false;
            ok = lexer.readBoolean(boolean);
            got = boolean ? "true" : "false";
        }
        QCOMPARE(lexer.errorNumber(), error);
        // The return value and the error number must agree: success happens exactly when the error
        // number is 0.
        QCOMPARE(ok, error == 0);
        if (ok)
            QCOMPARE(got, expected);
    }

    void valuesFollowEachOther()
    {
        // Covers leading spaces, a quoted value over two lines, "1,2" read as two integers and a
        // last value with no line end.
        ValueLexer lexer(QByteArray("\"a\"\r\n  12\r\n#TRUE#\r\n\"b\r\nc\"\r\n1,2\r\n.25"));
        QString a, bc;
        int twelve = 0, one = 0, two = 0;
        bool yes = false;
        double quarter = 0;
        QVERIFY(lexer.readString(a) && lexer.readInteger(twelve) && lexer.readBoolean(yes) && lexer.readString(bc)
            && lexer.readInteger(one) && lexer.readInteger(two) && lexer.readNumber(quarter));
        QCOMPARE(a, "a");
        QCOMPARE(twelve, 12);
        QVERIFY(yes);
        QCOMPARE(bc, "b\r\nc");
        QCOMPARE(one, 1);
        QCOMPARE(two, 2);
        QCOMPARE(quarter, 0.25);
        // valuesRead counts each successful read, here all seven values.
        QCOMPARE(lexer.valuesRead(), 7);
        // Past the end: input past end of file, and the lexer stays failed.
        QString more;
        QVERIFY(!lexer.readString(more));
        QCOMPARE(lexer.errorNumber(), FileError::InputPastEnd);
        // Once a read has failed, skipValue fails as well, because the error is kept rather than
        // cleared.
        QVERIFY(!lexer.skipValue());
    }

    // A value replaces the text of its target, reusing the target's storage
    // only when no other string shares it.
    void readingReplacesTheTarget()
    {
        ValueLexer lexer(QByteArray("\"\"\r\n\"ab\"\r\n\"xyz\"\r\n"));
        QString target = QString::fromLatin1("old text");
        // sharedOld shares target's storage, so writing the empty value into that storage in place
        // would change sharedOld too.
        const QString sharedOld = target;
        QVERIFY(lexer.readString(target));
        QVERIFY(target.isEmpty());
        QCOMPARE(sharedOld, "old text");

        // Reading the shorter "ab" into a longer target must leave no characters of the old text
        // behind.
        target = QString::fromLatin1("longer text");
        QVERIFY(lexer.readString(target));
        QCOMPARE(target, "ab");
        const QString sharedAb = target;
        QVERIFY(lexer.readString(target));
        QCOMPARE(target, "xyz");
        // sharedAb shares storage with target, so reading "xyz" must give target new storage and
        // keep "ab" unchanged.
        QCOMPARE(sharedAb, "ab");
        QCOMPARE(lexer.valuesRead(), 3);
    }

    // Short numbers are read without the general number parser: the same
    // values, the sign of zero included.
    void shortNumbersReadLikeAnyNumber()
    {
        for (const QByteArray text : { "0", "-0", "7", "-32768", "123456789", "1234567890", "-987654321", "007", "0.1",
                 "-.5", "5.", "1234567.8901234", "12345678901234567", "0.30000000000000004" }) {
            ValueLexer lexer(text + "\r\n");
            // The target starts at 1 instead of 0, so a reader that left it untouched would fail
            // on "0".
            double number = 1;
            QVERIFY2(lexer.readNumber(number), text.constData());
            const double expected = text.toDouble();
            QCOMPARE(number, expected);
            // Comparing the bit patterns asks for the exact same double; -0.0 == 0.0 is true, so
            // only the bits, and the signbit check, catch a lost sign.
            QCOMPARE(std::bit_cast<quint64>(number), std::bit_cast<quint64>(expected));
            QCOMPARE(std::signbit(number), std::signbit(expected));
        }
    }

    // Short texts read earlier are handed out again: thousands of distinct
    // texts (far more than are remembered, so many share a place) and texts
    // that differ in one byte of 0x80 to 0x9F each read back as themselves,
    // the second time as the first.
    void repeatedTextsReadBackExactly()
    {
        QByteArray file;
        QStringList expected;
        for (int i = 0; i < 5000; ++i) {
            file += "\"" + QByteArray::number(i) + ".00\"\r\n";
            expected << QString::number(i) + QStringLiteral(".00");
        }
        // These four values differ only in their last byte, so a remembered text must not be
        // returned for a neighbour with a different high byte.
        for (const char high : { '\x80', '\x81', '\x9f', '\xa0' }) {
            file += QByteArray("\"x") + high + "\"\r\n";
            expected << QStringLiteral("x") + QChar(fromWindows1252(QByteArray(1, high)).at(0));
        }
        QCOMPARE(expected.at(5000), QStringLiteral("x\u20ac"));
        // These two expectations are pinned without fromWindows1252: 0x80 reads as the euro sign
        // and 0x81 stays U+0081.
        QCOMPARE(expected.at(5001), QStringLiteral("x\u0081"));
        // The second pass starts a new lexer on the same bytes and must read back exactly the same
        // texts as the first.
        for (int pass = 0; pass < 2; ++pass) {
            ValueLexer lexer(file);
            QString text;
            for (const QString &want : expected) {
                QVERIFY(lexer.readString(text));
                QCOMPARE(text, want);
            }
        }
        // A text handed out twice is two values: changing one leaves the other.
        ValueLexer lexer(QByteArray("\"same\"\r\n\"same\"\r\n"));
        QString first;
        QString second;
        QVERIFY(lexer.readString(first) && lexer.readString(second));
        // The non-const operator[] makes first take its own copy, so second must still read
        // "same".
        first[0] = QLatin1Char('S');
        QCOMPARE(second, QStringLiteral("same"));
    }

    void oversizedValuesFail()
    {
        // A quoted value of 5 MB: readString refuses it at its default limit and accepts it with
        // LargeValueLimit.
        const QByteArray big = "\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"\r\n";
        QString text;
        ValueLexer small(big);
        QVERIFY(!small.readString(text));
        // Going over the size limit is reported as PathFileAccess, not as a type or overflow
        // error.
        QCOMPARE(small.errorNumber(), FileError::PathFileAccess);
        // A letter may be that large.
        ValueLexer large(big);
        QVERIFY(large.readString(text, LargeValueLimit));
        QCOMPARE(text.size(), 5 * 1024 * 1024);
        // An unquoted run of 5 MB without a line end.
        ValueLexer bare(QByteArray(5 * 1024 * 1024, '7'));
        double number = 0;
        // The limit also holds for an unquoted run with no line end, here 5 MB of digits read as a
        // number.
        QVERIFY(!bare.readNumber(number));
    }
};

QTEST_GUILESS_MAIN(ValueLexerTest)
#include "test_value_lexer.moc"
