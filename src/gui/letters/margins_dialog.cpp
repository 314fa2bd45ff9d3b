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
    auto *field = new QLineEdit(QString::number(static_cast<double>(value), 'g', 7), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

MarginsDialog::MarginsDialog(const LetterMargins &margins, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , prompter_(prompter)
    , margins_(margins)
{
    setObjectName(QStringLiteral("frmMargins"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto *frame = new QGroupBox(QStringLiteral("Margins"), this);
    auto *form = new QFormLayout(frame);
    left_ = marginField("txtLeft", margins.left, frame);
    right_ = marginField("txtRight", margins.right, frame);
    top_ = marginField("txtTop", margins.top, frame);
    bottom_ = marginField("txtBottom", margins.bottom, frame);
    form->addRow(QStringLiteral("Left"), left_);
    form->addRow(QStringLiteral("Right"), right_);
    form->addRow(QStringLiteral("Top"), top_);
    form->addRow(QStringLiteral("Bottom"), bottom_);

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
    LetterMargins checked;
    const Field fields[] = { { left_, "left", &checked.left }, { right_, "right", &checked.right },
        { top_, "top", &checked.top }, { bottom_, "bottom", &checked.bottom } };
    for (const Field &field : fields) {
        bool ok = false;
        const double value = QLocale::c().toDouble(field.edit->text().trimmed(), &ok);
        if (!ok || !std::isfinite(value) || value < 0) {
            prompter_.inform(applicationTitle(),
                QStringLiteral("Please enter a valid number for the %1 margin.").arg(QLatin1String(field.name)));
            field.edit->setFocus();
            return;
        }
        *field.value = static_cast<float>(value);
    }
    // Letters print on Letter paper, 8.5 inches across.
    if (8.5 - checked.left - checked.right < 1.0) {
        prompter_.inform(applicationTitle(),
            QStringLiteral("The left and right margins leave less than an inch for the text of the letter.\n\n"
                           "Please enter smaller margins."));
        left_->setFocus();
        return;
    }
    margins_ = checked;
    QDialog::accept();
}

} // namespace karno::gui
