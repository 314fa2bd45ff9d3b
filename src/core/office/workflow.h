#pragma once

#include "core/io/durable_save.h"

#include <QString>
#include <QStringList>

namespace karno
{

// Where a return stands in the office's work, kept beside the return in a
// small hidden file of its own (".ACME.D19.workflow"), never in the return:
// each return's file is written alone, so two preparers setting the status of
// two returns never overwrite each other's.

// The statuses, in the order the work goes.
const QStringList &workflowStatuses();
// The status the list gives a return with no status set.
inline const QString NotStartedStatus = QStringLiteral("not started");
// The status of last year's return of a client without this year's.
inline const QString ToRollForwardStatus = QStringLiteral("to roll forward");

struct WorkflowFields {
    QString status; // one of workflowStatuses(), or empty
    QString preparer;
    QString dueDate; // MM/DD/YYYY, or empty
    QString extensionFiled; // "yes", "no", or empty

    bool operator==(const WorkflowFields &) const = default;
};

QString workflowFilePath(const QString &returnPath);

// The fields kept for the return; empty ones when none are kept. A file that
// cannot be read, or a value that is not one the fields take, gives empty
// fields rather than a wrong value.
WorkflowFields readWorkflow(const QString &returnPath);

// Why `fields` cannot be kept ("the due date 13/45/2019 is not a date"), or
// empty when they can.
QString workflowProblem(const WorkflowFields &fields);

// Keeps `fields` for the return (durably: the previous file stays whole when
// the save fails).
SaveResult writeWorkflow(const QString &returnPath, const WorkflowFields &fields);

// The fields to keep after an edit that turned `before` into `edited` while
// the file held `current`: what the edit changed, and otherwise what is kept,
// so that another preparer's change to another field is not undone.
WorkflowFields mergedWorkflow(
    const WorkflowFields &current, const WorkflowFields &before, const WorkflowFields &edited);

} // namespace karno
