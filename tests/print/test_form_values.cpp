// How the return's values are written into the printed forms: the rules as
// tables of cases, and the rules that depend on the layout read back from PDF.

#include "pdf_probe.h"
#include "print/form_values.h"
#include "print_fixture.h"
#include "support/print_samples.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class FormValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void moneyField_data();
    void moneyField();
    void datesPhonesZipsAndCounts_data();
    void datesPhonesZipsAndCounts();
    void mailingAddressIsNeverMixedWithTheBusinessAddress();
    void titleSizeDependsOnItsLength();
    void voucherPrintsTheBusinessAddress();

private:
    QTemporaryDir m_dir;
};

void FormValuesTest::moneyField_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("overflow");
    QTest::newRow("whole dollars with separators") << "305,750"
                                                   << "$   305750.00" << 0;
    QTest::newRow("cents") << "1,234.5"
                           << "$     1234.50" << 0;
    QTest::newRow("zero has no leading zero") << "0"
                                              << "$         .00" << 0;
    QTest::newRow("below one dollar") << "0.25"
                                      << "$         .25" << 0;
    QTest::newRow("negative below one dollar") << "-0.25"
                                               << "$        -.25" << 0;
    QTest::newRow("empty cell prints the dollar sign alone") << ""
                                                             << "$            " << 0;
    QTest::newRow("twelve characters fill the field") << "123,456,789.99"
                                                      << "$123456789.99" << 0;
    QTest::newRow("one billion grows to the left") << "1,234,567,890.00"
                                                   << "$1234567890.00" << 1;
    QTest::newRow("ten billion") << "12,345,678,901"
                                 << "$12345678901.00" << 2;
    QTest::newRow("unreadable text counts as zero") << "abc"
                                                    << "$         .00" << 0;
}

void FormValuesTest::moneyField()
{
    QFETCH(QString, cell);
    QFETCH(QString, printed);
    QFETCH(int, overflow);
    QCOMPARE(karno::moneyField(cell), printed);
    QCOMPARE(moneyFieldOverflow(karno::moneyField(cell)), overflow);
}

void FormValuesTest::datesPhonesZipsAndCounts_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("printed");
    QTest::newRow("date") << "date"
                          << "07/15/2018"
                          << ""
                          << "07152018";
    QTest::newRow("empty date") << "date"
                                << "__/__/____"
                                << ""
                                << "";
    QTest::newRow("phone") << "phone"
                           << "(202) 555-0143"
                           << ""
                           << "2025550143";
    QTest::newRow("empty phone") << "phone"
                                 << "(___) ___-____"
                                 << ""
                                 << "";
    QTest::newRow("zip plus four") << "zip"
                                   << "20005"
                                   << "4321"
                                   << "200054321";
    QTest::newRow("zip without plus four") << "zip"
                                           << "20005"
                                           << ""
                                           << "20005";
    QTest::newRow("count of one digit") << "count"
                                        << "3"
                                        << ""
                                        << "   3";
    QTest::newRow("count of four digits") << "count"
                                          << "1234"
                                          << ""
                                          << "1234";
}

void FormValuesTest::datesPhonesZipsAndCounts()
{
    QFETCH(QString, rule);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, printed);
    if (rule == QLatin1String("date"))
        QCOMPARE(dateDigits(a), printed);
    else if (rule == QLatin1String("phone"))
        QCOMPARE(phoneDigits(a), printed);
    else if (rule == QLatin1String("zip"))
        QCOMPARE(zipNineDigits(a, b), printed);
    else
        QCOMPARE(rightAlignedCount(a), printed);
}

void FormValuesTest::mailingAddressIsNeverMixedWithTheBusinessAddress()
{
    ReturnDocument doc = printSampleReturn();
    doc.page1.txtMailingAddress2.clear(); // not the business address's line 2
    doc.page1.txtCity.clear();
    doc.page1.txtState.clear();
    doc.page1.txtZipCode1.clear();
    doc.page1.txtZipCode1plus4.clear();
    doc.page1.txtZipCode2plus4.clear();
    doc.page1.chkFEIN = false; // neither FEIN nor SSN: no mark
    doc.page1.chkSSN = false;
    const QString path = m_dir.filePath(QStringLiteral("fallback.pdf"));
    printPagesToPdf(path, doc, { PageKind::Page1 });
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(1));
    const PdfPage &page = pages[0];
    QVERIFY(page.find(QStringLiteral("PO BOX 4410"), 18, 72.5));
    for (const QString &business : { "SUITE", "WASHINGTON", "20005" })
        QVERIFY2(page.all(business).empty(), qPrintable(business));
    QVERIFY(!page.wordAt(18, 85) && !page.wordAt(18, 98.17) && !page.wordAt(92, 98) && !page.wordAt(102.9, 98));
    QVERIFY(!page.find(QStringLiteral("X"), 76.5, 43.3));
    QVERIFY(!page.find(QStringLiteral("X"), 76.5, 47.5));
}

void FormValuesTest::titleSizeDependsOnItsLength()
{
    struct Case {
        const char *title;
        double y;
        double size;
    };
    for (const Case c : { Case { "Managing Member", 199, 10 }, Case { "Managing Director", 200, 7.3 } }) {
        ReturnDocument doc = printSampleReturn();
        doc.page2.txtTitle = QString::fromLatin1(c.title);
        doc.page2.mskOwnerDate = QStringLiteral("__/__/____");
        const QString path = m_dir.filePath(QStringLiteral("title.pdf"));
        printPagesToPdf(path, doc, { PageKind::Page2 });
        const auto pages = readPdf(path);
        const PdfWord *title = pages.at(0).find(QString::fromLatin1(c.title), 91.33, c.y);
        QVERIFY2(title, c.title);
        QVERIFY(std::abs(title->box.height() / pages[0].find(QStringLiteral("CAPITOL"), 33.2, 17.67)->box.height()
                    - c.size / 12)
            < 0.01);
        // The date after the title is back in 12 point; an empty date prints nothing.
        QVERIFY(pages[0].find(QStringLiteral("07162018"), 129, 211.67));
        QVERIFY(!pages[0].wordAt(129, 199.5));
    }
}

void FormValuesTest::voucherPrintsTheBusinessAddress()
{
    ReturnDocument doc = printSampleReturn();
    doc.page2.grdComputationOfPPT.at(16, 3) = QStringLiteral("0");
    doc.page1.txtZipCode2.clear();
    doc.page1.txtZipCode2plus4.clear();
    const QString path = m_dir.filePath(QStringLiteral("voucher.pdf"));
    printPagesToPdf(path, doc, { PageKind::PaymentVoucher });
    const auto pages = readPdf(path);
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY(pages[0].find(QStringLiteral("1200 K STREET NW"), 14.5, 242));
    QVERIFY(pages[0].all(QStringLiteral("BETHESDA")).empty());
    // Zero due: "$", blanks, ".00" ending the field.
    const auto cents = pages[0].all(QStringLiteral(".00"));
    QCOMPARE(cents.size(), std::size_t(1));
    QVERIFY(std::abs(cents[0].box.right() - (54.2 + 13 * 12 * 0.6 * 25.4 / 72)) < 0.1);
    // Both ZIP parts empty: nothing at the ZIP code's place.
    QVERIFY(!pages[0].wordAt(128.2, 259.2));
}

QTEST_MAIN(FormValuesTest)
#include "test_form_values.moc"
