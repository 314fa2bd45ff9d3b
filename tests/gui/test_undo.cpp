/*
 * Checks undo and redo from the keyboard on the main window built by SchedulesFixture. Every key
 * press is followed by event processing, so the step it causes is on the undo stack before the
 * next check. The slots check that each stored cell is one step, that a pasted block is one step,
 * that Ctrl+Z in an open editor undoes its typing first, and that a page field's typing is one
 * step that page 2 and its printout follow.
 */
#include "../print/pdf_probe.h"
#include "../print/print_fixture.h"
#include "core/session/caption.h"
#include "schedules_fixture.h"

#include <QClipboard>
#include <QLineEdit>

using namespace karno;
using namespace karno::test;
using gui::TableView;

namespace
{

// The grid name passed to the fixture's lookups, f.grid and f.cell.
const char *const A = "grdScheduleA";

// Lets the work of the last keys end, so that its step is recorded.
void settle()
{
    // The second pass runs events posted while the first pass was running.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void pressOn(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
    settle();
}

void undoKey()
{
    // Sent to whatever has focus, so with a cell editor open the editor gets the key first.
    pressOn(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
}

void redoKey()
{
    pressOn(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    // Each stored cell is a step; Ctrl+Z takes back the cell with every
    // figure it moved (its row, the totals, page 2) and Ctrl+Y redoes it.
    void storedCellsAreUndoneWithTheirFigures()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        // states[0] is the empty return, and one state is added after each Tab; each undo below
        // must restore exactly the state before that cell.
        QList<ReturnDocument> states { f.session.doc };
        for (const char *text : { "2", "Desk", "012015", "10", "1000" }) {
            f.type(QString::fromLatin1(text));
            pressOn(QApplication::focusWidget(), Qt::Key_Tab);
            states.append(f.session.doc);
        }
        QCOMPARE(f.page2(3, 3), QStringLiteral("650"));
        // Undoing from index size-2 down to 0 walks back through all five steps in turn.
        for (qsizetype i = states.size() - 2; i >= 0; --i) {
            undoKey();
            QVERIFY2(f.session.doc == states.at(i), qPrintable(QString::number(i)));
        }
        // Undoing every step also clears the changed flag and brings back the caption of a new
        // return.
        QVERIFY(!f.session.state.FormsChanged);
        QCOMPARE(f.session.state.Caption, newReturnCaption());
        QCOMPARE(f.cell(A, 1, 1), QString());
        for (qsizetype i = 1; i < states.size(); ++i)
            redoKey();
        QVERIFY(f.session.doc == states.last());
        QCOMPARE(f.cell(A, 1, 7), QStringLiteral("650.00"));
        QVERIFY(f.session.state.FormsChanged);
    }

    // A pasted block is one step.
    void pastedBlockIsOneStep()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 1);
        const ReturnDocument before = f.session.doc;
        // Two rows of tab-separated columns, pasted as one block starting at the active cell.
        QApplication::clipboard()->setText(QStringLiteral("1\tDesk\t01-2015\t10\t1000\n2\tVan\t06-2016\t20\t5000\n"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        settle();
        QCOMPARE(f.cell(A, 2, 2), QStringLiteral("Van"));
        undoKey();
        QVERIFY(f.session.doc == before);
        QCOMPARE(f.cell(A, 2, 2), QString());
    }

    // In an open cell editor, Ctrl+Z undoes the typing in the editor first.
    void ctrlZInAnOpenEditorUndoesItsTyping()
    {
        SchedulesFixture f;
        TableView *a = f.grid(A);
        a->setFocus();
        a->setActiveCell(1, 2);
        f.type("Desk");
        pressOn(QApplication::focusWidget(), Qt::Key_Return);
        // Opens the same cell again and types over it, without committing.
        a->setActiveCell(1, 2);
        f.type("Lamp");
        QVERIFY(a->isEditing());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        undoKey();
        QVERIFY(a->isEditing());
        // The editor stays open with its own typing undone, while the stored "Desk" stays as it
        // was.
        QVERIFY(editor->text() != QStringLiteral("Lamp"));
        QCOMPARE(f.cell(A, 1, 2), QStringLiteral("Desk"));
    }

    // A page field's typing is one step, recorded when the field is left;
    // page 2 names the new taxpayer at once and prints the name.
    void fieldTypingIsOneStepAndPage2Follows()
    {
        SchedulesFixture f;
        f.window->selectTab(0);
        auto *name = f.field<QLineEdit>("frmPage1", "txtName");
        QVERIFY(name);
        name->setFocus();
        for (QChar c : QStringLiteral("Harbor Lane"))
            QTest::keyClick(name, c.toLatin1());
        settle();
        QCOMPARE(f.session.doc.page2.txtTaxPayerName, QStringLiteral("Harbor Lane"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("page2.pdf");
        // Prints page 2 alone; the name is expected there in upper case.
        printPagesToPdf(pdf, f.session.doc, { PageKind::Page2 });
        const std::vector<PdfPage> pages = readPdf(pdf);
        QCOMPARE(pages.size(), std::size_t(1));
        bool found = false;
        for (const PdfWord &word : pages.front().words)
            found |= word.text == QStringLiteral("HARBOR");
        QVERIFY(found);

        pressOn(name, Qt::Key_Tab);
        // Leaving the field records its typing as exactly one step.
        QCOMPARE(f.window->returnModel().undoStack().count(), 1);
        undoKey();
        QCOMPARE(f.session.doc.page1.txtName, QString());
        QCOMPARE(f.session.doc.page2.txtTaxPayerName, QString());
        QCOMPARE(name->text(), QString());
        QCOMPARE(f.session.state.Caption, newReturnCaption());
        redoKey();
        QCOMPARE(name->text(), QStringLiteral("Harbor Lane"));
    }
};

QTEST_MAIN(UndoTest)
#include "test_undo.moc"
