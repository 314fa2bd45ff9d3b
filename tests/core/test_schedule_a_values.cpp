#include "core/entry/page2_computation.h"
#include "core/entry/schedule_a.h"
#include "core/entry/schedule_a_values.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

namespace
{

// Characters outside any string's own buffer, for a cell that shows them raw.
char16_t rawCost[] = u"1,000.00";

} // namespace

class ScheduleAValuesTest : public QObject
{
    Q_OBJECT

private slots:
    // Totals read cells many times and remember what they read; a cell whose
    // text changed, however it changed, is read again.
    void aChangedCellIsReadAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("new text of the same length") << 0;
        QTest::newRow("a character changed in place") << 1;
        QTest::newRow("replaced in place") << 2;
        QTest::newRow("raw characters changed under the cell") << 3;
    }
    void aChangedCellIsReadAgain()
    {
        QFETCH(int, change);
        ReturnDocument doc;
        QString &cost = doc.schedules.ScheduleARows.at(1, 5);
        doc.schedules.ScheduleARows.at(1, 1) = QStringLiteral("1");
        if (change == 3)
            cost = QString::fromRawData(reinterpret_cast<const QChar *>(rawCost), 8);
        else
            cost = QString::fromLatin1("1,000.00");
        SumScheduleATotalCost(doc, 1);
        CarryScheduleTotals(doc);
        QCOMPARE(doc.schedules.ScheduleATotals.at(1, 1), QStringLiteral("1,000.00"));

        switch (change) {
        case 0:
            cost = QString::fromLatin1("9,000.00");
            break;
        case 1:
            cost[0] = QLatin1Char('9');
            break;
        case 2:
            cost.replace(0, 1, QLatin1String("9"));
            break;
        case 3:
            rawCost[0] = u'9';
            break;
        }
        QCOMPARE(cost, QStringLiteral("9,000.00"));
        SumScheduleATotalCost(doc, 1);
        CarryScheduleTotals(doc);
        QCOMPARE(doc.schedules.ScheduleATotals.at(1, 1), QStringLiteral("9,000.00"));
        QCOMPARE(doc.page2.grdComputationOfPPT.at(2, 2), QStringLiteral("9,000"));
        rawCost[0] = u'1';
    }

    // A figure the row's change wrote, typed over, is written again by the
    // next change with the same entries.
    void aFigureTypedOverIsWrittenAgain()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        auto &rows = session.doc.schedules.ScheduleARows;
        const QStringList entries { "2", "Desk", "07-2017", "10", "1,000.00" };
        for (int column = 1; column <= entries.size(); ++column)
            rows.at(1, column) = entries[column - 1];
        RecalcScheduleARow(session, 1, 5, 1);
        QCOMPARE(rows.at(1, 7), QStringLiteral("900.00"));
        rows.at(1, 7) = QStringLiteral("1.00");
        rows.at(1, 6) = QStringLiteral("100.00"); // the same figure, typed
        RecalcScheduleARow(session, 1, 5, 1);
        QCOMPARE(rows.at(1, 6), QStringLiteral("100.00"));
        QCOMPARE(rows.at(1, 7), QStringLiteral("900.00"));
        QCOMPARE(session.doc.schedules.ScheduleATotals.at(1, 2), QStringLiteral("900.00"));
    }

    // Rows in use by location, at the edges of the locations; a row with
    // only a type of property is in use.
    void rowsInUseByLocation()
    {
        Schedules schedules;
        schedules.ScheduleARows.at(scheduleATableRow(1, 200), 2) = QStringLiteral("Desk");
        schedules.ScheduleARows.at(scheduleATableRow(2, 1), 7) = QStringLiteral("5.00");
        schedules.ScheduleARows.at(scheduleATableRow(10, 200), 1) = QStringLiteral("1");
        const ScheduleARowsInUse rows(schedules);
        const auto list = [](std::span<const short> span) { return std::vector<int>(span.begin(), span.end()); };
        QCOMPARE(list(rows.all()), (std::vector<int> { 200, 201, 2000 }));
        QCOMPARE(list(rows.ofLocation(1)), (std::vector<int> { 200 }));
        QCOMPARE(list(rows.ofLocation(2)), (std::vector<int> { 201 }));
        QVERIFY(rows.ofLocation(3).empty());
        QCOMPARE(list(rows.ofLocation(10)), (std::vector<int> { 2000 }));
    }
};

QTEST_GUILESS_MAIN(ScheduleAValuesTest)
#include "test_schedule_a_values.moc"
