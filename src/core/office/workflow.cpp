/*
 * Reads, checks, writes and merges the four workflow fields of a return, kept as "key=value" lines
 * in a small file beside it. readWorkflow parses whatever lines it finds and then clears each
 * field whose value is not allowed. workflowProblem is the check to run before writeWorkflow,
 * which writes all four lines whatever it is given. mergedWorkflow combines a stale edit with the
 * file's current fields one field at a time.
 */
#include "workflow.h"

#include "beside_return.h"
#include "core/io/small_file.h"

#include <QDate>
#include <QDir>

namespace karno
{

namespace
{

// Four short lines; anything larger was not written here.
constexpr qint64 MaxWorkflowBytes = 4096;
// Counted on the trimmed name, both when written and when read back.
constexpr qsizetype MaxPreparerLength = 60;

const QString DueDateFormat = QStringLiteral("MM/dd/yyyy");

bool isDueDate(const QString &value)
{
    // The length test demands the zero-padded form ("04/15/2019"), and QDate must also find a real
    // day, so "02/30/2019" fails.
    return value.size() == 10 && QDate::fromString(value, DueDateFormat).isValid();
}

QString mergedField(const QString &current, const QString &before, const QString &edited)
{
    // An edit wins only for a field it changed: with before "in progress", edited "reviewed" and
    // current "signed", "reviewed" is kept; had the edit left "in progress", "signed" would stay.
    return edited != before ? edited : current;
}

} // namespace

const QStringList &workflowStatuses()
{
    // "to roll forward" is not in this list, so a file holding it reads back as an empty status.
    static const QStringList statuses { NotStartedStatus, QStringLiteral("in progress"),
        QStringLiteral("ready for review"), QStringLiteral("reviewed"), QStringLiteral("signed"),
        QStringLiteral("filed"), QStringLiteral("paid") };
    return statuses;
}

QString workflowFilePath(const QString &returnPath)
{
    return QDir(returnFolder(returnPath))
        .filePath(QLatin1Char('.') + returnFileName(returnPath) + QStringLiteral(".workflow"));
}

WorkflowFields readWorkflow(const QString &returnPath)
{
    WorkflowFields fields;
    // When the read fails, all four fields come back empty.
    const SmallFileRead file = readSmallRegularFile(workflowFilePath(returnPath), MaxWorkflowBytes);
    if (!file.read())
        return fields;
    for (const QByteArray &line : file.bytes.split('\n')) {
        // Only the first '=' splits the line, so a value may itself hold '='; a line without one
        // is skipped, and a repeated key keeps its last value.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        // Trimming also drops the '\r' a CRLF line ending leaves behind; keys are compared
        // untrimmed.
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "status")
            fields.status = value;
        else if (key == "preparer")
            fields.preparer = value;
        else if (key == "due")
            fields.dueDate = value;
        else if (key == "extension-filed")
            fields.extensionFiled = value;
    }
    // Each field on its own: one bad value does not lose the others.
    if (!workflowStatuses().contains(fields.status))
        fields.status.clear();
    // An over-long name is dropped whole, not shortened.
    if (fields.preparer.size() > MaxPreparerLength)
        fields.preparer.clear();
    if (!isDueDate(fields.dueDate))
        fields.dueDate.clear();
    if (fields.extensionFiled != QStringLiteral("yes") && fields.extensionFiled != QStringLiteral("no"))
        fields.extensionFiled.clear();
    return fields;
}

QString workflowProblem(const WorkflowFields &fields)
{
    if (!fields.status.isEmpty() && !workflowStatuses().contains(fields.status))
        return QStringLiteral("the status \"%1\" is not one of: %2")
            .arg(fields.status, workflowStatuses().join(QStringLiteral(", ")));
    // A line break in the name would start another "key=value" line in the written file.
    if (fields.preparer.contains(QLatin1Char('\n')) || fields.preparer.contains(QLatin1Char('\r')))
        return QStringLiteral("the preparer's name is on more than one line");
    if (fields.preparer.trimmed().size() > MaxPreparerLength)
        return QStringLiteral("the preparer's name is longer than %1 characters").arg(MaxPreparerLength);
    if (!fields.dueDate.isEmpty() && !isDueDate(fields.dueDate))
        return QStringLiteral("the due date %1 is not a date (MM/DD/YYYY)").arg(fields.dueDate);
    if (!fields.extensionFiled.isEmpty() && fields.extensionFiled != QStringLiteral("yes")
        && fields.extensionFiled != QStringLiteral("no"))
        return QStringLiteral("extension filed is \"yes\" or \"no\"");
    return {};
}

SaveResult writeWorkflow(const QString &returnPath, const WorkflowFields &fields)
{
    // Nothing is checked here; a bad value written is cleared by readWorkflow when read back.
    const QByteArray text = QStringLiteral("status=%1\npreparer=%2\ndue=%3\nextension-filed=%4\n")
                                .arg(fields.status, fields.preparer.trimmed(), fields.dueDate, fields.extensionFiled)
                                .toUtf8();
    return saveDurably(workflowFilePath(returnPath), text);
}

WorkflowFields mergedWorkflow(const WorkflowFields &current, const WorkflowFields &before, const WorkflowFields &edited)
{
    // The order follows WorkflowFields' members.
    return { mergedField(current.status, before.status, edited.status),
        mergedField(current.preparer, before.preparer, edited.preparer),
        mergedField(current.dueDate, before.dueDate, edited.dueDate),
        mergedField(current.extensionFiled, before.extensionFiled, edited.extensionFiled) };
}

} // namespace karno
