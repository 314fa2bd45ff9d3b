/*
 * Tests the calculator at two levels. A table of key strings is fed one key at a time into a fresh
 * CalculatorEngine, and the display text is compared after the last key. A separate case checks
 * the result code that the equals key reports for a division by zero. A window test then drives
 * the same behaviour through buttons found by object name and through keys typed at
 * gui::CalculatorWindow. A ScriptedPrompter records the window's message instead of showing one.
 */
#include "core/calculator/calculator_engine.h"
#include "gui/tools/calculator_window.h"
#include "support/scripted_prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace karno;

class CalculatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the keys to send with the display expected afterwards. A number still being
    // typed shows a trailing point ("123."), while a computed result does not ("12").
    void keySequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("start") << ""
                               << "0.";
        QTest::newRow("digits") << "123"
                                << "123.";
        QTest::newRow("a leading zero stays as typed") << "07"
                                                       << "07.";
        QTest::newRow("sum") << "7+5="
                             << "12";
        // The expected 20, not 14, means each operator is applied as it is pressed: 2+3 becomes 5
        // before *4 is taken.
        QTest::newRow("chained") << "2+3*4="
                                 << "20";
        QTest::newRow("decimal") << ".5+1="
                                 << "1.5";
        // A minus before any digit starts a negative first operand, so -5+3 gives -2. After an
        // operator, as in 7*-3, it negates the second operand.
        QTest::newRow("minus first") << "-5+3="
                                     << "-2";
        QTest::newRow("negative second operand") << "7*-3="
                                                 << "-21";
        QTest::newRow("percent") << "50%"
                                 << "0.5";
        // The percent is taken of the first operand, 10% of 200 being 20, and the row expects that
        // 20 on the display after the equals key.
        QTest::newRow("percent of first operand") << "200+10%="
                                                  << "20";
        // After a result, minus continues from it: 12 - 2 gives 10, rather than a new negative
        // number being started.
        QTest::newRow("minus after equals subtracts") << "7+5=-2="
                                                      << "10";
        QTest::newRow("division") << "9/4="
                                  << "2.25";
        // The "E" key drops only the 9 being typed. The pending 7+ survives, so 5= gives 12.
        QTest::newRow("cancel entry keeps the operation") << "7+9"
                                                             "E"
                                                             "5="
                                                          << "12";
        // The "C" key discards 7+5 and its operation, so 3= has nothing to apply and the display
        // stays an entry, "3.".
        QTest::newRow("cancel starts fresh") << "7+5"
                                                "C"
                                                "3="
                                             << "3.";
        // Keys the engine has no meaning for, here a and b, leave its state as it was.
        QTest::newRow("ignored keys") << "7a+5b="
                                      << "12";
    }

    // Keys as typed; "E" stands for CE and "C" for C.
    void keySequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        CalculatorEngine calculator;
        // The letters E and C are routed to the two cancel calls rather than to key(), so one
        // string can hold a whole sequence.
        for (QChar key : keys) {
            if (key == QLatin1Char('E'))
                calculator.cancelEntry();
            else if (key == QLatin1Char('C'))
                calculator.cancel();
            else
                calculator.key(key);
        }
        QCOMPARE(calculator.display(), display);
    }

    void divisionByZeroKeepsTheFirstOperand()
    {
        CalculatorEngine calculator;
        for (QChar key : QStringLiteral("12/0"))
            calculator.key(key);
        // The result is seeded with Done, so the comparison proves that key() wrote DivideByZero
        // into it.
        CalculatorEngine::Result result = CalculatorEngine::Result::Done;
        calculator.key(QLatin1Char('='), &result);
        QCOMPARE(result, CalculatorEngine::Result::DivideByZero);
        // The failed division keeps 12 as the first operand, which is why the following +1= gives
        // 13.
        QCOMPARE(calculator.display(), QStringLiteral("12"));
        calculator.key(QLatin1Char('+'));
        calculator.key(QLatin1Char('1'));
        calculator.key(QLatin1Char('='));
        QCOMPARE(calculator.display(), QStringLiteral("13"));
    }

    void windowButtonsAndKeys()
    {
        test::ScriptedPrompter prompter;
        gui::CalculatorWindow window(prompter);
        window.open();
        auto *readout = window.findChild<QLabel *>(QStringLiteral("Readout"));
        QCOMPARE(readout->text(), QStringLiteral("0."));
        // The lambda looks each button up by object name on every click.
        auto click = [&window](const char *name) { window.findChild<QPushButton *>(QLatin1String(name))->click(); };
        click("Number(1)");
        click("Number(2)");
        click("Operator(0)");
        click("Number(0)");
        click("Operator(4)");
        // These five clicks must end like the engine's divide-by-zero case: 12 on the readout and
        // exactly one prompter message.
        QCOMPARE(readout->text(), QStringLiteral("12"));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last().title, QStringLiteral("Calculator"));
        QCOMPARE(prompter.last().text, QStringLiteral("Can't divide by zero"));

        click("Cancel");
        // Keys typed at the window itself reach the engine, and Return acts as equals: 6*7 gives
        // 42.
        QTest::keyClicks(&window, QStringLiteral("6*7"));
        QTest::keyClick(&window, Qt::Key_Return);
        QCOMPARE(readout->text(), QStringLiteral("42"));
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("Operator(2)"))->text(), QStringLiteral("X"));

        // Closed and opened again: the first state.
        click("cmdCalcExit");
        QVERIFY(!window.isVisible());
        // Reopening after the exit button must reset the engine: the readout shows "0." again and
        // no entry kind is remembered.
        window.open();
        QCOMPARE(readout->text(), QStringLiteral("0."));
        QCOMPARE(window.engine().lastEntryKind(), QStringLiteral("NONE"));
    }
};

QTEST_MAIN(CalculatorTest)
#include "test_calculator.moc"
