#include "gui/schedules/schedules_page.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_prompter.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <utility>

using namespace karno;
using namespace karno::test;

namespace
{

const char *const ScheduleA = "grdScheduleA";
// In a key script: wait for the message box to take the focus, then press
// Enter on it, as the preparer does once the box is seen.
const QChar AnswerBox = QLatin1Char('!');

// One key, to the control that has the focus at this moment.
void press(QChar key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target)
        return;
    if (key == AnswerBox || key == QLatin1Char('\r'))
        QTest::keyClick(target, Qt::Key_Return);
    else
        QTest::keyClick(target, key.toLatin1());
}

// Keys the platform had queued while the program was busy raising a message
// box: they reach whatever has the focus as the box is shown, before it is
// active.
class KeysWhileTheBoxOpens : public QObject
{
public:
    explicit KeysWhileTheBoxOpens(const QString &keys)
        : m_keys(keys)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && !m_keys.isEmpty()) {
            m_pressedBeforeActive = !static_cast<QWidget *>(watched)->isActiveWindow();
            for (const QChar key : std::exchange(m_keys, QString()))
                press(key);
        }
        return false;
    }

public:
    bool pressedBeforeTheBoxWasActive() const { return m_pressedBeforeActive; }

private:
    QString m_keys;
    bool m_pressedBeforeActive = false;
};

// A keyboard typing a script at one key every 10 ms. Each key goes to the
// control that has the focus at that moment, whatever it is.
class Keyboard : public QObject
{
public:
    explicit Keyboard(const QString &script)
        : m_script(script)
    {
        connect(&m_timer, &QTimer::timeout, this, &Keyboard::next);
        m_timer.start(10);
    }
    bool done() const { return m_next == m_script.size(); }

private:
    void next()
    {
        if (done()) {
            m_timer.stop();
            return;
        }
        const QChar key = m_script.at(m_next);
        if (key == AnswerBox) {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
        }
        ++m_next;
        // Delivered from the event loop, as the platform does: a key that
        // raises a message box does not hold up the keys after it.
        QTimer::singleShot(0, this, [key]() { press(key); });
    }

    QString m_script;
    qsizetype m_next = 0;
    QTimer m_timer;
};

// The desktop main window on the Schedules tab, asking with real boxes.
struct TypingFixture {
    gui::QtPrompter prompter;
    Session session { prompter };
    RecordingLauncher launcher;
    gui::MainWindow window { session, launcher };
    gui::TableView *grid = nullptr;

    TypingFixture()
    {
        prompter.setParentWindow(&window);
        gui::conventionsContext().prompter = &prompter;
        session.NewReturn();
        window.resize(1000, 700);
        window.show();
        window.selectTab(2);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("main window not active");
        auto *schedules = qobject_cast<gui::SchedulesPage *>(window.pages().byName(QStringLiteral("frmSchedules")));
        grid = schedules->grid(ScheduleA);
        grid->setFocus();
        grid->setActiveCell(1, 1);
    }

    void type(const QString &script)
    {
        Keyboard keyboard(script);
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.done(), 20000);
        // The last key's work is done before the cells are read.
        QTest::qWait(50);
    }

    QStringList row(int number) const
    {
        QStringList cells;
        for (int column = 1; column <= 7; ++column)
            cells.append(grid->cellText(number, column));
        return cells;
    }
};

} // namespace

class FastTypingTest : public QObject
{
    Q_OBJECT

private slots:
    // Two whole rows at 10 ms a key: every key lands, in order, across the
    // editors opening and closing and the change of row.
    void rowsTypedFastLandWhole()
    {
        TypingFixture f;
        f.type(QStringLiteral("2\rDesk\r012015\r10\r1000\r1\rLamp\r062016\r20\r250\r"));
        QCOMPARE(f.row(1), QStringList({ "2", "Desk", "01-2015", "10.00", "1,000.00", "350.00", "650.00" }));
        QCOMPARE(f.row(2), QStringList({ "1", "Lamp", "06-2016", "20.00", "250.00", "104.17", "145.83" }));
        QCOMPARE(f.grid->activeCell(), QPoint(1, 3));
        QCOMPARE(QApplication::focusWidget(), f.grid);
    }

    // The date message is answered with Enter and typing goes straight on in
    // the grid: the date is kept, the cell after it takes the next keys.
    void typingGoesOnFastAfterTheDateMessage()
    {
        TypingFixture f;
        f.type(QStringLiteral("2\rDesk\r132017\r!10\r1000\r3\rSafe\r"));
        QCOMPARE(f.row(1), QStringList({ "2", "Desk", "13-2017", "10.00", "1,000.00", "", "" }));
        QCOMPARE(f.grid->cellText(2, 1), QStringLiteral("3"));
        QCOMPARE(f.grid->cellText(2, 2), QStringLiteral("Safe"));
        QCOMPARE(f.grid->activeCell(), QPoint(3, 2));
        QVERIFY(!f.window.findChild<QCheckBox *>(QStringLiteral("chkTime"))->isChecked());
    }

    // No pause for the date message: the Enter after the date answers it and
    // the next keys go on in the row, whether they come while the box is
    // being raised or once it is up.
    void typeAheadAnswersTheDateMessage()
    {
        TypingFixture f;
        f.type(QStringLiteral("2\rDesk\r132017\r\r10\r1000\r"));
        QCOMPARE(f.row(1), QStringList({ "2", "Desk", "13-2017", "10.00", "1,000.00", "", "" }));
        QCOMPARE(f.grid->activeCell(), QPoint(1, 2));
        QCOMPARE(QApplication::focusWidget(), f.grid);
    }

    void keysTypedWhileTheBoxOpensAreKept()
    {
        TypingFixture early;
        KeysWhileTheBoxOpens raising(QStringLiteral("\r10\r"));
        early.type(QStringLiteral("2\rDesk\r132017\r1000\r3\r"));
        QCOMPARE(early.row(1), QStringList({ "2", "Desk", "13-2017", "10.00", "1,000.00", "", "" }));
        QCOMPARE(early.grid->cellText(2, 1), QStringLiteral("3"));
        QCOMPARE(early.grid->activeCell(), QPoint(2, 2));
        QVERIFY(raising.pressedBeforeTheBoxWasActive());
        QVERIFY(!early.window.findChild<QCheckBox *>(QStringLiteral("chkTime"))->isChecked());
    }
};

QTEST_MAIN(FastTypingTest)
#include "test_fast_typing.moc"
