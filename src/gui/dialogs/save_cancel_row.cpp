/*
 * Builds a right-aligned row with Save and Cancel buttons owned by the dialog. Each click runs the
 * given callback, with the dialog as the connection's context so the connections end with it. The
 * caller must add the returned layout to one of its own.
 */
#include "gui/dialogs/save_cancel_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace karno::gui
{

QHBoxLayout *saveCancelRow(QWidget *dialog, const std::function<void()> &save, const std::function<void()> &cancel)
{
    auto *saveButton = new QPushButton(QStringLiteral("Save"), dialog);
    saveButton->setObjectName(QStringLiteral("cmdSave"));
    saveButton->setAutoDefault(false);
    auto *cancelButton = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton->setAutoDefault(false);
    QObject::connect(saveButton, &QPushButton::clicked, dialog, save);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    return buttons;
}

} // namespace karno::gui
