#include "gui/widgets/masked_field.h"

#include "core/document/masks.h"

#include <QEvent>
#include <QLineEdit>

namespace karno::gui
{

namespace
{

// A click past the digits typed so far puts the cursor on the first empty
// place, so that typing starts there instead of being refused at the end.
class FirstEmptyPlaceOnClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *field = static_cast<QLineEdit *>(watched);
            const qsizetype firstEmpty = field->displayText().indexOf(QLatin1Char('_'));
            if (!field->hasSelectedText() && firstEmpty >= 0 && field->cursorPosition() > firstEmpty)
                field->setCursorPosition(int(firstEmpty));
        }
        return false;
    }
};

} // namespace

QString lineEditMask(const QString &mask)
{
    QString converted;
    for (QChar c : mask) {
        if (c == QLatin1Char('#'))
            converted += QLatin1Char('0');
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
            converted += QLatin1Char('\\') + c;
        else
            converted += c;
    }
    return converted + QStringLiteral(";_");
}

QLineEdit *maskedLineEdit(const char *name, const QString &mask, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setInputMask(lineEditMask(mask));
    field->installEventFilter(new FirstEmptyPlaceOnClick(field));
    return field;
}

void showMaskedValue(QLineEdit *field, const QString &value)
{
    // The digits go into their places; place holders stay empty.
    QString digitsInPlace = value;
    digitsInPlace.replace(QLatin1Char('_'), QLatin1Char(' '));
    field->setText(digitsInPlace);
}

} // namespace karno::gui
