/*
 * Decides before a job whether a print queue can take it, and after the job whether a new job
 * appeared there, by comparing the user's newest job number before and after. QueuedJob keeps the
 * queue name and that starting number, so refusal(), notArrived() and withdraw() all depend on
 * what its constructor found. A printer writing a file leaves both unset, and the later calls do
 * nothing.
 */
#include "print_queue.h"

#include <QPrinter>

namespace karno
{

QString queueRefusal(const QString &queue, const QueueState &state, const QString &otherPrinterWay)
{
    const QString because = state.reason.isEmpty() ? QString() : QStringLiteral("\n\n") + state.reason;
    // The checks go from the most basic on: no queue, no such queue, rejecting jobs, then stopped;
    // the first that holds is the one reported.
    if (queue.isEmpty())
        return QStringLiteral("No printer is set up on this computer.\n\nNothing was printed.");
    if (!state.exists)
        return QStringLiteral("The printer \"%1\" does not exist.\n\nNothing was printed. Choose another printer %2")
            .arg(queue, otherPrinterWay);
    if (!state.accepting)
        return QStringLiteral("The printer \"%1\" is not accepting jobs.%2\n\nNothing was printed. Let the printer "
                              "accept jobs again, or choose another printer %3")
            .arg(queue, because, otherPrinterWay);
    if (!state.enabled)
        return QStringLiteral("The printer \"%1\" is stopped.%2\n\nNothing was printed. Start the printer again, "
                              "or choose another printer %3")
            .arg(queue, because, otherPrinterWay);
    return {};
}

QString jobMissingMessage(const QString &queue)
{
    return QStringLiteral("The print job did not reach the printer \"%1\": no job was created.\n\n"
                          "Nothing will be printed. Check the printer and print again.")
        .arg(queue);
}

bool PrintQueue::feedsQueue(const QPrinter &printer)
{
    return printer.outputFileName().isEmpty();
}

QueuedJob::QueuedJob(PrintQueue &queues, QPrinter &printer, const QString &otherPrinterWay)
    : m_queues(queues)
{
    if (!queues.feedsQueue(printer))
        return;
    m_queue = printer.printerName().isEmpty() ? queues.defaultQueue() : printer.printerName();
    // An empty name is never passed to state(); queueRefusal() reports it before looking at the
    // state.
    m_refusal = queueRefusal(m_queue, m_queue.isEmpty() ? QueueState {} : queues.state(m_queue), otherPrinterWay);
    if (!m_refusal.isEmpty())
        return;
    // Naming the queue on the printer sends the job to the same queue that was just checked.
    if (printer.printerName().isEmpty())
        printer.setPrinterName(m_queue);
    // Taken only once a queue passes; on refusal it stays -1, so notArrived() and withdraw() then
    // do nothing.
    m_newestBefore = queues.newestJob(m_queue);
}

QString QueuedJob::notArrived() const
{
    if (m_queue.isEmpty() || m_newestBefore < 0)
        return {};
    const int newest = m_queues.newestJob(m_queue);
    // A job counts as arrived when the newest number grew: 41 before and 41 after gives the
    // message, while 42 after gives none; -1 after means the system cannot tell, and gives none.
    return newest >= 0 && newest <= m_newestBefore ? jobMissingMessage(m_queue) : QString();
}

bool QueuedJob::withdraw()
{
    // Only jobs numbered above the starting number are withdrawn, so jobs the user had queued
    // earlier stay.
    return !m_queue.isEmpty() && m_newestBefore >= 0 && m_queues.withdrawJobsAfter(m_queue, m_newestBefore);
}

} // namespace karno
