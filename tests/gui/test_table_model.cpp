/*
 * Checks the table model and table view that put each form grid on screen, all driven through Qt
 * Test slots with a fresh Session per case. The model is checked for well-formedness with
 * QAbstractItemModelTester, and for which cells take edits and what one edit changes in the
 * session. The view is driven by simulated keys for locked cells, Tab and F6 focus moves, and
 * Ctrl+V paste. A final round trip opens and closes every editor on a filled return, then compares
 * the saved file byte for byte. Grids are picked by their place in everyGrid(), so the data rows
 * depend on that list's order.
 */
#include "core/commands/return_file_writer.h"
#include "core/entry/entry_messages.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "core/table/form_tables.h"
#include "core/table/schedule_headings.h"
#include "core/table/schedule_tables.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "support/scripted_prompter.h"
#include "support/silent_prompter.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace karno;
using gui::TableModel;

namespace
{

// The order here fixes the grid numbers the data-driven slots use: 0 is Schedule A, 2 Schedule C,
// 5 D-3, 6 D-4, 7 the extension worksheet and 8 page 2.
QList<const TableDescription *> everyGrid()
{
    return { &scheduleATable(), &scheduleBTable(), &scheduleCTable(), &scheduleD1Table(), &scheduleD2Table(),
        &d3d4Table(D3D4Schedule::D3), &d3d4Table(D3D4Schedule::D4), &extensionWorksheetTable(),
        &page2ComputationTable() };
}

// What a preparer could have typed into a cell, as its editor shows it: a
// full date on odd rows and a date with its last places blank on even ones.
QString typedSample(const TableColumn &column, int row, int columnNumber)
{
    switch (column.kind) {
    case ColumnKind::Text:
        // Cut to the column's maxLength, keeping at least one character, so the sample always
        // fits; row 3, column 2 with maxLength 5 gives "Item ".
        return QStringLiteral("Item %1/%2").arg(row).arg(columnNumber).left(std::max(column.maxLength, 1));
    case ColumnKind::Amount:
        // Bounded so it fits the column's whole digits: row 2, column 5 gives 2*37+5 = 79, and
        // with decimals it becomes "79.5".
        return QString::number((row * 37 + columnNumber) % (column.integerDigits > 2 ? 100000 : 100))
            + (column.decimals > 0 ? QStringLiteral(".5") : QString());
    case ColumnKind::Date:
        break;
    }
    // Works on a copy of the pattern, so separators stay put and only the '9' places are replaced.
    QString date = column.datePattern;
    int digits = 0;
    const QString places = QStringLiteral("07012015");
    for (QChar &c : date)
        if (c == QLatin1Char('9')) {
            // The nth '9' takes the nth digit of places; on even rows the fifth '9' and those
            // after it take the column's dateBlank instead.
            c = row % 2 == 0 && digits >= 4 ? column.dateBlank : places.at(digits);
            ++digits;
        }
    return date;
}

// Every cell a preparer types into, filled as the program keeps what was typed.
void fillEnteredCells(Session &session, const TableDescription &table)
{
    // Rows and columns are 1-based here, and only cells whose role is Entered are filled. The text
    // goes through storedCellText and straight into the session's document through table.cell, not
    // through a model.
    for (int row = 1; row <= table.rows; ++row)
        for (int column = 1; column <= table.columnCount(); ++column)
            if (table.role(row, column) == CellRole::Entered)
                *table.cell(session, row, column) = storedCellText(
                    table.columns.at(column - 1), typedSample(table.columns.at(column - 1), row, column));
}

// Writes the return with WriteReturnFile and reads the file back; an empty array means the write
// or the read failed, so callers can check for emptiness.
QByteArray savedBytes(Session &session, const QString &path)
{
    if (WriteReturnFile(session, path) != WriteOutcome::Written)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TableModelTest : public QObject
{
    Q_OBJECT

private slots:
    // For each grid, attaches a model tester, checks the model's size against the description, and
    // makes one edit twice to see that only a real change counts.
    void everyGridIsAWellFormedModel()
    {
        for (const TableDescription *table : everyGrid()) {
            test::SilentPrompter prompter;
            Session session(prompter);
            TableModel model(session, *table);
            // The tester lives until the end of the loop body, so it also checks the signals that
            // setData and refresh emit.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model.rowCount(), table->rows);
            QCOMPARE(model.columnCount(), table->columnCount());
            // An edit of the first entered cell, then the same text again.
            const QPoint first = table->firstCell;
            // firstCell holds a 1-based column in x and row in y, while model indexes are 0-based,
            // hence the minus ones.
            const QModelIndex index = model.index(first.y() - 1, first.x() - 1);
            QSignalSpy edited(&model, &TableModel::cellEdited);
            const QString kept = storedCellText(
                table->columns.at(first.x() - 1), typedSample(table->columns.at(first.x() - 1), first.y(), first.x()));
            QVERIFY2(model.setData(index, kept), table->name);
            QCOMPARE(model.cellText(first.y(), first.x()), kept);
            // The same text a second time is no change: setData returns false and emits nothing,
            // so cellEdited has fired exactly once.
            QVERIFY(!model.setData(index, kept));
            QCOMPARE(edited.size(), 1);
            // Whether the first edit marks the return as changed depends on the grid's
            // marksReturnChanged flag.
            QCOMPARE(session.state.FormsChanged, table->marksReturnChanged);
            // Refresh runs while the tester is still attached, so a reset that leaves the model
            // inconsistent fails here.
            model.refresh();
        }
    }

    // The headings and totals around the schedules: well-formed models that
    // take no typing, each as wide as the schedule it stands over.
    void headingGridsTakeNoEditAndLineUpWithTheirSchedule()
    {
        // Pairs each heading or totals grid with the schedule it sits over; the widths must match
        // within qFuzzyCompare.
        const std::pair<const TableDescription *, const TableDescription *> headingsOver[] = {
            { &scheduleAHeadingTable(), &scheduleATable() },
            { &scheduleATotalsTable(), &scheduleATable() },
            { &scheduleBHeadingTable(), &scheduleBTable() },
            { &scheduleBTotalsTable(), &scheduleBTable() },
            { &scheduleCHeadingTable(), &scheduleCTable() },
            { &scheduleD1HeadingTable(), &scheduleD1Table() },
            { &scheduleD2HeadingTable(), &scheduleD2Table() },
        };
        for (const auto &[headings, schedule] : headingsOver) {
            test::SilentPrompter prompter;
            Session session(prompter);
            TableModel model(session, *headings);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QVERIFY2(qFuzzyCompare(headings->widthMm(), schedule->widthMm()), headings->name);
            // A copy of the whole document, so that any write by a refused setData would show in
            // the comparison below.
            const ReturnDocument before = session.doc;
            for (int row = 0; row < model.rowCount(); ++row)
                for (int column = 0; column < model.columnCount(); ++column) {
                    const QModelIndex index = model.index(row, column);
                    QVERIFY(!(index.flags() & Qt::ItemIsEditable));
                    // Each cell must both lack the editable flag and refuse setData; checking only
                    // one of them would miss a model that disagrees with itself.
                    QVERIFY(!model.setData(index, QStringLiteral("9")));
                }
            QVERIFY2(session.doc == before, headings->name);
        }
    }

    void lockedCellsTakeNoEdit()
    {
        test::SilentPrompter prompter;
        Session session(prompter);
        TableModel model(session, page2ComputationTable());
        const ReturnDocument before = session.doc;
        // Points are (column, row), 1-based, in the page 2 computation grid.
        for (const QPoint &cell : { QPoint(3, 8), QPoint(3, 11), QPoint(1, 2), QPoint(2, 1) }) {
            QVERIFY(!(model.index(cell.y() - 1, cell.x() - 1).flags() & Qt::ItemIsEditable));
            QVERIFY(!model.setData(model.index(cell.y() - 1, cell.x() - 1), QStringLiteral("9")));
        }
        QCOMPARE(session.doc, before);
        QVERIFY(!session.state.FormsChanged);
    }

    // A key typed on a cell that takes no typing neither edits it nor moves
    // the current cell to a cell whose text starts with the key.
    void keyOnALockedCellStaysPut_data()
    {
        // An index into everyGrid(), so reordering that list changes which grid each row below
        // tests.
        QTest::addColumn<int>("grid"); // in everyGrid()
        QTest::addColumn<QPoint>("cell"); // column, row
        QTest::addColumn<QString>("key");
        QTest::newRow("D-3 totals row") << 5 << QPoint(1, 6) << "P";
        QTest::newRow("D-4 heading row") << 6 << QPoint(2, 1) << "O";
        QTest::newRow("Schedule A remaining cost") << 0 << QPoint(7, 3) << "1";
        QTest::newRow("page 2 line texts") << 8 << QPoint(1, 5) << "1";
        QTest::newRow("page 2 computed line 6") << 8 << QPoint(3, 7) << "2";
        QTest::newRow("extension rate") << 7 << QPoint(3, 2) << "1";
    }

    void keyOnALockedCellStaysPut()
    {
        QFETCH(int, grid);
        QFETCH(QPoint, cell);
        QFETCH(QString, key);
        test::SilentPrompter prompter;
        Session session(prompter);
        // Starts a new return before taking the snapshot, so the comparison at the end covers only
        // what the key did.
        session.NewReturn();
        const ReturnDocument before = session.doc;
        // The view is never shown; keys are sent straight to it.
        gui::TableView view(new gui::TableModel(session, *everyGrid().at(grid)), nullptr);
        view.setActiveCell(cell.y(), cell.x());
        QTest::keyClick(&view, key.at(0).toLatin1());
        // activeCell gives (column, row), the same layout as the data's cell.
        QCOMPARE(view.activeCell(), cell);
        QVERIFY(!view.isEditing());
        QCOMPARE(session.doc, before);
    }

    // Tab in an open cell editor keeps what was typed and moves on to the
    // next entry cell of the grid, in every grid; F6 leaves the grid.
    void tabInAnOpenEditorMovesAlongTheGrid()
    {
        for (const TableDescription *table : everyGrid()) {
            test::SilentPrompter prompter;
            Session session(prompter);
            // A real, active window is needed: focus moves are only observed in an active window.
            // The line edit placed after the grid is where focus should land when the grid is
            // left.
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            auto *view = new gui::TableView(new gui::TableModel(session, *table), &window);
            auto *next = new QLineEdit(&window);
            layout->addWidget(view);
            layout->addWidget(next);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            const QPoint first = table->firstCell;
            view->setFocus();
            view->setActiveCell(first.y(), first.x());
            // Opening the editor must give focus to a widget inside the view; the key clicks below
            // go to that editor.
            view->edit(view->currentIndex());
            QVERIFY2(view->isEditing(), table->name);
            QWidget *editor = QApplication::focusWidget();
            QVERIFY2(editor && view->isAncestorOf(editor), table->name);
            QTest::keyClick(editor, Qt::Key_1);
            // Tab commits the typed "1", so the cell must now hold that text in its stored form.
            QTest::keyClick(editor, Qt::Key_Tab);
            QVERIFY(!view->isEditing());
            QCOMPARE(view->cellText(first.y(), first.x()),
                storedCellText(table->columns.at(first.x() - 1), QStringLiteral("1")));
            // The next cell typed into in reading order, or out of the grid.
            QPoint expected;
            // Cells are numbered from 0 in reading order. The start number, (row-1)*columns +
            // column, is the cell just after firstCell: with 7 columns and firstCell (1,1) it is
            // 1, which becomes candidate (2,1).
            for (int cell = (first.y() - 1) * table->columnCount() + first.x();
                 cell < table->rows * table->columnCount(); ++cell) {
                const QPoint candidate(cell % table->columnCount() + 1, cell / table->columnCount() + 1);
                if (view->tableModel()->cellRole(candidate.y(), candidate.x()) == CellRole::Entered) {
                    expected = candidate;
                    break;
                }
            }
            // A cell that was found is always at least (1,1), so a null point means no entered
            // cell follows, and Tab has to leave the grid for the line edit.
            if (expected.isNull()) {
                QVERIFY2(QApplication::focusWidget() == next, table->name);
                continue;
            }
            QVERIFY2(QApplication::focusWidget() == view, table->name);
            QCOMPARE(view->activeCell(), expected);
            // F6 from inside the grid moves focus out to the next widget, even when entry cells
            // remain.
            QTest::keyClick(view, Qt::Key_F6);
            QVERIFY2(QApplication::focusWidget() == next, table->name);
        }
    }

    // Ctrl+V on a cell that is not being edited: what the clipboard holds goes
    // in as if typed, or the cell stays as it was and a message says why.
    void pasteIntoASelectedCell_data()
    {
        QTest::addColumn<int>("grid"); // in everyGrid()
        QTest::addColumn<QPoint>("cell"); // column, row
        QTest::addColumn<QString>("clipboard");
        // An empty kept means the paste is refused; the slot then expects the cell unchanged and
        // one message.
        QTest::addColumn<QString>("kept"); // empty: refused with a message
        QTest::newRow("separators") << 0 << QPoint(5, 1) << "12,345.67"
                                    << "12,345.67";
        QTest::newRow("dollar sign") << 0 << QPoint(5, 1) << " $12,345\n"
                                     << "12,345.00";
        QTest::newRow("negative dollars") << 0 << QPoint(5, 1) << "-$1,234.5"
                                          << "-1,234.50";
        QTest::newRow("rate") << 0 << QPoint(4, 1) << "12.5"
                              << "12.50";
        // Page 2 keeps whole dollars, so the cents round: 12,345.67 becomes 12,346.
        QTest::newRow("whole dollars of page 2") << 8 << QPoint(2, 2) << "$12,345.67"
                                                 << "12,346";
        QTest::newRow("date with dashes") << 0 << QPoint(3, 1) << "03-2016"
                                          << "03-2016";
        QTest::newRow("date as digits") << 2 << QPoint(2, 1) << "02/03/2016"
                                        << "02-03-2016";
        // Only the first line of pasted text is kept, and its double quotes become single ones.
        QTest::newRow("first line of a text") << 0 << QPoint(2, 1) << "Desk \"oak\"\r\nChair"
                                              << "Desk 'oak'";
        // Each row from here on is refused: words, a bare sign, too many digits, cents where only
        // dollars go, a rate over 99.99, a short date, or a date in words.
        QTest::newRow("words") << 0 << QPoint(5, 1) << "twelve dollars"
                               << "";
        QTest::newRow("dollar sign alone") << 0 << QPoint(5, 1) << "$"
                                           << "";
        QTest::newRow("too many digits") << 0 << QPoint(5, 1) << "$1,234,567,890"
                                         << "";
        QTest::newRow("cents in a whole-dollar cell") << 2 << QPoint(3, 1) << "$12.50"
                                                      << "";
        QTest::newRow("rate over 99.99") << 0 << QPoint(4, 1) << "100"
                                         << "";
        QTest::newRow("short date") << 0 << QPoint(3, 1) << "3-16"
                                    << "";
        QTest::newRow("date with words") << 2 << QPoint(2, 1) << "March 2016"
                                         << "";
    }

    void pasteIntoASelectedCell()
    {
        QFETCH(int, grid);
        QFETCH(QPoint, cell);
        QFETCH(QString, clipboard);
        QFETCH(QString, kept);
        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.NewReturn();
        const TableDescription &table = *everyGrid().at(grid);
        gui::TableView view(new gui::TableModel(session, table), nullptr);
        // Date cells start empty; any other cell starts with the stored form of "7", so a refused
        // paste can be seen to leave a non-empty value alone.
        const QString before = table.columns.at(cell.x() - 1).kind == ColumnKind::Date
            ? QString()
            : storedCellText(table.columns.at(cell.x() - 1), QStringLiteral("7"));
        *table.cell(session, cell.y(), cell.x()) = before;
        view.setActiveCell(cell.y(), cell.x());
        QApplication::clipboard()->setText(clipboard);

        // The cell is only selected, not being edited, so the view's own Ctrl+V handling is what
        // runs.
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);

        QVERIFY(!view.isEditing());
        QCOMPARE(view.activeCell(), cell);
        if (kept.isEmpty()) {
            QCOMPARE(view.cellText(cell.y(), cell.x()), before);
            QCOMPARE(prompter.messages.size(), 1);
            // The message must quote the clipboard text without its surrounding whitespace.
            QVERIFY2(prompter.last().text.contains(clipboard.trimmed()), qPrintable(prompter.last().text));
            // The test expects the direct write above not to count as a change, so FormsChanged
            // tells whether the paste itself stored anything.
            QVERIFY(!session.state.FormsChanged);
        } else {
            QCOMPARE(view.cellText(cell.y(), cell.x()), kept);
            QVERIFY(prompter.messages.isEmpty());
            QVERIFY(session.state.FormsChanged);
        }
    }

    // A paste runs the cell's rule as typing does; a cell the program works
    // out takes no paste and says nothing.
    void pasteRunsTheRuleAndSkipsLockedCells()
    {
        test::ScriptedPrompter prompter;
        Session session(prompter);
        session.NewReturn();
        gui::TableView view(new gui::TableModel(session, scheduleATable()), nullptr);
        // Fills columns 1 to 4 of row 1 directly, so that pasting the amount into column 5
        // completes the row and its rule can run.
        const QStringList typed = { "2", "Desk", "01-2015", "10.00" };
        for (int column = 1; column <= typed.size(); ++column)
            *scheduleATable().cell(session, 1, column) = typed.at(column - 1);
        QApplication::clipboard()->setText(QStringLiteral("$1,000"));

        view.setActiveCell(1, 5);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(view.cellText(1, 5), QStringLiteral("1,000.00"));
        // The rule fills the rest of the row: column 7 ends as 1,000.00 minus 350.00, which is
        // 650.00.
        QCOMPARE(view.cellText(1, 6), QStringLiteral("350.00"));
        QCOMPARE(view.cellText(1, 7), QStringLiteral("650.00"));

        view.setActiveCell(1, 7);
        // Shift+Insert is a second paste key; on a computed cell it must change nothing and show
        // no message.
        QTest::keyClick(&view, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(view.cellText(1, 7), QStringLiteral("650.00"));
        QVERIFY(prompter.messages.isEmpty());
    }

    // Every entered cell of every grid opened in its editor and closed again
    // leaves the return and its saved file as they were.
    void roundTripThroughEveryGridLeavesTheFileUnchanged()
    {
        test::SilentPrompter prompter;
        Session session(prompter);
        for (const TableDescription *table : everyGrid())
            fillEnteredCells(session, *table);
        const ReturnDocument filled = session.doc;
        QTemporaryDir dir;
        // The file is written once before any editor is opened, as the reference for the byte
        // comparison at the end.
        const QByteArray before = savedBytes(session, dir.filePath(QStringLiteral("before.fp3")));
        QVERIFY(!before.isEmpty());

        for (const TableDescription *table : everyGrid()) {
            gui::TableView view(new gui::TableModel(session, *table), nullptr);
            QAbstractItemDelegate *delegate = view.itemDelegate();
            for (int row = 1; row <= table->rows; ++row) {
                for (int column = 1; column <= table->columnCount(); ++column) {
                    const QModelIndex index = view.model()->index(row - 1, column - 1);
                    if (!(index.flags() & Qt::ItemIsEditable))
                        continue;
                    // Each editable cell gets an editor from the delegate, loaded from the model
                    // and written back untouched, which is what opening and closing a cell does.
                    // The editor is deleted here because the view never took charge of it.
                    QWidget *editor = delegate->createEditor(view.viewport(), QStyleOptionViewItem(), index);
                    delegate->setEditorData(editor, index);
                    delegate->setModelData(editor, view.model(), index);
                    delete editor;
                }
            }
            // Checked after each grid, so the failure names the grid whose editors changed the
            // return.
            QVERIFY2(session.doc == filled, table->name);
        }
        QVERIFY(!session.state.FormsChanged);
        // The bytes must match exactly, so even a formatting change in how a cell is stored fails
        // here.
        QCOMPARE(savedBytes(session, dir.filePath(QStringLiteral("after.fp3"))), before);
    }
};

// Creates the application object the widgets and clipboard need and runs each slot; the moc
// include is needed because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TableModelTest)
#include "test_table_model.moc"
