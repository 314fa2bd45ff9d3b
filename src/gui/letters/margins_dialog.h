/*
 * Declares the Page Setup dialog, which edits a copy of LetterMargins and returns the accepted
 * result through margins().
 */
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

    LetterMargins margins() const { return m_margins; }

private:
    // Overridden so invalid input keeps the dialog open.
    void accept() override;

    Prompter &m_prompter;
    LetterMargins m_margins;
    QLineEdit *m_left;
    QLineEdit *m_right;
    QLineEdit *m_top;
    QLineEdit *m_bottom;
};

} // namespace karno::gui
