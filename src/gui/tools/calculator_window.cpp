/*
 * Wraps a CalculatorEngine in a dialog. Clicked buttons and typed keys become engine calls, and
 * each is followed by apply(). apply() warns through the Prompter when the result is a division by
 * zero and then redraws the readout from the engine's display text. open() starts a new engine
 * each time, and focus returns to the equals button after every refresh.
 */
#include "gui/tools/calculator_window.h"

#include "core/session/prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace karno::gui
{

CalculatorWindow::CalculatorWindow(Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    QPalette cyan = palette();
    cyan.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(cyan);
    setAutoFillBackground(true);

    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_readout->setFrameShape(QFrame::Panel);
    m_readout->setFrameShadow(QFrame::Sunken);
    m_readout->setAutoFillBackground(true);
    QPalette white = m_readout->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_readout->setPalette(white);
    QFont big = m_readout->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_readout->setFont(big);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_readout, 0, 0, 1, 5);

    // The index is both the button's object name and its place in operatorButtons. Index 4, "=",
    // becomes the equals button, and the layout below places the buttons by these indexes.
    const char *const operators[] = { "/", "+", "X", "-", "=" };
    QPushButton *operatorButtons[5];
    for (int i = 0; i < 5; ++i) {
        const QChar op = QLatin1Char(operators[i][0]);
        operatorButtons[i] = button(QStringLiteral("Operator(%1)").arg(i), QString(op));
        // Only operations return a result; digits and the other keys always report Done.
        connect(operatorButtons[i], &QPushButton::clicked, this, [this, op]() { apply(m_engine.operation(op)); });
    }
    m_equals = operatorButtons[4];
    m_equals->setDefault(true);

    QPushButton *digits[10];
    for (int d = 0; d < 10; ++d) {
        digits[d] = button(QStringLiteral("Number(%1)").arg(d), QString::number(d));
        connect(digits[d], &QPushButton::clicked, this, [this, d]() {
            m_engine.digit(d);
            apply(CalculatorEngine::Result::Done);
        });
    }
    // Binds an engine step that returns no result, so each of these buttons reports Done.
    auto connectKey = [this](QPushButton *b, void (CalculatorEngine::*step)()) {
        connect(b, &QPushButton::clicked, this, [this, step]() {
            (m_engine.*step)();
            apply(CalculatorEngine::Result::Done);
        });
    };
    QPushButton *point = button(QStringLiteral("Decimal"), QStringLiteral("."));
    connectKey(point, &CalculatorEngine::decimalPoint);
    QPushButton *percent = button(QStringLiteral("Percent"), QStringLiteral("%"));
    connectKey(percent, &CalculatorEngine::percent);
    QPushButton *cancel = button(QStringLiteral("Cancel"), QStringLiteral("C"));
    connectKey(cancel, &CalculatorEngine::cancel);
    QPushButton *cancelEntry = button(QStringLiteral("CancelEntry"), QStringLiteral("CE"));
    connectKey(cancelEntry, &CalculatorEngine::cancelEntry);
    QPushButton *exit = button(QStringLiteral("cmdCalcExit"), QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QDialog::close);

    // 7 8 9 / C
    // 4 5 6 X CE
    // 1 2 3 - %
    // 0 . = + Exit
    grid->addWidget(digits[7], 1, 0);
    grid->addWidget(digits[8], 1, 1);
    grid->addWidget(digits[9], 1, 2);
    grid->addWidget(operatorButtons[0], 1, 3);
    grid->addWidget(cancel, 1, 4);
    grid->addWidget(digits[4], 2, 0);
    grid->addWidget(digits[5], 2, 1);
    grid->addWidget(digits[6], 2, 2);
    grid->addWidget(operatorButtons[2], 2, 3);
    grid->addWidget(cancelEntry, 2, 4);
    grid->addWidget(digits[1], 3, 0);
    grid->addWidget(digits[2], 3, 1);
    grid->addWidget(digits[3], 3, 2);
    grid->addWidget(operatorButtons[3], 3, 3);
    grid->addWidget(percent, 3, 4);
    grid->addWidget(digits[0], 4, 0);
    grid->addWidget(point, 4, 1);
    grid->addWidget(operatorButtons[4], 4, 2);
    grid->addWidget(operatorButtons[1], 4, 3);
    grid->addWidget(exit, 4, 4);

    // The dialog takes its fixed size from the grid of fixed-size buttons.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

QPushButton *CalculatorWindow::button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Without autoDefault, a focused button does not become the default, so equals stays the only
    // default button.
    b->setAutoDefault(false);
    b->setFixedSize(44, 32);
    return b;
}

void CalculatorWindow::open()
{
    // Each opening starts from a new engine, so a previous calculation is not kept.
    m_engine = CalculatorEngine();
    refresh();
    show();
    raise();
    activateWindow();
    m_equals->setFocus();
}

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the dialog rather than closing it.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // The display is trimmed before it goes to the clipboard.
        QApplication::clipboard()->setText(m_engine.display().trimmed());
        return;
    }
    // Both Return keys become '\r'. A key with no text, such as an arrow or a function key, gives
    // a null character and is ignored.
    const QChar typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? QLatin1Char('\r')
        : event->text().isEmpty()                                                       ? QChar()
                                                                                        : event->text().at(0);
    CalculatorEngine::Result result = CalculatorEngine::Result::Done;
    // Keys the calculator does not know are ignored.
    if (!typed.isNull() && m_engine.key(typed, &result))
        apply(result);
}

void CalculatorWindow::apply(CalculatorEngine::Result result)
{
    // Only a division by zero prompts, and the readout is refreshed in every case.
    if (result == CalculatorEngine::Result::DivideByZero)
        m_prompter.inform(QStringLiteral("Calculator"), QStringLiteral("Can't divide by zero"), MessageIcon::Warning);
    refresh();
}

void CalculatorWindow::refresh()
{
    m_readout->setText(m_engine.display());
    // Returning the focus to equals keeps it from staying on whichever button was clicked.
    if (m_equals)
        m_equals->setFocus();
}

} // namespace karno::gui
