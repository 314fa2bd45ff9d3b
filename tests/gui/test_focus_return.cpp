#include "gui/shell/focus_return.h"
#include "gui/shell/main_window.h"
#include "gui/shell/qt_prompter.h"
#include "gui/tools/calculator_window.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QDialog>
#include <QPointer>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Keys as the platform delivers them: to whichever window has the focus.
void typeKeys(const QString &keys)
{
    for (const QChar key : keys) {
        // Activation reaches the program as an event of its own.
        QVERIFY(QTest::qWaitFor([]() { return QGuiApplication::focusWindow() != nullptr; }));
        QWindow *window = QGuiApplication::focusWindow();
        if (key == QLatin1Char('\r'))
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, key.toLatin1());
    }
}

// Presses Enter on the next message box once it is up.
void answerNextBoxWithEnter(QString *seenText = nullptr)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seenText]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        if (seenText)
            *seenText = box->text();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        poll->deleteLater();
    });
    poll->start();
}

// What the window manager may do a moment after the box closes: hand the
// main window's focus to another control as it reactivates the window.
void stealFocusTo(QWidget *other)
{
    other->activateWindow();
    other->setFocus(Qt::ActiveWindowFocusReason);
}

// The desktop main window over a session that asks with real message boxes.
struct BoxFixture {
    gui::QtPrompter prompter;
    Session session { prompter };
    RecordingLauncher launcher;
    gui::MainWindow window { session, launcher };

    BoxFixture()
    {
        prompter.setParentWindow(&window);
        window.resize(900, 600);
        window.show();
        session.NewReturn();
        session.state.FormsChanged = false;
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("main window not active");
    }
    QLineEdit *pageField(const char *name) const
    {
        return window.pages().byName(QStringLiteral("frmPage1"))->findChild<QLineEdit *>(QLatin1String(name));
    }
    QCheckBox *clockSwitch() const { return window.findChild<QCheckBox *>(QStringLiteral("chkTime")); }
};

// A delegate that refuses "13" with a message while the cell commits, as the
// schedules refuse an invalid month.
class RefusingDelegate : public QStyledItemDelegate
{
public:
    RefusingDelegate(Prompter &prompter, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_prompter(prompter)
    {
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (static_cast<QLineEdit *>(editor)->text() == QLatin1String("13")) {
            m_prompter.inform(QStringLiteral("KARNO"), QStringLiteral("The month 13 is invalid."));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    Prompter &m_prompter;
};

} // namespace

class FocusReturnTest : public QObject
{
    Q_OBJECT

private slots:
    void typingGoesOnInTheFieldAfterAMessage()
    {
        BoxFixture f;
        QLineEdit *name = f.pageField("txtName");
        QVERIFY(name);
        name->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), name);

        answerNextBoxWithEnter();
        f.prompter.inform(QStringLiteral("KARNO"), QStringLiteral("A message from the field."), MessageIcon::None);
        stealFocusTo(f.clockSwitch());
        typeKeys(QStringLiteral("Ab c"));

        QCOMPARE(name->text(), QStringLiteral("Ab c"));
        QVERIFY(!f.clockSwitch()->isChecked());
        QCOMPARE(QApplication::focusWidget(), name);
    }

    // A dialog opened straight after the box (Print after "Look at the
    // findings?") keeps the keyboard: Escape closes it, and nothing typed
    // reaches the window behind it.
    void aDialogOpenedAfterTheBoxKeepsTheKeyboard()
    {
        BoxFixture f;
        QLineEdit *name = f.pageField("txtName");
        name->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), name);

        answerNextBoxWithEnter();
        f.prompter.ask({ QStringLiteral("Check Return"), QStringLiteral("Look at them before printing?"),
            ButtonSet::YesNoCancel, Answer::No, MessageIcon::Question });
        auto *dialog = new QDialog(&f.window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *copies = new QLineEdit(dialog);
        dialog->show();
        QTRY_VERIFY(dialog->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), copies);
        typeKeys(QStringLiteral("7"));
        QCOMPARE(copies->text(), QStringLiteral("7"));
        QCOMPARE(name->text(), QString());
        const QPointer<QDialog> open(dialog);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!open);
    }

    void aQuestionReturnsTheFocusToo()
    {
        BoxFixture f;
        QLineEdit *name = f.pageField("txtName");
        name->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), name);

        answerNextBoxWithEnter();
        const Answer answer = f.prompter.ask({ QStringLiteral("KARNO"), QStringLiteral("Go on?"), ButtonSet::YesNo,
            Answer::Yes, MessageIcon::Question });
        QCOMPARE(answer, Answer::Yes);
        stealFocusTo(f.clockSwitch());
        typeKeys(QStringLiteral("Z"));
        QCOMPARE(name->text(), QStringLiteral("Z"));
    }

    // The cell editor that raised the message is gone once the commit ends:
    // the grid takes the keys, on the cell it was on.
    void typingGoesOnInTheGridAfterAMessageFromACell()
    {
        gui::QtPrompter prompter;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *view = new QTableView(&window);
        auto *elsewhere = new QCheckBox(QStringLiteral("Elapsed Time"), &window);
        layout->addWidget(view);
        layout->addWidget(elsewhere);
        QStandardItemModel model(3, 2);
        view->setModel(&model);
        view->setItemDelegate(new RefusingDelegate(prompter, view));
        prompter.setParentWindow(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setCurrentIndex(model.index(1, 0));
        view->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view);

        QString seen;
        answerNextBoxWithEnter(&seen);
        typeKeys(QStringLiteral("13\r"));
        QTRY_COMPARE(seen, QStringLiteral("The month 13 is invalid."));
        // Once the editor has closed, the window's focus lands elsewhere.
        QTRY_VERIFY(!view->indexWidget(model.index(1, 0)) && !qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        stealFocusTo(elsewhere);
        typeKeys(QStringLiteral("7 \r"));

        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("7 "));
        QVERIFY(!elsewhere->isChecked());
        QCOMPARE(view->currentIndex(), model.index(1, 0));
    }

    void theCalculatorKeepsTheKeysAfterItsMessage()
    {
        BoxFixture f;
        gui::CalculatorWindow calculator(f.prompter, &f.window);
        calculator.open();
        QTRY_COMPARE(QGuiApplication::focusWindow(), calculator.windowHandle());

        QString seen;
        answerNextBoxWithEnter(&seen);
        typeKeys(QStringLiteral("7/0="));
        QTRY_COMPARE(seen, QStringLiteral("Can't divide by zero"));
        typeKeys(QStringLiteral("2+2="));

        QCOMPARE(calculator.findChild<QLabel *>(QStringLiteral("Readout"))->text(), QStringLiteral("4"));
        QCOMPARE(QApplication::activeWindow(), &calculator);
        QVERIFY(f.pageField("txtName")->text().isEmpty());
        QVERIFY(!f.session.state.FormsChanged);
    }

    // A control that is gone by the time the box closes leaves the focus to
    // its window.
    void aVanishedControlLeavesTheFocusToItsWindow()
    {
        QWidget window;
        auto *first = new QLineEdit(&window);
        auto *doomed = new QLineEdit(&window);
        first->move(0, 0);
        doomed->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        doomed->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), doomed);

        const gui::FocusReturn place;
        QCOMPARE(place.window(), &window);
        delete doomed;
        QCOMPARE(place.target(), &window);
        place.restore();
        QCOMPARE(QApplication::activeWindow(), &window);
    }
};

QTEST_MAIN(FocusReturnTest)
#include "test_focus_return.moc"
