#pragma once

#include "core/calculator/calculator_engine.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace karno
{
class Prompter;
}

namespace karno::gui
{

// The calculator window: display `Readout`, buttons `Number(0)` to
// `Number(9)`, `Operator(0)` to `Operator(4)`, `Decimal`, `Percent`, `Cancel`,
// `CancelEntry` and `cmdCalcExit`. Every key returns the focus to "=".
class CalculatorWindow : public QDialog
{
    Q_OBJECT

public:
    CalculatorWindow(Prompter &prompter, QWidget *parent = nullptr);

    const CalculatorEngine &engine() const { return m_engine; }

    // Opening starts from the first state.
    void open() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *button(const QString &name, const QString &caption);
    void apply(CalculatorEngine::Result result);
    void refresh();

    Prompter &m_prompter;
    CalculatorEngine m_engine;
    QLabel *m_readout;
    QPushButton *m_equals = nullptr;
};

} // namespace karno::gui
