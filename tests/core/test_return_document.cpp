/*
 * Checks the values a new `ReturnDocument` starts with, and how its tables are reset, cleared and
 * moved. It also checks how locations map to table rows, and how `Session` asks before starting a
 * new return and builds its captions. Session tests record the prompts through a
 * `ScriptedPrompter`, whose queued answers reply to the questions.
 */
#include "core/document/field_list.h"
#include "core/document/return_document.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;

class ReturnDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void masksHoldTheirEmptyValues()
    {
        // Every masked field starts at the empty value of its own mask, and that value must fit
        // the mask. The field name is shown when it does not.
        ReturnDocument doc;
        for (const FieldInfo &field : returnFields()) {
            if (field.kind != FieldKind::Masked)
                continue;
            const QString value = *std::get<QString *>(field.ref(doc));
            QCOMPARE(value, emptyMaskValue(*field.mask));
            QVERIFY2(fitsMask(value, *field.mask), field.name);
        }
        QCOMPARE(doc.page1.mskFedEmployerIDNo, QStringLiteral("__-_______"));
        QCOMPARE(doc.page1.mskSSN, QStringLiteral("___-__-____"));
        QCOMPARE(doc.notes.mskDateReturnFiled, QStringLiteral("__/__/____"));
        QCOMPARE(doc.qhtc.mskQHTCFaxNo, QStringLiteral("(___) ___-____"));
        QCOMPARE(doc.d3d4.mskD3D4Tin, QStringLiteral("_________"));
    }

    void fixedCellsAndLocationDefault()
    {
        ReturnDocument doc;
        QCOMPARE(doc.page2.grdComputationOfPPT.at(8, 3), QStringLiteral("225,000"));
        QCOMPARE(doc.page2.grdComputationOfPPT.at(10, 3), QStringLiteral(".0340"));
        for (int row = 18; row <= 20; ++row)
            QVERIFY(doc.page2.grdComputationOfPPT.at(row, 2).isEmpty()
                && doc.page2.grdComputationOfPPT.at(row, 3).isEmpty());
        // The first address cell is "1/1" after 18 spaces, 21 characters in all.
        QCOMPARE(doc.locations.LocationAddresses.at(1, 1), QString(18, QLatin1Char(' ')) + QStringLiteral("1/1"));
        QCOMPARE(doc.locations.LocationAddresses.at(1, 1).size(), 21);
        QCOMPARE(doc.d3d4.grdScheduleD3.at(6, 3), QStringLiteral("Total:"));
    }

    // A return read from a file replaces one reset in place: the reset must
    // reach every group and every cell.
    void resetGivesANewReturn()
    {
        ReturnDocument doc = test::filledReturn(3);
        // The clock fields are set too, so the reset is checked on them as well.
        doc.clock.chkTime = 1;
        doc.clock.ClockStart = QDateTime(QDate(2020, 1, 2), QTime(3, 4));
        // The schedules must first differ from a new return's, or the equality after reset would
        // prove nothing.
        QVERIFY(!(doc.schedules == Schedules {}));
        doc.reset();
        QVERIFY(doc == ReturnDocument {});
    }

    // A table empties only the rows it handed out for writing: rows on both
    // sides of each 64-row boundary, the last row, and a row reached only
    // through a kept reference are all emptied.
    void clearingEmptiesEveryWrittenRow()
    {
        CellTable<2000, 7> table;
        // Taking a writable reference counts as handing the row out, so row 1999 is noted before
        // anything is written through `kept`.
        QString *kept = &table.at(1999, 7);
        for (const int row : { 1, 63, 64, 65, 128, 1999, 2000 })
            table.at(row, row % 7 + 1) = QString::number(row);
        *kept = QStringLiteral("kept");
        QVERIFY(table.rowMayHoldText(64) && table.rowMayHoldText(65) && table.rowMayHoldText(1999));
        QCOMPARE(std::as_const(table).at(2000, 2000 % 7 + 1), QStringLiteral("2000"));
        // Row 66 was never handed out for writing.
        QVERIFY(!table.rowMayHoldText(66)); // a read through a const table notes nothing
        std::as_const(table).at(66, 1);
        QVERIFY(!table.rowMayHoldText(66));

        table.clear();
        // After `clear` the table equals a new one, and the rows written before are no longer
        // noted.
        QVERIFY(table == (CellTable<2000, 7> {}));
        for (const int row : { 1, 64, 65, 2000 })
            QVERIFY(!table.rowMayHoldText(row));
    }

    // Moving a return trades the cells of its tables: the return moved from
    // keeps whole tables (the other's), and either can be reset to a new
    // return.
    void movingTradesTheCells()
    {
        ReturnDocument filled = test::filledReturn(3);
        const ReturnDocument filledCopy = filled;
        ReturnDocument target;
        // Row 1500 is written so that the moved-from return can be seen to receive the target's
        // cells.
        target.schedules.ScheduleARows.at(1500, 1) = QStringLiteral("old");
        const ReturnDocument targetCopy = target;
        target = std::move(filled);
        QVERIFY(target == filledCopy);
        QVERIFY(filled.schedules == targetCopy.schedules);
        QCOMPARE(filled.schedules.ScheduleARows.at(1500, 1), QStringLiteral("old"));
        // The moved-from return still takes writes to its last cell, and it resets to a new
        // return.
        filled.schedules.ScheduleARows.at(2000, 7) = QStringLiteral("usable");
        filled.reset();
        QVERIFY(filled == ReturnDocument {});
        ReturnDocument built(std::move(target));
        QVERIFY(built == filledCopy);
        target.reset();
        QVERIFY(target == ReturnDocument {});
    }

    void locationRowMapping_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("scheduleA");
        QTest::addColumn<int>("other");
        // A Schedule A table row is (location - 1) * 200 + row, for example location 10, row 30
        // gives 1,830. The other schedules use 30 rows a location: location 3, row 1 gives 61.
        QTest::newRow("loc 1 row 1") << 1 << 1 << 1 << 1;
        QTest::newRow("loc 3 row 1") << 3 << 1 << 401 << 61;
        QTest::newRow("loc 10 row 30") << 10 << 30 << 1830 << 300;
        QTest::newRow("loc 10 row 200") << 10 << 200 << 2000 << 470;
    }
    void locationRowMapping()
    {
        QFETCH(int, location);
        QFETCH(int, row);
        QFETCH(int, scheduleA);
        QFETCH(int, other);
        QCOMPARE(scheduleATableRow(location, row), scheduleA);
        // The other mapping is checked only for rows up to 30.
        if (row <= 30)
            QCOMPARE(otherScheduleTableRow(location, row), other);
    }

    void newReturnWithoutEditsAsksNothing()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.doc = test::filledReturn(3);
        session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        session.state.CurrentLocation = 4;
        // With no change marked nothing is asked. The session returns to a new return: no file,
        // location 0, location text " 1", and change tracking on but nothing changed yet.
        QVERIFY(session.NewReturn());
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(session.doc == ReturnDocument {});
        QCOMPARE(session.state.Caption, QStringLiteral("KARNO - 2019 NEW -- NOT SAVED!"));
        QVERIFY(session.state.CurrentFileName.isEmpty());
        QCOMPARE(session.state.CurrentLocation, 0);
        QCOMPARE(session.state.TxtLocationNo, QStringLiteral(" 1"));
        QVERIFY(session.state.ChangeTrackingOn);
        QVERIFY(!session.state.FormsChanged);
    }

    void newReturnCancelKeepsEverything()
    {
        test::ScriptedPrompter prompter;
        prompter.answers = { Answer::Cancel };
        Session session(prompter);
        session.doc = test::filledReturn(2);
        const ReturnDocument before = session.doc;
        session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        session.state.ReturnStatus = QStringLiteral("RollOver");
        session.MarkReturnChanged();
        const QString caption = session.state.Caption;

        // Cancel at the save question makes `NewReturn` return false and leaves the return, the
        // caption, the file name and the changed flag as they were.
        QVERIFY(!session.NewReturn());
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, QStringLiteral("Save Modifications?"));
        QCOMPARE(prompter.last().text,
            QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"));
        QCOMPARE(prompter.last().buttons, ButtonSet::YesNoCancel);
        QCOMPARE(prompter.last().defaultAnswer, Answer::Cancel);
        QVERIFY(session.doc == before);
        QCOMPARE(session.state.Caption, caption);
        QCOMPARE(session.state.CurrentFileName, QStringLiteral("/clients/acme.D19"));
        QVERIFY(session.state.FormsChanged);
        // Only the status has changed.
        QCOMPARE(session.state.ReturnStatus, QStringLiteral("Scratch"));
    }

    void newReturnYesSavesThenResetsWhateverTheSave()
    {
        test::ScriptedPrompter prompter;
        prompter.answers = { Answer::Yes };
        Session session(prompter);
        int saves = 0;
        session.saveCommand = [&] { ++saves; }; // a save the user cancelled
        session.doc = test::filledReturn(1);
        session.MarkReturnChanged();
        // Yes runs the save command once, and the return is reset even though that command saved
        // nothing.
        QVERIFY(session.NewReturn());
        QCOMPARE(saves, 1);
        QVERIFY(session.doc == ReturnDocument {});
    }

    void markReturnChangedCaptions()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.state.ChangeTrackingOn = false;
        // With tracking off, marking a change sets nothing.
        session.MarkReturnChanged();
        QVERIFY(!session.state.FormsChanged);

        session.state.ChangeTrackingOn = true;
        session.MarkReturnChanged();
        QVERIFY(session.state.FormsChanged);
        // The changed caption depends on whether a file name is set: without one it reports the
        // return as not saved.
        QCOMPARE(session.state.Caption, QStringLiteral("KARNO - 2019 NEW -- NOT SAVED and HAS CHANGED"));

        session.state.CurrentFileName = QStringLiteral("/r/ACME.D19");
        session.MarkReturnChanged();
        QCOMPARE(session.state.Caption, QStringLiteral("KARNO - 2019 using /r/ACME.D19 (Changed)"));
        QCOMPARE(fileCaption(QStringLiteral("/r/ACME.D19"), false),
            QStringLiteral("KARNO - 2019 using /r/ACME.D19 (Unchanged)"));
        QCOMPARE(emptiedCaption(), QStringLiteral("KARNO - 2019 EMPTY -- NOT SAVED!"));
    }
};

QTEST_GUILESS_MAIN(ReturnDocumentTest)
#include "test_return_document.moc"
