#pragma once

#include <QString>
#include <memory>

class QPrinter;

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
    // Whether a job on `printer` goes to one of these queues; a printer that
    // writes a file has none.
    virtual bool feedsQueue(const QPrinter &printer);
};

// The system's print queues; on a system without CUPS every queue looks
// ready and no job can be followed.
std::unique_ptr<PrintQueue> systemPrintQueue();

// How the print dialog lets the preparer choose another printer, and how the
// letter editor's printer dialog does.
inline const QString SetupButtonWay = QStringLiteral("with Setup...");
inline const QString PrinterDialogWay = QStringLiteral("in the Print dialog.");

// The message that stops a job before it starts, naming the printer and
// `otherPrinterWay`; empty when the queue can print.
QString queueRefusal(const QString &queue, const QueueState &state, const QString &otherPrinterWay = SetupButtonWay);

// The message after a job that did not reach the queue.
QString jobMissingMessage(const QString &queue);

// One job followed through its printer's queue: before it starts, whether
// the queue can take it; after it ends, whether it arrived; when it is
// cancelled, its withdrawal. A printer that writes a file has nothing to
// follow: it is always ready and its job always arrives.
class QueuedJob
{
public:
    // Asks the queue of `printer` (the system's default when the printer names
    // none, which the printer is then given).
    QueuedJob(PrintQueue &queues, QPrinter &printer, const QString &otherPrinterWay = SetupButtonWay);

    // The message that must stop the job before it starts, naming the
    // printer; empty when the job may start.
    QString refusal() const { return m_refusal; }
    // After the job: the message when no job reached the queue; empty when
    // one did or the system cannot tell.
    QString notArrived() const;
    // Withdraws what the job put on the queue; false when there was nothing
    // to withdraw or the system would not.
    bool withdraw();

private:
    PrintQueue &m_queues;
    QString m_queue; // empty for a printer that writes a file
    QString m_refusal;
    int m_newestBefore = -1;
};

inline const QString PrinterProblemTitle = QStringLiteral("Printer Problem");

} // namespace karno
