#include "core/datafile/return_file_writer.h"
#include "core/session/session.h"
#include "core/table/cell_entry.h"
#include "core/table/form_tables.h"
#include "core/table/schedule_tables.h"
#include "gui/table/table_model.h"
#include "gui/table/table_view.h"
#include "support/silent_prompter.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace karno;
using gui::TableModel;

namespace
{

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
        return QStringLiteral("Item %1/%2").arg(row).arg(columnNumber).left(std::max(column.maxLength, 1));
    case ColumnKind::Amount:
        return QString::number((row * 37 + columnNumber) % (column.integerDigits > 2 ? 100000 : 100))
            + (column.decimals > 0 ? QStringLiteral(".5") : QString());
    case ColumnKind::Date:
        break;
    }
    QString date = column.datePattern;
    int digits = 0;
    const QString places = QStringLiteral("07012015");
    for (QChar &c : date)
        if (c == QLatin1Char('9')) {
            c = row % 2 == 0 && digits >= 4 ? column.dateBlank : places.at(digits);
            ++digits;
        }
    return date;
}

// Every cell a preparer types into, filled as the program keeps what was typed.
void fillEnteredCells(Session &session, const TableDescription &table)
{
    for (int row = 1; row <= table.rows; ++row)
        for (int column = 1; column <= table.columnCount(); ++column)
            if (table.role(row, column) == CellRole::Entered)
                *table.cell(session, row, column) = storedCellText(
                    table.columns.at(column - 1), typedSample(table.columns.at(column - 1), row, column));
}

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
    void everyGridIsAWellFormedModel()
    {
        for (const TableDescription *table : everyGrid()) {
            test::SilentPrompter prompter;
            Session session(prompter);
            TableModel model(session, *table);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model.rowCount(), table->rows);
            QCOMPARE(model.columnCount(), table->columnCount());
            // An edit of the first entered cell, then the same text again.
            const QPoint first = table->firstCell;
            const QModelIndex index = model.index(first.y() - 1, first.x() - 1);
            QSignalSpy edited(&model, &TableModel::cellEdited);
            const QString kept = storedCellText(
                table->columns.at(first.x() - 1), typedSample(table->columns.at(first.x() - 1), first.y(), first.x()));
            QVERIFY2(model.setData(index, kept), table->name);
            QCOMPARE(model.cellText(first.y(), first.x()), kept);
            QVERIFY(!model.setData(index, kept));
            QCOMPARE(edited.size(), 1);
            QCOMPARE(session.state.FormsChanged, table->marksReturnChanged);
            model.refresh();
        }
    }

    void lockedCellsTakeNoEdit()
    {
        test::SilentPrompter prompter;
        Session session(prompter);
        TableModel model(session, page2ComputationTable());
        const ReturnDocument before = session.doc;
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
        session.NewReturn();
        const ReturnDocument before = session.doc;
        gui::TableView view(new gui::TableModel(session, *everyGrid().at(grid)), nullptr);
        view.setActiveCell(cell.y(), cell.x());
        QTest::keyClick(&view, key.at(0).toLatin1());
        QCOMPARE(view.activeCell(), cell);
        QVERIFY(!view.isEditing());
        QCOMPARE(session.doc, before);
    }

    // Tab in an open cell editor keeps what was typed and moves on to the
    // next field, in every grid.
    void tabInAnOpenEditorLeavesTheGrid()
    {
        for (const TableDescription *table : everyGrid()) {
            test::SilentPrompter prompter;
            Session session(prompter);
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
            view->edit(view->currentIndex());
            QVERIFY2(view->isEditing(), table->name);
            QWidget *editor = QApplication::focusWidget();
            QVERIFY2(editor && view->isAncestorOf(editor), table->name);
            QTest::keyClick(editor, Qt::Key_1);
            QTest::keyClick(editor, Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == next, table->name);
            QVERIFY(!view->isEditing());
            QCOMPARE(view->cellText(first.y(), first.x()),
                storedCellText(table->columns.at(first.x() - 1), QStringLiteral("1")));
        }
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
                    QWidget *editor = delegate->createEditor(view.viewport(), QStyleOptionViewItem(), index);
                    delegate->setEditorData(editor, index);
                    delegate->setModelData(editor, view.model(), index);
                    delete editor;
                }
            }
            QVERIFY2(session.doc == filled, table->name);
        }
        QVERIFY(!session.state.FormsChanged);
        QCOMPARE(savedBytes(session, dir.filePath(QStringLiteral("after.fp3"))), before);
    }
};

QTEST_MAIN(TableModelTest)
#include "test_table_model.moc"
