#pragma once

#include <QString>

namespace karno
{

// The four-function calculator's state machine, without its window.
class CalculatorEngine
{
public:
    enum class Result { Done, DivideByZero };

    const QString &display() const { return m_display; }
    const QString &lastEntryKind() const { return m_lastEntryKind; }

    void digit(int d);
    void decimalPoint();
    // "/", "+", "X", "-" or "=". Answers DivideByZero when a division by zero
    // was refused (the first operand stays).
    Result operation(QChar op);
    void percent();
    void cancelEntry(); // "CE"
    void cancel(); // "C"

    // A typed character: digits, + - * / = . % ("*" is "X"); Enter is "=".
    // Answers false for keys the calculator ignores.
    bool key(QChar typed, Result *result = nullptr);

    // A display's value; text that is not a number counts as 0.
    static double valueOf(const QString &display);
    static QString textOf(double value);

private:
    QString m_display = QStringLiteral("0.");
    QString m_lastEntryKind = QStringLiteral("NONE");
    bool m_pointEntered = false;
    int m_operandCount = 0;
    QChar m_pendingOperator = QLatin1Char(' ');
    double m_firstOperand = 0;
    double m_secondOperand = 0;
};

} // namespace karno
