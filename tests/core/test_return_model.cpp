/*
 * Checks the undo history of ReturnModel over a Session. Each kind of preparer's work is applied
 * straight to session.doc, closed into a step with commit(), then undone and redone, comparing the
 * whole document, the changed flag, the caption and the notices sent to views. Desk builds the
 * fixture in the order the code needs: prompter, session, model. It then links the model into the
 * session and restarts the history at a named, unchanged return. edits() holds the sample work
 * that every test draws on.
 */
#include "core/assets/asset_import.h"
#include "core/entry/locations.h"
#include "core/entry/recalculate_return.h"
#include "core/entry/schedule_a.h"
#include "core/session/caption.h"
#include "core/session/return_model.h"
#include "core/session/session.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QtTest>
#include <functional>

using namespace karno;

namespace
{

// One piece of a preparer's work, done the way the desktop does it: the
// values written, then the rules that derive the rest.
struct Edit {
    // name is shown when a check fails; run applies the work and any recalculation, but leaves
    // committing to the test.
    const char *name;
    std::function<void(Session &)> run;
};

// Writes one Schedule A cell, runs that row's computations for the column and marks the return
// changed, as typing into the grid does; commit is still up to the caller.
void typeScheduleACell(Session &session, int row, int column, const QString &text)
{
    session.doc.schedules.ScheduleARows.at(row, column) = text;
    RecalcScheduleARow(session, 1, column, row);
    session.MarkReturnChanged();
}

const QList<Edit> &edits()
{
    // Built once and shared. The order matters, because tests pick edits by index and the stepwise
    // test undoes them in reverse.
    static const QList<Edit> list = {
        { "field", [](Session &s) { s.doc.page1.txtKindofBusiness = QStringLiteral("Bakery"); } },
        { "check box", [](Session &s) { s.doc.page1.chkBoxDYes = 1; } },
        { "cell with its computations", [](Session &s) { typeScheduleACell(s, 2, 5, QStringLiteral("9,999.00")); } },
        { "pasted block",
            [](Session &s) {
                // Rows 5 to 7 with four columns each make twelve cell writes that must still
                // become one step.
                for (int row = 5; row <= 7; ++row) {
                    typeScheduleACell(s, row, 1, QStringLiteral("1"));
                    typeScheduleACell(s, row, 3, QStringLiteral("01-2016"));
                    typeScheduleACell(s, row, 4, QStringLiteral("20.00"));
                    typeScheduleACell(s, row, 5, QStringLiteral("1,000.00"));
                }
            } },
        { "cleared range",
            [](Session &s) {
                // Rows 1 to 3 by columns 1 to 5, fifteen cells blanked.
                for (int row = 1; row <= 3; ++row)
                    for (int column = 1; column <= 5; ++column)
                        typeScheduleACell(s, row, column, QString());
            } },
        { "recalculation",
            [](Session &s) {
                // A rate changed behind the computations, then the return recalculated.
                s.doc.schedules.ScheduleARows.at(1, 4) = QStringLiteral("15.00");
                // The rate is set without running the row's computation, so only RecalculateReturn
                // brings the derived figures in line.
                RecalculateReturn(s);
            } },
        { "location form OK",
            [](Session &s) {
                s.state.txtLocationAddress1 = QStringLiteral("1420 K STREET NW");
                StoreLocationAddressFields(s);
            } },
        { "asset import",
            [](Session &s) {
                SheetTable sheet;
                sheet.header = { "Description", "Cat", "Date Acquired", "Rate", "Cost" };
                sheet.rows << QList<SheetCell> { { "Oven", false }, { "2", false }, { "03/15/2016", false },
                    { "10", false }, { "1,500.00", false } };
                AssetImportOptions options;
                options.location = 3;
                options.mode = AssetImportMode::Replace; // every row of the sample is taken
                options.mapping = guessAssetMapping(sheet.header);
                const AssetImportPlan plan = planAssetImport(s.doc, sheet, options);
                // The sample's single row must be planned to land before it is applied.
                QCOMPARE(plan.landingCount(), 1);
                landAssetImport(s, plan);
            } },
        { "letter and notes", [](Session &s) { s.doc.notes.txtGeneralNotes = QStringLiteral("call back"); } },
    };
    return list;
}

struct Desk {
    // Members are built in this order, so the session gets the prompter and the model gets the
    // session.
    test::SilentPrompter prompter;
    Session session { prompter };
    ReturnModel model { session };

    Desk()
    {
        // Links the model to the session; the lines after set up a filled return named as if
        // opened from disk and marked unchanged.
        session.model = &model;
        session.NewReturn();
        session.doc = test::filledReturn(2);
        session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        session.state.FormsChanged = false;
        // Called last, so the empty history starts from this state with nothing pending.
        session.historyRestarts();
    }
};

} // namespace

class ReturnModelTest : public QObject
{
    Q_OBJECT

private slots:
    // Every kind of work is one step: undone, the whole return is as it was,
    // derived figures included; redone, as it was after the work.
    void eachEditIsUndoneAndRedoneExactly()
    {
        // Each edit gets a fresh Desk, so the steps never build on one another.
        for (const Edit &edit : edits()) {
            Desk desk;
            const ReturnDocument before = desk.session.doc;
            edit.run(desk.session);
            desk.session.MarkReturnChanged();
            const ReturnDocument after = desk.session.doc;
            // An edit that changed nothing would let the undo checks pass without testing
            // anything.
            QVERIFY2(!(before == after), edit.name);
            QVERIFY2(desk.model.commit(), edit.name);
            // One commit is one step, however many writes the edit made.
            QCOMPARE(desk.model.undoStack().count(), 1);

            desk.model.undo();
            QVERIFY2(desk.session.doc == before, edit.name);
            QVERIFY2(!desk.session.state.FormsChanged, edit.name);
            // Back at the opened state, the caption shows the file as unchanged.
            QCOMPARE(desk.session.state.Caption, fileCaption(QStringLiteral("/clients/acme.D19"), false));

            desk.model.redo();
            QVERIFY2(desk.session.doc == after, edit.name);
            QVERIFY2(desk.session.state.FormsChanged, edit.name);
            QCOMPARE(desk.session.state.Caption, fileCaption(QStringLiteral("/clients/acme.D19"), true));
        }
    }

    // The views are told what a step changed, and the same again when it is
    // undone or redone; New, Open and imports tell of the whole return.
    void theViewsAreToldWhatChanged()
    {
        Desk desk;
        QList<ReturnChange> told;
        // Collects every changed signal in order, so each index below is one notice.
        QObject::connect(&desk.model, &ReturnModel::changed, [&told](const ReturnChange &c) { told << c; });

        desk.session.doc.page1.txtKindofBusiness = QStringLiteral("Bakery");
        desk.session.MarkReturnChanged();
        desk.model.commit();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].origin, ReturnChange::Origin::Edit);
        // Only the page and field written are named, and no cells.
        QCOMPARE(told[0].groups, QStringList { "page1" });
        QCOMPARE(told[0].fields, QStringList { "txtKindofBusiness" });
        QVERIFY(told[0].cells.isEmpty());
        QVERIFY(!told[0].touches("schedules") && !told[0].touches("page2"));

        // Page 1's name carries to page 2 within the same step.
        desk.session.doc.page1.txtName = QStringLiteral("NEW NAME LLC");
        desk.session.MarkReturnChanged();
        desk.model.commit();
        QCOMPARE(told[1].groups, (QStringList { "page1", "page2" }));
        // The carried name shows up as page 2's field in the same notice.
        QCOMPARE(told[1].fields, (QStringList { "txtName", "txtTaxPayerName" }));

        // typeScheduleACell marks the change itself, so commit alone follows.
        typeScheduleACell(desk.session, 12, 5, QStringLiteral("9,999.00"));
        desk.model.commit();
        const ReturnChange cell = told[2];
        // The cell's computations reach page 2 as well.
        QVERIFY(cell.touches("schedules") && cell.groups.contains("page2"));
        const auto rows = std::find_if(cell.cells.begin(), cell.cells.end(),
            [](const ReturnChange::CellRange &r) { return r.table == "ScheduleARows"; });
        QVERIFY(rows != cell.cells.end());
        QCOMPARE(rows->firstRow, 12);
        QCOMPARE(rows->lastRow, 12);
        QCOMPARE(rows->firstColumn, 5);

        desk.model.undo();
        QCOMPARE(told[3].origin, ReturnChange::Origin::Undo);
        QCOMPARE(told[3].groups, cell.groups);
        // Undo reports the same groups and cells as the edit, with its own origin.
        QCOMPARE(told[3].cells, cell.cells);
        desk.model.redo();
        QCOMPARE(told[4].origin, ReturnChange::Origin::Redo);
        QCOMPARE(told[4].cells, cell.cells);

        desk.session.historyRestarts();
        // Restarting the history sends one notice for the whole return, touching every group, and
        // no other.
        QVERIFY(told[5].wholeReturn() && told[5].touches("qhtc"));
        QCOMPARE(told.size(), 6);
    }

    // Steps undo in turn back to the opened return, and work that changed
    // nothing makes no step.
    void stepsUndoInTurnAndEmptyWorkMakesNone()
    {
        Desk desk;
        QList<ReturnDocument> states { desk.session.doc };
        for (const Edit &edit : edits()) {
            edit.run(desk.session);
            QVERIFY2(desk.model.commit(edit.name), edit.name);
            states.append(desk.session.doc);
        }
        // After all edits nothing is pending, so commit makes no step and returns false.
        QVERIFY(!desk.model.commit());
        // Nine edits leave ten states: undo walks indices 8 down to 0, then redo walks 1 up to 9.
        for (qsizetype i = states.size() - 2; i >= 0; --i) {
            desk.model.undo();
            QVERIFY(desk.session.doc == states.at(i));
        }
        for (qsizetype i = 1; i < states.size(); ++i) {
            desk.model.redo();
            QVERIFY(desk.session.doc == states.at(i));
        }
    }

    // The caption reads unchanged exactly at the step the return was saved
    // at; the clock's time is never taken back.
    void savedStepIsTheUnchangedOne()
    {
        Desk desk;
        edits().at(0).run(desk.session);
        desk.session.MarkReturnChanged();
        // saved() marks this point clean. It has to stand as a step of its own, since the second
        // undo below goes under it.
        desk.model.saved();
        QVERIFY(desk.model.undoStack().isClean());
        edits().at(2).run(desk.session);
        // The clock changes within the same step as the cell edit.
        desk.session.doc.clock.ClockAccumulated = 0.25;
        desk.session.MarkReturnChanged();
        desk.model.commit();

        desk.model.undo();
        QVERIFY(!desk.session.state.FormsChanged);
        QCOMPARE(desk.session.state.Caption, fileCaption(QStringLiteral("/clients/acme.D19"), false));
        // Undo restores the document but keeps the clock's accumulated time.
        QCOMPARE(desk.session.doc.clock.ClockAccumulated, 0.25);
        desk.model.undo();
        // Below the saved step the return reads changed, even though it equals the opened return.
        QVERIFY(desk.session.state.FormsChanged);
        QCOMPARE(desk.session.state.Caption, fileCaption(QStringLiteral("/clients/acme.D19"), true));
    }

    // New and Open start the history again; an imported return, unsaved from
    // the start, never reads unchanged by undoing.
    void replacedReturnStartsTheHistoryAgain()
    {
        Desk desk;
        edits().at(0).run(desk.session);
        desk.model.commit();
        // NewReturn empties the undo stack.
        desk.session.NewReturn();
        QCOMPARE(desk.model.undoStack().count(), 0);

        // Flagged changed before the restart, like an imported return that was never saved.
        desk.session.state.FormsChanged = true;
        desk.session.historyRestarts();
        edits().at(1).run(desk.session);
        desk.session.MarkReturnChanged();
        desk.model.commit();
        desk.model.undo();
        // Undoing to the start of such a history leaves the return changed.
        QVERIFY(desk.session.state.FormsChanged);
    }

    // Page 2 names the taxpayer of page 1 after every change of page 1's name.
    void page2NameFollowsPage1()
    {
        Desk desk;
        desk.session.doc.page1.txtName = QStringLiteral("Harbor Lane Dental");
        // MarkReturnChanged is where page 1's name is copied to page 2.
        desk.session.MarkReturnChanged();
        QCOMPARE(desk.session.doc.page2.txtTaxPayerName, QStringLiteral("Harbor Lane Dental"));
        // A name typed on page 2 stays until page 1's changes again.
        desk.session.doc.page2.txtTaxPayerName = QStringLiteral("Harbor Lane Dental LLC");
        desk.session.MarkReturnChanged();
        QCOMPARE(desk.session.doc.page2.txtTaxPayerName, QStringLiteral("Harbor Lane Dental LLC"));
        // A new page 1 name overwrites the name typed on page 2.
        desk.session.doc.page1.txtName = QStringLiteral("Harbor Lane");
        desk.session.MarkReturnChanged();
        QCOMPARE(desk.session.doc.page2.txtTaxPayerName, QStringLiteral("Harbor Lane"));
    }
};

QTEST_GUILESS_MAIN(ReturnModelTest)
#include "test_return_model.moc"
