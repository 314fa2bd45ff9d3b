/*
 * A desk-calculator state machine: digit, decimalPoint, operation and percent edit a display
 * string and the operand fields, and key maps typed characters onto those calls. m_lastEntryKind
 * records the kind of the previous entry, which decides whether a digit starts a new number,
 * whether '-' is a sign or an operator, and whether an operator counts one more operand. operation
 * evaluates the pending operator once two operands are in, so a chain shows each partial result
 * before the next number is typed.
 */
#include "core/calculator/calculator_engine.h"

namespace karno
{

namespace
{
const QString Nums = QStringLiteral("NUMS");
const QString Ops = QStringLiteral("OPS");
const QString Neg = QStringLiteral("NEG");
} // namespace

void CalculatorEngine::digit(int d)
{
    if (m_lastEntryKind != Nums) {
        // A new number starts as a bare ".", with its digits entered before the point until
        // decimalPoint is called.
        m_display = QStringLiteral(".");
        m_pointEntered = false;
    }
    const QString digitText = QString::number(d);
    if (m_pointEntered)
        m_display += digitText;
    else
        m_display = m_display.left(m_display.indexOf(QLatin1Char('.'))) + digitText + QLatin1Char('.');
    if (m_lastEntryKind == Neg)
        m_display.prepend(QLatin1Char('-'));
    m_lastEntryKind = Nums;
}

void CalculatorEngine::decimalPoint()
{
    if (m_lastEntryKind == Neg)
        m_display = QStringLiteral("-0.");
    else if (m_lastEntryKind != Nums)
        m_display = QStringLiteral("0.");
    m_pointEntered = true;
    m_lastEntryKind = Nums;
}

CalculatorEngine::Result CalculatorEngine::operation(QChar op)
{
    Result result = Result::Done;
    const QChar minus = QLatin1Char('-');
    if (m_lastEntryKind == Nums)
        ++m_operandCount;
    switch (m_operandCount) {
    case 0:
        // With no operand yet, '-' makes the coming number negative instead of operating; a second
        // '-' changes nothing.
        if (op == minus && m_lastEntryKind != Neg) {
            m_display.prepend(minus);
            m_lastEntryKind = Neg;
        }
        break;
    case 1:
        m_firstOperand = valueOf(m_display);
        // Right after an operator, '-' starts a negative second number; after '=' it is a
        // subtraction instead.
        if (op == minus && m_lastEntryKind != Nums && m_pendingOperator != QLatin1Char('=')) {
            m_display = QString(minus);
            m_lastEntryKind = Neg;
        }
        break;
    case 2:
        m_secondOperand = valueOf(m_display);
        // With 2 + 3 entered and '*' pressed: the second operand is 3, the pending '+' makes the
        // first 5, the display shows "5", one operand remains and 'X' becomes pending.
        switch (m_pendingOperator.unicode()) {
        case '+':
            m_firstOperand += m_secondOperand;
            break;
        case '-':
            m_firstOperand -= m_secondOperand;
            break;
        case 'X':
        // A pending '%' multiplies, as 'X' does.
        case '%':
            m_firstOperand *= m_secondOperand;
            break;
        case '/':
            // Dividing by zero reports DivideByZero and leaves the first operand, which the
            // display then shows, unchanged.
            if (m_secondOperand == 0)
                result = Result::DivideByZero;
            else
                m_firstOperand /= m_secondOperand;
            break;
        case '=':
            // With '=' pending, the newly typed number replaces the result.
            m_firstOperand = m_secondOperand;
            break;
        default:
            break;
        }
        m_display = textOf(m_firstOperand);
        m_operandCount = 1;
        break;
    default:
        break;
    }
    // While a sign is pending the earlier pending operator is kept.
    if (m_lastEntryKind != Neg) {
        m_lastEntryKind = Ops;
        m_pendingOperator = op;
    }
    return result;
}

void CalculatorEngine::percent()
{
    m_display = textOf(valueOf(m_display) / 100);
    m_lastEntryKind = QStringLiteral("Ops");
    m_pendingOperator = QLatin1Char('%');
    ++m_operandCount;
    m_pointEntered = true;
}

void CalculatorEngine::cancelEntry()
{
    m_display = QStringLiteral("0.");
    m_pointEntered = false;
    m_lastEntryKind = QStringLiteral("CE");
}

void CalculatorEngine::cancel()
{
    *this = CalculatorEngine();
}

bool CalculatorEngine::key(QChar typed, Result *result)
{
    Result outcome = Result::Done;
    // Only ASCII digits are taken; any other character that matches no key is refused with false.
    if (typed.isDigit() && typed.unicode() < 128)
        digit(typed.digitValue());
    else if (typed == QLatin1Char('.'))
        decimalPoint();
    else if (typed == QLatin1Char('%'))
        percent();
    else if (typed == QLatin1Char('*'))
        outcome = operation(QLatin1Char('X'));
    else if (QStringLiteral("+-/=").contains(typed))
        outcome = operation(typed);
    else if (typed == QLatin1Char('\r'))
        outcome = operation(QLatin1Char('='));
    else
        return false;
    // The outcome is written only for a handled key and only when a pointer is given.
    if (result)
        *result = outcome;
    return true;
}

double CalculatorEngine::valueOf(const QString &display)
{
    // The display may end in the point ("12.") or be a lone "-".
    bool ok = false;
    const double value = display.toDouble(&ok);
    if (ok)
        return value;
    QString text = display;
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    const double trimmed = text.toDouble(&ok);
    // A text that neither form reads, such as a lone "-", counts as 0.
    return ok ? trimmed : 0;
}

QString CalculatorEngine::textOf(double value)
{
    // Fifteen significant digits with trailing zeros dropped, so 0.1 + 0.2 shows "0.3".
    return QString::number(value, 'g', 15);
}

} // namespace karno
