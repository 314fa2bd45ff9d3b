#include "core/check/check_return.h"
#include "support/check_samples.h"

#include <QtTest>

using namespace karno;

// The check on the returns a practice files every day: it must say nothing
// about them, least of all about the common depreciation rates.
class TestCheckOrdinaryReturns : public QObject
{
    Q_OBJECT

private slots:
    void thirtyOrdinaryReturnsGiveNoFinding()
    {
        int threeYearRows = 0;
        for (int seed = 1; seed <= 30; ++seed) {
            const ReturnDocument doc = test::ordinaryReturn(seed);
            for (int row = 1; row <= decltype(Schedules::ScheduleARows)::rowCount; ++row)
                threeYearRows += doc.schedules.ScheduleARows.at(row, 4) == QLatin1String("33.33") ? 1 : 0;
            QStringList lines;
            for (const CheckFinding &finding : CheckReturn(doc, QDate(2018, 8, 1)))
                lines << finding.code + QStringLiteral(": ") + finding.text;
            QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("return %1:\n").arg(seed) + lines.join('\n')));
        }
        QVERIFY(threeYearRows > 10);
    }
};

QTEST_GUILESS_MAIN(TestCheckOrdinaryReturns)
#include "test_check_ordinary_returns.moc"
