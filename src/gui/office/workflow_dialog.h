#pragma once

#include "core/office/workflow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace karno::gui
{

// "Workflow": the status, preparer, due date and extension filed of one
// return of the client list.
class WorkflowDialog : public QDialog
{
    Q_OBJECT

public:
    WorkflowDialog(const QString &clientName, const WorkflowFields &fields, QWidget *parent = nullptr);

    WorkflowFields fields() const;

private:
    QComboBox *m_status = nullptr;
    QLineEdit *m_preparer = nullptr;
    QLineEdit *m_dueDate = nullptr;
    QCheckBox *m_extensionFiled = nullptr;
    bool m_extensionWasSet = false;
};

} // namespace karno::gui
