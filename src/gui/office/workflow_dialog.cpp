/*
 * Edits the workflow fields of one return in a small form: a status from a fixed list, the
 * preparer, a masked due date and an extension check box. The constructor loads the given fields
 * into the controls. fields() reads the controls back into a new WorkflowFields, trimming the
 * preparer and keeping an unset extension unset.
 */
#include "workflow_dialog.h"

#include "core/document/masks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace karno::gui
{

WorkflowDialog::WorkflowDialog(const QString &clientName, const WorkflowFields &fields, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWorkflow"));
    setWindowTitle(QStringLiteral("Workflow - ") + clientName);
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("cboStatus"));
    m_status->addItems(workflowStatuses());
    // A status not in the list gives indexOf -1, which falls back to the first status.
    m_status->setCurrentIndex(std::max<int>(0, workflowStatuses().indexOf(fields.status)));
    m_preparer = new QLineEdit(fields.preparer, this);
    m_preparer->setObjectName(QStringLiteral("txtPreparer"));
    m_dueDate = new QLineEdit(this);
    m_dueDate->setObjectName(QStringLiteral("mskDueDate"));
    // Two digits, two digits and four digits around slashes; unfilled positions show as
    // underscores.
    m_dueDate->setInputMask(QStringLiteral("99/99/9999;_"));
    m_dueDate->setText(fields.dueDate);
    m_extensionFiled = new QCheckBox(QStringLiteral("&Extension filed"), this);
    m_extensionFiled->setObjectName(QStringLiteral("chkExtensionFiled"));
    m_extensionFiled->setChecked(fields.extensionFiled == QStringLiteral("yes"));
    // Remembers whether any extension value was stored, so fields() can tell a kept "no" from
    // nothing kept.
    m_extensionWasSet = !fields.extensionFiled.isEmpty();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Status:"), m_status);
    form->addRow(QStringLiteral("&Preparer:"), m_preparer);
    form->addRow(QStringLiteral("&Due date:"), m_dueDate);
    form->addRow(QString(), m_extensionFiled);
    form->addRow(buttons);
    m_status->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

WorkflowFields WorkflowDialog::fields() const
{
    // Extension traced: stored "no" and left unchecked gives "no"; stored empty and left unchecked
    // stays empty; stored empty and checked gives "yes".
    WorkflowFields fields;
    fields.status = m_status->currentText();
    // Spaces typed around the name are not kept.
    fields.preparer = m_preparer->text().trimmed();
    fields.dueDate = maskedOrEmpty(m_dueDate->text());
    // An untouched box of a return with nothing kept stays unset.
    if (m_extensionWasSet || m_extensionFiled->isChecked())
        fields.extensionFiled = m_extensionFiled->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    return fields;
}

} // namespace karno::gui
