#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "gui/schedules/schedules_page.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_prompter.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Real message boxes; the file dialogs answer with a path set beforehand.
class PickingPrompter : public gui::QtPrompter
{
public:
    QString picked;
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return picked; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return picked; }
};

// One key to whatever has the focus, then 10 ms for the program.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QTest::qWait(10);
}

void type(const QString &keys)
{
    for (const QChar key : keys) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        if (key == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, key.toLatin1());
        QTest::qWait(10);
    }
}

// Presses `key` on the next message box once it is up, and keeps its text.
void answerNextBox(QString *seenText, Qt::Key key = Qt::Key_Return)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seenText, key]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        *seenText = box->text();
        QTest::keyClick(QApplication::focusWidget(), key);
        poll->deleteLater();
    });
    poll->start();
}

struct FocusFixture {
    QTemporaryDir dir;
    PickingPrompter prompter;
    Session session { prompter };
    RecordingLauncher launcher;
    gui::MainWindow window { session, launcher };

    FocusFixture()
    {
        prompter.setParentWindow(&window);
        gui::conventionsContext().prompter = &prompter;
        window.resize(1000, 700);
        window.show();
        session.NewReturn();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("main window not active");
    }
    gui::PageWindow *page(const char *name) const { return window.pages().byName(QLatin1String(name)); }
    gui::TableView *grid(const char *name) const
    {
        return qobject_cast<gui::SchedulesPage *>(page("frmSchedules"))->grid(name);
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    bool focusIsOn(const char *pageName) const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus == page(pageName)->fieldForTab() && page(pageName)->isAncestorOf(focus);
    }
};

} // namespace

class KeyboardFocusTest : public QObject
{
    Q_OBJECT

private slots:
    // Each tab key brings its page up with the keyboard on the page's field,
    // on the Schedules page the grid last worked in, so typing goes on.
    void tabKeysHandTheKeyboardToThePage()
    {
        FocusFixture f;
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.window.tabStrip()->currentIndex(), 1);
        QVERIFY(f.focusIsOn("frmPage2"));
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f.window.tabStrip()->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), f.grid("grdScheduleA"));
        type(QStringLiteral("2\r"));
        QCOMPARE(f.grid("grdScheduleA")->cellText(1, 1), QStringLiteral("2"));

        f.grid("grdScheduleB")->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f.window.tabStrip()->currentIndex(), 1);
        QVERIFY(f.focusIsOn("frmPage2"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), f.grid("grdScheduleB"));
        type(QStringLiteral("Paper\r"));
        QCOMPARE(f.grid("grdScheduleB")->cellText(1, 1), QStringLiteral("Paper"));

        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.window.tabStrip()->currentIndex(), 0);
        QVERIFY(f.focusIsOn("frmPage1"));
    }

    // Opening a damaged return from a grid cell: once its message is
    // answered, the keys go on in the grid.
    void openThatEndsWithAMessageGivesTheKeyboardBack()
    {
        FocusFixture f;
        QFile damaged(f.path("damaged.D19"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x00\x01\x02", 3);
        damaged.close();
        f.window.selectTab(2);
        gui::TableView *grid = f.grid("grdScheduleA");
        QCOMPARE(QApplication::focusWidget(), grid);

        QString seen;
        answerNextBox(&seen);
        f.prompter.picked = damaged.fileName();
        press(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!seen.isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        type(QStringLiteral("3\r"));
        QCOMPARE(grid->cellText(1, 1), QStringLiteral("3"));
    }

    // An open that brings another page up (last year's file is imported)
    // hides the grid that had the keyboard: page 1's field takes it. A Save
    // As refused with a message gives it back to the field that had it.
    void focusOutlivesAPageChangeAndARefusedSave()
    {
        FocusFixture f;
        ReturnDocument last;
        last.page1.txtName = QStringLiteral("ACME Corp");
        FileImage image;
        image.doc = &last;
        image.returnStatus = QStringLiteral("Scratch");
        QFile lastYear(f.path("acme.D18"));
        QVERIFY(lastYear.open(QIODevice::WriteOnly));
        lastYear.write(writeLayout(priorYearLayout(), image));
        lastYear.close();

        f.window.selectTab(2);
        QCOMPARE(QApplication::focusWidget(), f.grid("grdScheduleA"));
        QString seen;
        answerNextBox(&seen, Qt::Key_Y);
        f.prompter.picked = lastYear.fileName();
        press(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(f.session.doc.page1.txtName, QStringLiteral("ACME Corp"));
        QCOMPARE(f.window.tabStrip()->currentIndex(), 0);
        QTRY_VERIFY(f.focusIsOn("frmPage1"));

        QWidget *field = QApplication::focusWidget();
        answerNextBox(&seen);
        f.window.action(QStringLiteral("mnuSaveAs"))->trigger();
        QVERIFY(seen.contains(QStringLiteral("holds last year's return")));
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }
};

QTEST_MAIN(KeyboardFocusTest)
#include "test_keyboard_focus.moc"
