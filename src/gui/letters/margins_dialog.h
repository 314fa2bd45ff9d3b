#pragma once

#include "core/letters/letter_kind.h"

#include <QDialog>

class QLineEdit;

namespace karno
{
class Prompter;
}

namespace karno::gui
{

// "Page Setup": the current letter's four margins in inches.
class MarginsDialog : public QDialog
{
    Q_OBJECT

public:
    MarginsDialog(const LetterMargins &margins, Prompter &prompter, QWidget *parent = nullptr);

    LetterMargins margins() const { return margins_; }

private:
    void accept() override;

    Prompter &prompter_;
    LetterMargins margins_;
    QLineEdit *left_;
    QLineEdit *right_;
    QLineEdit *top_;
    QLineEdit *bottom_;
};

} // namespace karno::gui
