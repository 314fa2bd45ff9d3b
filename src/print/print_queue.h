#pragma once

#include <QString>
#include <memory>

namespace karno
{

// What the print system says of one queue.
struct QueueState {
    bool exists = false;
    bool accepting = false; // takes new jobs (not rejected)
    bool enabled = false; // prints them (not stopped)
    QString reason; // the system's own words on why, when it has them
};

// The print system behind the printers: asked before a job whether the queue
// can take it, and after it whether a job arrived. The desktop program uses
// the system's (CUPS); tests use a fake.
class PrintQueue
{
public:
    virtual ~PrintQueue() = default;

    // The queue the system prints to when none is named.
    virtual QString defaultQueue() = 0;
    virtual QueueState state(const QString &queue) = 0;
    // The newest job this user has on the queue (any state), 0 when none,
    // -1 when the system cannot tell.
    virtual int newestJob(const QString &queue) = 0;
    // Withdraws every job of this user on the queue newer than `afterJob`;
    // false when one could not be withdrawn.
    virtual bool withdrawJobsAfter(const QString &queue, int afterJob) = 0;
};

// The system's print queues; on a system without CUPS every queue looks
// ready and no job can be followed.
std::unique_ptr<PrintQueue> systemPrintQueue();

// The message that stops a job before it starts, naming the printer; empty
// when the queue can print.
QString queueRefusal(const QString &queue, const QueueState &state);

// The message after a job that did not reach the queue.
QString jobMissingMessage(const QString &queue);

inline const QString PrinterProblemTitle = QStringLiteral("Printer Problem");

} // namespace karno
