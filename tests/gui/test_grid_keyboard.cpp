#include "core/entry/entry_messages.h"
#include "gui/table/table_model.h"
#include "schedules_fixture.h"

#include <QClipboard>
#include <QLineEdit>

using namespace karno;
using namespace karno::test;
using gui::TableView;

namespace
{

const char *const A = "grdScheduleA";

bool focusInside(const TableView *grid)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus));
}

// Keys typed as a preparer types them: Tab is a key of its own.
void typeKeys(SchedulesFixture &f, const QStringList &cells, Qt::Key after)
{
    for (const QString &text : cells) {
        f.type(text);
        f.press(after);
    }
}

} // namespace

class GridKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    // A row typed with Tab between the cells stays in its row, as in a
    // spreadsheet, and Tab at the row's end goes on to the next row.
    void tabMovesAlongTheRowAndOnToTheNextRow()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        typeKeys(f, { "1", "Dental chairs", "032016", "20", "24500" }, Qt::Key_Tab);
        QCOMPARE(f.cell(A, 1, 1), QStringLiteral("1"));
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Dental chairs"));
        QCOMPARE(f.cell(A, 1, 3), QStringLiteral("03-2016"));
        QCOMPARE(f.cell(A, 1, 4), QStringLiteral("20.00"));
        QCOMPARE(f.cell(A, 1, 5), QStringLiteral("24,500.00"));
        QVERIFY(!f.cell(A, 1, 7).isEmpty());
        QCOMPARE(a->activeCell(), QPoint(1, 2));
        QVERIFY(focusInside(a));
        for (const char *other : { "grdScheduleB", "grdScheduleC", "grdScheduleD1", "grdScheduleD2" })
            QCOMPARE(f.cell(other, 1, 1), QString());

        // Shift+Tab goes back over the row end, skipping the computed columns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(a->activeCell(), QPoint(5, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(a->activeCell(), QPoint(1, 2));
    }

    // The grid is left by Tab past its last entry cell, Shift+Tab before its
    // first, and F6 / Shift+F6 from anywhere in it.
    void gridIsLeftAtItsEndsAndByF6()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        TableView *b = f.grid("grdScheduleB");
        a->setFocus();
        a->setActiveCell(200, 5);
        f.press(Qt::Key_Tab);
        QTRY_VERIFY(focusInside(b));

        b->setActiveCell(1, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(focusInside(a));

        a->setActiveCell(7, 3);
        f.type("1");
        QVERIFY(a->isEditing());
        f.press(Qt::Key_F6);
        QTRY_VERIFY(focusInside(b));
        QVERIFY(!a->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(focusInside(a));
    }

    // A block copied from a spreadsheet fills the grid row by row from the
    // current cell, through the rules of typed entry.
    void pastedBlockFillsRowsThroughTheEntryRules()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(2, 1);
        QApplication::clipboard()->setText(QStringLiteral("2\tDesk\t01-2015\t10\t1000\r\n"
                                                          "3\tTruck\t7/1/2016\t20\t$12,000.50\r\n"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        QCOMPARE(f.cell(A, 2, 2), QStringLiteral("Desk"));
        QCOMPARE(f.cell(A, 2, 5), QStringLiteral("1,000.00"));
        QCOMPARE(f.cell(A, 2, 7), QStringLiteral("650.00"));
        QCOMPARE(f.cell(A, 3, 2), QStringLiteral("Truck"));
        QCOMPARE(f.cell(A, 3, 3), QStringLiteral("07-2016"));
        QCOMPARE(f.cell(A, 3, 5), QStringLiteral("12,000.50"));
        QCOMPARE(f.cell(A, 4, 1), QString());
        QCOMPARE(f.page2(3, 2), QStringLiteral("1,000"));
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(f.session.state.FormsChanged);

        // The same block again changes nothing and marks nothing.
        f.session.state.FormsChanged = false;
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        QVERIFY(!f.session.state.FormsChanged);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Values a cell cannot take are left out and listed in one message, with
    // the rules' warnings, and the rest of the block goes in.
    void pastedBlockListsWhatItCouldNotTakeInOneMessage()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("1\tChairs\tsoon\t10\t500\t99\n"
                                                          "1\tLamp\t12-2018\t10\tlots\n"
                                                          "1\tSofa\t12-2018\t10\t300\n"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        QCOMPARE(f.prompter.messages.size(), 1);
        const QString text = f.prompter.last().text;
        QVERIFY2(text.contains(QStringLiteral("Row 1, column 3: \"soon\" is not a date")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Row 1, column 6: \"99\" has no entry cell")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Row 2, column 5: \"lots\" is not an amount")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("accumulated depreciation is negative")), qPrintable(text));
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Chairs"));
        QCOMPARE(f.cell(A, 1, 3), QString());
        QCOMPARE(f.cell(A, 1, 6), QString());
        QCOMPARE(f.cell(A, 2, 5), QString());
        QCOMPARE(f.cell(A, 3, 5), QStringLiteral("300.00"));
    }

    // Pasting a block into an open editor fills the cells too, and never
    // leaves a tab inside a description.
    void blockPastedIntoAnEditorFillsTheCells()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 2);
        f.type("x");
        QVERIFY(a->isEditing());
        QApplication::clipboard()->setText(QStringLiteral("Desk\t01-2015"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Desk"));
        QCOMPARE(f.cell(A, 1, 3), QStringLiteral("01-2015"));
        QVERIFY(focusInside(a));
    }

    // Shift+arrows choose a range: Ctrl+C copies it as tab-separated rows,
    // Delete empties its entry cells (computed ones are left to their rules),
    // Ctrl+A takes the whole schedule.
    void rangeIsCopiedClearedAndSelectedWhole()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("1\tDesk\t01-2015\t10\t1000\n2\tVan\t06-2016\t20\t5000\n"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        a->setActiveCell(1, 2);
        QTest::keyClick(a, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(a->rangeSelected());
        QTest::keySequence(a, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Desk\t01-2015\nVan\t06-2016"));

        f.session.state.FormsChanged = false;
        QTest::keyClick(a, Qt::Key_Delete);
        QCOMPARE(f.cell(A, 1, 2), QString());
        QCOMPARE(f.cell(A, 2, 3), QString());
        QCOMPARE(f.cell(A, 2, 7), QString()); // no date: no remaining cost
        QCOMPARE(f.cell(A, 1, 5), QStringLiteral("1,000.00"));
        QVERIFY(f.session.state.FormsChanged);
        QVERIFY(f.prompter.messages.isEmpty());

        QTest::keySequence(a, QKeySequence::SelectAll);
        QTest::keyClick(a, Qt::Key_Delete);
        for (int column = 1; column <= 7; ++column)
            QCOMPARE(f.cell(A, 1, column), QString());
        QCOMPARE(f.page2(2, 2), QString("0"));
    }

    // The location form's number box steps with Up and Down like its spin
    // button, and Escape closes the form as Cancel.
    void locationFormTakesArrowsAndEscape()
    {
        SchedulesFixture f;
        QTest::mouseClick(f.field<QPushButton>("frmSchedules", "cmdLocation"), Qt::LeftButton);
        auto *number = f.field<QLineEdit>("frmLocation", "TxtLocationNo");
        QTRY_VERIFY(number->hasFocus());
        QTest::keyClick(number, Qt::Key_Up);
        QTest::keyClick(number, Qt::Key_Up);
        QCOMPARE(number->text().trimmed(), QStringLiteral("3"));
        QTest::keyClick(number, Qt::Key_Down);
        QCOMPARE(number->text().trimmed(), QStringLiteral("2"));
        QTest::keyClick(number, Qt::Key_Escape);
        QVERIFY(!f.form("frmLocation")->isVisible());
        QCOMPARE(effectiveLocation(f.session.state), 1);
    }

    // The negative depreciation warning comes once for a row and its values,
    // not again for an edit of the row's description.
    void negativeDepreciationIsWarnedOncePerRowAndValues()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        typeKeys(f, { "1", "Chairs", "122018", "10", "1000" }, Qt::Key_Tab);
        const auto warnings = [&f] {
            int count = 0;
            for (const auto &message : f.prompter.messages)
                count += message.text.contains(QStringLiteral("accumulated depreciation is negative"));
            return count;
        };
        QCOMPARE(warnings(), 1);
        a->setActiveCell(1, 2);
        typeKeys(f, { "Office chairs" }, Qt::Key_Tab);
        a->setActiveCell(1, 1);
        typeKeys(f, { "2" }, Qt::Key_Tab);
        QCOMPARE(warnings(), 1);
        a->setActiveCell(1, 5);
        typeKeys(f, { "2000" }, Qt::Key_Tab);
        QCOMPARE(warnings(), 2);
    }
};

QTEST_MAIN(GridKeyboardTest)
#include "test_grid_keyboard.moc"
