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
        doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), 4)
            = QStringLiteral("20.00"); // the rate, not recomputed
        QVERIFY(test::writeThisYearsFile(stale, doc));

        QCOMPARE(readClientRow(current).figures, QString());
        QCOMPARE(readClientRow(stale).figures, QStringLiteral("figures stale"));
    }
};

QTEST_GUILESS_MAIN(ClientFiguresStaleTest)
#include "test_client_figures_stale.moc"
