#pragma once

#include <QRadioButton>

namespace karno::gui
{

// An option button on the grey background of a form: once the common
// highlight has painted it white on leaving, it turns grey again.
class GreyOptionButton : public QRadioButton
{
    Q_OBJECT

public:
    GreyOptionButton(const QString &caption, QWidget *parent);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintGrey();
};

} // namespace karno::gui
