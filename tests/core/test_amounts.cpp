/*
 * Checks the amount helpers that read cell texts as numbers and write numbers back as cell texts,
 * along with the dashed-date check and the cleaning of typed entries. Data-driven slots give every
 * reading of one text (whole-cell value, leading value, optional amount) and the two-decimal and
 * whole-dollar writings of one value. Several slots compare the helpers with std::from_chars and
 * std::to_chars bit for bit, on both sides of the helpers' digit limits, so any change in parsing
 * or rounding shows up as a mismatch. The cent helpers are checked for round trips and for
 * rounding half away from zero.
 */
#include "core/document/amounts.h"
#include "core/document/calendar_date.h"
#include "core/table/cell_entry.h"

#include <QtTest>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

using namespace karno;

class AmountsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsCellTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("cell");
        QTest::addColumn<double>("leading");
        // cell is the value of the whole text, 0 when any character cannot be part of a number.
        // leading is the number read from the start, stopping at the first character that cannot
        // continue it.
        QTest::newRow("separators") << "1,234.50" << 1234.5 << 1.0;
        QTest::newRow("negative") << "-1,000.25" << -1000.25 << -1.0;
        QTest::newRow("blanks around") << "  12.00 " << 12.0 << 12.0;
        QTest::newRow("empty") << "" << 0.0 << 0.0;
        QTest::newRow("letters") << "abc" << 0.0 << 0.0;
        QTest::newRow("trailing junk") << "12x" << 0.0 << 12.0;
        QTest::newRow("two points") << "1.2.3" << 0.0 << 1.2;
        QTest::newRow("month") << "07" << 7.0 << 7.0;
        QTest::newRow("no leading zero") << ".5" << 0.5 << 0.5;
        QTest::newRow("separator, then junk") << "1,2x" << 0.0 << 1.0;
        // A thousands separator ends the leading reading, so this gives 12 even though the whole
        // text reads 12,345,678.9.
        QTest::newRow("plus and separators") << " +12,345,678.9" << 12345678.9 << 12.0;
        // A separator after the point makes the whole text unreadable; the leading reading stops
        // there with 1.5.
        QTest::newRow("separator after the point") << "1.5,0" << 0.0 << 1.5;
        QTest::newRow("only a sign") << "-" << 0.0 << 0.0;
    }
    void readsCellTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, cell);
        QFETCH(double, leading);
        QCOMPARE(cellValue(text), cell);
        QCOMPARE(leadingValue(text), leading);
        // For these rows an amount exists exactly where the cell value is not zero.
        QCOMPARE(amountValue(text).has_value(), cell != 0.0);
        // One scan gives both readings.
        const CellReadings readings = readCell(text);
        QCOMPARE(readings.amount, amountValue(text));
        QCOMPARE(readings.leading, leading);
    }

    void writesCellTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("twoDecimals");
        QTest::addColumn<QString>("wholeDollars");
        QTest::newRow("small") << 350.0 << "350.00"
                               << "350";
        QTest::newRow("thousands") << 1234567.891 << "1,234,567.89"
                                   << "1,234,568";
        QTest::newRow("negative") << -1234.5 << "-1,234.50"
                                  << "-1,235";
        // 2.5 becomes 3 here while 0.125 below becomes 0.12. Whole dollars round half away from
        // zero, as -1234.5 giving -1,235 also shows, and two decimals round exact ties to even.
        QTest::newRow("half dollar up") << 2.5 << "2.50"
                                        << "3";
        // 0.125 is exact in binary, so it is a true tie and goes to the even digit: 0.12 and 0.
        QTest::newRow("exact binary tie to even") << 0.125 << "0.12"
                                                  << "0";
        QTest::newRow("billion") << 1000000000.0 << "1,000,000,000.00"
                                 << "1,000,000,000";
        QTest::newRow("zero") << 0.0 << "0.00"
                              << "0";
        // Where the separators start and where a sign stands before them.
        QTest::newRow("three digits negative") << -999.0 << "-999.00"
                                               << "-999";
        QTest::newRow("four digits negative") << -1000.0 << "-1,000.00"
                                              << "-1,000";
        QTest::newRow("six digits") << 100000.0 << "100,000.00"
                                    << "100,000";
        // Rounding carries 999,999.996 into a seventh digit, which needs a new separator.
        QTest::newRow("rounds up to seven digits") << 999999.996 << "1,000,000.00"
                                                   << "1,000,000";
    }
    void writesCellTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, twoDecimals);
        QFETCH(QString, wholeDollars);
        QCOMPARE(formatTwoDecimals(value), twoDecimals);
        QCOMPARE(formatWholeDollars(value), wholeDollars);
    }

    void centsAndWholeDollars()
    {
        QCOMPARE(cellCents(QStringLiteral("100.60")), 10060LL);
        QCOMPARE(formatCents(-123456), QStringLiteral("-1,234.56"));
        QCOMPARE(formatCents(5), QStringLiteral("0.05"));
        // Whole dollars from cents round half away from zero: 150 gives 2, -150 gives -2, and 149
        // gives 1.
        QCOMPARE(centsToWholeDollars(150), 2LL);
        QCOMPARE(centsToWholeDollars(-150), -2LL);
        QCOMPARE(centsToWholeDollars(149), 1LL);
    }

    // Short amounts are read without from_chars; they must give exactly its
    // double, rounding included, on both sides of the digit limit.
    void readsAmountsAsFromCharsDoes()
    {
        const char *texts[] = { "0.1", "0.29", "1.005", "-0.07", "-0", "5.", ".5", "-.5", "007.10", "9007199254740.99",
            "999999999999999", "99999999999999.99", "1234567890123456", "0.000000000000001", "0.0000000000000001",
            "123456789012.345678", "4503599627370497.5" };
        for (const char *text : texts) {
            // memcmp compares bits, so "-0" must come back as negative zero, and any last-bit
            // difference in rounding fails the check.
            double expected = 0;
            std::from_chars(text, text + std::strlen(text), expected);
            const std::optional<double> read = amountValue(QString::fromLatin1(text));
            QVERIFY2(read.has_value(), text);
            QVERIFY2(std::memcmp(&*read, &expected, sizeof expected) == 0, text);
        }
        // Every seventh cent value from -1,000.00 to 1,000.00 must survive formatCents and then
        // cellCents. cellValue on the text with separators must also equal from_chars on the same
        // text with its separators removed.
        for (long long cents = -100000; cents <= 100000; cents += 7) {
            const QString text = formatCents(cents);
            QCOMPARE(cellCents(text), cents);
            const QByteArray plain = text.toLatin1().replace(",", "");
            double expected = 0;
            std::from_chars(plain.constData(), plain.constData() + plain.size(), expected);
            QCOMPARE(cellValue(text), expected);
        }
    }

    // Two decimals are worked out without to_chars below 10^15; they must be
    // its digits exactly: ties to even on the exact binary value, "-0.00"
    // for a small negative, and both sides of the limit.
    void formatsTwoDecimalsAsToCharsDoes()
    {
        std::vector<double> values = { 0.125, 0.375, -0.125, 2.675, 1.005, -0.001, -0.0, 0.005, 0.015, 1e-300,
            999999999999999.9, 1e15, -1e15, 1e15 - 0.125, 4503599627370495.5, 1234567.891 };
        // A fixed-seed pseudo-random sequence, so every run checks the same 40,000 extra values,
        // two from each of the 20,000 passes.
        std::uint64_t state = 12345;
        for (int i = 0; i < 20000; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
            // Signs alternate, and i % 17 - 2 spreads the scale over the powers of ten from 10^-2
            // to 10^14.
            values.push_back((i % 2 ? -1 : 1) * unit * std::pow(10.0, i % 17 - 2));
            // A three-decimal value plus 0.005, which lands on or near a two-decimal tie.
            values.push_back(std::round(unit * 1e6) / 1000 + 0.005);
        }
        for (const double value : values) {
            // Large enough for the fixed text of any double, whose integer part has at most 309
            // digits.
            char buffer[400];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
            const QString expected = QString::fromLatin1(buffer, result.ptr - buffer);
            QCOMPARE(formatTwoDecimalsPlain(value), expected);
            const QString text = formatTwoDecimals(value);
            // formatTwoDecimals may differ from the plain form only by its separators.
            QCOMPARE(QString(text).remove(QLatin1Char(',')), expected);
            // What a computation knows of a figure it writes is what reading
            // the text back gives, to the bit.
            if (const std::optional<CellReadings> known = twoDecimalsReadings(value)) {
                const CellReadings read = readCell(text);
                QVERIFY(read.amount.has_value());
                QVERIFY2(std::memcmp(&*known->amount, &*read.amount, sizeof(double)) == 0, qPrintable(text));
                QVERIFY2(std::memcmp(&known->leading, &read.leading, sizeof(double)) == 0, qPrintable(text));
            }
        }
    }

    // The longest texts a number can give: every digit kept, a separator
    // before each group of three.
    void formatsTheWidestNumbers()
    {
        const double largest = std::numeric_limits<double>::max();
        const QString text = formatTwoDecimals(-largest);
        QCOMPARE(QString(text).remove(QLatin1Char(',')), QString::asprintf("%.2f", -largest));
        // The largest double has 309 integer digits, so (309 - 1) / 3 = 102 separators.
        QCOMPARE(text.count(QLatin1Char(',')), 102);
        QVERIFY(text.startsWith(QStringLiteral("-179,769,313,486,231,570,")));
        QCOMPARE(formatTwoDecimalsPlain(largest), QString::asprintf("%.2f", largest));
        // The most negative long long has no positive counterpart, yet its cents must still be
        // written in full.
        QCOMPARE(formatCents(std::numeric_limits<long long>::min()), QStringLiteral("-92,233,720,368,547,758.08"));
        QCOMPARE(formatWholeDollars(-1e15), QStringLiteral("-1,000,000,000,000,000"));
    }

    void dashedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary") << "07-04-2018" << true;
        QTest::newRow("leap day") << "02-29-2016" << true;
        QTest::newRow("no leap day") << "02-29-2018" << false;
        QTest::newRow("month 13") << "13-45-2019" << false;
        // Ten characters, like a full date, but the year holds two digits followed by two blanks.
        QTest::newRow("short year") << "01-01-19  " << false;
        QTest::newRow("short text") << "01-01-19" << false;
    }
    void dashedDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidDashedDate(text), valid);
    }

    void typedEntriesAreKeptAsTheirCellsShowThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("separators");
        QTest::addColumn<int>("integerDigits");
        QTest::addColumn<QString>("kept");
        QTest::newRow("two decimals") << " 1234.5" << 2 << true << 0 << "1,234.50";
        // Separators typed anywhere are dropped before reading, so 1,2,34 is taken as 1234.
        QTest::newRow("separators typed anywhere") << "1,2,34" << 2 << true << 0 << "1,234.00";
        QTest::newRow("rate column") << "1234.5" << 2 << false << 0 << "1234.50";
        QTest::newRow("whole dollars, half away from zero") << "2.5" << 0 << true << 0 << "3";
        QTest::newRow("negative") << "-0.755" << 2 << true << 0 << "-0.76";
        // integerDigits 3 holds the value within three integer digits: 123456 becomes 999.99, and
        // -5000 below becomes -999. A value of 0 sets no such limit.
        QTest::newRow("held to the cell") << "123456" << 2 << true << 3 << "999.99";
        QTest::newRow("held below") << "-5000" << 0 << true << 3 << "-999";
        QTest::newRow("empty") << "  " << 2 << true << 0 << "";
        // Text that is not an amount gives an empty entry, the same as blanks do.
        QTest::newRow("no amount") << "12a" << 0 << true << 0 << "";
    }

    void typedEntriesAreKeptAsTheirCellsShowThem()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(bool, separators);
        QFETCH(int, integerDigits);
        QFETCH(QString, kept);
        QCOMPARE(typedAmountText(typed, decimals, separators, integerDigits), kept);
    }

    void typedDatesWithoutDigitsAreEmpty()
    {
        // A date mask with no digit in it counts as nothing typed. Once any digit is present, the
        // text is kept as typed, blanks included.
        QCOMPARE(typedDateText(QStringLiteral("__-____")), QString());
        QCOMPARE(typedDateText(QStringLiteral("  -    ")), QString());
        QCOMPARE(typedDateText(QStringLiteral("07-2017")), QStringLiteral("07-2017"));
        QCOMPARE(typedDateText(QStringLiteral("7 -    ")), QStringLiteral("7 -    "));
    }
};

QTEST_GUILESS_MAIN(AmountsTest)
#include "test_amounts.moc"
