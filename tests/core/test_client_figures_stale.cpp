/*
 * Tests the figures and check columns of readClientRow on two saved copies of the clean return,
 * one with a Schedule A rate changed after its figures were computed. It also tests the wording
 * checkResultText gives for counts of errors and warnings.
 */
#include "core/office/client_row.h"
#include "support/check_samples.h"
#include "support/office_files.h"

#include <QtTest>

using namespace karno;

// The client list tells which returns print figures their rules no longer
// give, without opening each one.
class ClientFiguresStaleTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void staleReturnsAreMarkedAndCurrentOnesAreNot()
    {
        const QString current = dir.filePath("current.D19");
        const QString stale = dir.filePath("stale.D19");
        ReturnDocument doc = test::checkedCleanReturn();
        QVERIFY(test::writeThisYearsFile(current, doc));
        // Set without RecalculateStaleFigures, so the stored figures no longer follow from the
        // rate.
        doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), 4)
            = QStringLiteral("20.00"); // the rate, not recomputed
        QVERIFY(test::writeThisYearsFile(stale, doc));

        QCOMPARE(readClientRow(current).figures, QString());
        QCOMPARE(readClientRow(stale).figures, QStringLiteral("figures stale"));
        // The check's column: a clean return passes, a stale one does not.
        QCOMPARE(readClientRow(current).check, QStringLiteral("passed"));
        // Only " error" is required, so the count and any warnings are left free.
        QVERIFY2(readClientRow(stale).check.contains(" error"), qPrintable(readClientRow(stale).check));
    }

    void checkResultTexts_data()
    {
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QString>("text");
        // Zero of each reads "passed"; a count of one is singular, others are plural, and a zero
        // count is left out.
        QTest::newRow("none") << 0 << 0 << "passed";
        QTest::newRow("one error") << 1 << 0 << "1 error";
        QTest::newRow("warnings only") << 0 << 3 << "3 warnings";
        QTest::newRow("both") << 2 << 1 << "2 errors, 1 warning";
    }
    void checkResultTexts()
    {
        QFETCH(int, errors);
        QFETCH(int, warnings);
        QFETCH(QString, text);
        QCOMPARE(checkResultText(errors, warnings), text);
    }
};

QTEST_GUILESS_MAIN(ClientFiguresStaleTest)
#include "test_client_figures_stale.moc"
