/*
 * A Page Setup dialog that shows four margins in editable fields. It accepts only when every field
 * parses as a finite, non-negative number and the left and right margins leave at least an inch of
 * the page's width. On a failure it informs through the Prompter, focuses the field at fault and
 * stays open. On success margins() returns the checked values.
 */
#include "margins_dialog.h"

#include "core/session/caption.h"
#include "core/session/prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace karno::gui
{

namespace
{

QLineEdit *marginField(const char *name, float value, QWidget *parent)
{
    // Formatting 'g' with 7 significant digits hides the noise from widening float to double: a
    // float 0.1 shows as 0.1, not 0.100000001490116.
    auto *field = new QLineEdit(QString::number(static_cast<double>(value), 'g', 7), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

MarginsDialog::MarginsDialog(const LetterMargins &margins, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_margins(margins)
{
    setObjectName(QStringLiteral("frmMargins"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto *frame = new QGroupBox(QStringLiteral("Margins"), this);
    auto *form = new QFormLayout(frame);
    m_left = marginField("txtLeft", margins.left, frame);
    m_right = marginField("txtRight", margins.right, frame);
    m_top = marginField("txtTop", margins.top, frame);
    m_bottom = marginField("txtBottom", margins.bottom, frame);
    form->addRow(QStringLiteral("Left"), m_left);
    form->addRow(QStringLiteral("Right"), m_right);
    form->addRow(QStringLiteral("Top"), m_top);
    form->addRow(QStringLiteral("Bottom"), m_bottom);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &MarginsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MarginsDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MarginsDialog::accept()
{
    struct Field {
        QLineEdit *edit;
        const char *name;
        float *value;
    };
    // Values collect in a copy, so m_margins is untouched when any field is rejected.
    LetterMargins checked;
    const Field fields[] = { { m_left, "left", &checked.left }, { m_right, "right", &checked.right },
        { m_top, "top", &checked.top }, { m_bottom, "bottom", &checked.bottom } };
    for (const Field &field : fields) {
        bool ok = false;
        // QLocale::c() reads a dot as the decimal point whatever the user's locale.
        const double value = QLocale::c().toDouble(field.edit->text().trimmed(), &ok);
        if (!ok || !std::isfinite(value) || value < 0) {
            m_prompter.inform(applicationTitle(),
                QStringLiteral("Please enter a valid number for the %1 margin.").arg(QLatin1String(field.name)));
            field.edit->setFocus();
            return;
        }
        *field.value = static_cast<float>(value);
    }
    // Letters print on Letter paper, 8.5 inches across.
    if (8.5 - checked.left - checked.right < 1.0) {
        // For example, left 4 and right 3.75 leave 0.75 inch, so the dialog refuses; margins that
        // leave exactly 1 inch pass.
        m_prompter.inform(applicationTitle(),
            QStringLiteral("The left and right margins leave less than an inch for the text of the letter.\n\n"
                           "Please enter smaller margins."));
        m_left->setFocus();
        return;
    }
    // The stored margins change only after every check passes, and then the dialog closes as
    // Accepted.
    m_margins = checked;
    QDialog::accept();
}

} // namespace karno::gui
